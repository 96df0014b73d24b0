// The root of the command and task hierarchies: something that can be executed.
#pragma once

namespace Corvex::Commands {

// Anything that can be executed: radio commands and tasks alike.
class ICommand {
public:
    ICommand() = default;
    ICommand(const ICommand&) = delete;
    ICommand& operator=(const ICommand&) = delete;

    virtual ~ICommand() = default;  // slot 0
    virtual void Execute() = 0;     // slot 1
};

}  // namespace Corvex::Commands
