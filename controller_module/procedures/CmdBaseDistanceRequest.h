#pragma once

#include "library/commands/IControllerCommand.h"

// A vessel's request to the planet controller for the distance from its position to a base it
// selects on the display.
class CmdBaseDistanceRequest : public Corvex::Commands::IControllerCommand {
public:
    CmdBaseDistanceRequest();

    // Hands the request to its handler's ReceiveCommand.
    void Execute() override;
    // A fresh request with this one's identity: the base is left for the pilot to choose again.
    Corvex::Commands::ITrafficCommand* Clone() override;
};
