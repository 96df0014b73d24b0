// Type identity across module boundaries. The controller module is loaded from its file, so it
// carries its own copy of the shared library and of the C++ runtime's type information (on
// Windows a DLL with the runtime linked in, on Linux a module loaded with local symbols), while
// this program has a third copy. Commands and controllers cross between the copies in both
// directions, and every receiver's dynamic type test must still see the classes as one.
#include <gtest/gtest.h>

#include <typeinfo>

#include "library/commands/CmdBreakContact.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/interfaces/IComponent.h"
#include "library/interfaces/ITrafficController.h"
#include "platform/ModuleLoader.h"
#include "tests/controllers/ControllerFixture.h"

namespace {

using Corvex::Commands::CmdBreakContact;
using Corvex::Commands::CmdInitialiseContact;
using Corvex::Interfaces::IComponent;
using Corvex::Interfaces::IMainController;
using Corvex::Interfaces::ITrafficController;
using Factory = ITrafficController* (*)(IMainController*, OBJHANDLE, float);

// The module stays loaded until the process ends, as the display module keeps it: controllers
// it made are destroyed by the fixtures after each test and need its code for that.
Platform::ModuleHandle Tarnhold() {
    static Platform::ModuleHandle module = Platform::LoadModule(TARNHOLD_MODULE_PATH);
    return module;
}

Factory Export(const char* name) {
    return reinterpret_cast<Factory>(Platform::FindExport(Tarnhold(), name));
}

class CrossModuleTypes : public ctest::ControllerTest {
protected:
    void SetUp() override {
        ASSERT_NE(Tarnhold(), nullptr) << Platform::LastModuleError();
        Factory makePlanet = Export("otpcCreatePlanetController");
        Factory makeTower = Export("otpcCreateBaseController");
        ASSERT_NE(makePlanet, nullptr);
        ASSERT_NE(makeTower, nullptr);
        planet = makePlanet(&main, earth, 121.5f);
        ASSERT_NE(planet, nullptr);
        main.AddTrafficController(planet);
        tower = makeTower(&main, alpha, 118.0f);
        ASSERT_NE(tower, nullptr);
        planet->AddComponent(tower);
        main.Own(tower);
    }

    ITrafficController* planet = nullptr;
    ITrafficController* tower = nullptr;
};

TEST_F(CrossModuleTypes, ControllersFromTheModulePassThisProgramsTypeTests) {
    // The display module holds controllers as components of its tree and tests which of them
    // are traffic controllers, as the registry does here.
    IComponent* component = tower;
    EXPECT_EQ(dynamic_cast<ITrafficController*>(component), tower);
    EXPECT_TRUE(typeid(*component) != typeid(ITrafficController));
    EXPECT_EQ(tower->GetKind(), Corvex::Interfaces::kKindBase);
    EXPECT_STREQ(planet->GetName(), "Earth_PLN");
}

TEST_F(CrossModuleTypes, CommandsCrossInBothDirectionsAndKeepTheirType) {
    ctest::FakeVesselController* vessel = main.AddVessel(flyer->Interface(), 200);

    // This program's contact command is recognised by the tower's task factory in the module;
    // the module's command list is recognised by the vessel here.
    vessel->Send(new CmdInitialiseContact(), tower);
    ASSERT_TRUE(w.RunUntil([&] { return !vessel->lists.empty(); }, 15.0));
    EXPECT_TRUE(vessel->Heard("Alpha_TWR - Roger GL-01 "));
    EXPECT_EQ(vessel->LastCodes(), "ACLR SO");

    // The sign-off entry was made by the module. Same type, a different copy of its type
    // information: the premise of this test, or it would prove nothing.
    ASSERT_EQ(vessel->offered.size(), 2u);
    Corvex::Commands::IControllerCommand* signOff = vessel->offered[1];
    EXPECT_NE(dynamic_cast<CmdBreakContact*>(signOff), nullptr);
    EXPECT_TRUE(typeid(*signOff) == typeid(CmdBreakContact));
    EXPECT_NE(&typeid(*signOff), &typeid(CmdBreakContact));

    vessel->Send(new CmdBreakContact(), tower);
    ASSERT_TRUE(w.RunUntil([&] { return vessel->lists.size() >= 2; }, 15.0));
    EXPECT_TRUE(vessel->Heard("Alpha_TWR - GL-01 Roger. Signing Off. "));
    EXPECT_EQ(vessel->LastCodes(), "SCOM CNTC");
}

}  // namespace
