#include "sim/scenario/Installation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenario/FakeInstallation.h"

namespace zsim {
namespace {

using test::FakeInstallation;
using ::testing::HasSubstr;

const char* kEarth = R"(; === Configuration file for planet Earth ===
Name = Earth
;Size = 6.378165e6             ; equatorial radius
Size = 6.37101e6               ; mean radius
SidRotOffset = 4.88948754      ; [rad]
SidRotPeriod = 86164.10132     ; [s]

BEGIN_SURFBASE
DIR Earth/Base
DIR Earth/Old PERIOD 0 40000
Lonely Outpost: +10.5 -20.25
END_SURFBASE
)";

// Pads of three kinds and a mesh marked as one, scenery between them, and a second block that
// is no pad; the ILS comes from NAV, the position from POS (x south, z east).
const char* kCape = R"(BASE-V2.0
Name = Cape Test
Location = -80.65 +28.58
BEGIN_NAVBEACON
VOR KSCX -80.53835 28.43352 112.70 500
END_NAVBEACON
BEGIN_OBJECTLIST
LPAD1
	POS 200 0 0
	TEX Lpad01
	NAV 132.20
END
BLOCK
	POS -60 0 -35
	SCALE 40 15 30
END
LPAD2A
	POS 6851.61 0 -2367.58   ; a comment after the value
	NAV 128.10
END
lpad2
	POS -100 0 173.21
END
MESH
	FILE Pad
	LPAD
	POS 10 0 20
END
RUNWAY
	END1 2370 0 -2820
	END2 153 0 1020
END
END_OBJECTLIST
)";

TEST(Installation, ReadsBodiesAndBasesAsTheSimulatorDoes) {
    FakeInstallation inst;
    inst.File("Config/Earth.cfg", kEarth)
        .File("Config/Earth/Base/Cape.cfg", kCape)
        // no BASE-V2.0 header: not a base file
        .File("Config/Earth/Base/Notes.cfg", "Name = Notes\nLocation = 1 2\n")
        // a later file with a name already taken is left out
        .File("Config/Earth/Base/Dupe.cfg", "\n\nBASE-V2.0\nName = Cape Test\nLocation = 5 5\n")
        // a folder limited to a period is left out
        .File("Config/Earth/Old/Gone.cfg", "BASE-V2.0\nName = Gone\nLocation = 3 4\n")
        .File("Config/Moon.cfg", "Name = Moon\nSize = 1.738e6\nSidRotPeriod = 2360588.15\n")
        .File("Config/Moon/Base/Brighton.cfg",
              "BASE-V2.0\nName = Brighton Beach\nLocation = -33.4375 +41.125\n");

    const InstallationWorld world = ReadInstallation(inst.Dir(), {"Earth", "Moon"});
    ASSERT_EQ(world.bodies.size(), 2u);
    EXPECT_EQ(world.bodies[0].name, "Earth");
    EXPECT_DOUBLE_EQ(world.bodies[0].radius, 6.37101e6);
    EXPECT_DOUBLE_EQ(world.bodies[0].rotationPeriod, 86164.10132);
    EXPECT_DOUBLE_EQ(world.bodies[0].rotationOffset, 4.88948754);
    EXPECT_DOUBLE_EQ(world.bodies[1].radius, 1.738e6);
    EXPECT_DOUBLE_EQ(world.bodies[1].rotationOffset, 0.0);

    // The list's entries in their order (the folder's bases by file name, then the single base);
    // the Moon, without a list of its own, has Config/Moon/Base/.
    ASSERT_EQ(world.bases.size(), 3u);
    const ScenarioBase& cape = world.bases[0];
    EXPECT_EQ(cape.name, "Cape Test");
    EXPECT_EQ(cape.body, "Earth");
    EXPECT_DOUBLE_EQ(cape.lng, -80.65);
    EXPECT_DOUBLE_EQ(cape.lat, 28.58);
    ASSERT_EQ(cape.pads.size(), 4u);
    EXPECT_DOUBLE_EQ(cape.pads[0].north, -200.0);
    EXPECT_DOUBLE_EQ(cape.pads[0].east, 0.0);
    EXPECT_EQ(cape.pads[0].ils, std::optional<double>(132.2));
    EXPECT_DOUBLE_EQ(cape.pads[1].north, -6851.61);
    EXPECT_DOUBLE_EQ(cape.pads[1].east, -2367.58);
    EXPECT_EQ(cape.pads[1].ils, std::optional<double>(128.1));
    EXPECT_DOUBLE_EQ(cape.pads[2].north, 100.0);
    EXPECT_FALSE(cape.pads[2].ils.has_value());
    EXPECT_DOUBLE_EQ(cape.pads[3].north, -10.0);
    EXPECT_DOUBLE_EQ(cape.pads[3].east, 20.0);
    EXPECT_EQ(world.bases[1].name, "Lonely Outpost");
    EXPECT_DOUBLE_EQ(world.bases[1].lng, 10.5);
    EXPECT_DOUBLE_EQ(world.bases[1].lat, -20.25);
    EXPECT_TRUE(world.bases[1].pads.empty());
    EXPECT_EQ(world.bases[2].name, "Brighton Beach");
    EXPECT_EQ(world.bases[2].body, "Moon");
}

// The simulator stops reading a base's objects at the first one it cannot read; the pads before
// it count, those after it do not.
TEST(Installation, PadsEndWhereTheSimulatorStopsReadingObjects) {
    struct Case {
        const char* name;
        const char* objects;
        std::size_t pads;
    };
    const Case cases[] = {
        {"UnknownObject",
         "LPAD1\nPOS 1 0 1\nEND\nWINDMILL\nPOS 0 0 0\nEND\nLPAD1\nPOS 2 0 2\nEND\n", 1},
        {"PositionWithTwoValues", "LPAD1\nPOS 1 0 1\nEND\nLPAD2\nPOS 1 2\nEND\nLPAD1\nEND\n", 1},
        {"ObjectWithoutEnd", "LPAD1\nPOS 1 0 1\nEND\nLPAD1\nPOS 2 0 2\n", 1},
        {"NoObjectList", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeInstallation inst;
        inst.File("Config/Mars.cfg", "Size = 3.39e6\n")
            .File("Config/Mars/Base/B.cfg",
                  std::string("BASE-V2.0\nName = B\nLocation = 0 0\n") +
                      (*c.objects ? std::string("BEGIN_OBJECTLIST\n") + c.objects : ""));
        const InstallationWorld world = ReadInstallation(inst.Dir(), {"Mars"});
        ASSERT_EQ(world.bases.size(), 1u);
        EXPECT_EQ(world.bases[0].pads.size(), c.pads);
    }
}

TEST(Installation, FaultsNameTheFileAndWhatIsWrong) {
    FakeInstallation inst;
    inst.File("Config/Earth.cfg", "Name = Earth\nSize = big\n");
    struct Case {
        std::string dir;
        const char* body;
        const char* detail;
    };
    const Case cases[] = {
        {inst.Dir() + "/nowhere", "Earth", "no Config folder there"},
        {inst.Dir(), "Vulcan", "Vulcan.cfg: missing: the installation has no body 'Vulcan'"},
        {inst.Dir(), "Earth", "Earth.cfg: Size: no mean radius in metres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            ReadInstallation(c.dir, {c.body});
            FAIL() << "accepted";
        } catch (const InstallationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.detail));
        }
    }
}

}  // namespace
}  // namespace zsim
