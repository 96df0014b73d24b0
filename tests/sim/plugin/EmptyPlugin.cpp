// A plug-in without any callbacks: the host must load, step and release it all the same.
#include "OrbiterAPI.h"

DLLCLBK int emptyPluginAnswer() {
    return 42;
}
