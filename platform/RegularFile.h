// Opening a configuration file for reading, the stand-in for the simulator's plain fopen, with
// one difference: only a regular file is opened. A FIFO, a socket or a device named like a
// configuration file would block the reader for ever or never end (a FIFO nobody writes,
// /dev/zero), inside the simulator's thread; it is passed over as a file that does not open.
#pragma once

#include <cstdio>

namespace Platform {

// The file at `path` (a symbolic link is followed) opened for reading text, or null when it is
// missing, unreadable or no regular file. Checked without blocking, and checked again on the open
// file, so that nothing put in its place meanwhile is read. The caller closes it (fclose).
std::FILE* OpenRegularFile(const char* path);

}  // namespace Platform
