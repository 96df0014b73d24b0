# Cross build of the Windows deliverables for 32-bit x86 with Debian's MinGW-w64:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
#
# The -posix variant of the compiler: its runtime has the whole threads library (std::thread,
# std::mutex), which the win32 variant lacks, so the code need not avoid any of it. The modules
# themselves start no threads; the platform layer keeps its last error per thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ZENTREL_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZENTREL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZENTREL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZENTREL_MINGW_PREFIX}-windres)
set(CMAKE_AR ${ZENTREL_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZENTREL_MINGW_PREFIX}-ranlib CACHE FILEPATH "")

# Doubles are computed in SSE2 registers, as on x86-64, not on the x87 stack with its 80-bit
# intermediates: the same arithmetic then rounds the same way in both builds, so a scenario gives
# the same radio transcript on Linux and on Windows. Every x86 machine the simulator runs on has
# SSE2.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

set(CMAKE_FIND_ROOT_PATH /usr/${ZENTREL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every binary carries its own copy of the C++ runtime and of libgcc (and the -posix runtime's
# winpthread), so a module depends on nothing but system DLLs and the host's own DLL. The price:
# each DLL has its own copy of the runtime's type information, so type tests across modules
# compare type names, never addresses (GCC's type_info does that on this target).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--kill-at")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--kill-at")
