/*
 * Executes the list as usual, then, if a handler is set, lets the record free older taken
 * commands.
 */
#include "controller_module/controllers/CVesselCommandList.h"

#include "controller_module/controllers/CVesselOperation.h"

namespace Corvex::Tasks {

void CVesselCommandList::Execute() {
    Corvex::Commands::CmdList::Execute();
    if (owner != nullptr && handler != nullptr) {
        owner->NoteListTaken();
    }
}

}  // namespace Corvex::Tasks
