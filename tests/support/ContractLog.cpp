/*
 * Collects reported operation names in one static list that all logs share, so creating or
 * destroying any log empties it.
 */
#include "tests/support/ContractLog.h"

namespace zsim::test {

namespace {

std::vector<std::string>& Reported() {
    static std::vector<std::string> operations;
    return operations;
}

void Record(const char* operation, const char*) {
    // A null name still counts, as an empty entry.
    Reported().emplace_back(operation != nullptr ? operation : "");
}

}  // namespace

ContractLog::ContractLog() : previous_(SetContractHandler(Record)) {
    Reported().clear();
}

ContractLog::~ContractLog() {
    // Nested logs must end in reverse order, or a stale handler is reinstalled.
    SetContractHandler(previous_);
    Reported().clear();
}

const std::vector<std::string>& ContractLog::Operations() const {
    return Reported();
}

void ContractLog::Clear() {
    Reported().clear();
}

}  // namespace zsim::test
