// Conversions between radio channels and frequencies in MHz.
#include "library/comms/Channels.h"

#include <cmath>

namespace Corvex::CommsDevices {

double ChannelToFrequency(int channel) {
    return 108.00 + 0.05 * channel;
}

int FrequencyToChannel(double mhz) {
    double hundredths = mhz * 100.0 + 0.5;
    // Converting a double beyond int's range is undefined; such a file value names no channel.
    if (!(hundredths > -2147483648.0 && hundredths < 2147483648.0)) {
        return -1;
    }
    long long truncated = static_cast<long long>(hundredths);
    return static_cast<int>((truncated - 10800) / 5);
}

}  // namespace Corvex::CommsDevices
