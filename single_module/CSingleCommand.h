// The single-module build's commands as the shared code knows commands: the shared radio carries
// ITrafficCommand payloads and the shared main page lists IControllerCommand entries, so every
// request and reply of this build travels, and is offered, inside one of these.
//
// An offered entry only refers to its command (the vessel record or the controller's default
// list owns it); a copy made for sending, and a reply, own theirs and destroy them with them.
#pragma once

#include "library/commands/IControllerCommand.h"

class CActionCommand;
class CTrafficCommand;

class CSingleCommand : public Corvex::Commands::IControllerCommand {
public:
    // A request offered on the main page: menu texts and the base flag of the command, and the
    // offering controller as `sender`, so that the page addresses the copy back to it.
    static CSingleCommand* Offer(CTrafficCommand* command);
    // A command that travels the radio and dies with this envelope; sender and recipient are the
    // command's own.
    static CSingleCommand* Carry(CActionCommand* command);

    ~CSingleCommand() override;

    // The command's own text, with the sender, recipient and base this envelope carries.
    const char* GetMessage() override;
    // Hands sender, recipient and base on to the command, executes it (a request calls the
    // handler of the controller executing it, which becomes the request's controller; a reply
    // does nothing), then gives this envelope to the handler's ReceiveCommand, whose last user it
    // is.
    void Execute() override;
    // A copy of an offered request to send (Carry of the request's Clone); null for a reply.
    ITrafficCommand* Clone() override;

    CActionCommand* GetAction() const { return action; }
    bool IsRequest() const;

private:
    CSingleCommand(CActionCommand* action, bool ownsAction);
    void Forward();

    CActionCommand* action;
    bool ownsAction;
};
