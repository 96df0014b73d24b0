// In-process harness of the single-module build: a stand-in world, a throw-away root that is the
// working directory (so ./Config/ is the test's own), and the build's main controller driven
// once per step as the host's pre-step callback drives it.
#pragma once

#include <functional>
#include <string>

#include "mfd_module/mfd/MFDController.h"
#include "single_module/MainController.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace single_test {

class SingleWorld {
public:
    explicit SingleWorld(const char* label, bool defaultWorld = true)
        : root(label),
          world(defaultWorld
                    ? std::make_unique<zsim::test::TestWorld>(zsim::test::TestWorld::kDefault)
                    : std::make_unique<zsim::test::TestWorld>()) {}
    ~SingleWorld() { main.reset(); }

    // The bundled configuration of the default world.
    void BundledConfig() { root.CopyTree(ZENTREL_SINGLE_CONFIG_DIR, "Config"); }
    // A fresh main controller that has read the configuration (opcOpenRenderViewport).
    MainController& Start() {
        main = std::make_unique<MainController>();
        main->Start();
        return *main;
    }
    void Step() {
        world->Step();
        main->Update(world->Time());
    }
    void RunFor(double seconds) {
        const double end = world->Time() + seconds - 1e-9;
        while (world->Time() < end) {
            Step();
        }
    }
    bool RunUntil(const std::function<bool()>& predicate, double timeout) {
        const double end = world->Time() + timeout;
        while (world->Time() < end) {
            Step();
            if (predicate()) {
                return true;
            }
        }
        return false;
    }
    // The vessel's MFD controller as the Traffic Control display makes it, powered on.
    MFDController* OpenMFD(const char* vessel) {
        VESSEL* v = world->FindVessel(vessel)->Interface();
        auto* mfd = dynamic_cast<MFDController*>(main->FindMFDController(v));
        if (mfd == nullptr) {
            mfd = new MFDController(v, main.get());
            main->AddMFDController(mfd);
        }
        mfd->PowerOn();
        return mfd;
    }
    OBJHANDLE Base(const char* name) const { return world->FindBase(name); }
    OBJHANDLE Body(const char* name) const { return world->FindBody(name); }

    zsim::test::TempRoot root;
    std::unique_ptr<zsim::test::TestWorld> world;
    std::unique_ptr<MainController> main;
};

}  // namespace single_test
