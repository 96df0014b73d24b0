/*
 * Copies the events a module reports through a diagnostics sink into records the log owns, and
 * answers searches over them. Attach installs two static callbacks with the log itself as context;
 * they append to two vectors in order of arrival, which the query methods then scan. A non-null
 * plugin_ is the sign of being attached, and both Detach and the unload handler clear it. Records
 * outlive the attachment and stay until Clear.
 */
#include "tests/support/RadioLog.h"

#include <cstdio>

#include "sim/host/PluginHost.h"

namespace zsim::test {

std::string Transmission::Format() const {
    char head[64];
    // The widths are minimums, so a larger value widens the column. snprintf cuts the head at 63
    // characters instead of running past the buffer.
    std::snprintf(head, sizeof head, "%8.2f [%3d] ", simt, channel);
    std::string line = head;
    line += from.empty() ? "-" : from;
    line += " -> ";
    line += to.empty() ? "-" : to;
    line += " " + kind + ": " + text;
    if (!codes.empty()) {
        line += " {";
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // The separator goes before every code but the first: codes "1" and "2" give " {1 2}".
            line += (i > 0 ? " " : "") + codes[i];
        }
        line += "}";
    }
    line += delivered ? " (delivered)" : " (not delivered)";
    return line;
}

RadioLog::~RadioLog() {
    Detach();
}

bool RadioLog::Attach(Plugin& plugin) {
    if (!plugin.HasDiagnostics()) {
        return false;
    }
    // Leaves the former module first, so that its unload handler cannot later clear plugin_ while
    // the log serves another one. A module without diagnostics returned above, which keeps the
    // former attachment.
    Detach();
    sink_.context = this;
    sink_.transmission = &RadioLog::OnTransmission;
    sink_.stateChanged = &RadioLog::OnStateChanged;
    plugin.SetDiagnostics(&sink_);
    plugin_ = &plugin;
    // The module may go first; its sink pointer then dies with it and there is nothing to undo.
    unloadToken_ = plugin.unloading.Connect([this](const Plugin&) { plugin_ = nullptr; });
    return true;
}

void RadioLog::Detach() {
    // After an unload plugin_ is null, so a module that is gone is not touched here.
    if (plugin_ == nullptr) {
        return;
    }
    plugin_->SetDiagnostics(nullptr);
    plugin_->unloading.Disconnect(unloadToken_);
    plugin_ = nullptr;
}

void RadioLog::Clear() {
    transmissions_.clear();
    states_.clear();
}

std::vector<std::string> RadioLog::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(transmissions_.size());
    for (const Transmission& t : transmissions_) {
        texts.push_back(t.text);
    }
    return texts;
}

bool RadioLog::Heard(std::string_view fragment) const {
    return Find(fragment) != nullptr;
}

// An empty `from` accepts every sender, so it cannot pick out transmissions that have none. The
// result points into transmissions_: the next recorded transmission or Clear may invalidate it.
const Transmission* RadioLog::Find(std::string_view fragment, std::string_view from,
                                   double after) const {
    for (const Transmission& t : transmissions_) {
        if (t.simt < after) {
            continue;
        }
        if (!from.empty() && t.from != from) {
            continue;
        }
        if (t.text.find(fragment) != std::string::npos) {
            return &t;
        }
    }
    return nullptr;
}

std::size_t RadioLog::Count(const std::function<bool(const Transmission&)>& predicate) const {
    std::size_t count = 0;
    for (const Transmission& t : transmissions_) {
        if (predicate(t)) {
            ++count;
        }
    }
    return count;
}

std::string RadioLog::LastState(std::string_view vessel) const {
    for (auto it = states_.rbegin(); it != states_.rend(); ++it) {
        if (it->vessel == vessel) {
            return it->state;
        }
    }
    return "";
}

std::string RadioLog::Format() const {
    std::string text;
    for (const Transmission& t : transmissions_) {
        text += t.Format();
        text += '\n';
    }
    return text;
}

void RadioLog::OnTransmission(void* context, const ZentrelTransmission* event) {
    if (context == nullptr || event == nullptr) {
        return;
    }
    Transmission t;
    t.simt = event->simt;
    t.channel = event->channel;
    t.from = event->from != nullptr ? event->from : "";
    t.to = event->to != nullptr ? event->to : "";
    t.kind = event->kind != nullptr ? event->kind : "";
    t.text = event->text != nullptr ? event->text : "";
    t.delivered = event->delivered != 0;
    if (event->codes != nullptr) {
        for (int i = 0; i < event->codeCount; ++i) {
            // A null code is kept as an empty string, so later codes keep their positions.
            t.codes.emplace_back(event->codes[i] != nullptr ? event->codes[i] : "");
        }
    }
    static_cast<RadioLog*>(context)->transmissions_.push_back(std::move(t));
}

void RadioLog::OnStateChanged(void* context, const ZentrelStateChange* event) {
    if (context == nullptr || event == nullptr) {
        return;
    }
    StateChange change;
    change.simt = event->simt;
    change.vessel = event->vessel != nullptr ? event->vessel : "";
    change.state = event->state != nullptr ? event->state : "";
    static_cast<RadioLog*>(context)->states_.push_back(std::move(change));
}

}  // namespace zsim::test
