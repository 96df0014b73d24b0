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

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "fuzz/ConfigFuzzRoot.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/main_controller/CMainController.h"

namespace {

namespace fs = std::filesystem;
using Corvex::Interfaces::ITrafficController;
using Corvex::MainController::CMainController;

// The loader also loads "./Modules/...": the root gets the real controller module and one whose
// factories make nothing, and the planet Moon a configuration of its own.
struct Setup : fuzzroot::Setup {
    explicit Setup(char* pattern) : fuzzroot::Setup(pattern) {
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

// Touches every controller the run made, as the pages and the radio would.
void LookAround(const zsim::World& world) {
    CMainController* main = CMainController::GetInstance();
    for (zsim::Body* body : world.Bodies()) {
        if (ITrafficController* planet = main->FindPlanetController(body)) {
            fuzzroot::Touch(planet);
            (void)planet->GetChannel();
        }
        for (zsim::Base* base : body->Bases()) {
            for (ITrafficController* c :
                 {main->FindBaseController(base), main->FindGroundController(base)}) {
                if (c != nullptr) {
                    fuzzroot::Touch(c);
                    (void)c->GetChannel();
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static char pattern[] = "/tmp/zentrel-fuzz-config-XXXXXX";
    static Setup* setup = new Setup(pattern);
    fs::current_path(setup->root);
    fuzzroot::WriteFiles(std::string_view(reinterpret_cast<const char*>(data), size),
                         "Config/Earth/Traffic", "Config/Earth/Traffic",
                         {"Config/Earth/Traffic/Planet.trf", "Config/Earth/Traffic/Alpha.trf",
                          "Config/Earth/Traffic/Bravo.trf", "Config/Earth/Traffic/Zulu.trf",
                          "Config/Earth/Traffic/Planet.trf.trf"});
    CMainController* main = CMainController::GetInstance();
    main->Start();
    main->Update(1.0);
    LookAround(setup->world);
    CMainController::DestroyInstance();
    fs::current_path(setup->previous);
    return 0;
}
