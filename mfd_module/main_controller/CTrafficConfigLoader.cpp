#include "mfd_module/main_controller/CTrafficConfigLoader.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "library/util/Text.h"
#include "platform/DirectorySearch.h"

namespace Corvex::MainController {

using Corvex::Interfaces::IMainController;
using Corvex::Interfaces::ITrafficController;

namespace {

// Configuration lines are read at most 99 characters at a time; a longer line arrives as
// several lines.
constexpr int kReadSize = 100;
constexpr std::size_t kValueSize = kReadSize;
constexpr int kPlanetNameSize = 49;
constexpr std::size_t kPathSize = 256;
constexpr const char* kDefaultModulePath = "./Modules/Tarnhold.dll";

using ControllerFactory = ITrafficController* (*)(IMainController* mainController, OBJHANDLE object,
                                                  float frequencyMHz);

bool StartsWithNoCase(const char* text, const char* marker) {
    for (; *marker != '\0'; ++text, ++marker) {
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*marker))) {
            return false;
        }
    }
    return true;
}

// Hands out the normalised lines of the blocks of a file, one at a time: the lines after a
// BEGIN_INFO marker up to the next END_INFO marker (markers in any case). A block that is not
// closed ends at the end of the file and its lines count. Lines outside blocks are skipped.
class BlockReader {
public:
    BlockReader(std::FILE* file, bool firstBlockOnly)
        : file(file), firstBlockOnly(firstBlockOnly) {}

    // False at the end of the file, or after the first block when only that one is read.
    bool Next(char* out) {
        char raw[kReadSize];
        while (!finished && std::fgets(raw, kReadSize, file) != nullptr) {
            if (!inBlock) {
                inBlock = StartsWithNoCase(raw, "BEGIN_INFO");
                continue;
            }
            if (StartsWithNoCase(raw, "END_INFO")) {
                inBlock = false;
                finished = firstBlockOnly;
                continue;
            }
            JoinTokens(raw, out, kValueSize);
            return true;
        }
        return false;
    }

private:
    std::FILE* file;
    bool firstBlockOnly;
    bool inBlock = false;
    bool finished = false;
};

// A normalised block line split into its first token and what follows it.
struct BlockLine {
    const char* token = nullptr;  // leading spaces skipped
    std::size_t tokenLength = 0;
    const char* rest = nullptr;  // right after the space that ends the token; null when none

    explicit BlockLine(const char* line) {
        while (*line == ' ') {
            ++line;
        }
        token = line;
        const char* space = std::strchr(line, ' ');
        tokenLength = space != nullptr ? static_cast<std::size_t>(space - line) : std::strlen(line);
        rest = space != nullptr ? space + 1 : nullptr;
    }

    // Keywords are compared by their own length and with regard to case, so a token that
    // begins with the keyword matches ("TWRX" is TWR, "twr" is nothing).
    bool Is(const char* keyword) const {
        const std::size_t n = std::strlen(keyword);
        return tokenLength >= n && std::strncmp(token, keyword, n) == 0;
    }

    // The next space-separated token read as a frequency. False when there is none, so the
    // line changes nothing; a token that is no finite number gives 0 (no controller).
    bool Frequency(float& value) const {
        if (rest == nullptr) {
            return false;
        }
        const char* p = rest;
        while (*p == ' ') {
            ++p;
        }
        if (*p == '\0') {
            return false;
        }
        float read = 0.0f;
        value = (std::sscanf(p, "%f", &read) == 1 && std::isfinite(read)) ? read : 0.0f;
        return true;
    }

    // The rest of the line up to the next ':' or its end, spaces included. False when nothing
    // follows the token.
    bool Text(char* out, std::size_t size) const {
        if (rest == nullptr || *rest == '\0') {
            return false;
        }
        const std::size_t length = std::strcspn(rest, ":");
        std::snprintf(out, size, "%.*s", static_cast<int>(length), rest);
        return true;
    }
};

void PlanetName(OBJHANDLE planet, char (&name)[kPlanetNameSize]) {
    name[0] = '\0';
    oapiGetObjectName(planet, name, kPlanetNameSize);
    name[kPlanetNameSize - 1] = '\0';
}

// False when the path does not fit, so that a cut path is never opened.
template <typename... Args>
bool FormatPath(char (&path)[kPathSize], const char* format, Args... args) {
    const int n = std::snprintf(path, kPathSize, format, args...);
    return n > 0 && static_cast<std::size_t>(n) < kPathSize;
}

// The path of a file or search pattern `leaf` in a planet's traffic folder, with the planet's name
// (which the folder is named after). False for anything that is no planet and for a path that
// does not fit.
bool PlanetTrafficPath(OBJHANDLE body, const char* leaf, char (&name)[kPlanetNameSize],
                       char (&path)[kPathSize]) {
    if (body == nullptr || oapiGetObjectType(body) != OBJTP_PLANET) {
        return false;
    }
    PlanetName(body, name);
    return FormatPath(path, "./Config/%s/Traffic/%s", name, leaf);
}

// Opens a configuration file, hands it to `read` and closes it again; nothing when it does not
// open.
template <typename Read>
void ReadConfigFile(const char* path, Read read) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return;
    }
    read(file);
    std::fclose(file);
}

}  // namespace

CTrafficConfigLoader::CTrafficConfigLoader(IMainController* mainController)
    : mainController(mainController) {}

CTrafficConfigLoader::~CTrafficConfigLoader() = default;

void CTrafficConfigLoader::LoadAll() {
    const DWORD count = oapiGetGbodyCount();
    for (DWORD i = 0; i < count; ++i) {
        LoadPlanet(oapiGetGbodyByIndex(static_cast<int>(i)));
    }
}

void CTrafficConfigLoader::LoadPlanet(OBJHANDLE body) {
    char name[kPlanetNameSize];
    char path[kPathSize];
    if (!PlanetTrafficPath(body, "Planet.trf", name, path)) {
        return;
    }
    char found[kPathSize];
    Platform::DirectorySearch search;
    if (!search.First(path, found, sizeof found)) {
        return;
    }
    ReadConfigFile(path, [&](std::FILE* file) { ReadPlanetFile(file, body); });
}

void CTrafficConfigLoader::ReadPlanetFile(std::FILE* file, OBJHANDLE planet) {
    float frequency = 0.0f;
    char moduleName[kValueSize] = "";
    char line[kValueSize];
    BlockReader reader(file, true);
    while (reader.Next(line)) {
        const BlockLine parsed(line);
        if (parsed.Is("PLN")) {
            parsed.Frequency(frequency);
        } else if (parsed.Is("MODULE")) {
            parsed.Text(moduleName, sizeof moduleName);
        }
    }
    if (frequency == 0.0f) {
        return;
    }
    ITrafficController* controller = LoadPlanetController(planet, frequency, moduleName);
    if (controller != nullptr) {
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
        if (std::strncmp(entry, "Planet.trf", 10) == 0) {
            continue;
        }
        char path[kPathSize];
        if (!FormatPath(path, "./Config/%s/Traffic/%s", name, entry)) {
            continue;
        }
        ReadConfigFile(path, [&](std::FILE* file) { ReadBaseFile(file, planetController); });
    }
}

void CTrafficConfigLoader::ReadBaseFile(std::FILE* file, ITrafficController* planetController) {
    OBJHANDLE base = nullptr;
    ITrafficController* existingTower = nullptr;
    ITrafficController* existingGround = nullptr;
    float towerFrequency = 0.0f;
    float groundFrequency = 0.0f;
    char moduleName[kValueSize] = "";
    char line[kValueSize];
    BlockReader reader(file, false);
    while (reader.Next(line)) {
        const BlockLine parsed(line);
        char baseName[kValueSize];
        if (parsed.Is("BASE")) {
            if (!parsed.Text(baseName, sizeof baseName)) {
                continue;
            }
            base = oapiGetBaseByName(planetController->GetObjectHandle(), baseName);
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
    if (towerFrequency != 0.0f && existingTower == nullptr) {
        newTower = LoadBaseController(base, towerFrequency, moduleName);
    }
    if (groundFrequency != 0.0f && existingGround == nullptr) {
        newGround = LoadGroundController(base, groundFrequency, moduleName);
    }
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
    return std::strpbrk(name, "/\\:") == nullptr && std::strstr(name, "..") == nullptr;
}

ITrafficController* CTrafficConfigLoader::LoadController(const char* factoryName, OBJHANDLE object,
                                                         float frequency, const char* moduleName) {
    // A module is loaded once per controller asked of it; each load is kept and released on its
    // own. A name that could leave "./Modules/" is treated as a module that does not load.
    Platform::ModuleHandle module = nullptr;
    char path[kPathSize];
    if (IsPlainModuleName(moduleName) && FormatPath(path, "./Modules/%s.dll", moduleName)) {
        module = Platform::LoadModule(path);
    }
    if (module == nullptr) {
        module = Platform::LoadModule(kDefaultModulePath);
    }
    if (module == nullptr) {
        return nullptr;
    }
    moduleHandles.push_back(module);
    void* symbol = Platform::FindExport(module, factoryName);
    if (symbol == nullptr) {
        // No fallback to the default module here: the named module was found, it just does
        // not make this kind of controller.
        moduleHandles.pop_back();
        Platform::ReleaseModule(module);
        return nullptr;
    }
    auto factory = reinterpret_cast<ControllerFactory>(symbol);
    return factory(mainController, object, frequency);
}

void CTrafficConfigLoader::ReleaseModules() {
    while (!moduleHandles.empty()) {
        Platform::ReleaseModule(moduleHandles.back());
        moduleHandles.pop_back();
    }
}

}  // namespace Corvex::MainController
