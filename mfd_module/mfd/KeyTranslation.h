// Translation of the selection character of a display button into the host key code that types
// it, so that pressing a button and typing its character on the keyboard reach the same page
// binding.
#pragma once

// The US-layout scan code of the key that types `c`: carriage return, ',', '-', '.', '=', '[', ']',
// the digits and the letters of either case. 'W'/'w' and every other character give 0, a code no
// page binds.
int CharToKey(char c);
