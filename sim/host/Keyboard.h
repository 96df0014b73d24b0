// Host key codes (OAPI_KEY_*, host/OrbiterAPI.h) for characters and key names, the way a US
// keyboard types them.
#pragma once

#include <string_view>

#include "OrbiterAPI.h"

namespace zsim {

// The code of the key that types `c` (letters in either case, digits, punctuation on the main
// block, '\r' and '\n' as Return, ' ' as Space); 0 when no key types it.
DWORD KeyForChar(char c);
// A single character as by KeyForChar, or a name: "Return" (or "Enter"), "Escape", "Space",
// "Back", "Tab", "Minus", "Equals", "Comma", "Period", "Slash", "LBracket", "RBracket". Case is
// ignored for names. 0 when unknown.
DWORD KeyForName(std::string_view name);
// A readable name for a code ("G", "Return", ...); "?" when unknown.
const char* KeyName(DWORD key);

}  // namespace zsim
