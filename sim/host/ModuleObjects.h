// Module objects (host/ModuleAPI.h) as the stand-in keeps them.
//
// A plug-in registers its object while its InitModule runs; the plug-in host takes the
// registration right after InitModule returns (TakeRegisteredModule) and from then on calls the
// object's callbacks instead of the plug-in's exports. The object's default callbacks call those
// exports, found by name in the plug-in the object was made for (its instance handle).
#pragma once

// The SDK's ModuleAPI.h takes its types from OrbiterAPI.h without including it.
// clang-format off
#include "OrbiterAPI.h"
#include "ModuleAPI.h"
// clang-format on

namespace zsim {

// The object registered since the last call, or null; clears the registration.
oapi::Module* TakeRegisteredModule();

// The render viewport a session's start announces (the default clbkSimulationStart passes it
// to opcOpenRenderViewport); the plug-in host sets it when it opens the viewport.
void SetRenderViewport(DWORD width, DWORD height, bool fullscreen);

}  // namespace zsim
