// The traffic configuration read into controller trees. The controllers come from a stand-in
// controller module (fake_controller_module.cpp) copied into a throw-away root under several
// names; its log tells which copy made what, and when each copy was loaded and released.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "library/interfaces/ITrafficController.h"
#include "mfd_module/main_controller/CMainController.h"
#include "mfd_module/main_controller/CTrafficConfigLoader.h"
#include "mfd_module/main_controller/CTrafficControllerList.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using Corvex::Interfaces::IComponent;
using Corvex::Interfaces::ITrafficController;
using Corvex::MainController::CMainController;
using Corvex::MainController::CTrafficConfigLoader;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

using Files = std::vector<std::pair<std::string, std::string>>;

// The smallest planet file that yields a controller. Its 121.50 becomes channel 270, the number
// the expected trees show for Earth_PLN.
constexpr const char* kPlanet = "BEGIN_INFO\nPLN 121.50\nEND_INFO\n";

// "Name(channel)[children]" for one controller and, below it, its controller children.
std::string Describe(ITrafficController* controller) {
    std::string text =
        std::string(controller->GetName()) + "(" + std::to_string(controller->GetChannel()) + ")";
    std::string below;
    // Children that are not traffic controllers are left out of the text. Siblings are separated
    // by one space, and a controller with none below it gets no brackets, as in
    // "Alpha_TWR(200)[Alpha_GND(278)] Bravo_TWR(230)".
    for (IComponent* child : controller->GetChildren()) {
        if (auto* sub = dynamic_cast<ITrafficController*>(child)) {
            below += (below.empty() ? "" : " ") + Describe(sub);
        }
    }
    return below.empty() ? text : text + "[" + below + "]";
}

// Bytes that are no configuration at all: control characters, NULs, high bytes, some newlines.
std::string Garbage() {
    std::string bytes;
    // The fixed start value gives the same bytes on each run, so a failure can be repeated. The
    // arithmetic is unsigned, where overflow wraps by definition.
    unsigned state = 12345u;
    for (int i = 0; i < 8192; ++i) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of such a generator repeat after very few
        // steps.
        bytes.push_back(static_cast<char>(state >> 16));
    }
    return bytes;
}

// The default world, an empty root with the stand-in module as the default module, and the main
// controller of this process reading the root's configuration.
class ConfigLoaderTest : public testing::Test {
protected:
    // The default module is in place before a test body runs, so a test adds only the modules it
    // names itself.
    ConfigLoaderTest() { root.Tarnhold(FAKE_CONTROLLER_MODULE_PATH); }
    // Ends the run while the root and the world still exist, since the members are destroyed only
    // after TearDown.
    void TearDown() override { CMainController::DestroyInstance(); }

    // Files from an earlier call stay in the root unless the same path is written again, so a test
    // can call this several times and build on what is there.
    void Write(const Files& files) {
        for (const auto& [path, content] : files) {
            root.File(path, content);
        }
    }
    // Reads the configuration (a new run) and describes every planet's tree.
    std::string Load() {
        // The first call in a test creates the main controller. A later call starts a new run on
        // the same instance, which discards the earlier controllers before the configuration is
        // read again.
        CMainController::GetInstance()->Start();
        return Trees();
    }
    std::string Trees() {
        std::string text;
        for (IComponent* child :
             CMainController::GetInstance()->GetTrafficControllers()->GetChildren()) {
            // Describe uses the pointer at once, so each child of this list has to be a traffic
            // controller.
            text += (text.empty() ? "" : " ") + Describe(dynamic_cast<ITrafficController*>(child));
        }
        return text;
    }
    // Reads the log afresh on each call, so it covers everything since the test began, over all
    // its runs. Lines for updates are dropped, which leaves loads, creations, destructions and
    // unloads. Without a log file the result is empty.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(root.PathOf("module_calls.log"));
        for (std::string line; std::getline(in, line);) {
            // rfind with position 0 can match only at the start of the line, so this tests for a
            // prefix.
            if (line.rfind("update", 0) != 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    // Picks the creation lines in the order they were logged. Such a line holds the kind, the
    // object, the frequency and the module: "create 4 Earth 121.50 Tarnhold.dll" is a planet
    // controller, while 2 stands for a tower and 1 for a ground controller.
    std::vector<std::string> Created() const {
        std::vector<std::string> lines;
        for (const std::string& line : Log()) {
            if (line.rfind("create", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    TempRoot root{"traffic-config"};
    TestWorld w{TestWorld::kDefault};
};

// ---- the planet file ------------------------------------------------------------------------

struct PlanetCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits or underscores.
    const char* name;
    // A std::string and not a plain pointer, because the garbage case contains NUL bytes that
    // would cut a C string short.
    std::string planetFile;
    const char* trees;
};

class PlanetFileTest : public ConfigLoaderTest, public testing::WithParamInterface<PlanetCase> {};

TEST_P(PlanetFileTest, MakesThePlanetControllerAndReadsBaseFilesOnlyThen) {
    // Alpha.trf is valid in each case. An empty tree therefore shows that without a planet
    // controller the base file has no effect, and not that the base file was at fault.
    Write({{"Config/Earth/Traffic/Planet.trf", GetParam().planetFile},
           {"Config/Earth/Traffic/Alpha.trf", "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nEND_INFO\n"}});
    EXPECT_EQ(Load(), GetParam().trees);
}

// The length matters. After exactly 99 characters the next piece begins with "PLN 121.5" and
// counts as a line. One x fewer would leave the P in the first piece, and one more would put an x
// before the keyword.
const std::string kLongComment(99, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanetFileTest,
    testing::Values(
        PlanetCase{"Plain", kPlanet, "Earth_PLN(270)[Alpha_TWR(200)]"},
        PlanetCase{"ZeroMakesNothing", "BEGIN_INFO\nPLN 0\nEND_INFO\n", ""},
        PlanetCase{"NoNumberIsZero", "BEGIN_INFO\nPLN 121.5\nPLN abc\nEND_INFO\n", ""},
        PlanetCase{"NotANumberIsZero", "BEGIN_INFO\nPLN nan\nEND_INFO\n", ""},
        PlanetCase{"MissingValueChangesNothing", "BEGIN_INFO\nPLN 121.5\nPLN\nEND_INFO\n",
                   "Earth_PLN(270)[Alpha_TWR(200)]"},
        PlanetCase{"LastValueWins", "BEGIN_INFO\nPLN 121.5\nPLN 124.0\nEND_INFO\n",
                   "Earth_PLN(320)[Alpha_TWR(200)]"},
        PlanetCase{"LowerCaseKeywordIsIgnored", "BEGIN_INFO\npln 121.5\nEND_INFO\n", ""},
        PlanetCase{"KeywordMatchesByPrefix", "BEGIN_INFO\nPLNX 121.5\nEND_INFO\n",
                   "Earth_PLN(270)[Alpha_TWR(200)]"},
        PlanetCase{"MarkersInAnyCaseWithTextAfter",
                   "begin_Info of Earth\nPLN 121.5\nEnd_info here\nPLN 124.0\n",
                   "Earth_PLN(270)[Alpha_TWR(200)]"},
        PlanetCase{"UnclosedBlockCounts", "BEGIN_INFO\nPLN 121.5\n",
                   "Earth_PLN(270)[Alpha_TWR(200)]"},
        PlanetCase{"OnlyTheFirstBlock", "BEGIN_INFO\nEND_INFO\nBEGIN_INFO\nPLN 121.5\nEND_INFO\n",
                   ""},
        PlanetCase{"LinesBeforeTheBlockAreIgnored", "PLN 121.5\nBEGIN_INFO\nEND_INFO\n", ""},
        PlanetCase{"TabsCommasAndCarriageReturns",
                   "BEGIN_INFO\r\n\tPLN,\t121.5\r\n  PLN  \r\nEND_INFO\r\n",
                   "Earth_PLN(270)[Alpha_TWR(200)]"},
        // A line is read 99 characters at a time; what is left over is a line of its own.
        PlanetCase{"LongLineReadInPieces", "BEGIN_INFO\n" + kLongComment + "PLN 121.5\nEND_INFO\n",
                   "Earth_PLN(270)[Alpha_TWR(200)]"},
        PlanetCase{"BinaryGarbage", Garbage(), ""}),
    [](const testing::TestParamInfo<PlanetCase>& info) { return info.param.name; });

TEST_F(ConfigLoaderTest, PlanetWithoutTrafficDirectoryGetsNoControllerAndLoadsNoModule) {
    // The Moon has a folder under Config but no Traffic folder in it, so it is passed over without
    // an error.
    Write({{"Config/Earth/Traffic/Planet.trf", kPlanet}, {"Config/Moon/Readme.txt", "nothing"}});
    EXPECT_EQ(Load(), "Earth_PLN(270)");
    // ElementsAre demands exactly this one line, so a controller made for the Moon would fail the
    // test even if it were missing from the tree.
    EXPECT_THAT(Created(), ElementsAre("create 4 Earth 121.50 Tarnhold.dll"));
}

// ---- base files -----------------------------------------------------------------------------

struct BaseCase {
    const char* name;
    Files files;
    const char* trees;
};

class BaseFileTest : public ConfigLoaderTest, public testing::WithParamInterface<BaseCase> {};

TEST_P(BaseFileTest, BuildsTowersAndGroundControllersBelowThePlanet) {
    // The planet controller is needed first, since base files count only below one. The case's own
    // files are then added beside it.
    Write({{"Config/Earth/Traffic/Planet.trf", kPlanet}});
    Write(GetParam().files);
    EXPECT_EQ(Load(), GetParam().trees);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseFileTest,
    testing::Values(
        BaseCase{"TowerAndGround",
                 {{"Config/Earth/Traffic/Alpha.trf",
                   "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nGND 121.9\nEND_INFO\n"}},
                 "Earth_PLN(270)[Alpha_TWR(200)[Alpha_GND(278)]]"},
        BaseCase{
            "GroundWithoutTowerHangsBelowThePlanet",
            {{"Config/Earth/Traffic/Delta.trf", "BEGIN_INFO\nBASE Delta\nGND 121.7\nEND_INFO\n"}},
            "Earth_PLN(270)[Delta_GND(274)]"},
        BaseCase{"UnknownBase",
                 {{"Config/Earth/Traffic/Zulu.trf",
                   "BEGIN_INFO\nBASE Zulu\nTWR 118.0\nGND 121.9\nEND_INFO\n"}},
                 "Earth_PLN(270)"},
        BaseCase{
            "BaseOfAnotherPlanet",
            {{"Config/Earth/Traffic/Tycho.trf", "BEGIN_INFO\nBASE Tycho\nTWR 118.5\nEND_INFO\n"}},
            "Earth_PLN(270)"},
        BaseCase{"GroundFirstMovesBelowTheTowerOfALaterFile",
                 {{"Config/Earth/Traffic/A.trf", "BEGIN_INFO\nBASE Alpha\nGND 121.9\nEND_INFO\n"},
                  {"Config/Earth/Traffic/B.trf", "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nEND_INFO\n"}},
                 "Earth_PLN(270)[Alpha_TWR(200)[Alpha_GND(278)]]"},
        BaseCase{"GroundOfALaterFileGoesBelowTheExistingTower",
                 {{"Config/Earth/Traffic/A.trf", "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nEND_INFO\n"},
                  {"Config/Earth/Traffic/B.trf",
                   "BEGIN_INFO\nBASE Alpha\nTWR 119.0\nGND 121.9\nEND_INFO\n"}},
                 "Earth_PLN(270)[Alpha_TWR(200)[Alpha_GND(278)]]"},
        BaseCase{"BlocksOfAFileActAsOne",
                 {{"Config/Earth/Traffic/Alpha.trf",
                   "BEGIN_INFO\nBASE Alpha\nEND_INFO\nTWR 119.0\nbegin_info\nTWR 118.0\n"}},
                 "Earth_PLN(270)[Alpha_TWR(200)]"},
        BaseCase{
            "LowerCaseKeywordsAreIgnored",
            {{"Config/Earth/Traffic/Alpha.trf",
              "BEGIN_INFO\nBASE Alpha\ntwr 118.0\nGnd 121.9\nEND_INFO\n"},
             {"Config/Earth/Traffic/Bravo.trf", "BEGIN_INFO\nbase Bravo\nTWR 119.5\nEND_INFO\n"}},
            "Earth_PLN(270)"},
        // A keyword given again overrides the earlier value, also when it has none.
        BaseCase{"ALaterBareBaseLineLeavesTheFileWithoutBase",
                 {{"Config/Earth/Traffic/Alpha.trf",
                   "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nGND 121.9\nBASE\nEND_INFO\n"}},
                 "Earth_PLN(270)"},
        BaseCase{"BaseNameEndsAtColon",
                 {{"Config/Earth/Traffic/Alpha.trf",
                   "BEGIN_INFO\nBASE Alpha:the old field\nTWR 118.0\nEND_INFO\n"}},
                 "Earth_PLN(270)[Alpha_TWR(200)]"},
        BaseCase{
            "FilesInNameOrder",
            {{"Config/Earth/Traffic/Bravo.trf", "BEGIN_INFO\nBASE Bravo\nTWR 119.5\nEND_INFO\n"},
             {"Config/Earth/Traffic/Alpha.trf", "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nEND_INFO\n"}},
            "Earth_PLN(270)[Alpha_TWR(200) Bravo_TWR(230)]"},
        BaseCase{"NamesBeginningWithPlanetTrfAreSkipped",
                 {{"Config/Earth/Traffic/Planet.trf.old.trf",
                   "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nEND_INFO\n"}},
                 "Earth_PLN(270)"},
        BaseCase{"BinaryGarbageBesideAGoodFile",
                 {{"Config/Earth/Traffic/Bravo.trf",
                   "BEGIN_INFO\nBASE Bravo\nTWR 119.5\nGND 122.3\nEND_INFO\n"},
                  {"Config/Earth/Traffic/Garbage.trf", "BEGIN_INFO\n" + Garbage()}},
                 "Earth_PLN(270)[Bravo_TWR(230)[Bravo_GND(286)]]"}),
    [](const testing::TestParamInfo<BaseCase>& info) { return info.param.name; });

// ---- controller modules ---------------------------------------------------------------------

TEST_F(ConfigLoaderTest, ModuleNamedInAFileMakesThatFilesControllers) {
    // Two copies whose names differ only by a trailing space, so the log can tell whether the
    // space was kept.
    root.Module("Fake", FAKE_CONTROLLER_MODULE_PATH).Module("Fake ", FAKE_CONTROLLER_MODULE_PATH);
    // The planet file separates keyword and value with a tab, Alpha's file ends its module name
    // with a space, and Bravo's names no module at all.
    Write({{"Config/Earth/Traffic/Planet.trf", "BEGIN_INFO\nPLN 121.5\nMODULE\tFake\nEND_INFO\n"},
           {"Config/Earth/Traffic/Alpha.trf",
            "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nMODULE Fake \nEND_INFO\n"},
           {"Config/Earth/Traffic/Bravo.trf", "BEGIN_INFO\nBASE Bravo\nGND 122.3\nEND_INFO\n"}});
    EXPECT_EQ(Load(), "Earth_PLN(270)[Alpha_TWR(200) Bravo_GND(286)]");
    // The trailing space is part of the name; the module name does not carry over between files.
    EXPECT_THAT(Created(),
                ElementsAre("create 4 Earth 121.50 Fake.dll", "create 2 Alpha 118.00 Fake .dll",
                            "create 1 Bravo 122.30 Tarnhold.dll"));
}

TEST_F(ConfigLoaderTest, ABareModuleLineNamesTheDefaultModuleAgain) {
    root.Module("Fake", FAKE_CONTROLLER_MODULE_PATH);
    // Both files first name Fake and then take it back, the planet with nothing after the keyword
    // and Alpha with only a colon, which ends the value before it begins.
    Write({{"Config/Earth/Traffic/Planet.trf",
            "BEGIN_INFO\nPLN 121.5\nMODULE Fake\nMODULE\nEND_INFO\n"},
           {"Config/Earth/Traffic/Alpha.trf",
            "BEGIN_INFO\nBASE Alpha\nMODULE Fake\nTWR 118.0\nMODULE:\nEND_INFO\n"}});
    EXPECT_EQ(Load(), "Earth_PLN(270)[Alpha_TWR(200)]");
    // Fake is installed and would have worked, so these lines prove that the later bare line won
    // and that no fallback was involved.
    EXPECT_THAT(Created(), ElementsAre("create 4 Earth 121.50 Tarnhold.dll",
                                       "create 2 Alpha 118.00 Tarnhold.dll"));
}

TEST_F(ConfigLoaderTest, MissingModuleFallsBackToTheDefault) {
    Write({{"Config/Earth/Traffic/Planet.trf", kPlanet},
           {"Config/Earth/Traffic/Alpha.trf",
            "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nMODULE Nowhere\nEND_INFO\n"}});
    // No module called Nowhere was placed in the root. The tower is made all the same, with the
    // same channel, and the log line below shows which module supplied it.
    EXPECT_EQ(Load(), "Earth_PLN(270)[Alpha_TWR(200)]");
    EXPECT_THAT(Created(), Contains("create 2 Alpha 118.00 Tarnhold.dll"));
}

TEST_F(ConfigLoaderTest, ModuleWithoutTheFactoryMakesNothingAndIsNotReplaced) {
    // This module can be loaded but offers no factory. That differs from a missing module: the
    // load succeeds, so the default module does not step in.
    root.Module("Bare", EXPORTLESS_MODULE_PATH);
    Write({{"Config/Earth/Traffic/Planet.trf", kPlanet},
           {"Config/Earth/Traffic/Alpha.trf",
            "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nGND 121.9\nMODULE Bare\nEND_INFO\n"},
           {"Config/Moon/Traffic/Planet.trf", "BEGIN_INFO\nPLN 124.0\nMODULE Bare\nEND_INFO\n"},
           {"Config/Moon/Traffic/Tycho.trf", "BEGIN_INFO\nBASE Tycho\nTWR 118.5\nEND_INFO\n"}});
    // Alpha gets neither tower nor ground controller. Tycho's file names no module, but the Moon's
    // planet controller could not be made, so nothing can hang below it.
    EXPECT_EQ(Load(), "Earth_PLN(270)");
    // Proves that the module really was loaded, so the absent controllers come from the missing
    // factory and not from a failed load.
    EXPECT_THAT(Log(), Contains("load exportless"));
    EXPECT_THAT(Created(), ElementsAre("create 4 Earth 121.50 Tarnhold.dll"));
}

// A configuration can only name modules inside ./Modules/. Each value below would reach a copy
// of the stand-in module outside it (or in a folder below it) if it were used as a path.
TEST_F(ConfigLoaderTest, ModuleNameCannotLeaveTheModulesFolder) {
    // Puts real, loadable copies where the names below would lead. Without them a path that
    // escaped the folder would merely fail to load, and the fallback to the default would hide it.
    root.Copy("Evil.dll", FAKE_CONTROLLER_MODULE_PATH)
        .Copy("Modules/sub/Evil.dll", FAKE_CONTROLLER_MODULE_PATH)
        .Copy("Config/Evil.dll", FAKE_CONTROLLER_MODULE_PATH);
    // Written without the extension, because the module's file name is the configured name plus
    // ".dll", as "Fake" gives "Fake.dll".
    const std::string absolute = root.PathOf("Evil");
    const std::vector<std::string> names = {"../Evil",   "sub/Evil",          "sub/../../Evil",
                                            "..\\Evil",  "../Config/Evil",    absolute,
                                            "./../Evil", "Modules/../../Evil"};
    // Each pass overwrites the same two files and starts a new run, while the log keeps growing
    // across the passes.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Write({{"Config/Earth/Traffic/Planet.trf", kPlanet},
               {"Config/Earth/Traffic/Alpha.trf",
                "BEGIN_INFO\nBASE Alpha\nTWR 118.0\nMODULE " + name + "\nEND_INFO\n"}});
        EXPECT_EQ(Load(), "Earth_PLN(270)[Alpha_TWR(200)]");
        const auto created = Created();
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was created.
        ASSERT_FALSE(created.empty());
        // The planet controller is made before those of its bases, so the last creation line
        // belongs to Alpha's tower in this pass.
        EXPECT_THAT(created.back(), HasSubstr("Tarnhold.dll"));
    }
    // Looks at the whole log and not only at creations, so a copy that was loaded but never made a
    // controller would be noticed too.
    for (const std::string& line : Log()) {
        EXPECT_THAT(line, Not(HasSubstr("Evil"))) << "a module outside ./Modules/ was loaded";
    }
}

TEST(ModuleNameTest, OnlyPlainFileNamesArePlain) {
    // One dot inside a name is allowed, as are spaces, hyphens and underscores.
    for (const char* plain : {"Tarnhold", "Fake ", "", "my.module", "A-B_c"}) {
        EXPECT_TRUE(CTrafficConfigLoader::IsPlainModuleName(plain)) << plain;
    }
    // Both kinds of slash are refused wherever they stand, and so are a colon, as in "C:x", and
    // two dots in a row, even in "x..y" where no separator follows.
    for (const char* escaping :
         {"../x", "..", "a/b", "a\\b", "/abs", "\\\\server\\x", "C:x", "x..y"}) {
        EXPECT_FALSE(CTrafficConfigLoader::IsPlainModuleName(escaping)) << escaping;
    }
}

// ---- the bundled configuration and the life of a run --------------------------------------

constexpr const char* kDefaultTrees =
    "Earth_PLN(270)[Alpha_TWR(200)[Alpha_GND(278)] Bravo_TWR(230)[Bravo_GND(286)] "
    "Charlie_TWR(242) Delta_GND(274)] Moon_PLN(320)[Tycho_TWR(210)[Tycho_GND(260)]]";

TEST_F(ConfigLoaderTest, BundledConfigurationConfiguresTheDefaultWorld) {
    // Copies the configuration from the source tree, so a change to those files has to be matched
    // in kDefaultTrees.
    root.CopyTree(ZENTREL_SOURCE_DIR "/root/Config", "Config");
    EXPECT_EQ(Load(), kDefaultTrees);
}

TEST_F(ConfigLoaderTest, HarnessDefaultConfigurationMatchesTheBundledOne) {
    // Compared with the same text as the bundled files, so the two configurations cannot drift
    // apart in names, channels or nesting without one of these tests failing.
    root.DefaultConfig();
    EXPECT_EQ(Load(), kDefaultTrees);
}

TEST_F(ConfigLoaderTest, EndOfRunDestroysChildrenFirstThenReleasesEveryModuleLoad) {
    root.CopyTree(ZENTREL_SOURCE_DIR "/root/Config", "Config");
    Load();
    // Ends the run inside the test so that its log lines can be read. TearDown calls this once
    // more, so it has to cope with there being no instance.
    CMainController::DestroyInstance();
    std::vector<std::string> ends;
    for (const std::string& line : Log()) {
        if (line.rfind("destroy", 0) == 0 || line.rfind("unload", 0) == 0) {
            ends.push_back(line);
        }
    }
    // Ten controllers go before the single unload line. The destructors' code lies in the module,
    // so unloading it any earlier would leave calls into memory that is no longer mapped. Within a
    // planet the bases keep their order, each ground controller goes before its tower, and the
    // planet goes last.
    EXPECT_THAT(ends,
                ElementsAre("destroy Alpha_GND Tarnhold.dll", "destroy Alpha_TWR Tarnhold.dll",
                            "destroy Bravo_GND Tarnhold.dll", "destroy Bravo_TWR Tarnhold.dll",
                            "destroy Charlie_TWR Tarnhold.dll", "destroy Delta_GND Tarnhold.dll",
                            "destroy Earth_PLN Tarnhold.dll", "destroy Tycho_GND Tarnhold.dll",
                            "destroy Tycho_TWR Tarnhold.dll", "destroy Moon_PLN Tarnhold.dll",
                            "unload Tarnhold.dll"));
}

TEST_F(ConfigLoaderTest, SecondRunReplacesTheFirst) {
    root.CopyTree(ZENTREL_SOURCE_DIR "/root/Config", "Config");
    Load();
    // The new file has another tower frequency and no ground controller. Bravo's tower should
    // therefore move from channel 230 to 220 and Bravo_GND should vanish, while the rest of the
    // tree stays as it was.
    root.File("Config/Earth/Traffic/Bravo.trf", "BEGIN_INFO\nBASE Bravo\nTWR 119.0\nEND_INFO\n");
    EXPECT_EQ(Load(),
              "Earth_PLN(270)[Alpha_TWR(200)[Alpha_GND(278)] Bravo_TWR(220) Charlie_TWR(242) "
              "Delta_GND(274)] Moon_PLN(320)[Tycho_TWR(210)[Tycho_GND(260)]]");
    const auto log = Log();
    // The log covers both runs. The first unload line marks the end of the first run and splits
    // the log into what came before and after it.
    const auto unload = std::find(log.begin(), log.end(), "unload Tarnhold.dll");
    ASSERT_NE(unload, log.end());
    // The first run's planet controller was destroyed before its module was released.
    EXPECT_EQ(std::count(log.begin(), unload, std::string("destroy Earth_PLN Tarnhold.dll")), 1);
    // The module was loaded again exactly once after that, so the second run did not go on using
    // the first run's load.
    EXPECT_EQ(std::count(unload, log.end(), std::string("load Tarnhold.dll")), 1);
}

}  // namespace
