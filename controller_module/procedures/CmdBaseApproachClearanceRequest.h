#pragma once

#include <cstdint>

#include "library/commands/IControllerCommand.h"

// A vessel's request for an approach to a base tower's base. The tower offers it already bound to
// its own base, so the pilot sends it without choosing one. Every task of the approach chain
// holds this same object; the approach procedure records the assigned pad in it for the final
// approach and landing procedures.
class CmdBaseApproachClearanceRequest : public Corvex::Commands::IControllerCommand {
public:
    CmdBaseApproachClearanceRequest();

    // Hands the request to its handler's ReceiveCommand.
    void Execute() override;
    // Keeps the base, the base flag and the assigned pad besides the identity.
    Corvex::Commands::ITrafficCommand* Clone() override;

    std::int32_t assignedPad = -1;  // 0-based; -1 until the approach procedure assigns one
};
