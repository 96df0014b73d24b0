// Destroys an unhandled radio payload through its virtual destructor, leaving command lists alone.
#include "library/commands/DisposePayload.h"

#include "library/commands/CmdList.h"

namespace Corvex::Commands {

void DisposePayload(ITrafficCommand* payload) {
    if (payload == nullptr || dynamic_cast<CmdList*>(payload) != nullptr) {
        return;
    }
    // Through the virtual destructor, so the module that made the payload frees it.
    delete payload;
}

}  // namespace Corvex::Commands
