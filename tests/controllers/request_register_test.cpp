// The register of requests shared by the tasks of a chain: a request dies with the release of the
// last task that retained it, once, and never while any task still holds it.
#include <gtest/gtest.h>

#include "controller_module/controllers/CRequestRegister.h"
#include "library/commands/CmdInitialiseContact.h"

namespace {

using Corvex::TrafficController::CRequestRegister;

class CountedRequest : public Corvex::Commands::CmdInitialiseContact {
public:
    explicit CountedRequest(int* destroyed) : destroyed(destroyed) {}
    ~CountedRequest() override { ++*destroyed; }
    int* destroyed;
};

TEST(RequestRegister, ARequestDiesWithItsLastHolderAndOnlyThen) {
    int firstDestroyed = 0;
    int secondDestroyed = 0;
    auto* first = new CountedRequest(&firstDestroyed);
    auto* second = new CountedRequest(&secondDestroyed);
    CRequestRegister requests;
    requests.Retain(first);
    requests.Retain(first);
    requests.Retain(second);
    requests.Retain(nullptr);
    EXPECT_EQ(requests.GetCount(first), 2);
    EXPECT_EQ(requests.GetCount(second), 1);
    EXPECT_EQ(requests.GetCount(nullptr), 0);

    requests.Release(first);
    EXPECT_EQ(firstDestroyed, 0);
    requests.Release(second);
    EXPECT_EQ(secondDestroyed, 1);
    EXPECT_EQ(requests.GetCount(second), 0);
    requests.Release(nullptr);
    requests.Release(first);
    EXPECT_EQ(firstDestroyed, 1);
    EXPECT_TRUE(requests.IsEmpty());
    EXPECT_EQ(secondDestroyed, 1);
}

TEST(RequestRegister, WhatNoTaskReleasedDiesWithTheRegister) {
    int destroyed = 0;
    {
        CRequestRegister requests;
        requests.Retain(new CountedRequest(&destroyed));
        EXPECT_FALSE(requests.IsEmpty());
    }
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
