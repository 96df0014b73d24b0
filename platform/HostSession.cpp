#include "platform/HostSession.h"

#include <memory>

// The SDK's ModuleAPI.h takes its types from OrbiterAPI.h without including it.
// clang-format off
#include "OrbiterAPI.h"
#include "ModuleAPI.h"
// clang-format on

namespace Platform {

namespace {

// The module object's constructor takes the SDK's handle type; any pointer type converts.
struct InstanceHandle {
    void* handle;
    template <typename T>
    operator T*() const {
        return static_cast<T*>(handle);
    }
};

class SessionStart final : public oapi::Module {
public:
    SessionStart(HostModuleHandle module, void (*start)())
        : oapi::Module(InstanceHandle{module}), start_(start) {}

    void clbkSimulationStart(RenderMode) override {
        if (start_ != nullptr) {
            start_();
        }
    }

private:
    void (*start_)();
};

// Owned here; the host only refers to it between registration and ExitModule.
std::unique_ptr<SessionStart> registered;

}  // namespace

void RegisterSessionStart(HostModuleHandle module, void (*start)()) {
    registered = std::make_unique<SessionStart>(module, start);
    oapiRegisterModule(registered.get());
}

void ReleaseSessionStart() {
    registered.reset();
}

}  // namespace Platform
