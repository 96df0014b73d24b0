#include "single_module/CSingleConfigLoader.h"

#include <cstring>

#include "mfd_module/main_controller/ConfigFiles.h"
#include "single_module/MainController.h"

using namespace Corvex::MainController::ConfigFiles;

namespace {

// A normalised "KEY value" line: true when the first token begins with the keyword and a value
// follows that reads as a number.
bool ReadKeyValue(const char* line, const char* keyword, float& value) {
    const BlockLine parsed(line);
    return parsed.Is(keyword) && parsed.Number(value);
}

// Opens a file that a directory search finds at that path; null otherwise, and for anything
// that is no regular file (a FIFO would hold the simulator's thread for ever).
std::FILE* OpenListed(const char* path) {
    return Listed(path) ? Platform::OpenRegularFile(path) : nullptr;
}

}  // namespace

void CSingleConfigLoader::LoadAll() {
    ForEachBody([this](OBJHANDLE planet) { LoadPlanet(planet); });
}

void CSingleConfigLoader::LoadPlanet(OBJHANDLE planet) {
    char name[kPlanetNameSize];
    char path[kPathSize];
    if (!PlanetTrafficPath(planet, "Planet.trf", name, path)) {
        return;
    }
    std::FILE* file = OpenListed(path);
    if (file == nullptr) {
        return;
    }
    ReadInfo(file, planet);
    std::rewind(file);
    ReadFileLists(file, planet);
    std::fclose(file);
}

void CSingleConfigLoader::ReadInfo(std::FILE* file, OBJHANDLE planet) {
    BlockReader reader(file, "BEGIN_INFO", "END_INFO", true);
    char line[kReadSize];
    while (reader.Next(line)) {
        float mhz = 0.0f;
        if (ReadKeyValue(line, "PLN", mhz)) {
            main->CreatePlanetController(planet, mhz);
        }
    }
}

void CSingleConfigLoader::ReadFileLists(std::FILE* file, OBJHANDLE planet) {
    BlockReader reader(file, "BEGIN_FILELIST", "END_FILELIST", false);
    char line[kReadSize];
    while (reader.Next(line)) {
        char* colon = std::strchr(line, ':');
        if (colon == nullptr) {
            continue;
        }
        *colon = '\0';
        char* fileName = colon + 1;
        if (char* next = std::strchr(fileName, ':')) {
            *next = '\0';
        }
        OBJHANDLE base = oapiGetBaseByName(planet, line);
        if (base == nullptr) {
            continue;  // not a base of this planet
        }
        LoadBaseFile(planet, base, fileName);
    }
}

bool CSingleConfigLoader::IsSafeFileName(const char* fileName) {
    if (fileName == nullptr || fileName[0] == '\0' || fileName[0] == '/' || fileName[0] == '\\') {
        return false;
    }
    return std::strstr(fileName, "..") == nullptr;
}

void CSingleConfigLoader::LoadBaseFile(OBJHANDLE planet, OBJHANDLE base, const char* fileName) {
    CTrafficController* planetController = main->FindPlanetController(planet);
    if (!IsSafeFileName(fileName)) {
        return;
    }
    char path[kPathSize];
    if (!FormatPath(path, "./Config/%s", fileName)) {
        return;
    }
    std::FILE* file = OpenListed(path);
    if (file == nullptr) {
        return;
    }
    CTrafficController* tower = nullptr;
    CTrafficController* ground = nullptr;
    BlockReader reader(file, "BEGIN_TRAFFICCONTROL", "END_TRAFFICCONTROL", false);
    char line[kReadSize];
    while (reader.Next(line)) {
        float mhz = 0.0f;
        if (ReadKeyValue(line, "TWR", mhz)) {
            tower = main->CreateBaseController(base, mhz);
        } else if (ReadKeyValue(line, "GND", mhz)) {
            ground = main->CreateGroundController(base, mhz);
        }
    }
    std::fclose(file);

    // Only what this file's lines gave is linked: a tower or ground controller of the base that
    // an earlier file made and this one does not name stays as it is.
    if (tower != nullptr && ground != nullptr) {
        tower->AddSubController(ground);
        ground->SetParentController(tower);
    }
    if (tower != nullptr && planetController != nullptr) {
        planetController->AddSubController(tower);
        tower->SetParentController(planetController);
    }
}
