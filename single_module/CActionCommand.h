// The root of the single-module build's own command set: a request a pilot sends to a traffic
// controller, or the controller's reply. These commands are plain objects of this module; they
// travel the shared radio inside a CSingleCommand envelope payload, which also lets the shared
// main page list them.
#pragma once

namespace Corvex::Interfaces {
class IController;
}

// Size of the text buffer of every command, terminator included.
constexpr int kActionTextSize = 100;

class CActionCommand {
public:
    // `messageTemplate` is a text with static lifetime; the command only points to it.
    explicit CActionCommand(const char* messageTemplate) : messageTemplate(messageTemplate) {}
    CActionCommand(const CActionCommand&) = delete;
    CActionCommand& operator=(const CActionCommand&) = delete;

    virtual const char* GetMessage();  // the template as it stands
    virtual void Execute() {}
    // Replies are destroyed through this base by the envelope that carried them.
    virtual ~CActionCommand() = default;

    Corvex::Interfaces::IController* sender = nullptr;
    Corvex::Interfaces::IController* recipient = nullptr;
    const char* messageTemplate;
};
