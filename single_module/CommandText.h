// Names the commands of the single-module build put into their texts.
#pragma once

#include "OrbiterAPI.h"

namespace Corvex::Interfaces {
class IController;
}
class CTrafficController;

// The vessel's name (VESSEL::GetName) of an MFD controller; "" for anything else or null.
const char* VesselNameOf(Corvex::Interfaces::IController* controller);
// The traffic controller's name built into `size` characters, terminator included ("" for null).
void BuildControllerName(CTrafficController* controller, char* out, int size);
// The name of a surface base read into `size` characters, terminator included. False (and "")
// when the handle is not a surface base.
bool ReadSurfaceBaseName(OBJHANDLE base, char* out, int size);
