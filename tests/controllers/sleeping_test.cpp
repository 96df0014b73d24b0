// Idle controllers sleep: not stepped, their poll timers kept by the top of their tree. What they
// send, and when, must be what a controller that was stepped all along sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/controllers/CTrafficControllerGround.h"
#include "controller_module/controllers/CTrafficControllerPlanet.h"
#include "library/commands/CmdBreakContact.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/tasks/ITask.h"
#include "tests/controllers/ControllerFixture.h"

namespace {

using Corvex::Commands::CmdInitialiseContact;
using Corvex::TrafficController::CTrafficController;

// A task that never ends and does nothing: a controller holding one never sleeps.
struct KeepAwake : public Corvex::Tasks::ITask {
    void Execute() override {}
    ITask* Clone() override { return new KeepAwake(); }
};

struct Tree {
    CTrafficController* planet;
    CTrafficController* tower;
    CTrafficController* ground;

    std::vector<CTrafficController*> All() const { return {planet, tower, ground}; }
};

// One controller tree over Earth and Alpha, stepped in steps of uneven length, so that a
// sleeper's timer only matches if it is advanced exactly as its poll would have been.
class Scene : public ctest::ControllerTest {
public:
    Scene() {
        tree.planet = Make<CTrafficControllerPlanet>(earth, 121.5f);
        tree.tower = Make<CTrafficControllerBase>(alpha, 118.0f, tree.planet);
        tree.ground = Make<CTrafficControllerGround>(alpha, 121.9f, tree.tower);
    }
    void TestBody() override {}

    void RunUneven(double seconds) {
        const double steps[] = {0.07, 0.13, 0.02, 0.31, 0.05};
        const double end = w.Time() + seconds;
        while (w.Time() < end) {
            w.SetStep(steps[stepCount++ % 5]);
            w.Step();
            for (std::size_t v = 0; v < vessels.size(); ++v) {
                while (heardCount[v] < vessels[v]->texts.size()) {
                    heard.push_back(std::to_string(w.Time()) + " " + std::to_string(v) + " " +
                                    vessels[v]->texts[heardCount[v]++]);
                }
            }
        }
    }

    ctest::FakeVesselController* AddVessel(zsim::Vessel* vessel, int channel) {
        vessels.push_back(main.AddVessel(vessel->Interface(), channel));
        heardCount.push_back(0);
        return vessels.back();
    }

    // Sign-on, the command list and sign-off with each controller in turn, each after a quiet
    // while: what every vessel heard, with the time it heard it.
    std::vector<std::string> Dialogue(bool keepAwake) {
        if (keepAwake) {
            for (CTrafficController* controller : tree.All()) {
                controller->AddTask(new KeepAwake());
            }
        }
        RunUneven(7.3);
        asleepBefore = tree.planet->GetIdleScheduler().GetSleeperCount();
        for (CTrafficController* controller : tree.All()) {
            ctest::FakeVesselController* pilot = AddVessel(flyer, controller->GetChannel());
            pilot->Send(new CmdInitialiseContact(), controller);
            RunUneven(20.0);
            pilot->Send(new Corvex::Commands::CmdBreakContact(), controller);
            RunUneven(20.0);
            RunUneven(5.7);
        }
        return heard;
    }

    Tree tree{};
    std::vector<ctest::FakeVesselController*> vessels;
    std::vector<std::size_t> heardCount;
    std::vector<std::string> heard;
    std::size_t asleepBefore = 0;
    int stepCount = 0;
};

TEST(Sleeping, AnIdleTreeSleepsAndAnswersExactlyAsOneThatNeverSlept) {
    std::vector<std::string> wakeful;
    {
        Scene scene;
        wakeful = scene.Dialogue(true);
        EXPECT_EQ(scene.asleepBefore, 0u);
    }
    Scene scene;
    const std::vector<std::string> sleepy = scene.Dialogue(false);
    EXPECT_EQ(scene.asleepBefore, 3u);
    // Both controllers' replies, the list and the sign-off of all three, with their times.
    EXPECT_GE(sleepy.size(), 12u);
    EXPECT_EQ(sleepy, wakeful);
}

class SleepingTest : public Scene {};

TEST_F(SleepingTest, SleepersFollowTheirTreeAndLeaveWithTheirController) {
    RunUneven(3.0);
    ASSERT_EQ(tree.planet->GetIdleScheduler().GetSleeperCount(), 3u);

    // Taken out of the tree, the tower and its ground wake; put back, they sleep again with
    // their timers kept by the planet.
    tree.planet->RemoveComponent(tree.tower);
    EXPECT_FALSE(tree.tower->GetIdleScheduler().IsAsleep());
    EXPECT_FALSE(tree.ground->GetIdleScheduler().IsAsleep());
    EXPECT_EQ(tree.planet->GetIdleScheduler().GetSleeperCount(), 1u);
    EXPECT_EQ(tree.tower->GetIdleScheduler().GetSleeperCount(), 0u);
    tree.planet->AddComponent(tree.tower);
    RunUneven(2.0);
    EXPECT_EQ(tree.planet->GetIdleScheduler().GetSleeperCount(), 3u);

    // Destroying a sleeper inside a tree takes it off its top's list; the rest sleeps on.
    main.Destroy(tree.ground);
    EXPECT_EQ(tree.planet->GetIdleScheduler().GetSleeperCount(), 2u);
    RunUneven(2.0);
    EXPECT_TRUE(tree.tower->GetIdleScheduler().IsAsleep());

    // A task handed over from outside wakes it at once.
    tree.tower->AddTask(new KeepAwake());
    EXPECT_FALSE(tree.tower->GetIdleScheduler().IsAsleep());
    EXPECT_EQ(tree.planet->GetIdleScheduler().GetSleeperCount(), 1u);
}

}  // namespace
