// Fuzz target: the older configuration layout of the single-module build, read by that build's
// own main controller.
//
// One input is cut at every line "%%" into at most four files: Config/Earth/Traffic/Planet.trf
// (the planet controller and the file lists), Config/Earth/Traffic/Alpha.tcf, Config/Bravo.tcf
// and Config/Earth/Traffic/Planet.trf.tcf, which file list lines may name ("Alpha:Bravo.tcf").
// The main controller then starts, which reads them and makes the controllers; every base's
// controllers are looked up and named, and the instance is destroyed before the next input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/ConfigFuzzRoot.h"
#include "single_module/MainController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static char pattern[] = "/tmp/zentrel-fuzz-single-XXXXXX";
    static fuzzroot::Setup* setup = new fuzzroot::Setup(pattern);
    std::filesystem::current_path(setup->root);
    fuzzroot::WriteFiles(std::string_view(reinterpret_cast<const char*>(data), size), "Config",
                         "Config/Earth/Traffic",
                         {"Config/Earth/Traffic/Planet.trf", "Config/Earth/Traffic/Alpha.tcf",
                          "Config/Bravo.tcf", "Config/Earth/Traffic/Planet.trf.tcf"});
    MainController* main = MainController::GetInstance();
    main->Start();
    main->Update(1.0);
    for (zsim::Body* body : setup->world.Bodies()) {
        fuzzroot::Touch(main->FindPlanetController(body));
        for (zsim::Base* base : body->Bases()) {
            for (CTrafficController* c :
                 {main->FindBaseController(base), main->FindGroundController(base),
                  main->FindAnyGroundController(base)}) {
                fuzzroot::Touch(c);
            }
        }
    }
    MainController::DestroyInstance();
    std::filesystem::current_path(setup->previous);
    return 0;
}
