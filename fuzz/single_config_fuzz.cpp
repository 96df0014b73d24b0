// Fuzz target: the older configuration layout of the single-module build, read by that build's
// own main controller.
//
// One input is cut at every line "%%" into at most four files: Config/Earth/Traffic/Planet.trf
// (the planet controller and the file lists), Config/Earth/Traffic/Alpha.tcf, Config/Bravo.tcf
// and Config/Earth/Traffic/Planet.trf.tcf, which file list lines may name ("Alpha:Bravo.tcf").
// The main controller then starts, which reads them and makes the controllers; every base's
// controllers are looked up and named, and the instance is destroyed before the next input.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "sim/DefaultWorld.h"
#include "sim/World.h"
#include "single_module/MainController.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"Config/Earth/Traffic/Planet.trf",
                                  "Config/Earth/Traffic/Alpha.tcf", "Config/Bravo.tcf",
                                  "Config/Earth/Traffic/Planet.trf.tcf"};
constexpr std::string_view kSeparator = "\n%%\n";

// The main controller reads "./Config/...", so each input runs inside a throw-away root; the
// working directory is given back afterwards, for libFuzzer's own paths.
struct Setup {
    zsim::World world;
    fs::path root;
    fs::path previous;

    Setup() {
        zsim::BuildDefaultWorld(world);
        world.MakeCurrent();
        char pattern[] = "/tmp/zentrel-fuzz-single-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        root = pattern;
        previous = fs::current_path();
    }
};

void WriteFiles(std::string_view input) {
    std::error_code error;
    fs::remove_all("Config", error);
    fs::create_directories("Config/Earth/Traffic");
    for (const char* name : kFiles) {
        const std::size_t end = input.find(kSeparator);
        std::ofstream(name, std::ios::binary) << input.substr(0, end);
        if (end == std::string_view::npos) {
            return;
        }
        input.remove_prefix(end + kSeparator.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup* setup = new Setup();
    fs::current_path(setup->root);
    WriteFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    MainController* main = MainController::GetInstance();
    main->Start();
    main->Update(1.0);
    for (zsim::Body* body : setup->world.Bodies()) {
        if (CTrafficController* planet = main->FindPlanetController(body)) {
            volatile char first = planet->GetName() != nullptr ? planet->GetName()[0] : '\0';
            (void)first;
        }
        for (zsim::Base* base : body->Bases()) {
            for (CTrafficController* c :
                 {main->FindBaseController(base), main->FindGroundController(base),
                  main->FindAnyGroundController(base)}) {
                if (c != nullptr) {
                    volatile char first = c->GetName() != nullptr ? c->GetName()[0] : '\0';
                    (void)first;
                }
            }
        }
    }
    MainController::DestroyInstance();
    fs::current_path(setup->previous);
    return 0;
}
