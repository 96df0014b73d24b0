// The main controller in this process, with test-made controllers: the order of work in a step,
// the states around Start and Stop, and the order in which a new run discards the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/comms/CCommsRadio.h"
#include "library/comms/CMediator.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/IMFDController.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/main_controller/CMFDControllerList.h"
#include "mfd_module/main_controller/CMainController.h"
#include "mfd_module/main_controller/CTrafficControllerList.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using Corvex::CommsDevices::CCommsRadio;
using Corvex::CommsDevices::CMediator;
using Corvex::Interfaces::IComponent;
using Corvex::Interfaces::IControllerVisitor;
using Corvex::Interfaces::IMFDController;
using Corvex::Interfaces::ITrafficController;
using Corvex::MainController::CMainController;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

// Shared record that the fakes' Update, FocusChanged and destructors append to. It sits outside
// the fixture because controllers are also destroyed in TearDown, so lines may still arrive after
// a test body ends. SetUp clears it so that they don't reach the next test.
std::vector<std::string> events;

class FakeTraffic : public ITrafficController {
public:
    FakeTraffic(const char* label, int kind) : ITrafficController(nullptr, kind), label(label) {}
    // A destructor body runs before the base destructor, so a parent writes its line before its
    // base class could delete a child. The children-first order the tests expect therefore needs
    // the children deleted before the parent's destructor begins.
    ~FakeTraffic() override { events.push_back("destroy " + label); }

    void Update(double simt) override {
        // to_string gives six decimals, so 2.0 becomes "2.000000" and is cut to "2.00". That gives
        // two decimals only for times below 10.
        events.push_back("update " + label + " " + std::to_string(simt).substr(0, 4));
        // Logged first and passed on second, so that a parent's line stands before those of its
        // children.
        ITrafficController::Update(simt);
    }
    void Accept(IControllerVisitor* visitor) override { AcceptChildrenThenSelf(visitor); }
    void BuildName(char*) override {}
    void SendMessage(Corvex::Interfaces::IController*, const char*) override {}

    std::string label;
};

class FakeMFD : public IMFDController {
public:
    FakeMFD(const char* label, VESSEL* vessel, CMainController* main)
        : IMFDController(vessel, main), label(label) {
        // A radio on the mediator, as a real MFD controller has, so the test sees it leave.
        radio = new CCommsRadio(main->GetMediator());
        // The destructor must hand back this same pair of listener and radio, so the radio is kept
        // as a member.
        main->GetMediator()->RegisterListener(this, radio);
    }
    ~FakeMFD() override {
        // Unregister while the radio still exists, then delete it. The mediator is reached through
        // the main controller, so both must still be usable when an MFD controller is destroyed.
        mainController->GetMediator()->UnregisterListener(this, radio);
        delete radio;
        events.push_back("destroy " + label);
    }

    void Update(double simt) override {
        events.push_back("update " + label + " " + std::to_string(simt).substr(0, 4));
    }
    void ReceiveMessage(Corvex::Commands::IMessageCommand*) override {}
    void ReceiveCommand(Corvex::Commands::IControllerCommand*) override {}
    void Accept(IControllerVisitor* visitor) override { visitor->VisitMFDController(this); }
    void BuildName(char*) override {}
    void FocusChanged(OBJHANDLE, OBJHANDLE) override { events.push_back("focus " + label); }
    bool SetNavChannel(int) override { return false; }
    bool SetComChannel(int) override { return false; }
    bool SetTransponderChannel(int) override { return false; }

    std::string label;
    CCommsRadio* radio;
};

// Both kinds share one counter, so a count of zero rules out traffic and MFD controllers alike.
struct CountingVisitor : IControllerVisitor {
    void VisitTrafficController(ITrafficController*) override { ++visits; }
    void VisitMFDController(IMFDController*) override { ++visits; }
    int visits = 0;
};

// An empty root (no configuration), so Start reads nothing and only the test's controllers run.
class MainControllerTest : public testing::Test {
protected:
    void SetUp() override {
        events.clear();
        main = CMainController::GetInstance();
        vessel = w.AddVessel("GL-01").At(w.AddBody("Earth", 6371000.0), 0, 0, 100).Interface();
    }
    // Runs before the fixture's members are destroyed, so the controllers go while the temporary
    // root and the world still exist.
    void TearDown() override { CMainController::DestroyInstance(); }

    // A planet with a tower that has a ground controller, and one MFD controller.
    void Populate() {
        // The test never deletes these objects. Once added they belong to the main controller, as
        // the destroy lines expected further down show.
        auto* planet = new FakeTraffic("planet", Corvex::Interfaces::kKindPlanet);
        auto* tower = new FakeTraffic("tower", Corvex::Interfaces::kKindBase);
        auto* ground = new FakeTraffic("ground", Corvex::Interfaces::kKindGround);
        tower->AddComponent(ground);
        planet->AddComponent(tower);
        main->AddTrafficController(planet);
        main->AddMFDController(new FakeMFD("mfd", vessel, main));
    }

    TempRoot root{"main-controller"};
    TestWorld w;
    CMainController* main = nullptr;
    VESSEL* vessel = nullptr;
};

TEST_F(MainControllerTest, ChildrenAreMediatorThenTrafficThenMFDControllers) {
    const auto& children = main->GetChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], static_cast<IComponent*>(CMediator::GetInstance()));
    EXPECT_EQ(children[1], static_cast<IComponent*>(main->GetTrafficControllers()));
    EXPECT_EQ(children[2], static_cast<IComponent*>(main->GetMFDControllers()));
    EXPECT_EQ(main->GetMediator(), CMediator::GetInstance());
}

TEST_F(MainControllerTest, StepsRunOnlyBetweenStartAndStop) {
    Populate();
    // A new instance is stopped, so this step must reach none of the controllers already added.
    main->Update(1.0);
    EXPECT_TRUE(events.empty()) << "stepped before Start";

    main->Start();
    main->Update(2.0);
    // Traffic comes before MFD controllers, as in the main controller's child order, and each
    // parent comes before its child.
    EXPECT_EQ(events, (std::vector<std::string>{"update planet 2.00", "update tower 2.00",
                                                "update ground 2.00", "update mfd 2.00"}));
    EXPECT_EQ(main->GetSimTime(), 0.0) << "the main controller keeps no step time";

    // Without this the lines of the step at 2.0 would hide whether the step after Stop added
    // anything.
    events.clear();
    main->Stop();
    main->Update(3.0);
    EXPECT_TRUE(events.empty()) << "stepped after Stop";
}

TEST_F(MainControllerTest, FocusReachesEveryMFDControllerAndVisitsReachNoController) {
    Populate();
    VESSEL* other = w.AddVessel("GL-02").At(w.FindBody("Earth"), 0, 1, 100).Interface();
    main->AddMFDController(new FakeMFD("mfd2", other, main));
    // Null handles name no vessel, yet both controllers must be told, in the order they were
    // added.
    main->FocusChanged(nullptr, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"focus mfd", "focus mfd2"}));

    CountingVisitor visitor;
    main->Accept(&visitor);
    EXPECT_EQ(visitor.visits, 0);
}

TEST_F(MainControllerTest, NewRunDiscardsMFDControllersThenTrafficChildrenFirst) {
    // The run has to begin before Populate: a first Start keeps controllers added earlier, as the
    // step test relies on, and only the next Start discards them.
    main->Start();
    Populate();
    events.clear();

    main->Start();
    EXPECT_EQ(events, (std::vector<std::string>{"destroy mfd", "destroy ground", "destroy tower",
                                                "destroy planet"}));
    EXPECT_TRUE(main->GetTrafficControllers()->GetChildren().empty());
    EXPECT_TRUE(main->GetMFDControllers()->GetChildren().empty());
    // The mediator is fetched afresh here and below, so the checks hold whether the new run kept
    // the old one or replaced it. Zero listeners means the destroyed FakeMFD left no entry behind.
    EXPECT_EQ(CMediator::GetInstance()->GetListenerCount(), 0u);
    EXPECT_EQ(main->GetChildren()[0], static_cast<IComponent*>(CMediator::GetInstance()));
    EXPECT_FALSE(main->IsStopped());
}

TEST_F(MainControllerTest, DestroyingTheInstanceEndsTheRun) {
    main->Start();
    Populate();
    events.clear();
    // No Stop comes first: destroying a running instance must discard its controllers in the same
    // order as a new run does.
    CMainController::DestroyInstance();
    EXPECT_EQ(events, (std::vector<std::string>{"destroy mfd", "destroy ground", "destroy tower",
                                                "destroy planet"}));
    // The old pointer dangles after DestroyInstance, so it is replaced before use. This also gives
    // TearDown a live instance to destroy.
    main = CMainController::GetInstance();
    EXPECT_TRUE(main->IsStopped());
    EXPECT_TRUE(main->GetTrafficControllers()->GetChildren().empty());
}

}  // namespace
