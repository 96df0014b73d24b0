# The simulator SDK the modules build against: the target `orbiter_sdk`, which every module target
# links. The modules include the SDK's headers by their own names ("OrbiterAPI.h", ...), so the
# choice is only which folder those names come from and what the modules link:
#
# - ORBITER_SDK empty (the default): our own declarations in host/ and the stand-in host library
#   (zentrel_host, sim/), which implements them. Everything is built: the stand-in, the tests.
# - ORBITER_SDK=DIR: a simulator SDK folder with include/ and lib/. Only the modules are built.
#   On Windows (the official SDK, Visual Studio or MinGW) they link DIR/lib/orbiter.lib and
#   DIR/lib/Orbitersdk.lib; the simulator's Linux build (its Orbiter/Orbitersdk/) has the display
#   module link DIR/lib/libOrbitersdk.a, whose load-time constructor calls InitModule, as the
#   simulator's own plug-ins do. A folder without those libraries is compiled against and not
#   linked (ZENTREL_SDK_COMPILE_ONLY): the official SDK's headers alone, in the compile check
#   (`make sdk-check`).
#
# ZENTREL_DRAWING picks the drawing kind linked into the display module: `gdi` (an MFD on a
# device context) or `sketchpad` (an MFD2 on a sketchpad). The simulator's Linux build has no GDI,
# so there it is always `sketchpad`.
set(ORBITER_SDK "" CACHE PATH
    "Simulator SDK folder (include/, lib/) to build the modules against; empty: host/ and the stand-in")

if(ORBITER_SDK STREQUAL "")
  set(ZENTREL_SDK_BUILD OFF)
  set(ZENTREL_SDK_COMPILE_ONLY OFF)
  set(ZENTREL_SDK_LINUX OFF)
  # The headers alone, for a test module that must not link the host; orbiter_sdk adds the host
  # library, which carries host/ as its public include folder too.
  add_library(orbiter_sdk_headers INTERFACE)
  target_include_directories(orbiter_sdk_headers INTERFACE ${PROJECT_SOURCE_DIR}/host)
  add_library(orbiter_sdk INTERFACE)
  target_link_libraries(orbiter_sdk INTERFACE orbiter_sdk_headers zentrel_host)
  set(zentrel_default_drawing gdi)
else()
  set(ZENTREL_SDK_BUILD ON)
  get_filename_component(ORBITER_SDK ${ORBITER_SDK} ABSOLUTE)
  if(NOT EXISTS ${ORBITER_SDK}/include/OrbiterAPI.h)
    message(FATAL_ERROR "ORBITER_SDK=${ORBITER_SDK} has no include/OrbiterAPI.h")
  endif()
  # The headers alone (orbiter_sdk_headers) and with the libraries (orbiter_sdk). The SDK's own
  # headers are not ours to keep free of warnings.
  add_library(orbiter_sdk_headers INTERFACE)
  target_include_directories(orbiter_sdk_headers SYSTEM INTERFACE ${ORBITER_SDK}/include)
  add_library(orbiter_sdk INTERFACE)
  target_link_libraries(orbiter_sdk INTERFACE orbiter_sdk_headers)
  if(WIN32)
    set(ZENTREL_SDK_LINUX OFF)
    set(zentrel_default_drawing gdi)
    set(sdk_libraries ${ORBITER_SDK}/lib/orbiter.lib ${ORBITER_SDK}/lib/Orbitersdk.lib)
    if(NOT MSVC)
      # What MinGW's g++ cannot take from the official headers, which are written for Visual
      # Studio: cmake/sdk-mingw/OrbiterSdkMinGW.h, included ahead of every file, and the Lua
      # headers under the name OrbiterAPI.h asks for (<lua/lua.h>; the SDK's folder is Lua/).
      set(fixup ${CMAKE_BINARY_DIR}/sdk-mingw)
      if(NOT EXISTS ${fixup}/lua AND EXISTS ${ORBITER_SDK}/include/Lua)
        file(MAKE_DIRECTORY ${fixup})
        file(CREATE_LINK ${ORBITER_SDK}/include/Lua ${fixup}/lua SYMBOLIC)
      endif()
      target_include_directories(orbiter_sdk_headers SYSTEM INTERFACE ${fixup})
      # Both come precompiled, once per target, the fix-up first: parsing OrbiterAPI.h and the
      # Windows headers it pulls in is about 2.4 s of nearly every module file's compile.
      target_precompile_headers(orbiter_sdk_headers INTERFACE
        ${PROJECT_SOURCE_DIR}/cmake/sdk-mingw/OrbiterSdkMinGW.h <OrbiterAPI.h>)
    endif()
  else()
    set(ZENTREL_SDK_LINUX ON)
    set(zentrel_default_drawing sketchpad)
    set(sdk_libraries ${ORBITER_SDK}/lib/libOrbitersdk.a)
    set(ZENTREL_SDK_PLUGIN_LIBRARY ${ORBITER_SDK}/lib/libOrbitersdk.a)
  endif()
  set(ZENTREL_SDK_COMPILE_ONLY ON)
  foreach(library ${sdk_libraries})
    if(EXISTS ${library})
      set(ZENTREL_SDK_COMPILE_ONLY OFF)
    endif()
  endforeach()
  if(ZENTREL_SDK_COMPILE_ONLY)
    message(STATUS "Orbiter SDK ${ORBITER_SDK}: no libraries, the modules are compiled, not linked")
  elseif(WIN32)
    target_link_libraries(orbiter_sdk INTERFACE ${sdk_libraries})
  endif()
  # The Linux build's library is linked into the display module only (zentrel_display_module):
  # its constructor looks InitModule up in the module it is linked into, and the controller
  # module, which has none, must not carry one.
endif()

set(ZENTREL_DRAWING ${zentrel_default_drawing} CACHE STRING
    "Drawing kind of the display module: gdi (MFD on a device context) or sketchpad (MFD2)")
set_property(CACHE ZENTREL_DRAWING PROPERTY STRINGS gdi sketchpad)
if(ZENTREL_SDK_LINUX AND NOT ZENTREL_DRAWING STREQUAL "sketchpad")
  message(FATAL_ERROR "The simulator's Linux build has no GDI: ZENTREL_DRAWING must be sketchpad")
endif()

# A plug-in of ours for the simulator's Linux build (the drivers of its test runs, tests/orbiter/):
# SOURCES built against the SDK as the simulator's own plug-ins are (its plug-in library linked,
# whose constructor calls InitModule), laid out as Modules/Plugin/lib<target>.so in the build's
# root, which scripts/orbiter/run.sh installs into a run's own copy of the simulator.
function(orbiter_plugin target)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE orbiter_sdk ${ZENTREL_SDK_PLUGIN_LIBRARY} ${CMAKE_DL_LIBS})
  zentrel_module(${target} ${ZENTREL_ROOT_DIR}/Modules/Plugin)
endfunction()
