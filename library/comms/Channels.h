// Conversions between radio channels and frequencies in MHz.
#pragma once

namespace Corvex::CommsDevices {

// Frequency in MHz of a radio channel: 108.00 + 0.05 x channel.
double ChannelToFrequency(int channel);

// Channel of a frequency in MHz as configuration files give it: rounded to hundredths of a MHz,
// offset from 108.00 MHz and divided by 5 toward zero. The result is not limited to 0..640
// (118.0 gives 200, 100.0 gives -160). A value too large for the conversion (or not a number)
// gives -1, which no radio can be tuned to.
int FrequencyToChannel(double mhz);

}  // namespace Corvex::CommsDevices
