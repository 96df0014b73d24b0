/*
 * Checks how TOML scenario text becomes a Scenario, and how a faulty one is refused with the place
 * of the fault. Tests hand text to ParseScenario along with a file name, which shows up in errors
 * and gives relative paths their folder; LoadScenarioFile is tried on real paths. Refusals come
 * from tables: a row of kBad carries its text, or leaves it null for TextOf to build on kWorld,
 * and one parameterised test compares the ScenarioError with the row. The expected line numbers
 * count lines inside these literals, so a changed literal needs a new count. The installation test
 * writes its own files and has its own table of refusals.
 */
#include "sim/scenario/Scenario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/scenario/FakeInstallation.h"

namespace zsim {
namespace {

using ::testing::HasSubstr;

// The events stand at 30, 10 and 10 s so that the parser has to sort them. GL-02 leaves out its
// body and pilot, so that a derived value and a default show. Pads are numbered from 1: its pad =
// 2 is the second entry of Alpha's list, the one without an ILS.
const char* kComplete = R"([simulation]
step = 0.05
duration = 1200
seed = 7

[[body]]
name = "Earth"
radius = 6371000

[[body]]
name = "Moon"
radius = 1737400
position = [384400000.0, 0, 0]

[[base]]
name = "Alpha"
body = "Earth"
lat = 28.5
lng = -80.6
pads = [ { north = 0, east = -150, ils = 110.1 }, { north = 0, east = 150 } ]

[[vessel]]
name = "GL-01"
class = "DeltaGlider"
body = "Earth"
lat = 28.5
lng = -81.0
alt = 2000
heading = 90
speed = 150
transponder = 112.5
docks = [114.1, 0]
pilot = "auto"
destination = "Alpha"

[[vessel]]
name = "GL-02"
landed = { base = "Alpha", pad = 2 }
nav = 1
focus = false

[[event]]
at = 30
vessel = "GL-01"
do = "key"
key = "Return"

[[event]]
at = 10
vessel = "GL-01"
do = "open"
mode = "Comms Radio"
display = 2

[[event]]
at = 10
do = "snapshot"
)";

// The expected values repeat the literals of kComplete, so the two change together. ASSERT guards
// sizes and optionals because the lines after it index or dereference them; after a failed EXPECT
// the test would go on and read past the end.
TEST(Scenario, ReadsEveryKeyOfACompleteFile) {
    Scenario s = ParseScenario(kComplete, "complete.toml");
    EXPECT_DOUBLE_EQ(s.settings.step, 0.05);
    // The text has 1200 without a decimal point: a TOML integer must be accepted where a double is
    // kept.
    EXPECT_DOUBLE_EQ(s.settings.duration, 1200);
    EXPECT_EQ(s.settings.seed, 7u);
    ASSERT_EQ(s.bodies.size(), 2u);
    EXPECT_DOUBLE_EQ(s.bodies[1].position[0], 384400000.0);
    ASSERT_EQ(s.bases.size(), 1u);
    ASSERT_EQ(s.bases[0].pads.size(), 2u);
    EXPECT_DOUBLE_EQ(*s.bases[0].pads[0].ils, 110.1);
    // The second pad gives no ils. That must stay an unset optional and not turn into a frequency
    // of 0.
    EXPECT_FALSE(s.bases[0].pads[1].ils);

    ASSERT_EQ(s.vessels.size(), 2u);
    const ScenarioVessel& gl01 = s.vessels[0];
    EXPECT_EQ(gl01.className, "DeltaGlider");
    EXPECT_DOUBLE_EQ(gl01.speed, 150);
    EXPECT_EQ(gl01.pilot, PilotMode::Auto);
    EXPECT_EQ(gl01.destination, "Alpha");
    // The 0 is kept as an entry, so each later position in the list would still match the file.
    EXPECT_EQ(gl01.docks, (std::vector<double>{114.1, 0}));
    // GL-01 gives no nav, so 2 is the default; the one nav in the text is the 1 of GL-02.
    EXPECT_EQ(gl01.nav, 2);
    const ScenarioVessel& gl02 = s.vessels[1];
    ASSERT_TRUE(gl02.landed);
    EXPECT_EQ(gl02.landed->pad, 2);
    // GL-02 names no body. Earth comes from the base it has landed on, Alpha, whose body is Earth.
    EXPECT_EQ(gl02.body, "Earth");
    EXPECT_FALSE(gl02.focus);
    EXPECT_EQ(gl02.pilot, PilotMode::None);

    // Ordered by time; file order among equal times.
    ASSERT_EQ(s.events.size(), 3u);
    // The file lists key at 30, open at 10 and snapshot at 10; sorted, this is open, snapshot,
    // key. The sort has to be stable, or snapshot could come ahead of open.
    EXPECT_EQ(s.events[0].kind, EventKind::Open);
    EXPECT_EQ(s.events[0].display, 2);
    EXPECT_EQ(s.events[0].mode, "Comms Radio");
    EXPECT_EQ(s.events[1].kind, EventKind::Snapshot);
    EXPECT_EQ(s.events[2].key, "Return");
}

// Other tests lean on these defaults: rows of kBad land vessels on Bravo without declaring any
// base, and their bodies are looked up among the default ones.
TEST(Scenario, AnEmptyFileIsTheDefaultWorldWithDefaultSettings) {
    Scenario s = ParseScenario("", "empty.toml");
    EXPECT_DOUBLE_EQ(s.settings.step, 0.02);
    EXPECT_DOUBLE_EQ(s.settings.duration, 3600);
    EXPECT_EQ(s.settings.seed, 1u);
    EXPECT_TRUE(s.defaultBodies);
    ASSERT_NE(s.FindBase("Bravo"), nullptr);
    // CreatedVesselsTakeEventsUntilTheyAreDeleted puts a vessel on pad 3 of this Alpha, so at
    // least three pads are needed here.
    EXPECT_EQ(s.FindBase("Alpha")->pads.size(), 4u);
    EXPECT_EQ(s.FindBase("Tycho")->body, "Moon");
    EXPECT_TRUE(s.vessels.empty());
}

// One refusal: a text and what its ScenarioError must say. The name becomes part of the test's
// name and, where text is null, is what TextOf finds the text by. The detail is matched as a part
// of the message, so the wording around it may change.
struct BadScenario {
    const char* name;
    const char* text;
    int line;
    // The path to the offending value, with repeated tables and pads counted from 1 in file order,
    // not in time order. In EventAfterTheVesselWasDeleted the focus at 8 s is second in time,
    // after the deletion at 7 and before the snapshot at 9, but third in the file, hence event[3].
    const char* key;
    const char* detail;
};

const char* kWorld = "[[vessel]]\nname = \"V\"\nbody = \"Earth\"\nlat = 1\nlng = 2\nalt = 3\n";

// V comes before the events, so it exists from the start of the run and any event in the added
// text may name it. Since kWorld has no event of its own, the first one added is event[1].
std::string WithWorld(const char* events) {
    return std::string(kWorld) + events;
}

// Several values lie just past a limit: latitude 91 against 90, pad 4 of Bravo's 3, a name of 20
// characters against 19. AcceleratedStepsOfMinutes joins two values that are each allowed alone: a
// step of 0.5 s at factor 50 makes 25 s, more than the 10 s an accelerated step may last.
const BadScenario kBad[] = {
    {"UnknownTopLevelKey", "colour = 1\n", 1, "colour", "unknown key"},
    {"ZeroStep", "[simulation]\nstep = 0\n", 2, "simulation.step", "more than 0"},
    {"NegativeStep", "[simulation]\nduration = 10\nstep = -0.5\n", 3, "simulation.step",
     "more than 0"},
    {"StepAsText", "[simulation]\nstep = \"fast\"\n", 2, "simulation.step",
     "must be a number, not a string"},
    {"HugeStep", "[simulation]\nstep = 5\n", 2, "simulation.step", "at most 1 s"},
    {"NegativeSeed", "[simulation]\nseed = -1\n", 2, "simulation.seed", "not be negative"},
    {"UnknownVesselKey",
     "[[vessel]]\nname = \"V\"\nbody = \"Earth\"\nlat = 0\nlng = 0\nalt = 0\nwings = 2\n", 7,
     "vessel[1].wings", "unknown key"},
    {"UnknownBody", "[[vessel]]\nname = \"V\"\nbody = \"Mars\"\nlat = 0\nlng = 0\nalt = 0\n", 3,
     "vessel[1].body", "no body named 'Mars'"},
    {"MissingLatitude", "\n[[vessel]]\nname = \"V\"\nbody = \"Earth\"\nlng = 0\nalt = 0\n", 2,
     "vessel[1]", "missing key 'lat'"},
    {"LatitudeOutOfRange",
     "[[vessel]]\nname = \"V\"\nbody = \"Earth\"\nlat = 91\nlng = 0\nalt = 0\n", 4, "vessel[1].lat",
     "between -90 and 90"},
    {"NavAsText",
     "[[vessel]]\nname = \"V\"\nlanded = { base = \"Alpha\", pad = 1 }\nnav = \"two\"\n", 4,
     "vessel[1].nav", "must be an integer"},
    {"LandedOnUnknownBase", "[[vessel]]\nname = \"V\"\nlanded = { base = \"Zulu\", pad = 1 }\n", 3,
     "vessel[1].landed.base", "no base named 'Zulu'"},
    {"LandedOnMissingPad", "[[vessel]]\nname = \"V\"\nlanded = { base = \"Bravo\", pad = 4 }\n", 3,
     "vessel[1].landed.pad", "pads 1 to 3, not 4"},
    {"LandedWithAltitude",
     "[[vessel]]\nname = \"V\"\nlanded = { base = \"Bravo\", pad = 1 }\nalt = 100\n", 4,
     "vessel[1].alt", "stands on its pad"},
    {"DuplicateVessel",
     "[[vessel]]\nname = \"V\"\nlanded = { base = \"Bravo\", pad = 1 }\n[[vessel]]\nname = "
     "\"V\"\nlanded = { "
     "base = \"Bravo\", pad = 2 }\n",
     5, "vessel[2].name", "already defined"},
    {"UnknownPilot",
     "[[vessel]]\nname = \"V\"\nlanded = { base = \"Bravo\", pad = 1 }\npilot = \"robot\"\n", 4,
     "vessel[1].pilot", "\"auto\" or \"none\""},
    {"AutoPilotWithoutFocus",
     "[[vessel]]\nname = \"V\"\nlanded = { base = \"Bravo\", pad = 1 }\npilot = \"auto\"\nfocus = "
     "false\n",
     4, "vessel[1].pilot", "can take focus"},
    {"UnknownDestination",
     "[[vessel]]\nname = \"V\"\nlanded = { base = \"Bravo\", pad = 1 }\ndestination = \"Zulu\"\n",
     4, "vessel[1].destination", "no base named 'Zulu'"},
    {"TransponderOffTheBand",
     "[[vessel]]\nname = \"V\"\nlanded = { base = \"Bravo\", pad = 1 }\ntransponder = 99.5\n", 4,
     "vessel[1].transponder", "between 108 and 140"},
    {"BaseOnUnknownBody", "[[base]]\nname = \"Echo\"\nbody = \"Venus\"\nlat = 0\nlng = 0\n", 3,
     "base[1].body", "no body named 'Venus'"},
    {"PadIlsOffTheBand",
     "[[base]]\nname = \"Echo\"\nbody = \"Earth\"\nlat = 0\nlng = 0\npads = [ { ils = 150 } ]\n", 6,
     "base[1].pads[1].ils", "between 108 and 140"},
    {"PadWithUnknownKey",
     "[[base]]\nname = \"Echo\"\nbody = \"Earth\"\nlat = 0\nlng = 0\npads = [ { north = 1, size = "
     "3 } ]\n",
     6, "base[1].pads[1].size", "unknown key"},
    {"BodyWithoutRadius", "[[body]]\nname = \"Mars\"\n", 1, "body[1]", "missing key 'radius'"},
    {"VesselAsPlainTable", "[vessel]\nname = \"V\"\n", 1, "vessel", "array of tables"},
    {"EventInThePast", nullptr, 9, "event[1].at", "in the past"},
    {"EventAfterTheEnd", nullptr, 9, "event[1].at", "after the end"},
    {"EventForUnknownVessel", nullptr, 10, "event[1].vessel", "no vessel named 'W'"},
    {"UnknownEventKind", nullptr, 11, "event[1].do", "must be one of"},
    {"KeyThatIsNoKey", nullptr, 12, "event[1].key", "not a key"},
    {"ButtonOutOfRange", nullptr, 12, "event[1].button", "0 to 11"},
    {"KeyNotForTheEventKind", nullptr, 12, "event[1].key", "unknown key for do = \"close\""},
    {"OpenInUnknownMode", nullptr, 12, "event[1].mode", "\"Traffic Control\" or \"Comms Radio\""},
    {"DisplayThree", nullptr, 12, "event[1].display", "1 or 2"},
    {"FlyWithoutTargets", nullptr, 7, "event[1]", "at least one of heading, speed, alt"},
    {"DeleteOfUnknownVessel", nullptr, 10, "event[1].vessel", "no vessel named 'W'"},
    {"EventAfterTheVesselWasDeleted", nullptr, 19, "event[3].vessel",
     "no vessel named 'V' at that time"},
    {"EventBeforeTheVesselIsCreated", nullptr, 18, "event[2].vessel",
     "no vessel named 'N' at that time"},
    {"CreateOfAnExistingName", nullptr, 10, "event[1].vessel", "exists at that time already"},
    {"CreateWithoutPosition", nullptr, 7, "event[1]", "missing key 'lat'"},
    {"CreateWithAKeyOfAnotherKind", nullptr, 12, "event[1].key", "unknown key for do = \"create\""},
    {"DeleteWithADisplay", nullptr, 12, "event[1].display", "unknown key for do = \"delete\""},
    {"SayWithoutFile", nullptr, 7, "event[1]", "missing key 'file'"},
    {"SayOfAMissingFile", nullptr, 12, "event[1].file", "no such file: nowhere.wav"},
    {"SayOfAFolder", nullptr, 12, "event[1].file", "is not a file"},
    {"SyntaxError", "[simulation]\nstep = = 1\n", 2, "", ""},
    {"DurationOfCenturies", "[simulation]\nduration = 1e300\n", 2, "simulation.duration",
     "at most 864000 s (10 days)"},
    {"PadFarFromItsBase",
     "[[base]]\nname = \"Echo\"\nbody = \"Earth\"\nlat = 0\nlng = 0\npads = [ { north = 1e12 } ]\n",
     6, "base[1].pads[1].north", "between -10000 and 10000 m"},
    {"TwoVesselsOnOnePad",
     "[[vessel]]\nname = \"V\"\nlanded = { base = \"Bravo\", pad = 2 }\n[[vessel]]\nname = "
     "\"W\"\nlanded = { base = \"Bravo\", pad = 2 }\n",
     6, "vessel[2].landed.pad", "pad 2 of 'Bravo' is taken by 'V'"},
    {"NameLongerThanTheRadioKeeps",
     "[[vessel]]\nname = \"ABCDEFGHIJKLMNOPQRST\"\nlanded = { base = \"Bravo\", pad = 1 }\n", 2,
     "vessel[1].name", "at most 19 characters"},
    {"NameWithAPercentSign",
     "[[vessel]]\nname = \"GL%VS%\"\nlanded = { base = \"Bravo\", pad = 1 }\n", 2, "vessel[1].name",
     "must not contain '%'"},
    {"NameWithANewline", "[[vessel]]\nname = \"GL\\n01\"\nlanded = { base = \"Bravo\", pad = 1 }\n",
     2, "vessel[1].name", "control characters"},
    {"AccelerationOfAVessel",
     "[[event]]\nat = 5\ndo = \"accelerate\"\nvessel = \"V\"\nfactor = 10\n", 4, "event[1].vessel",
     "the whole world's"},
    {"AccelerationWithoutFactor", "[[event]]\nat = 5\ndo = \"accelerate\"\n", 1, "event[1]",
     "missing key 'factor'"},
    {"AccelerationBeyondAHundred", "[[event]]\nat = 5\ndo = \"accelerate\"\nfactor = 1000\n", 4,
     "event[1].factor", "between 0.1 and 100"},
    {"AcceleratedStepsOfMinutes",
     "[simulation]\nstep = 0.5\n[[event]]\nat = 5\ndo = \"accelerate\"\nfactor = 50\n", 6,
     "event[1].factor", "makes steps of 25 s (step 0.5 s); at most 10 s"},
};

// Gives the row's own text, or for a null one the text built for its name. The table holds plain
// character pointers, while WithWorld joins a std::string at run time, so these texts cannot sit
// in the table itself. The names must match those of kBad letter for letter: a name without a
// branch here falls through to an empty text.
std::string TextOf(const BadScenario& c) {
    // This has to come first, because a std::string must not be made from a null pointer.
    if (c.text)
        return c.text;
    std::string name = c.name;
    if (name == "EventInThePast")
        return WithWorld("\n[[event]]\nat = -5\nvessel = \"V\"\ndo = \"focus\"\n");
    // The text sets no duration, so the default of 3600 s is the end that 4000 lies behind.
    if (name == "EventAfterTheEnd")
        return WithWorld("\n[[event]]\nat = 4000\nvessel = \"V\"\ndo = \"focus\"\n");
    if (name == "EventForUnknownVessel")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"W\"\ndo = \"focus\"\n");
    if (name == "UnknownEventKind")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"jump\"\n");
    if (name == "KeyThatIsNoKey")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"key\"\nkey = \"F1\"\n");
    if (name == "ButtonOutOfRange")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"button\"\nbutton = 12\n");
    if (name == "KeyNotForTheEventKind")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"close\"\nkey = \"1\"\n");
    if (name == "OpenInUnknownMode")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"open\"\nmode = \"Radar\"\n");
    if (name == "DisplayThree")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"close\"\ndisplay = 3\n");
    if (name == "FlyWithoutTargets")
        return WithWorld("[[event]]\nat = 5\nvessel = \"V\"\ndo = \"fly\"\n");
    if (name == "DeleteOfUnknownVessel")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"W\"\ndo = \"delete\"\n");
    // Listed before the deletion it follows in time: the events count in time order.
    if (name == "EventAfterTheVesselWasDeleted")
        return WithWorld(
            "\n[[event]]\nat = 9\ndo = \"snapshot\"\n\n[[event]]\nat = 7\nvessel = \"V\"\n"
            "do = \"delete\"\n\n[[event]]\nat = 8\nvessel = \"V\"\ndo = \"focus\"\n");
    if (name == "EventBeforeTheVesselIsCreated")
        return WithWorld(
            "\n[[event]]\nat = 5\nvessel = \"N\"\ndo = \"create\"\nbody = \"Earth\"\n"
            "lat = 1\nlng = 2\nalt = 3\n[[event]]\nat = 4\nvessel = \"N\"\n"
            "do = \"open\"\n");
    if (name == "CreateOfAnExistingName")
        return WithWorld(
            "\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"create\"\n"
            "landed = { base = \"Alpha\", pad = 1 }\n");
    // lat, lng and alt are all missing, and the error names lat.
    if (name == "CreateWithoutPosition")
        return WithWorld("[[event]]\nat = 5\nvessel = \"N\"\ndo = \"create\"\nbody = \"Earth\"\n");
    // Two faults at once: a key of another kind, and neither a pad nor a position. The row expects
    // the unknown key, so that check has to run before the one for missing keys.
    if (name == "CreateWithAKeyOfAnotherKind")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"N\"\ndo = \"create\"\nkey = \"1\"\n");
    if (name == "DeleteWithADisplay")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"delete\"\ndisplay = 1\n");
    if (name == "SayWithoutFile")
        return WithWorld("[[event]]\nat = 5\nvessel = \"V\"\ndo = \"say\"\n");
    if (name == "SayOfAMissingFile")
        return WithWorld(
            "\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"say\"\nfile = \"nowhere.wav\"\n");
    // The path "." exists, so a mere test for existence would let it pass; the refusal needs a
    // check for a regular file.
    if (name == "SayOfAFolder")
        return WithWorld("\n[[event]]\nat = 5\nvessel = \"V\"\ndo = \"say\"\nfile = \".\"\n");
    return {};
}

class BadScenarios : public ::testing::TestWithParam<BadScenario> {};

// FAIL() returns from the test body, so a text that parses is reported with its contents and the
// catch block does not run. An exception of another type is not caught here and fails the test
// through the framework.
TEST_P(BadScenarios, NameFileLineAndKey) {
    const BadScenario& c = GetParam();
    try {
        ParseScenario(TextOf(c), "bad.toml");
        FAIL() << "accepted: " << TextOf(c);
    } catch (const ScenarioError& e) {
        EXPECT_EQ(e.File(), "bad.toml");
        EXPECT_EQ(e.Line(), c.line) << e.what();
        EXPECT_EQ(e.Key(), c.key) << e.what();
        EXPECT_THAT(e.Detail(), HasSubstr(c.detail)) << e.what();
        // For ZeroStep this is "bad.toml:2: ". The message must open with file and line itself,
        // since a user may see nothing but what().
        std::string prefix = "bad.toml:" + std::to_string(c.line) + ": ";
        EXPECT_THAT(std::string(e.what()), ::testing::StartsWith(prefix));
    }
}

// GoogleTest allows letters, digits and underscores in these names and needs each to be unique, so
// the name of a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Table, BadScenarios, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// A vessel exists from its creation to its deletion; in between every kind of event may name it,
// and after its deletion its name may be given to a new vessel.
TEST(Scenario, CreatedVesselsTakeEventsUntilTheyAreDeleted) {
    // N lives twice: created on a pad at 10 s, opened at 20, deleted at 30, and created again in
    // flight at 40 under the same name. The events are written in time order, so sorting leaves
    // their indices as they are here.
    const Scenario s = ParseScenario(WithWorld(R"(
[[event]]
at = 10
vessel = "N"
do = "create"
landed = { base = "Alpha", pad = 3 }
pilot = "auto"
destination = "Bravo"
transponder = 112.9

[[event]]
at = 20
vessel = "N"
do = "open"

[[event]]
at = 30
vessel = "N"
do = "delete"

[[event]]
at = 40
vessel = "N"
do = "create"
body = "Earth"
lat = 28.5
lng = -81
alt = 1500
heading = 90
speed = 120
)"),
                                     "ok.toml");
    ASSERT_EQ(s.events.size(), 4u);
    ASSERT_TRUE(s.events[0].created.has_value());
    const ScenarioVessel& first = *s.events[0].created;
    EXPECT_EQ(first.name, "N");
    ASSERT_TRUE(first.landed.has_value());
    EXPECT_EQ(first.landed->base, "Alpha");
    EXPECT_EQ(first.landed->pad, 3);
    // The create event gives no body; it follows from Alpha, just as for a vessel that stands on a
    // pad from the start.
    EXPECT_EQ(first.body, "Earth");
    EXPECT_EQ(first.pilot, PilotMode::Auto);
    EXPECT_EQ(first.destination, std::optional<std::string>("Bravo"));
    EXPECT_EQ(s.events[2].kind, EventKind::Delete);
    ASSERT_TRUE(s.events[3].created.has_value());
    // The second N shares just the name with the first: the pad of the deleted vessel must not
    // carry over.
    EXPECT_FALSE(s.events[3].created->landed.has_value());
    EXPECT_DOUBLE_EQ(s.events[3].created->alt, 1500.0);
    EXPECT_TRUE(s.vessels.size() == 1u);  // created vessels are not the scenario's own
}

// No line of any file is at fault, so the message is the path and the reason with no line number
// between them.
TEST(Scenario, AMissingFileIsAnErrorNamingIt) {
    try {
        LoadScenarioFile("/nonexistent/scenario.toml");
        FAIL();
    } catch (const ScenarioError& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/scenario.toml: cannot be read");
    }
}

TEST(Scenario, AFolderOrADeviceIsNoScenario) {
    // Each of these can be opened, yet none is a regular file. /dev/urandom has no end, so reading
    // it whole would not finish, and /dev/null reads as empty, which would pass for the default
    // world.
    for (const char* path : {"/etc", "/dev/urandom", "/dev/null"}) {
        try {
            LoadScenarioFile(path);
            FAIL() << path;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(path) + ": is not a file");
        }
    }
}

// A parser rule that one of the shipped scenarios breaks shows up here. The names are listed by
// hand, so a scenario added to the folder is checked once it is added to this list too.
TEST(Scenario, TheBundledScenariosAreValid) {
    for (const char* name : {"demo.toml", "landing.toml", "departure.toml", "two-pilots.toml",
                             "manual.toml", "hand.toml"}) {
        SCOPED_TRACE(name);
        Scenario s = LoadScenarioFile(std::string(ZENTREL_SOURCE_DIR) + "/scenarios/" + name);
        EXPECT_FALSE(s.vessels.empty());
    }
}

// An installation's world: the bodies' sizes and rotation and every base with its pads come from
// its files; the scenario's vessels stand on those pads.
TEST(Scenario, AWorldTableTakesBodiesAndBasesFromAnInstallation) {
    test::FakeInstallation inst;
    // Neither file gives a position, so the Moon's 384400000 expected below cannot have come from
    // the installation. The two LPAD1 objects are what should become pads 1 and 2.
    inst.File("Config/Earth.cfg", "Size = 6.37101e6\nSidRotPeriod = 86164.1\n")
        .File("Config/Moon.cfg", "Size = 1.738e6\n")
        .File("Config/Moon/Base/Brighton.cfg",
              "BASE-V2.0\nName = Brighton Beach\nLocation = -33.4375 +41.125\nBEGIN_OBJECTLIST\n"
              "LPAD1\nPOS 200 0 0\nNAV 132.2\nEND\nLPAD1\nPOS -200 0 0\nEND\nEND_OBJECTLIST\n");
    const std::string plan =
        "[[vessel]]\nname = \"GL-01\"\nlanded = { base = \"Brighton Beach\", "
        "pad = 2 }\n";
    // The installation may be named by the text or by the options, and the same checks must hold
    // for both.
    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "[world]" : "--installation");
        ScenarioOptions options;
        std::string text = plan;
        if (fromFile)
            text = "[world]\ninstallation = \"" + inst.Dir() + "\"\n" + text;
        else
            options.installation = inst.Dir();
        const Scenario s = ParseScenario(text, "plan.toml", options);
        EXPECT_EQ(s.installation, inst.Dir());
        ASSERT_EQ(s.bodies.size(), 2u);
        EXPECT_DOUBLE_EQ(s.bodies[0].radius, 6.37101e6);
        EXPECT_DOUBLE_EQ(s.bodies[0].rotationPeriod, 86164.1);
        EXPECT_DOUBLE_EQ(s.bodies[1].position[0], 384400000.0);
        ASSERT_EQ(s.bases.size(), 1u);
        EXPECT_EQ(s.bases[0].pads.size(), 2u);
        // The vessel names just its base; Moon comes from the folder Config/Moon/Base that holds
        // the base's file.
        EXPECT_EQ(s.vessels[0].body, "Moon");
    }
    // A relative path in the file counts from the file's folder.
    const std::filesystem::path dir(inst.Dir());
    // The text names just the last part of the installation's path, and the scenario's path puts
    // plan.toml beside it. With an installation at /tmp/x the text says x, the file is
    // /tmp/plan.toml, and the result must be /tmp/x again. This needs a Dir() without a slash at
    // its end, or filename() would be empty.
    const Scenario s =
        ParseScenario("[world]\ninstallation = \"" + dir.filename().string() + "\"\n",
                      (dir.parent_path() / "plan.toml").string());
    EXPECT_EQ(s.installation, inst.Dir());

    // The texts contain the installation's folder, known at run time, so text is a std::string
    // here and not a pointer as in BadScenario.
    struct Bad {
        std::string text;
        int line;
        const char* key;
        const char* detail;
    };
    const std::string world = "[world]\ninstallation = \"" + inst.Dir() + "\"\n";
    const Bad bad[] = {
        {world + "[[base]]\nname = \"B\"\nbody = \"Moon\"\nlat = 0\nlng = 0\n", 3, "base",
         "the installation gives the bases"},
        {world + "[[body]]\nname = \"Moon\"\nradius = 5\n", 5, "body[1].radius",
         "the installation gives the body's size"},
        {world + "[[body]]\nname = \"Vulcan\"\n", 1, "world.installation",
         "the installation has no body 'Vulcan'"},
        {"[world]\ninstallation = \"" + inst.Dir() + "/none\"\n", 1, "world.installation",
         "no Config folder there"},
        {"[world]\nplace = \"x\"\n", 2, "world.place", "unknown key"},
        {world + "[[vessel]]\nname = \"V\"\nlanded = { base = \"Brighton Beach\", pad = 3 }\n", 5,
         "vessel[1].landed.pad", "base 'Brighton Beach' has pads 1 to 2, not 3"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            ParseScenario(b.text, "bad.toml");
            FAIL() << "accepted";
        } catch (const ScenarioError& e) {
            EXPECT_EQ(e.Line(), b.line) << e.what();
            EXPECT_EQ(e.Key(), b.key) << e.what();
            EXPECT_THAT(e.Detail(), HasSubstr(b.detail)) << e.what();
        }
    }
}

}  // namespace
}  // namespace zsim
