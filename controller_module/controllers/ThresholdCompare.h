// The compare rule every threshold monitor of this module applies to its measured value.
#pragma once

namespace Corvex::Tasks {

// Mode 1: above, mode 2: below, both strict; any other mode never holds.
inline bool CompareThreshold(double value, double threshold, int mode) {
    switch (mode) {
        case 1:
            return value > threshold;
        case 2:
            return value < threshold;
        default:
            return false;
    }
}

}  // namespace Corvex::Tasks
