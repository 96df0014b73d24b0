// The command list a traffic controller sends a vessel: the requests the pilot may make now.
#pragma once

#include <vector>

#include "library/commands/IControllerCommand.h"

namespace Corvex::Commands {

// The commands a controller currently offers a pilot. The list object belongs to the vessel
// record that fills it, and so do its entries: it crosses the radio by reference and is never
// destroyed by the receiver (see docs/ownership.md). Only a list made by Clone owns its
// entries, because nobody else holds them.
class CmdList : public IControllerCommand {
public:
    CmdList();
    ~CmdList() override;

    void Execute() override;
    ITrafficCommand* Clone() override;

    std::vector<IControllerCommand*> commands;  // in menu order

    // Generation bookkeeping for the owning record: the record counts up `generation` each time
    // it refills the list; Execute (on the receiving MFD controller) notes in
    // `takenGeneration` which generation the handler was given. -1: never taken.
    int generation = 0;
    int takenGeneration = -1;

private:
    bool ownsEntries = false;
};

}  // namespace Corvex::Commands
