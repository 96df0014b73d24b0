// The older traffic configuration layout of the single-module build, read when the main
// controller starts. For each planet:
//
//   ./Config/<planet>/Traffic/Planet.trf
//     BEGIN_INFO          PLN <MHz> creates the planet controller (first INFO block only)
//     END_INFO
//     BEGIN_FILELIST      lines <base>:<file>, the file relative to ./Config/
//     END_FILELIST        (any number of FILELIST blocks)
//
//   ./Config/<file>
//     BEGIN_TRAFFICCONTROL  TWR <MHz> the base's tower, GND <MHz> its ground controller
//     END_TRAFFICCONTROL    (any number of blocks)
//
// Markers are compared without regard to case, keywords by their first characters with regard
// to case. Lines are read at most 99 characters at a time and normalised (tabs, commas and line
// ends separate tokens). A block that is not closed ends at the end of the file.
//
// A base file is read only from inside ./Config/: a file name holding ".." or starting with a
// path separator is skipped, as is a base the planet does not have.
#pragma once

#include <cstdio>

#include "OrbiterAPI.h"

class MainController;

class CSingleConfigLoader {
public:
    explicit CSingleConfigLoader(MainController* main) : main(main) {}

    void LoadAll();
    void LoadPlanet(OBJHANDLE planet);
    // One base file for a base of the planet, then the links of what its lines gave: ground below
    // tower, tower below the planet controller.
    void LoadBaseFile(OBJHANDLE planet, OBJHANDLE base, const char* fileName);

    // Whether a file name from a file list stays inside ./Config/.
    static bool IsSafeFileName(const char* fileName);

private:
    void ReadInfo(std::FILE* file, OBJHANDLE planet);
    void ReadFileLists(std::FILE* file, OBJHANDLE planet);

    MainController* main;
};
