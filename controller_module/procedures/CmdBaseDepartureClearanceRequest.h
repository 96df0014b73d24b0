#pragma once

#include "library/commands/IControllerCommand.h"

// A landed vessel's request to a base tower for departure to another base. The pilot selects the
// destination base on the display, which fills in `base` of the copy it sends.
class CmdBaseDepartureClearanceRequest : public Corvex::Commands::IControllerCommand {
public:
    CmdBaseDepartureClearanceRequest();

    // Hands the request to its handler's ReceiveCommand.
    void Execute() override;
    // A fresh request with this one's identity: the base is left for the pilot to choose again.
    Corvex::Commands::ITrafficCommand* Clone() override;
};
