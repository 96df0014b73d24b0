#include "sim/host/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zsim {
namespace {

// A subscriber of several signals lets go of each by what it holds, in any order, and a
// subscription moved keeps its connection.
TEST(Subscription, EndsItsOwnConnectionWhenItGoes) {
    Signal<int> a;
    Signal<std::string> b;
    std::vector<std::string> heard;
    std::vector<Subscription> held;
    held.emplace_back(b, [&](const std::string& s) { heard.push_back("b:" + s); });
    held.emplace_back(a, [&](int n) { heard.push_back("a:" + std::to_string(n)); });
    const size_t token = a.Connect([&](int n) { heard.push_back("other:" + std::to_string(n)); });
    Subscription moved = std::move(held[0]);
    held.clear();  // a's subscription goes; the moved one to b stays
    a.Emit(1);
    b.Emit("x");
    moved.Reset();
    b.Emit("y");
    EXPECT_EQ(heard, (std::vector<std::string>{"other:1", "b:x"}));
    EXPECT_TRUE(b.Empty());
    a.Disconnect(token);
    EXPECT_TRUE(a.Empty());
}

}  // namespace
}  // namespace zsim
