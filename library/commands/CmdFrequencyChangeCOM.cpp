// The COM1 frequency change: executed on an MFD controller it retunes COM1.
#include "library/commands/CmdFrequencyChangeCOM.h"

#include "library/interfaces/IMFDController.h"

namespace Corvex::Commands {

CmdFrequencyChangeCOM::CmdFrequencyChangeCOM(int channel)
    : IControllerCommand(nullptr), channel(channel) {
    label = "Set COM Frequency";
    labelSuffix = "";
    code = "SCOM";
}

void CmdFrequencyChangeCOM::Execute() {
    if (auto* mfd = dynamic_cast<Corvex::Interfaces::IMFDController*>(handler)) {
        mfd->SetComChannel(channel);
    }
}

ITrafficCommand* CmdFrequencyChangeCOM::Clone() {
    auto* copy = new CmdFrequencyChangeCOM(channel);
    CopyIdentityTo(copy);
    return copy;
}

}  // namespace Corvex::Commands
