// A traffic controller's radio wakes its sleeping controller whenever traffic reaches it, from the
// ether or to be sent; otherwise it is the core library's radio.
#include <gtest/gtest.h>

#include <functional>

#include "controller_module/controllers/CIdleScheduler.h"
#include "controller_module/controllers/CTrafficControllerRadio.h"
#include "library/commands/ICommsCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/interfaces/IComponent.h"
#include "library/tasks/CRecurringTask.h"

namespace {

using Corvex::Commands::IMessageCommand;
using Corvex::TrafficController::CIdleScheduler;
using Corvex::TrafficController::CTrafficControllerRadio;

struct Owner : public Corvex::Interfaces::IComponent {
    void Update(double) override {}
};

TEST(TrafficControllerRadio, EveryWayTrafficReachesTheRadioWakesItsSleepingController) {
    struct Row {
        const char* what;
        std::function<void(CTrafficControllerRadio&)> reach;
    };
    const Row rows[] = {
        {"a transmission delivered to it",
         [](CTrafficControllerRadio& radio) {
             radio.ReceiveTransmission(new Corvex::Commands::ICommsCommand(
                 nullptr, &radio, radio.GetChannel(), new IMessageCommand("heard")));
         }},
        {"a payload queued for the poll",
         [](CTrafficControllerRadio& radio) { radio.QueueReceived(new IMessageCommand("taken")); }},
        // Without a mediator nobody listens for the recipient and the payload is disposed of,
        // but the controller was still given work and must look at it.
        {"a payload handed to it to send",
         [](CTrafficControllerRadio& radio) {
             radio.Transmit(nullptr, new IMessageCommand("sent"));
         }},
    };
    for (const Row& row : rows) {
        Owner owner;
        CIdleScheduler node(&owner);
        Corvex::Tasks::CRecurringTask poll(nullptr, nullptr, 0.5);
        CTrafficControllerRadio radio(nullptr, 118.0f, &node);
        EXPECT_EQ(radio.GetChannel(), 200) << row.what;
        node.Sleep(&poll);
        ASSERT_TRUE(node.IsAsleep()) << row.what;
        row.reach(radio);
        EXPECT_FALSE(node.IsAsleep()) << row.what;
    }
}

}  // namespace
