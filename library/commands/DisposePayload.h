// How a radio payload that nobody will handle is destroyed.
#pragma once

namespace Corvex::Commands {

class ITrafficCommand;

// Destroys a payload that nobody will handle: it could not be sent (no listener for the
// recipient), not be delivered (the addressee's radio was on another channel), or was still
// queued when its radio went away. A CmdList is left alone: it belongs to the vessel record that
// sent it, which destroys it. Null is ignored.
void DisposePayload(ITrafficCommand* payload);

}  // namespace Corvex::Commands
