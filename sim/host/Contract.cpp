/*
 * Counts each reported breach, then either stays quiet or passes it to the single installed
 * handler. The count, the handler and the forgiving depth are shared process-wide without locking.
 */
#include "sim/host/Contract.h"

#include <cstdio>
#include <cstdlib>

namespace zsim {

namespace {

void AbortOnViolation(const char* operation, const char* what) {
    std::fprintf(stderr, "zentrel-sim: host contract violation: %s was passed %s\n",
                 operation != nullptr ? operation : "?", what != nullptr ? what : "?");
    std::fflush(stderr);
    std::abort();
}

ContractHandler handler = AbortOnViolation;
long violations = 0;
// A depth, not a flag: when an inner ForgivingHost ends, the outer one stays in force.
int forgiving = 0;

}  // namespace

void ReportContractViolation(const char* operation, const char* what) {
    ++violations;
    if (forgiving > 0) {
        return;
    }
    // If the handler returns, so does this call, and the reporting operation carries on.
    handler(operation, what);
}

ContractHandler SetContractHandler(ContractHandler next) {
    ContractHandler previous = handler;
    handler = next != nullptr ? next : AbortOnViolation;
    return previous;
}

long ContractViolationCount() {
    return violations;
}

ForgivingHost::ForgivingHost() {
    ++forgiving;
}
ForgivingHost::~ForgivingHost() {
    --forgiving;
}

}  // namespace zsim
