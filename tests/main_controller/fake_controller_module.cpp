// A stand-in controller module for the configuration and lifecycle tests. Its three factories
// make bare traffic controllers that do nothing but note what happens to them, one line each, in
// "./module_calls.log" of the working directory (the test's root):
//   load <module>                       when the file is mapped
//   create <kind> <object> <MHz> <module>
//   update <name> <simt>                on every controller step
//   destroy <name> <module>
//   unload <module>                     when the last handle on the file is released
// <module> is the file name the module was loaded under, so copies of this one file under
// different names tell apart which of them made a controller.
#if defined(_WIN32)
#include "tests/windows/ModuleFileName.h"
#else
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstring>

#include "OrbiterAPI.h"
#include "library/comms/Channels.h"
#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"

using Corvex::Interfaces::IControllerVisitor;
using Corvex::Interfaces::IMainController;
using Corvex::Interfaces::ITrafficController;

namespace {

const char* ModuleName() {
    static char name[256] = "";
#if defined(_WIN32)
    if (name[0] == '\0') {
        zsim::test::ModuleFileNameOf(reinterpret_cast<const void*>(&ModuleName), name, sizeof name);
    }
#else
    if (name[0] == '\0') {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&ModuleName), &info) != 0 && info.dli_fname) {
            const char* slash = std::strrchr(info.dli_fname, '/');
            std::snprintf(name, sizeof name, "%s", slash ? slash + 1 : info.dli_fname);
        }
    }
#endif
    return name;
}

template <typename... Args>
void Log(const char* format, Args... args) {
    std::FILE* file = std::fopen("./module_calls.log", "a");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, format, args...);
    std::fputc('\n', file);
    std::fclose(file);
}

__attribute__((constructor)) void OnLoad() {
    Log("load %s", ModuleName());
}
__attribute__((destructor)) void OnUnload() {
    Log("unload %s", ModuleName());
}

const char* Suffix(int kind) {
    switch (kind) {
        case Corvex::Interfaces::kKindPlanet:
            return "_PLN";
        case Corvex::Interfaces::kKindBase:
            return "_TWR";
        default:
            return "_GND";
    }
}

class FakeController : public ITrafficController {
public:
    FakeController(IMainController* main, int kind, OBJHANDLE object, float mhz)
        : ITrafficController(main, kind),
          object(object),
          channel(Corvex::CommsDevices::FrequencyToChannel(mhz)) {}
    ~FakeController() override { Log("destroy %s %s", GetName(), ModuleName()); }

    void Update(double simt) override {
        Log("update %s %.2f", GetName(), simt);
        ITrafficController::Update(simt);
    }
    void Accept(IControllerVisitor* visitor) override { AcceptChildrenThenSelf(visitor); }
    void BuildName(char* buffer) override {
        char objectName[16] = "";
        oapiGetObjectName(object, objectName, sizeof objectName);
        std::snprintf(buffer, Corvex::Interfaces::kControllerNameSize, "%s%s", objectName,
                      Suffix(kind));
    }
    OBJHANDLE GetObjectHandle() override { return object; }
    bool IsControllerFor(OBJHANDLE handle) override { return handle == object; }
    int GetChannel() override { return channel; }
    void SendMessage(Corvex::Interfaces::IController*, const char*) override {}

private:
    OBJHANDLE object;
    int channel;
};

ITrafficController* Create(IMainController* main, int kind, int type, OBJHANDLE object, float mhz) {
    char objectName[64] = "";
    oapiGetObjectName(object, objectName, sizeof objectName);
    Log("create %d %s %.2f %s", kind, objectName, static_cast<double>(mhz), ModuleName());
    if (oapiGetObjectType(object) != type) {
        return nullptr;
    }
    return new FakeController(main, kind, object, mhz);
}

}  // namespace

DLLCLBK ITrafficController* otpcCreatePlanetController(IMainController* main, OBJHANDLE planet,
                                                       float mhz) {
    return Create(main, Corvex::Interfaces::kKindPlanet, OBJTP_PLANET, planet, mhz);
}

DLLCLBK ITrafficController* otpcCreateBaseController(IMainController* main, OBJHANDLE base,
                                                     float mhz) {
    return Create(main, Corvex::Interfaces::kKindBase, OBJTP_SURFBASE, base, mhz);
}

DLLCLBK ITrafficController* otpcCreateGroundController(IMainController* main, OBJHANDLE base,
                                                       float mhz) {
    return Create(main, Corvex::Interfaces::kKindGround, OBJTP_SURFBASE, base, mhz);
}
