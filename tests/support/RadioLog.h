// The radio transcript of a test: every transmission the display module's mediator distributes,
// and every state change of an MFD controller, recorded through the module's diagnostics sink.
//
// TestWorld keeps one and attaches it to every module it loads that offers the sink, so most
// tests only read it: `w.Radio().Heard("Roger GL-01")`. A log detaches itself when its module is
// unloaded, and uninstalls its sink when it goes first.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/util/Diagnostics.h"

namespace zsim {
class Plugin;
}

namespace zsim::test {

struct Transmission {
    double simt = 0.0;
    int channel = 0;
    std::string from;  // "" when the payload has no sender
    std::string to;    // "" when unset
    std::string kind;  // "message", "list" or "request"
    std::string text;
    bool delivered = false;
    std::vector<std::string> codes;  // lists: the codes of the listed commands

    // "  12.34 [200] Alpha_TWR -> GL-01 message: Alpha_TWR - Roger GL-01. (delivered)"
    std::string Format() const;
};

struct StateChange {
    double simt = 0.0;
    std::string vessel;
    std::string state;
};

class RadioLog {
public:
    RadioLog() = default;
    ~RadioLog();
    RadioLog(const RadioLog&) = delete;
    RadioLog& operator=(const RadioLog&) = delete;

    // Installs this log's sink in the module; false when it has no diagnostics export.
    bool Attach(Plugin& plugin);
    void Detach();
    bool Attached() const { return plugin_ != nullptr; }

    const std::vector<Transmission>& Transmissions() const { return transmissions_; }
    const std::vector<StateChange>& StateChanges() const { return states_; }
    void Clear();

    // Texts of all transmissions in order (kind "message" and the others alike).
    std::vector<std::string> Texts() const;
    // True when some transmission's text contains `fragment`.
    bool Heard(std::string_view fragment) const;
    // The first transmission whose text contains `fragment` (and, when given, sent by `from`),
    // at or after `after` seconds; null when none.
    const Transmission* Find(std::string_view fragment, std::string_view from = {},
                             double after = -1.0) const;
    std::size_t Count(const std::function<bool(const Transmission&)>& predicate) const;
    // The last state recorded for a vessel, "" when none.
    std::string LastState(std::string_view vessel) const;
    // One line per transmission (Transmission::Format), for failure messages.
    std::string Format() const;

private:
    Plugin* plugin_ = nullptr;
    std::size_t unloadToken_ = 0;
    ZentrelDiagnostics sink_{};
    std::vector<Transmission> transmissions_;
    std::vector<StateChange> states_;

    static void OnTransmission(void* context, const ZentrelTransmission* event);
    static void OnStateChanged(void* context, const ZentrelStateChange* event);
};

}  // namespace zsim::test
