// Records the host-contract breaches reported while it lives (sim/host/Contract.h), in place of the
// default report that ends the process, for the tests that make breaches on purpose.
//
//   zsim::test::ContractLog log;
//   oapiGetObjectName(staleHandle, name, sizeof name);
//   EXPECT_EQ(log.Operations(), std::vector<std::string>{"oapiGetObjectName"});
#pragma once

#include <string>
#include <vector>

#include "sim/host/Contract.h"

namespace zsim::test {

class ContractLog {
public:
    ContractLog();
    ~ContractLog();
    ContractLog(const ContractLog&) = delete;
    ContractLog& operator=(const ContractLog&) = delete;

    // The operations named by the reports, in order.
    const std::vector<std::string>& Operations() const;
    void Clear();

private:
    ContractHandler previous_;
};

}  // namespace zsim::test
