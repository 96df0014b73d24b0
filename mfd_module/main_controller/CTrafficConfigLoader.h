#pragma once

#include <cstdio>
#include <vector>

#include "OrbiterAPI.h"
#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"
#include "platform/ModuleLoader.h"

namespace Corvex::MainController {

// Reads the traffic configuration of every planet ("./Config/<planet>/Traffic/*.trf", relative to
// the host's working directory), loads the controller module each controller names (default
// "./Modules/Tarnhold.dll"), asks its factories for the controllers and builds the trees: planet
// controllers registered with the main controller, towers below them, ground controllers below
// their tower (or below the planet controller when the base has no tower).
//
// Every failure is silent and only means that a controller does not exist. The loader keeps the
// handle of every module it loaded; ReleaseModules may run only after every controller those
// modules made has been destroyed (CMainController::DiscardRun sees to that).
class CTrafficConfigLoader {
public:
    using ITrafficController = Corvex::Interfaces::ITrafficController;

    explicit CTrafficConfigLoader(Corvex::Interfaces::IMainController* mainController);
    ~CTrafficConfigLoader();  // releases nothing: see ReleaseModules
    CTrafficConfigLoader(const CTrafficConfigLoader&) = delete;
    CTrafficConfigLoader& operator=(const CTrafficConfigLoader&) = delete;

    // Every celestial body in the host's index order.
    void LoadAll();
    void LoadPlanet(OBJHANDLE body);
    // Only the first block counts; its last PLN and MODULE values make the planet controller.
    void ReadPlanetFile(std::FILE* file, OBJHANDLE planet);
    // Every other *.trf of the planet's directory, in the order the platform lists them.
    void ScanBaseFiles(ITrafficController* planetController);
    // All blocks of the file act as one; one file configures one base.
    void ReadBaseFile(std::FILE* file, ITrafficController* planetController);

    ITrafficController* LoadPlanetController(OBJHANDLE planet, float frequency,
                                             const char* moduleName);
    ITrafficController* LoadBaseController(OBJHANDLE base, float frequency, const char* moduleName);
    ITrafficController* LoadGroundController(OBJHANDLE base, float frequency,
                                             const char* moduleName);

    // Releases every module handle, newest first, and forgets them.
    void ReleaseModules();
    const std::vector<Platform::ModuleHandle>& GetModuleHandles() const { return moduleHandles; }

    // Whether a MODULE value may name a module: a plain file name inside "./Modules/". Anything
    // that could reach another directory (a separator, "..", a drive, an absolute path) cannot.
    static bool IsPlainModuleName(const char* name);

private:
    ITrafficController* LoadController(const char* factoryName, OBJHANDLE object, float frequency,
                                       const char* moduleName);

    Corvex::Interfaces::IMainController* mainController;
    std::vector<Platform::ModuleHandle> moduleHandles;  // load order
};

}  // namespace Corvex::MainController
