// What the two configuration fuzz targets share: a default world made current, a throw-away
// simulator root each input runs in (the readers use "./Config/..." and "./Modules/..."), and the
// writing of one input as several configuration files.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string_view>

#include "sim/host/DefaultWorld.h"
#include "sim/host/World.h"

namespace fuzzroot {

namespace fs = std::filesystem;

// One input is cut at every line "%%" into the files, in order.
constexpr std::string_view kSeparator = "\n%%\n";

struct Setup {
    zsim::World world;
    fs::path root;
    fs::path previous;

    // `pattern` is a mkdtemp pattern for the root.
    explicit Setup(char* pattern) {
        zsim::BuildDefaultWorld(world);
        world.MakeCurrent();
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        root = pattern;
        previous = fs::current_path();
    }
};

// Writes the pieces of `input` into `files` (relative to the current directory, which is the
// root), after emptying `folder` and making `traffic`; files past the last piece are not written.
inline void WriteFiles(std::string_view input, const fs::path& folder, const fs::path& traffic,
                       std::initializer_list<const char*> files) {
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(traffic);
    for (const char* name : files) {
        const std::size_t end = input.find(kSeparator);
        std::ofstream(name, std::ios::binary) << input.substr(0, end);
        if (end == std::string_view::npos) {
            return;
        }
        input.remove_prefix(end + kSeparator.size());
    }
}

// Reads a controller's name as a page would.
template <typename Controller>
void Touch(Controller* controller) {
    if (controller != nullptr) {
        volatile char first = controller->GetName() != nullptr ? controller->GetName()[0] : '\0';
        (void)first;
    }
}

}  // namespace fuzzroot
