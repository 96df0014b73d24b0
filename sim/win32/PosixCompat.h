// POSIX functions the scenario runner uses that MinGW's C library does not have.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Replaces the trailing "XXXXXX" of `pattern` and creates that directory; `pattern`, or null
// (errno set) when no directory could be made.
char* mkdtemp(char* pattern);

#ifdef __cplusplus
}
#endif
