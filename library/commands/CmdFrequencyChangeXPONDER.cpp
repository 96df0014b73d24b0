// The transponder frequency change: executed on an MFD controller it retunes the transponder.
#include "library/commands/CmdFrequencyChangeXPONDER.h"

#include "library/interfaces/IMFDController.h"

namespace Corvex::Commands {

CmdFrequencyChangeXPONDER::CmdFrequencyChangeXPONDER(int channel)
    : IControllerCommand(nullptr), channel(channel) {
    label = "Set XPONDER Frequency";
    labelSuffix = "";
    code = "SXND";
}

void CmdFrequencyChangeXPONDER::Execute() {
    if (auto* mfd = dynamic_cast<Corvex::Interfaces::IMFDController*>(handler)) {
        mfd->SetTransponderChannel(channel);
    }
}

ITrafficCommand* CmdFrequencyChangeXPONDER::Clone() {
    auto* copy = new CmdFrequencyChangeXPONDER(channel);
    CopyIdentityTo(copy);
    return copy;
}

}  // namespace Corvex::Commands
