// The page's files (sim/serve/web/), compiled into the program by sim/serve/EmbedWebFiles.cmake
// so that the server never reads a path a request names.
#pragma once

#include <cstddef>
#include <string_view>

namespace zsim {

struct WebFile {
    const char* path;  // "/index.html"
    const char* type;  // its Content-Type
    const unsigned char* data;
    std::size_t size;
};

// The file served at `path`, null for none.
const WebFile* FindWebFile(std::string_view path);

}  // namespace zsim
