// The module's three exports, called as the display module calls them.
#include <gtest/gtest.h>

#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"
#include "tests/controllers/ControllerFixture.h"

extern "C" {
// Calls the module's exported factory functions through one table of function pointers and checks
// which objects they accept, what they create, and that a repeated call creates nothing new. The
// prototypes are written out here with C linkage, so their names and signatures must stay in step
// with the module's definitions.
Corvex::Interfaces::ITrafficController* otpcCreatePlanetController(
    Corvex::Interfaces::IMainController*, OBJHANDLE, float);
Corvex::Interfaces::ITrafficController* otpcCreateBaseController(
    Corvex::Interfaces::IMainController*, OBJHANDLE, float);
Corvex::Interfaces::ITrafficController* otpcCreateGroundController(
    Corvex::Interfaces::IMainController*, OBJHANDLE, float);
}

namespace {

using Corvex::Interfaces::ITrafficController;
using Factory = ITrafficController* (*)(Corvex::Interfaces::IMainController*, OBJHANDLE, float);

class ModuleExportsTest : public ctest::ControllerTest {};

// For refused rows the name is null and the kind is not read.
struct ExportRow {
    Factory factory;
    bool onPlanet;     // the object passed: Earth, or the base Alpha
    const char* name;  // null: refused
    int kind;
};

TEST_F(ModuleExportsTest, EachExportMakesItsKindForTheRightObjectTypeOnce) {
    const ExportRow rows[] = {
        {otpcCreatePlanetController, true, "Earth_PLN", Corvex::Interfaces::kKindPlanet},
        {otpcCreatePlanetController, false, nullptr, 0},
        {otpcCreateBaseController, false, "Alpha_TWR", Corvex::Interfaces::kKindBase},
        {otpcCreateBaseController, true, nullptr, 0},
        {otpcCreateGroundController, false, "Alpha_GND", Corvex::Interfaces::kKindGround},
        {otpcCreateGroundController, true, nullptr, 0},
    };
    // Rows share one main controller, so earlier registrations remain. Alpha already has its tower
    // when the ground export is called for it, and must still get a separate Alpha_GND.
    for (const ExportRow& row : rows) {
        OBJHANDLE object =
            row.onPlanet ? static_cast<OBJHANDLE>(earth) : static_cast<OBJHANDLE>(alpha);
        ITrafficController* controller = row.factory(&main, object, 118.0f);
        if (row.name == nullptr) {
            EXPECT_EQ(controller, nullptr);
            continue;
        }
        ASSERT_NE(controller, nullptr) << row.name;
        EXPECT_STREQ(controller->GetName(), row.name);
        EXPECT_EQ(controller->GetKind(), row.kind);
        EXPECT_EQ(controller->GetChannel(), 200);
        // Registration comes before the second call, since that is what lets the export find the
        // existing controller. A new one at 121.5 would be on channel 270, so the 200 below shows
        // the first was left unchanged.
        main.AddTrafficController(controller);
        // Once registered, the same object gives the same controller; the frequency is unused.
        EXPECT_EQ(row.factory(&main, object, 121.5f), controller);
        EXPECT_EQ(controller->GetChannel(), 200);
    }
    // A null object is refused too, even though a tower is registered by now.
    EXPECT_EQ(otpcCreateBaseController(&main, nullptr, 118.0f), nullptr);
}

}  // namespace
