// The host's announcement of a session's start, wherever the host makes it.
//
// The official simulator and the stand-in call a plug-in's opcOpenRenderViewport when a session
// starts, unless the plug-in registered a module object: then its clbkSimulationStart. The
// simulator's Linux build never calls opcOpenRenderViewport; a session's start reaches a plug-in
// only as clbkSimulationStart, before the session's displays are restored. A module that
// registers a module object from InitModule therefore hears of every session's start at the same
// point on every host. The object's other callbacks keep the defaults, which call the module's
// exported callbacks of the same meaning (opcPostStep, opcCloseRenderViewport, ...).
#pragma once

namespace Platform {

// The module instance handle the host passes to InitModule and ExitModule: HINSTANCE in the
// official SDK, MODULEHANDLE in the Linux build's; a pointer in both, so the callbacks take it as
// one.
using HostModuleHandle = void*;

// Registers a module object with the host (call from InitModule) whose simulation start calls
// `start`. One per module; a second call replaces the first.
void RegisterSessionStart(HostModuleHandle module, void (*start)());
// Destroys the module object (call from ExitModule, after which the host calls it no more).
void ReleaseSessionStart();

}  // namespace Platform
