// The display module's two drawing kinds in the stand-in host: the same module drawing on a
// device context (an MFD, the build's root) and on a sketchpad (an MFD2, root-sketchpad/, the
// kind the simulator's Linux build takes). Every bundled scenario, run with each, must give the
// same bytes: the radio transcript and the text and picture of every screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MFDAPI.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using zsim::test::DisplayDriver;
using zsim::test::FreshDir;
using zsim::test::Shell;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below `dir` by its relative path, with its bytes; the run's wall-clock time (the
// `wall` field of the transcript's end) is the one thing allowed to differ.
std::map<std::string, std::string> Outputs(const fs::path& dir) {
    static const std::regex wall("\"wall\":[0-9.e+-]+");
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            const std::string name = fs::relative(entry.path(), dir).string();
            std::string bytes = ReadFile(entry.path());
            if (entry.path().extension() == ".jsonl") {
                bytes = std::regex_replace(bytes, wall, "\"wall\":0");
            }
            files[name] = std::move(bytes);
        }
    }
    return files;
}

struct Bundled {
    fs::path scenario;
    const char* variant;
};

std::vector<Bundled> BundledScenarios() {
    std::vector<Bundled> all;
    const fs::path source(ZENTREL_SOURCE_DIR);
    for (const auto& [folder, variant] :
         {std::pair{source / "scenarios", "two"},
          std::pair{source / "single_module/scenarios", "single"}}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".toml") {
                all.push_back({entry.path(), variant});
            }
        }
    }
    return all;
}

TEST(DrawingKinds, EveryBundledScenarioGivesTheSameScreensAndTranscriptOnASketchpad) {
    const fs::path out = FreshDir(zsim::test::ProcessOutputs(ZENTREL_E2E_OUTPUT_DIR, "kinds"));
    const std::vector<Bundled> scenarios = BundledScenarios();
    ASSERT_GE(scenarios.size(), 2u);
    std::size_t screens = 0;
    for (const Bundled& bundled : scenarios) {
        const std::string name = bundled.scenario.stem().string() + "-" + bundled.variant;
        const bool single = std::string(bundled.variant) == "single";
        std::map<std::string, std::string> outputs[2];
        const char* roots[2] = {
            single ? ZENTREL_SINGLE_ROOT_DIR : ZENTREL_ROOT_DIR,
            single ? ZENTREL_SINGLE_SKETCHPAD_ROOT_DIR : ZENTREL_SKETCHPAD_ROOT_DIR};
        for (int kind = 0; kind < 2; ++kind) {
            const fs::path dir = FreshDir(out / name / (kind == 0 ? "gdi" : "sketchpad"));
            const auto run = Shell(std::string(ZENTREL_SIM_PATH) + " run -q --variant " +
                                   bundled.variant + " --root " + roots[kind] + " --transcript " +
                                   (dir / "transcript.jsonl").string() + " --screens " +
                                   (dir / "screens").string() + " " + bundled.scenario.string());
            ASSERT_EQ(run.status, 0) << name << ": " << run.out;
            outputs[kind] = Outputs(dir);
        }
        EXPECT_EQ(outputs[0].size(), outputs[1].size()) << name;
        screens += outputs[0].size() - 1;  // all but the transcript
        for (const auto& [file, bytes] : outputs[0]) {
            const auto other = outputs[1].find(file);
            ASSERT_NE(other, outputs[1].end())
                << name << ": " << file << " only on the device context";
            EXPECT_TRUE(other->second == bytes) << name << ": " << file << " differs";
        }
    }
    // The scenarios draw: the bundled ones leave dozens of screens (a text and a picture each).
    EXPECT_GT(screens, 50u);
}

// The sketchpad build's displays are MFD2s, which the host draws on a sketchpad; the device
// context build's are not.
TEST(DrawingKinds, TheSketchpadBuildsDisplaysAreSketchpadModes) {
    const char* modules[2] = {ZENTREL_MODULE_PATH, ZENTREL_SKETCHPAD_MODULE_PATH};
    for (int kind = 0; kind < 2; ++kind) {
        TempRoot root("kinds");
        root.Zentrel(modules[kind]).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
        TestWorld w(TestWorld::kDefault);
        ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
        w.Start();
        zsim::Vessel* glider = w.FindVessel("GL-01");
        ASSERT_NE(glider, nullptr);
        for (const char* mode : {"Traffic Control", "Comms Radio"}) {
            DisplayDriver display = w.Open(glider, 1, mode);
            ASSERT_NE(display.Get().Mode(), nullptr) << mode;
            EXPECT_EQ(dynamic_cast<MFD2*>(display.Get().Mode()) != nullptr, kind == 1) << mode;
        }
    }
}

}  // namespace
