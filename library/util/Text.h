// Text helpers for the base and ship lists and for reading configuration files.
#pragma once

#include <cstddef>

// Smallest buffer the three-argument FormatDistance may be given.
constexpr std::size_t kFormatDistanceMinSize = 16;

// Writes `value` right-aligned in `width` columns, scaled down by thousands while it exceeds 999
// (at most four times) and followed by the prefix letter K, M, G or T when scaled: 999 -> "999",
// 999.4 -> "1K", 1.5e6 -> "2M". The text is cut to fit `size` characters, terminator included.
void FormatDistance(double value, char* out, std::size_t size, int width);
// As above into a buffer of at least kFormatDistanceMinSize characters.
void FormatDistance(double value, char* out, int width);

// Normalises a configuration line: the tokens between runs of tab, comma, newline and carriage
// return, joined by single spaces; spaces inside a token stay, so "TWR,118.5\r\n" -> "TWR 118.5"
// but "TWR, 118.5\r\n" -> "TWR  118.5" (the space after the comma begins the second token).
// `line` is only read. The result is cut to fit `size` characters, terminator included.
void JoinTokens(char* line, char* out, std::size_t size);
// As above into a buffer at least as large as the line: the result is never longer than it.
void JoinTokens(char* line, char* out);
