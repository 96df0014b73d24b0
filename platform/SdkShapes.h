// The types the two simulator SDKs spell differently, taken from the SDK the build uses, so one
// source serves both: a display's key codes are DWORD in the official SDK and int in the
// simulator's Linux build; button labels are char* and const char*; a display mode's message
// procedure takes (UINT, UINT, WPARAM, LPARAM) and (MFD_msg, MfdId, MFDMODEOPENSPEC*, VESSEL*).
// Nothing else of the modules needs to know which SDK it is.
#pragma once

#include <utility>

#include "MFDAPI.h"

namespace Sdk {

template <typename Class, typename Result, typename Parameter>
Parameter ParameterOf(Result (Class::*)(Parameter));

// What MFD::ConsumeKeyBuffered takes.
using DisplayKey = decltype(ParameterOf(&MFD::ConsumeKeyBuffered));
// What MFD::ButtonLabel returns.
using ButtonLabelText = decltype(std::declval<MFD&>().ButtonLabel(0));
// A display mode's message procedure.
using ModeProcedure = decltype(MFDMODESPECEX::msgproc);

}  // namespace Sdk
