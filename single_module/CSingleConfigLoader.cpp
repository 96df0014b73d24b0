#include "single_module/CSingleConfigLoader.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "library/util/Text.h"
#include "platform/DirectorySearch.h"
#include "single_module/MainController.h"

namespace {

constexpr int kReadSize = 100;  // 99 characters and a terminator per read
constexpr int kPlanetNameSize = 49;
constexpr std::size_t kPathSize = 256;

bool StartsWithNoCase(const char* text, const char* marker) {
    for (; *marker != '\0'; ++text, ++marker) {
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*marker))) {
            return false;
        }
    }
    return true;
}

// Hands out the normalised lines of every block between a begin and an end marker.
class BlockReader {
public:
    BlockReader(std::FILE* file, const char* begin, const char* end, bool firstBlockOnly = false)
        : file(file), begin(begin), end(end), firstBlockOnly(firstBlockOnly) {}

    bool Next(char (&out)[kReadSize]) {
        char raw[kReadSize];
        while (!finished && std::fgets(raw, kReadSize, file) != nullptr) {
            if (!inBlock) {
                inBlock = StartsWithNoCase(raw, begin);
                continue;
            }
            if (StartsWithNoCase(raw, end)) {
                inBlock = false;
                finished = firstBlockOnly;
                continue;
            }
            JoinTokens(raw, out, sizeof out);
            return true;
        }
        return false;
    }

private:
    std::FILE* file;
    const char* begin;
    const char* end;
    bool firstBlockOnly;
    bool inBlock = false;
    bool finished = false;
};

// A normalised "KEY value" line: true when the first token begins with the keyword and a value
// follows that reads as a number.
bool ReadKeyValue(const char* line, const char* keyword, float& value) {
    while (*line == ' ') {
        ++line;
    }
    if (std::strncmp(line, keyword, std::strlen(keyword)) != 0) {
        return false;
    }
    const char* space = std::strchr(line, ' ');
    if (space == nullptr) {
        return false;
    }
    float read = 0.0f;
    if (std::sscanf(space + 1, "%f", &read) != 1 || !std::isfinite(read)) {
        return false;
    }
    value = read;
    return true;
}

// False when the path does not fit, so that a cut path is never opened.
bool FormatPath(char (&path)[kPathSize], const char* format, const char* argument) {
    const int n = std::snprintf(path, kPathSize, format, argument);
    return n > 0 && static_cast<std::size_t>(n) < kPathSize;
}

// Opens a file that a directory search finds at that path; null otherwise.
std::FILE* OpenExisting(const char* path) {
    char found[kPathSize];
    Platform::DirectorySearch search;
    if (!search.First(path, found, sizeof found)) {
        return nullptr;
    }
    return std::fopen(path, "r");
}

}  // namespace

void CSingleConfigLoader::LoadAll() {
    const DWORD count = oapiGetGbodyCount();
    for (DWORD i = 0; i < count; ++i) {
        LoadPlanet(oapiGetGbodyByIndex(static_cast<int>(i)));
    }
}

void CSingleConfigLoader::LoadPlanet(OBJHANDLE planet) {
    if (planet == nullptr || oapiGetObjectType(planet) != OBJTP_PLANET) {
        return;
    }
    char name[kPlanetNameSize] = {};
    oapiGetObjectName(planet, name, kPlanetNameSize);
    name[kPlanetNameSize - 1] = '\0';
    char path[kPathSize];
    if (!FormatPath(path, "./Config/%s/Traffic/Planet.trf", name)) {
        return;
    }
    std::FILE* file = OpenExisting(path);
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
    BlockReader reader(file, "BEGIN_FILELIST", "END_FILELIST");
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
    std::FILE* file = OpenExisting(path);
    if (file == nullptr) {
        return;
    }
    CTrafficController* tower = nullptr;
    CTrafficController* ground = nullptr;
    BlockReader reader(file, "BEGIN_TRAFFICCONTROL", "END_TRAFFICCONTROL");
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

    // A tower or ground controller of this base from an earlier file counts as well.
    if (tower == nullptr) {
        tower = main->FindBaseController(base);
    }
    if (ground == nullptr) {
        ground = main->FindAnyGroundController(base);
    }
    if (tower != nullptr && ground != nullptr) {
        tower->AddSubController(ground);
        ground->SetParentController(tower);
    }
    if (tower != nullptr && planetController != nullptr) {
        planetController->AddSubController(tower);
        tower->SetParentController(planetController);
    }
}
