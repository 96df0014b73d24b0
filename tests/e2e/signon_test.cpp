// Sign-on and sign-off with a base tower, with both real modules loaded into the stand-in host as
// the simulator loads them: the display module from the simulator root, which loads the
// controller module named by the bundled traffic configuration.
//
// The dialogue also proves that the two modules agree on the identity of the shared library's
// types: the tower answers the contact command the display module made (Tarnhold's factory
// recognised a Zentrel CmdInitialiseContact by its dynamic type), and the pilot's page shows the
// commands of the list the tower sent (Zentrel recognised a Tarnhold CmdList).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using zsim::test::DisplayDriver;
using zsim::test::TempRoot;
using zsim::test::TestWorld;
using zsim::test::Transmission;

std::string Codes(const Transmission& t) {
    std::string codes;
    for (const std::string& code : t.codes) {
        codes += (codes.empty() ? "" : " ") + code;
    }
    return codes;
}

// The last list the tower sent the vessel, delivered; null when none yet.
const Transmission* LastListTo(TestWorld& w, const std::string& from, const std::string& to) {
    const Transmission* last = nullptr;
    for (const Transmission& t : w.Radio().Transmissions()) {
        if (t.kind == "list" && t.from == from && t.to == to && t.delivered) {
            last = &t;
        }
    }
    return last;
}

TEST(SignOn, AVesselSignsOnWithTheTowerAndSignsOffToThePlanet) {
    TempRoot root("signon");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    w.Seed(3);
    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    w.Start();
    zsim::Vessel* glider = w.FindVessel("GL-01");
    ASSERT_NE(glider, nullptr);
    w.Cruise(glider);  // 40 km west of Alpha, flying east toward it

    DisplayDriver mfd = w.Open(glider, 1, "Traffic Control");
    // Booted and in contact with Alpha's tower: the only command is the contact prompt.
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "CNTC"; }, 60.0)) << mfd.Text();

    mfd.Press('1');
    ASSERT_TRUE(w.RunUntil([&] { return w.Radio().Heard("Alpha_TWR - Roger GL-01"); }, 30.0))
        << w.Radio().Format();
    ASSERT_TRUE(w.RunUntil([&] { return LastListTo(w, "Alpha_TWR", "GL-01") != nullptr; }, 10.0))
        << w.Radio().Format();
    const Transmission* inFlight = LastListTo(w, "Alpha_TWR", "GL-01");
    EXPECT_EQ(Codes(*inFlight), "ACLR SO");
    // The reply was heard before the list went out.
    const Transmission* roger = w.Radio().Find("Alpha_TWR - Roger GL-01", "Alpha_TWR");
    ASSERT_NE(roger, nullptr);
    EXPECT_LE(roger->simt, inFlight->simt);
    // The display module took the list: its commands are on the command buttons.
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "ACLR" && mfd.Label(7) == "SO"; }, 2.0))
        << mfd.Text();

    mfd.Press('2');  // Sign Off
    ASSERT_TRUE(
        w.RunUntil([&] { return w.Radio().Heard("Alpha_TWR - GL-01 Roger. Signing Off."); }, 30.0))
        << w.Radio().Format();
    ASSERT_TRUE(w.RunUntil(
        [&] {
            const Transmission* last = LastListTo(w, "Alpha_TWR", "GL-01");
            return last != nullptr && Codes(*last) == "SCOM CNTC";
        },
        10.0))
        << w.Radio().Format();
    // The hand-over: COM to the planet controller's channel and a sign-on with it.
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "SCOM" && mfd.Label(7) == "CNTC"; }, 2.0))
        << mfd.Text();
    mfd.Press('1');  // Set COM Frequency: retunes COM1 at once, nothing is transmitted
    ASSERT_TRUE(w.RunUntil([&] { return mfd.Label(6) == "CNTC"; }, 30.0)) << mfd.Text();
    mfd.Press('1');
    ASSERT_TRUE(w.RunUntil([&] { return w.Radio().Heard("Earth_PLN - Roger GL-01"); }, 30.0))
        << w.Radio().Format();
    const Transmission* planetReply = w.Radio().Find("Earth_PLN - Roger GL-01", "Earth_PLN");
    ASSERT_NE(planetReply, nullptr);
    EXPECT_EQ(planetReply->channel, 270);
}

}  // namespace
