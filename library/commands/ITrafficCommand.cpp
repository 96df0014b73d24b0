// Message templates: the expansion of the %TO%, %FM%, %BS%, %VS%, %PD%, %PN% and %RW% macros.
#include "library/commands/ITrafficCommand.h"

#include <cstdio>
#include <cstring>

#include "library/interfaces/IController.h"

namespace Corvex::Commands {

namespace {

// Size of the buffer object names are looked up with for %BS% and %VS%.
constexpr int kObjectNameSize = 30;

bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\n';
}

// Appends to a fixed buffer and silently stops at its last character.
class BoundedWriter {
public:
    explicit BoundedWriter(char (&buffer)[kMessageSize]) : buffer_(buffer) { buffer_[0] = '\0'; }

    void Append(const char* text, std::size_t length) {
        std::size_t room = kMessageSize - 1 - length_;
        std::size_t n = length < room ? length : room;
        std::memcpy(buffer_ + length_, text, n);
        length_ += n;
        buffer_[length_] = '\0';
    }
    void Append(const char* text) {
        if (text != nullptr) {
            Append(text, std::strlen(text));
        }
    }

private:
    char (&buffer_)[kMessageSize];
    std::size_t length_ = 0;
};

void AppendControllerName(BoundedWriter& out, Corvex::Interfaces::IController* controller) {
    if (controller != nullptr) {
        out.Append(controller->GetName());
    }
}

void AppendObjectName(BoundedWriter& out, OBJHANDLE object) {
    if (object != nullptr) {
        char name[kObjectNameSize] = {};
        oapiGetObjectName(object, name, kObjectNameSize);
        name[kObjectNameSize - 1] = '\0';
        out.Append(name);
    }
}

void AppendIndex(BoundedWriter& out, int zeroBased) {
    if (zeroBased != -1) {
        char digits[16];
        // Widened so that the largest index still prints instead of overflowing.
        int n = std::snprintf(digits, sizeof digits, "%lli", static_cast<long long>(zeroBased) + 1);
        if (n > 0) {
            out.Append(digits);
        }
    }
}

}  // namespace

ITrafficCommand::ITrafficCommand(const char* text) {
    if (text != nullptr) {
        std::snprintf(messageTemplate, sizeof messageTemplate, "%s", text);
    }
}

const char* ITrafficCommand::GetMessage() {
    // Names are looked up now, so the text shows the controllers' names as they are at
    // expansion time. Only a token's first four characters are compared with the macros: what
    // follows a macro in the same token (a full stop) is dropped, and every token, expanded or
    // not, is followed by one space.
    char work[kMessageSize];
    std::memcpy(work, messageTemplate, sizeof work);
    work[kMessageSize - 1] = '\0';

    BoundedWriter out(message);
    const char* p = work;
    while (*p != '\0') {
        while (*p != '\0' && IsSeparator(*p)) {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        const char* token = p;
        while (*p != '\0' && !IsSeparator(*p)) {
            ++p;
        }
        std::size_t length = static_cast<std::size_t>(p - token);
        auto is = [&](const char* macro) {
            return length >= 4 && std::memcmp(token, macro, 4) == 0;
        };
        if (is("%TO%")) {
            AppendControllerName(out, recipient);
        } else if (is("%FM%")) {
            AppendControllerName(out, sender);
        } else if (is("%BS%")) {
            AppendObjectName(out, base);
        } else if (is("%VS%")) {
            AppendObjectName(out, vessel);
        } else if (is("%PD%")) {
            AppendIndex(out, padNumber);
        } else if (is("%PN%")) {
            AppendIndex(out, parameter);
        } else if (is("%RW%")) {
            // runways have no name to show
        } else {
            out.Append(token, length);
        }
        out.Append(" ", 1);
    }
    return message;
}

const char* ITrafficCommand::GetTemplate() {
    return messageTemplate;
}

}  // namespace Corvex::Commands
