// Fuzz target: the display module's traffic configuration reader.
//
// One input is the traffic directory of the default world's Earth: the input is cut at every line
// "%%" into at most five files, written as Planet.trf, Alpha.trf, Bravo.trf, Zulu.trf and
// Planet.trf.trf (a base file whose name begins like the planet file's). The main controller of
// this process then starts a run, which reads the files, loads the controller module each names
// (the real controller module as the default, a module whose factories make nothing as "Null")
// and builds the controller trees; every base's controllers are then looked up and named. The run
// is discarded before the next input, so a controller or module left behind shows as a leak.
#include <dlfcn.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "library/interfaces/ITrafficController.h"
#include "mfd_module/main_controller/CMainController.h"
#include "sim/DefaultWorld.h"
#include "sim/World.h"

namespace {

namespace fs = std::filesystem;
using Corvex::Interfaces::ITrafficController;
using Corvex::MainController::CMainController;

constexpr const char* kFileNames[] = {"Planet.trf", "Alpha.trf", "Bravo.trf", "Zulu.trf",
                                      "Planet.trf.trf"};
constexpr std::string_view kSeparator = "\n%%\n";

// The loader reads "./Config/..." and loads "./Modules/...", so each input runs inside a
// throw-away root; the working directory is given back afterwards, for libFuzzer's own paths.
struct Setup {
    zsim::World world;
    fs::path root;
    fs::path previous;

    Setup() {
        zsim::BuildDefaultWorld(world);
        world.MakeCurrent();
        char pattern[] = "/tmp/zentrel-fuzz-config-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        root = pattern;
        previous = fs::current_path();
        fs::current_path(root);
        fs::create_directories("Modules");
        fs::create_directories("Config/Moon/Traffic");
        fs::copy_file(TARNHOLD_MODULE_PATH, "Modules/Tarnhold.dll");
        fs::copy_file(NULL_FACTORY_MODULE_PATH, "Modules/Null.dll");
        std::ofstream("Config/Moon/Traffic/Planet.trf") << "BEGIN_INFO\nPLN 124.00\nEND_INFO\n";
        // Keeps the modules mapped between inputs: each run loads and releases them again.
        dlopen("./Modules/Tarnhold.dll", RTLD_NOW | RTLD_LOCAL);
        dlopen("./Modules/Null.dll", RTLD_NOW | RTLD_LOCAL);
        fs::current_path(previous);
    }
};

void WriteFiles(std::string_view input) {
    const fs::path dir = "Config/Earth/Traffic";
    std::error_code error;
    fs::remove_all(dir, error);
    fs::create_directories(dir);
    for (const char* name : kFileNames) {
        const std::size_t end = input.find(kSeparator);
        std::ofstream(dir / name, std::ios::binary) << input.substr(0, end);
        if (end == std::string_view::npos) {
            return;
        }
        input.remove_prefix(end + kSeparator.size());
    }
}

// Touches every controller the run made, as the pages and the radio would.
void LookAround(const zsim::World& world) {
    CMainController* main = CMainController::GetInstance();
    for (zsim::Body* body : world.Bodies()) {
        if (ITrafficController* planet = main->FindPlanetController(body)) {
            volatile char first = planet->GetName() != nullptr ? planet->GetName()[0] : '\0';
            (void)first;
            (void)planet->GetChannel();
        }
        for (zsim::Base* base : body->Bases()) {
            for (ITrafficController* c :
                 {main->FindBaseController(base), main->FindGroundController(base)}) {
                if (c != nullptr) {
                    volatile char first = c->GetName() != nullptr ? c->GetName()[0] : '\0';
                    (void)first;
                    (void)c->GetChannel();
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup* setup = new Setup();
    fs::current_path(setup->root);
    WriteFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    CMainController* main = CMainController::GetInstance();
    main->Start();
    main->Update(1.0);
    LookAround(setup->world);
    CMainController::DestroyInstance();
    fs::current_path(setup->previous);
    return 0;
}
