# The Windows cross build (cmake/toolchain-mingw-i686.cmake): what differs from the Linux build.
#
# - The stand-in host is zentrel_host.dll beside the host program in bin/, exporting the
#   simulator's operations (OAPIFUNC is dllexport while it builds) and, for the host program and
#   the test harness, its own classes; the modules link its import library, as modules of the
#   simulator link the import library of its executable.
# - The modules export only their callbacks and factories (DLLCLBK is dllexport), undecorated.
# - The host program is built from the rooms of sim/ (the scenario runner, the command line)
#   without the parts that need libraries MinGW does not have here (pictures, the terminal
#   player, the radio audio): sim/win32/.
# - The tests are built with GoogleTest compiled from the Debian source package and run under
#   Wine (scripts/windows/wine-run.sh) by ctest; they are listed when ctest runs, not at build
#   time, so building never needs Wine.

if(TARGET zentrel_host)
  # zentrel_host.dll, not libzentrel_host.dll: the name the modules' import table records.
  set_target_properties(zentrel_host PROPERTIES PREFIX "" IMPORT_PREFIX "lib")
  # The host's own classes (zsim::World, ...) carry no dllexport; export the lot, as the ELF
  # library does with default visibility. The runtime linked into it stays private: exported, its
  # copies of _Unwind_Resume and the like would clash with each module's own.
  set_property(TARGET zentrel_host APPEND PROPERTY LINK_OPTIONS
               -Wl,--export-all-symbols -Wl,--exclude-libs,ALL)
endif()

# The shared library calls the host's operations. Import libraries are archives, so on this
# target the host's must come after corvex on every link line, not only somewhere on it.
if(TARGET corvex AND TARGET zentrel_host)
  target_link_libraries(corvex INTERFACE zentrel_host)
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/sim/win32/CMakeLists.txt)
  add_subdirectory(sim/win32)
endif()

set(ZENTREL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH
    "Wine prefix the Windows tests run in (made on first use)")
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh --prefix ${ZENTREL_WINE_PREFIX} --)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

if(ZENTREL_TESTS)
  set(zentrel_gtest_source /usr/src/googletest)
  if(NOT EXISTS ${zentrel_gtest_source}/CMakeLists.txt)
    message(FATAL_ERROR "The Windows tests need GoogleTest's sources in ${zentrel_gtest_source} "
                        "(Debian package googletest), or configure with -DZENTREL_TESTS=OFF")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${zentrel_gtest_source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # find_package(GTest) in tests/ finds these targets through a config file that only says so.
  set(zentrel_gtest_config ${CMAKE_BINARY_DIR}/gtest-config)
  file(WRITE ${zentrel_gtest_config}/GTestConfig.cmake
       "# GoogleTest built in this tree for the cross build (cmake/ZentrelWindows.cmake).\n"
       "set(GTest_FOUND TRUE)\n")
  set(GTest_DIR ${zentrel_gtest_config} CACHE PATH "" FORCE)
  # POSIX regular expressions for GoogleTest (MinGW has none): one setting for the library and
  # every test, since it changes GoogleTest's classes.
  add_library(zentrel_posix_regex STATIC ${PROJECT_SOURCE_DIR}/tests/windows/posix-regex/regex.cpp)
  target_include_directories(zentrel_posix_regex SYSTEM PUBLIC
    ${PROJECT_SOURCE_DIR}/tests/windows/posix-regex)
  target_compile_definitions(gtest PUBLIC GTEST_HAS_POSIX_RE=1)
  target_link_libraries(gtest PUBLIC zentrel_posix_regex)
  # Debian installs gtest and gmock headers in one directory, and some tests include gmock while
  # linking only gtest; the headers come together here as well.
  target_include_directories(gtest INTERFACE
    $<BUILD_INTERFACE:${zentrel_gtest_source}/googlemock/include>)
  # Test folders that need a POSIX system: catalogue drives zentrel-sim through a POSIX shell
  # (timeout, redirections, wait status).
  set(ZENTREL_WINDOWS_SKIPPED_TESTS catalogue CACHE STRING
      "Folders below tests/ the Windows cross build leaves out")
endif()
