// The command list object of a vessel record. It never travels as a copy: the record sends this
// very object, and the MFD controller copies the command pointers out of it when it executes it.
#pragma once

#include "library/commands/CmdList.h"

namespace Corvex::Tasks {

class CVesselOperation;

class CVesselCommandList : public Corvex::Commands::CmdList {
public:
    explicit CVesselCommandList(CVesselOperation* owner) : owner(owner) {}

    // CmdList's Execute, then the record learns that its current generation was taken.
    void Execute() override;

private:
    CVesselOperation* owner;
};

}  // namespace Corvex::Tasks
