/*
 * Opens shared objects through dlfcn after comparing the offsets in their ELF headers with the
 * file size. ModuleFileProblem stats and opens the file, then CheckElf reads the headers in order,
 * each step relying on values the earlier ones have vetted. LoadModule goes on to dlopen only once
 * CheckModuleFile has accepted the path. Error text from loading and lookup goes into a per-thread
 * buffer, which LastModuleError hands out.
 */
#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/ModuleFileProblem.h"
#include "platform/ModuleLoader.h"

namespace Platform {

namespace {
thread_local char lastError[512] = "";

// Null counts as no error, which covers dlerror() having nothing to report when an export's
// address is itself null.
void Remember(const char* text) {
    std::snprintf(lastError, sizeof lastError, "%s", text != nullptr ? text : "");
}

#if UINTPTR_MAX > 0xffffffffu
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
constexpr unsigned char kClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif

bool LittleEndian() {
    const std::uint16_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// `offset + length` lies within `size`, without overflowing.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // The first test keeps the subtraction from wrapping: size 100, offset 90 and length 20
    // compares 20 with 10 and fails.
    return offset <= size && length <= size - offset;
}

// The checks on an open file; false with a reason of at most a few words.
bool CheckElf(std::FILE* file, std::uint64_t size, const char** reason) {
    Ehdr header{};
    if (size < sizeof header || std::fread(&header, sizeof header, 1, file) != 1) {
        *reason = "too short for an ELF header";
        return false;
    }
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        *reason = "not an ELF file";
        return false;
    }
    if (header.e_ident[EI_CLASS] != kClass ||
        header.e_ident[EI_DATA] != (LittleEndian() ? ELFDATA2LSB : ELFDATA2MSB)) {
        *reason = "an ELF file of another class or byte order";
        return false;
    }
    if (header.e_type != ET_DYN) {
        *reason = "not a shared object";
        return false;
    }
    // The loop below reads packed Phdr records, so the entry size must match exactly.
    if (header.e_phentsize != sizeof(Phdr) || header.e_phnum == 0 ||
        !Within(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Phdr), size)) {
        *reason = "its program headers lie outside the file (truncated?)";
        return false;
    }
    // Offset zero means the file has no section table, which is allowed.
    if (header.e_shoff != 0 &&
        !Within(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize, size)) {
        *reason = "its section headers lie outside the file (truncated?)";
        return false;
    }
    if (std::fseek(file, static_cast<long>(header.e_phoff), SEEK_SET) != 0) {
        *reason = "cannot be read";
        return false;
    }
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Phdr segment{};
        if (std::fread(&segment, sizeof segment, 1, file) != 1) {
            *reason = "cannot be read";
            return false;
        }
        // Uses the size in the file, not p_memsz, which may be larger because zero-filled data
        // takes no file bytes.
        if (segment.p_type != PT_NULL && !Within(segment.p_offset, segment.p_filesz, size)) {
            *reason = "a segment lies outside the file (truncated?)";
            return false;
        }
    }
    return true;
}
}  // namespace

const char* ModuleFileProblem(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0)
        return std::strerror(errno);
    // Comes before fopen, since opening a FIFO for reading would wait for a writer.
    if (!S_ISREG(info.st_mode))
        return "not a file";
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return std::strerror(errno);
    const char* why = nullptr;
    const bool good = CheckElf(file, static_cast<std::uint64_t>(info.st_size), &why);
    std::fclose(file);
    return good ? nullptr : why;
}

ModuleHandle LoadModule(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        Remember("empty module path");
        return nullptr;
    }
    char reason[sizeof lastError];
    if (!CheckModuleFile(path, reason, sizeof reason)) {
        Remember(reason);
        return nullptr;
    }
    dlerror();
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        Remember(dlerror());
    } else {
        Remember("");
    }
    return module;
}

void* FindExport(ModuleHandle module, const char* name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    // Clears older error text, so what is read below belongs to this lookup.
    dlerror();
    void* symbol = dlsym(module, name);
    if (symbol == nullptr) {
        Remember(dlerror());
    }
    return symbol;
}

void ReleaseModule(ModuleHandle module) {
    if (module != nullptr) {
        dlclose(module);
    }
}

// The pointer leads into the calling thread's buffer, so copy the text before another load or
// lookup replaces it.
const char* LastModuleError() {
    return lastError;
}

}  // namespace Platform
