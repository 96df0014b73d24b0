// The NAV frequency change: executed on an MFD controller it retunes NAV receiver 0.
#include "library/commands/CmdFrequencyChangeNAV.h"

#include "library/interfaces/IMFDController.h"

namespace Corvex::Commands {

CmdFrequencyChangeNAV::CmdFrequencyChangeNAV(int channel)
    : IControllerCommand(nullptr), channel(channel) {
    label = "Set NAV Frequency";
    labelSuffix = "";
    code = "SNAV";
}

void CmdFrequencyChangeNAV::Execute() {
    if (auto* mfd = dynamic_cast<Corvex::Interfaces::IMFDController*>(handler)) {
        mfd->SetNavChannel(channel);
    }
}

ITrafficCommand* CmdFrequencyChangeNAV::Clone() {
    auto* copy = new CmdFrequencyChangeNAV(channel);
    CopyIdentityTo(copy);
    return copy;
}

}  // namespace Corvex::Commands
