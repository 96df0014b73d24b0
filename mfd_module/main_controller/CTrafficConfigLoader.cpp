/*
 * Turns the host's planets into controller trees. LoadAll hands each body to LoadPlanet, whose
 * file yields one planet controller; once that is registered, ScanBaseFiles passes the planet's
 * other files to ReadBaseFile, which attaches towers and ground controllers below it. All three
 * kinds are made through LoadController, which also records the module handle behind each of them.
 * Because ReadBaseFile asks the main controller what exists already, the result for a base depends
 * on the files read before it.
 */
#include "mfd_module/main_controller/CTrafficConfigLoader.h"

#include <cstring>

#include "mfd_module/main_controller/ConfigFiles.h"
#include "platform/DirectorySearch.h"
#include "platform/ModulePath.h"

namespace Corvex::MainController {

using Corvex::Interfaces::IMainController;
using Corvex::Interfaces::ITrafficController;

using namespace ConfigFiles;

namespace {

constexpr const char* kDefaultModule = "Tarnhold";

using ControllerFactory = ITrafficController* (*)(IMainController* mainController, OBJHANDLE object,
                                                  float frequencyMHz);

}  // namespace

CTrafficConfigLoader::CTrafficConfigLoader(IMainController* mainController)
    : mainController(mainController) {}

CTrafficConfigLoader::~CTrafficConfigLoader() = default;

void CTrafficConfigLoader::LoadAll() {
    ForEachBody([this](OBJHANDLE body) { LoadPlanet(body); });
}

void CTrafficConfigLoader::LoadPlanet(OBJHANDLE body) {
    char name[kPlanetNameSize];
    char path[kPathSize];
    if (!PlanetTrafficPath(body, "Planet.trf", name, path) || !Listed(path)) {
        return;
    }
    // The file is closed only after ReadPlanetFile returns, so it stays open while the base files
    // of the same planet are scanned and loaded.
    ReadFile(path, [&](std::FILE* file) { ReadPlanetFile(file, body); });
}

void CTrafficConfigLoader::ReadPlanetFile(std::FILE* file, OBJHANDLE planet) {
    float frequency = 0.0f;
    char moduleName[kReadSize] = "";
    char line[kReadSize];
    BlockReader reader(file, "BEGIN_INFO", "END_INFO", true);
    while (reader.Next(line)) {
        const BlockLine parsed(line);
        if (parsed.Is("PLN")) {
            parsed.Frequency(frequency);
        } else if (parsed.Is("MODULE")) {
            parsed.Text(moduleName, sizeof moduleName);
        }
    }
    // Zero stands for no usable PLN value: none was given, or the last one was not a finite
    // number. The planet's base files are then not scanned either, as their controllers would have
    // no planet controller to hang from.
    if (frequency == 0.0f) {
        return;
    }
    ITrafficController* controller = LoadPlanetController(planet, frequency, moduleName);
    if (controller != nullptr) {
        // Registration comes before the scan because ReadBaseFile looks up existing towers and
        // ground controllers through the main controller. In an unregistered tree, what an earlier
        // file had made would not be found and a second file for the same base would make
        // duplicates.
        mainController->AddTrafficController(controller);
        ScanBaseFiles(controller);
    }
}

void CTrafficConfigLoader::ScanBaseFiles(ITrafficController* planetController) {
    char name[kPlanetNameSize];
    char pattern[kPathSize];
    if (!PlanetTrafficPath(planetController->GetObjectHandle(), "*.trf", name, pattern)) {
        return;
    }
    char entry[kPathSize];
    Platform::DirectorySearch search;
    for (bool more = search.First(pattern, entry, sizeof entry); more;
         more = search.Next(entry, sizeof entry)) {
        // Planet.trf matches the "*.trf" pattern too, but LoadPlanet has already read it.
        if (std::strncmp(entry, "Planet.trf", 10) == 0) {
            continue;
        }
        char path[kPathSize];
        // A path that does not fit skips this one entry; the search goes on with the next.
        if (!FormatPath(path, "./Config/%s/Traffic/%s", name, entry)) {
            continue;
        }
        ReadFile(path, [&](std::FILE* file) { ReadBaseFile(file, planetController); });
    }
}

void CTrafficConfigLoader::ReadBaseFile(std::FILE* file, ITrafficController* planetController) {
    OBJHANDLE base = nullptr;
    ITrafficController* existingTower = nullptr;
    ITrafficController* existingGround = nullptr;
    float towerFrequency = 0.0f;
    float groundFrequency = 0.0f;
    char moduleName[kReadSize] = "";
    char line[kReadSize];
    BlockReader reader(file, "BEGIN_INFO", "END_INFO", false);
    while (reader.Next(line)) {
        const BlockLine parsed(line);
        char baseName[kReadSize];
        if (parsed.Is("BASE")) {
            // Like every keyword, a later BASE line overrides an earlier one; one without a
            // name leaves the file without a base.
            parsed.Text(baseName, sizeof baseName);
            // The name is looked up among this planet's bases only, so a base of another planet
            // leaves the file without effect.
            base = baseName[0] != '\0'
                       ? oapiGetBaseByName(planetController->GetObjectHandle(), baseName)
                       : nullptr;
            if (base != nullptr) {
                existingTower = mainController->FindBaseController(base);
                existingGround = mainController->FindGroundController(base);
            }
        } else if (parsed.Is("MODULE")) {
            parsed.Text(moduleName, sizeof moduleName);
        } else if (parsed.Is("TWR")) {
            parsed.Frequency(towerFrequency);
        } else if (parsed.Is("GND")) {
            parsed.Frequency(groundFrequency);
        }
    }
    if (base == nullptr) {
        return;
    }
    ITrafficController* newTower = nullptr;
    ITrafficController* newGround = nullptr;
    // A tower or ground controller that exists already wins over the file: its frequency and
    // module stay as they were, and only the missing kind is made.
    if (towerFrequency != 0.0f && existingTower == nullptr) {
        newTower = LoadBaseController(base, towerFrequency, moduleName);
    }
    if (groundFrequency != 0.0f && existingGround == nullptr) {
        newGround = LoadGroundController(base, groundFrequency, moduleName);
    }
    // Exactly one of the three parents applies, since a new tower is made only when there was no
    // existing one.
    if (newGround != nullptr) {
        if (newTower != nullptr) {
            newTower->AddComponent(newGround);
        }
        if (existingTower != nullptr) {
            existingTower->AddComponent(newGround);
        }
        if (newTower == nullptr && existingTower == nullptr) {
            planetController->AddComponent(newGround);
        }
    }
    if (newTower == nullptr) {
        return;
    }
    // A ground controller made by an earlier file, before its base had a tower, moves below the
    // new tower.
    if (existingGround != nullptr) {
        // Example: a first file gives only GND 121.9, so the ground controller hangs from the
        // planet controller. A second file for the same base gives TWR 118.5; the tower is new,
        // and the ground controller is taken from the planet and put below it. Removing it first
        // keeps it from having two parents, which would make a visitor or an update reach it
        // twice.
        planetController->RemoveComponent(existingGround);
        newTower->AddComponent(existingGround);
    }
    planetController->AddComponent(newTower);
}

ITrafficController* CTrafficConfigLoader::LoadPlanetController(OBJHANDLE planet, float frequency,
                                                               const char* moduleName) {
    return LoadController("otpcCreatePlanetController", planet, frequency, moduleName);
}

ITrafficController* CTrafficConfigLoader::LoadBaseController(OBJHANDLE base, float frequency,
                                                             const char* moduleName) {
    return LoadController("otpcCreateBaseController", base, frequency, moduleName);
}

ITrafficController* CTrafficConfigLoader::LoadGroundController(OBJHANDLE base, float frequency,
                                                               const char* moduleName) {
    return LoadController("otpcCreateGroundController", base, frequency, moduleName);
}

bool CTrafficConfigLoader::IsPlainModuleName(const char* name) {
    if (name == nullptr) {
        return false;
    }
    // The test is stricter than a path check: "sub/Mod" and "C:Mod" are refused, and so is "a..b",
    // although it names no other directory.
    return std::strpbrk(name, "/\\:") == nullptr && std::strstr(name, "..") == nullptr;
}

ITrafficController* CTrafficConfigLoader::LoadController(const char* factoryName, OBJHANDLE object,
                                                         float frequency, const char* moduleName) {
    // A module is loaded once per controller asked of it; each load is kept and released on its
    // own. A name that could leave "./Modules/" is treated as a module that does not load.
    Platform::ModuleHandle module = nullptr;
    char path[kPathSize];
    if (IsPlainModuleName(moduleName) && Platform::ModulePath(moduleName, path, sizeof path)) {
        module = Platform::LoadModule(path);
    }
    // Reached both when the name was refused and when the named module did not load.
    if (module == nullptr && Platform::ModulePath(kDefaultModule, path, sizeof path)) {
        module = Platform::LoadModule(path);
    }
    if (module == nullptr) {
        return nullptr;
    }
    // Kept before the factory runs, so the handle is held until ReleaseModules even when the
    // factory returns null.
    moduleHandles.push_back(module);
    void* symbol = Platform::FindExport(module, factoryName);
    if (symbol == nullptr) {
        // No fallback to the default module here: the named module was found, it just does
        // not make this kind of controller.
        moduleHandles.pop_back();
        Platform::ReleaseModule(module);
        return nullptr;
    }
    // The export is a bare address, so nothing checks its signature; a controller module must
    // export its factories with exactly the parameters of ControllerFactory.
    auto factory = reinterpret_cast<ControllerFactory>(symbol);
    return factory(mainController, object, frequency);
}

void CTrafficConfigLoader::ReleaseModules() {
    // Each handle is dropped right after its release, so a second call finds the list empty and
    // does nothing.
    while (!moduleHandles.empty()) {
        Platform::ReleaseModule(moduleHandles.back());
        moduleHandles.pop_back();
    }
}

}  // namespace Corvex::MainController
