// ZentrelDriver, the test driver: a plug-in of the simulator that runs a plan (PlanDriver.h). It
// is told what to do by the environment of the simulator's process:
//
//   ZENTREL_PLAN        the plan, a zentrel-sim scenario file (required)
//   ZENTREL_TRANSCRIPT  where the transcript goes (required)
//   ZENTREL_LOG         where the lines for people go (optional)
//   ZENTREL_SCREENS     where the snapshots go (optional)
//
// A plan it cannot run is named on standard error and the session is ended at once, without a
// transcript. The display module must be active too, and listed before the driver, so that the
// driver's post-step comes after the module's in each step.
// The one file of the plug-in that defines ORBITER_MODULE: the SDK's header then defines what
// makes the linker take the SDK library's part that calls InitModule when the simulator loads us.
#define ORBITER_MODULE

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "Orbitersdk.h"
#include "tests/orbiter/FramePace.h"
#include "tests/orbiter/driver/PlanDriver.h"

namespace {

using zsim::orbiter::DriverOptions;
using zsim::orbiter::PlanDriver;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The display module's export that installs a diagnostics sink, found among the loaded objects:
// the simulator loads its plug-ins with their own symbol scopes.
ZentrelSetDiagnosticsFn FindSetDiagnostics() {
    std::string path;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            const std::string suffix = "libZentrel.so";
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                *static_cast<std::string*>(data) = name;
                return 1;
            }
            return 0;
        },
        &path);
    if (path.empty())
        return nullptr;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return nullptr;
    auto fn = reinterpret_cast<ZentrelSetDiagnosticsFn>(dlsym(module, "zentrelSetDiagnostics"));
    dlclose(module);  // the simulator keeps its own reference
    return fn;
}

class DriverModule : public oapi::Module {
public:
    explicit DriverModule(MODULEHANDLE module) : oapi::Module(module) {}

    void clbkSimulationStart(RenderMode) override {
        DriverOptions options;
        options.plan = Env("ZENTREL_PLAN");
        options.transcript = Env("ZENTREL_TRANSCRIPT");
        options.log = Env("ZENTREL_LOG");
        options.screens = Env("ZENTREL_SCREENS");
        try {
            if (options.plan.empty() || options.transcript.empty())
                throw std::runtime_error("ZENTREL_PLAN and ZENTREL_TRANSCRIPT must name files");
            driver_ = std::make_unique<PlanDriver>(options);
        } catch (const std::exception& e) {
            std::cerr << "zentrel-driver: " << e.what() << "\n";
            return;  // the first step ends the session
        }
        setDiagnostics_ = FindSetDiagnostics();
        if (!setDiagnostics_) {
            std::cerr << "zentrel-driver: the display module (libZentrel.so, with "
                         "zentrelSetDiagnostics) is not loaded\n";
            driver_.reset();
            return;
        }
        sink_ = PlanDriver::Sink(driver_.get());
        setDiagnostics_(&sink_);
        driver_->SessionStarted();
    }

    void clbkSimulationEnd() override {
        if (setDiagnostics_)
            setDiagnostics_(nullptr);
        if (driver_)
            driver_->SessionEnded();
        driver_.reset();
    }

    void clbkPreStep(double simt, double simdt, double) override {
        Pace(simdt);
        if (driver_)
            driver_->PreStep(simt, simdt);
        else if (!ended_)
            EndSession();
    }

    void clbkPostStep(double simt, double simdt, double) override {
        if (driver_)
            driver_->PostStep(simt, simdt);
    }

    void clbkDeleteVessel(OBJHANDLE vessel) override {
        if (driver_)
            driver_->VesselDeleted(vessel);
    }

private:
    using Clock = std::chrono::steady_clock;

    // Holds the frame that ends here to its floor (FramePace.h): what the displays show at a step
    // then goes by simulation time alone, however fast the machine draws.
    void Pace(double simdt) {
        const Clock::time_point now = Clock::now();
        if (lastFrame_ != Clock::time_point{}) {
            const auto floor = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(zsim::orbiter::FrameFloor(simdt)));
            if (now - lastFrame_ < floor) {
                std::this_thread::sleep_until(lastFrame_ + floor);
                lastFrame_ = Clock::now();
                return;
            }
        }
        lastFrame_ = now;
    }

    void EndSession() {
        ended_ = true;
        int modifier[1] = {OAPI_KEY_LCONTROL};
        oapiSimulateBufferedKey(OAPI_KEY_Q, modifier, 1);
    }

    std::unique_ptr<PlanDriver> driver_;
    ZentrelSetDiagnosticsFn setDiagnostics_ = nullptr;
    ZentrelDiagnostics sink_{};
    bool ended_ = false;
    Clock::time_point lastFrame_{};
};

}  // namespace

DLLCLBK void InitModule(MODULEHANDLE module) {
    oapiRegisterModule(new DriverModule(module));
}

DLLCLBK void ExitModule(MODULEHANDLE) {}
