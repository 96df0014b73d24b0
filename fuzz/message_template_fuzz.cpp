// Fuzz target: message template expansion with any template, any sender and recipient names (as
// long as a controller of the other module might return), any base and vessel names, and any pad
// and parameter numbers. The expanded text is expanded again as the mediator's overheard copy
// does, and a clone is expanded too.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "library/commands/IControllerCommand.h"
#include "library/commands/IMessageCommand.h"
#include "library/interfaces/IController.h"
#include "sim/host/World.h"

namespace {

using Corvex::Commands::IControllerCommand;
using Corvex::Commands::IMessageCommand;
using Corvex::Commands::ITrafficCommand;

// A controller whose name is whatever the input says, of any length.
class NamedController : public Corvex::Interfaces::IController {
public:
    explicit NamedController(std::string name)
        : Corvex::Interfaces::IController(nullptr), text(std::move(name)) {}
    int GetControllerType() override { return Corvex::Interfaces::kControllerTypeTraffic; }
    void ReceiveMessage(Corvex::Commands::IMessageCommand*) override {}
    void ReceiveCommand(Corvex::Commands::IControllerCommand*) override {}
    const char* GetName() override { return text.c_str(); }
    void Accept(Corvex::Interfaces::IControllerVisitor*) override {}
    void BuildName(char* buffer) override { buffer[0] = '\0'; }

private:
    std::string text;
};

// Reads the whole text so that a missing terminator shows as an overrun.
std::size_t Touch(const char* text) {
    return text != nullptr ? std::strlen(text) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string templateText = input.ConsumeRandomLengthString(300);
    const std::string senderName = input.ConsumeRandomLengthString(100);
    const std::string recipientName = input.ConsumeRandomLengthString(100);
    const std::string baseName = input.ConsumeRandomLengthString(100);
    const std::string vesselName = input.ConsumeRandomLengthString(100);
    const int padNumber = input.ConsumeIntegral<int>();
    const int parameter = input.ConsumeIntegral<int>();
    const std::uint8_t present = input.ConsumeIntegral<std::uint8_t>();

    zsim::World world;
    world.MakeCurrent();
    zsim::Body& body = world.AddBody("Earth", 6371000.0);
    zsim::Base& base = world.AddBase(body, baseName, 0.5, -1.4);
    zsim::Vessel& vessel = world.AddVessel(vesselName);
    NamedController sender(senderName);
    NamedController recipient(recipientName);

    IControllerCommand command(templateText.c_str());
    command.sender = (present & 1) ? &sender : nullptr;
    command.recipient = (present & 2) ? &recipient : nullptr;
    command.base = (present & 4) ? static_cast<OBJHANDLE>(&base) : nullptr;
    command.vessel = (present & 8) ? static_cast<OBJHANDLE>(&vessel) : nullptr;
    command.padNumber = padNumber;
    command.parameter = parameter;
    Touch(command.GetTemplate());
    const char* text = command.GetMessage();
    Touch(text);
    Touch(command.GetMessage());  // a second expansion rebuilds the same text

    // The text copy other listeners hear, expanded again.
    IMessageCommand overheard(text);
    Touch(overheard.GetMessage());

    std::unique_ptr<ITrafficCommand> copy(command.Clone());
    Touch(copy->GetMessage());
    return 0;
}
