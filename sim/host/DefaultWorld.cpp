/*
 * Populates a world in dependency order: bodies, then bases with their pads, then vessels, and
 * last the focus record. Later steps use the references returned by earlier ones, so these must
 * stay valid while more objects are added. Landed vessels name their pad by index, which makes the
 * order of a pad list significant. A separate function supplies the traffic files as literal text.
 */
#include "sim/host/DefaultWorld.h"

#include <cmath>

#include "sim/geometry/Geometry.h"

namespace zsim {

namespace {

struct PadSpec {
    double north;
    double east;
    double ils;  // MHz, 0 for none
};

// Takes latitude and longitude in degrees and converts them to radians; pad offsets stay in
// metres.
Base& AddBaseWithPads(World& world, Body& body, const char* name, double lat, double lng,
                      std::initializer_list<PadSpec> pads) {
    Base& base = world.AddBase(body, name, Radians(lat), Radians(lng));
    for (const PadSpec& pad : pads) {
        world.AddPadOffset(base, pad.north, pad.east, pad.ils);
    }
    return base;
}

}  // namespace

void BuildDefaultWorld(World& world) {
    Body& earth = world.AddBody("Earth", kEarthRadius, {0, 0, 0});
    Body& moon = world.AddBody("Moon", kMoonRadius, {384400000.0, 0, 0});

    // Four pads in an east-west row, 100 m apart; the last has no transmitter.
    Base& alpha =
        AddBaseWithPads(world, earth, "Alpha", 28.500, -80.600,
                        {{0, -150, 110.10}, {0, -50, 110.20}, {0, 50, 110.30}, {0, 150, 0}});
    Base& bravo = AddBaseWithPads(world, earth, "Bravo", 28.950, -80.050,
                                  {{100, 0, 111.10}, {0, 0, 111.20}, {-100, 0, 111.30}});
    AddBaseWithPads(world, earth, "Charlie", 29.800, -81.300, {{0, 0, 112.10}, {80, 0, 112.20}});
    AddBaseWithPads(world, earth, "Delta", 27.600, -80.300, {{0, 0, 0}});
    AddBaseWithPads(world, moon, "Tycho", -43.300, -11.200, {{0, 0, 113.10}, {0, 100, 113.20}});

    const double lat = Radians(28.500);
    Vessel& gl01 = world.AddVessel("GL-01", std::string("DeltaGlider"), true);
    // Starts 40 km west of Alpha on its parallel. That circle's radius is 6371000 * cos(28.5 deg),
    // about 5599000 m, so the longitude difference is about 0.00714 rad or 0.41 degrees. Heading
    // 90 then points towards the base.
    gl01.SetPosition(earth, lat, alpha.Lng() - 40000.0 / (kEarthRadius * std::cos(lat)), 2000.0);
    gl01.SetHeading(Radians(90.0));
    gl01.SetAirspeed(150.0);
    gl01.SetNavReceiverCount(2);
    world.AddTransponder(gl01, 112.50);
    world.AddDock(gl01, 114.10);

    Vessel& gl02 = world.AddVessel("GL-02", std::string("DeltaGlider"), true);
    // Index 1 is the pad 50 m west of Alpha's reference point.
    gl02.LandOnPad(alpha, 1);
    gl02.SetNavReceiverCount(2);
    world.AddTransponder(gl02, 112.60);
    world.AddDock(gl02, 114.20);

    Vessel& sh03 = world.AddVessel("SH-03", std::string("ShuttleA"), true);
    sh03.LandOnPad(bravo, 0);
    sh03.SetNavReceiverCount(2);
    world.AddDock(sh03, 114.30);
    world.AddDock(sh03, 0.0);

    Vessel& cargo = world.AddVessel("Cargo-7", std::nullopt, false);
    // Starts 5 km north of Alpha. Along a meridian no cosine is needed: 5000 / 6371000 is about
    // 0.000785 rad. Heading 180 leads back to the base.
    cargo.SetPosition(earth, alpha.Lat() + 5000.0 / kEarthRadius, alpha.Lng(), 800.0);
    cargo.SetHeading(Radians(180.0));
    cargo.SetAirspeed(60.0);

    world.SetFocusRecord(&gl01);
}

std::vector<ConfigFile> DefaultTrafficConfig() {
    return {
        {"Config/Earth/Traffic/Planet.trf", "BEGIN_INFO\nPLN 121.50\nEND_INFO\n"},
        {"Config/Earth/Traffic/Alpha.trf",
         "BEGIN_INFO\nBASE Alpha\nTWR 118.00\nGND 121.90\n"
         "; another controller module would be named by a line: MODULE <name>\nEND_INFO\n"},
        {"Config/Earth/Traffic/Bravo.trf",
         "BEGIN_INFO\nBASE Bravo\nTWR 119.50\nGND 122.30\nEND_INFO\n"},
        {"Config/Earth/Traffic/Charlie.trf", "BEGIN_INFO\nBASE Charlie\nTWR 120.10\nEND_INFO\n"},
        {"Config/Earth/Traffic/Delta.trf", "BEGIN_INFO\nBASE Delta\nGND 121.70\nEND_INFO\n"},
        {"Config/Moon/Traffic/Planet.trf", "BEGIN_INFO\nPLN 124.00\nEND_INFO\n"},
        {"Config/Moon/Traffic/Tycho.trf",
         "BEGIN_INFO\nBASE Tycho\nTWR 118.50\nGND 121.00\nEND_INFO\n"},
    };
}

}  // namespace zsim
