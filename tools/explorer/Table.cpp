#include "tools/explorer/Table.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sim/pilot/HeardText.h"

namespace explorer {

namespace {

bool IsFrequencyChange(const std::string& code) {
    return code == "SNAV" || code == "SXND" || code == "SCOM";
}

// Whether the kind's controller turns the request into a task at all.
bool Serves(const Kind& kind, const std::string& code) {
    const std::string target = kind.target;
    if (code == "CNTC" || code == "SO") {
        return true;
    }
    if (code == "ACLR" || code == "DCLR") {
        return target == "tower";
    }
    if (code == "RDIR" || code == "RDIS") {
        return target == "planet";
    }
    return false;
}

const char* ControllerName(const Kind& kind) {
    const std::string target = kind.target;
    return target == "planet"  ? "planet controller"
           : target == "tower" ? "tower"
                               : "ground controller";
}

std::string Join(const std::vector<std::string>& items, const std::string& separator) {
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : separator) + item;
    }
    return out;
}

// The texts of `cell` that the control cell did not hear: the answer to the request.
std::vector<std::string> Reply(const Cell& cell, const Cell& control) {
    std::map<std::string, int> background;
    for (const std::string& text : control.heard) {
        ++background[text];
    }
    std::vector<std::string> reply;
    for (const std::string& text : cell.heard) {
        if (background[text] > 0) {
            --background[text];
        } else {
            reply.push_back(text);
        }
    }
    return reply;
}

// "Alpha_TWR - Roger GL-01 " -> "Roger GL-01": the speaker is the table's controller.
std::string Shorten(std::string text) {
    for (const char* name : {"Earth_PLN - ", "Alpha_TWR - ", "Alpha_GND - ", "Earth_PLN. ",
                             "Alpha_TWR. ", "Alpha_GND. "}) {
        const std::string prefix = name;
        if (text.rfind(prefix, 0) == 0) {
            text = text.substr(prefix.size());
        }
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) {
        text.pop_back();
    }
    std::string escaped;
    for (char c : text) {
        escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    }
    return escaped;
}

// Guidance a procedure repeats by design (each procedure of an approach gives its own heading,
// reminders come again), as opposed to the answer to a request.
bool IsInstruction(const std::string& text) {
    switch (zsim::ParseHeard(text).kind) {
        case zsim::Heard::TurnHeading:
        case zsim::Heard::ReduceSpeed:
        case zsim::Heard::HoldPosition:
        case zsim::Heard::NoFreePad:  // "... Please hold position." as well
        case zsim::Heard::InitiateTouchdown:
            return true;
        default:
            return false;
    }
}

struct Rendered {
    std::string text;
    std::vector<std::string> findings;
};

Rendered RenderCell(const Kind& kind, const Cell& cell, const Cell& control) {
    Rendered out;
    if (cell.crashed) {
        out.text = "**CRASH** (" + cell.crash + ")";
        out.findings.push_back("crashed: " + cell.crash);
        return out;
    }
    std::vector<std::string> parts;
    const std::vector<std::string> reply = Reply(cell, control);
    std::map<std::string, int> seen;
    for (const std::string& text : reply) {
        if (++seen[text] == 2 && !IsInstruction(text)) {
            out.findings.push_back("answered twice: " + Shorten(text));
        }
    }
    std::vector<std::string> shortened;
    for (const std::string& text : reply) {
        shortened.push_back("\"" + Shorten(text) + "\"");
    }
    if (!shortened.empty()) {
        parts.push_back(Join(shortened, " / "));
    }
    if (!cell.effect.empty()) {
        parts.push_back("on board: " + cell.effect);
    }
    // The explorer's own placing of the request leaves it listed until the next list; a list
    // that arrived, or one the display changed itself, is the system's answer.
    const bool onlyInjected = cell.after.size() == 1 && cell.after[0] == cell.request;
    const bool listChanged = cell.listReceived || (!onlyInjected && cell.after != cell.before);
    if (listChanged) {
        parts.push_back("→ " +
                        (cell.after.empty() ? std::string("(none)") : Join(cell.after, " ")));
    }
    if (cell.state != control.state) {
        parts.push_back("[" + cell.state + "]");
    }
    if (parts.empty()) {
        const std::string reason = SilenceReason(kind, cell);
        if (reason.empty()) {
            out.text = "**UNEXPLAINED SILENCE**";
            out.findings.push_back(std::string("silent") + (cell.sent ? "" : " (not sent)"));
        } else {
            out.text = "— " + reason;
        }
    } else {
        out.text = Join(parts, " ");
    }
    if (cell.leaks > 0) {
        out.text += " **LEAK**";
        out.findings.push_back("leaked");
    }
    for (const std::string& finding : out.findings) {
        if (finding.rfind("answered twice", 0) == 0) {
            out.text += " **TWICE**";
            break;
        }
    }
    return out;
}

std::string Anchor(const Kind& kind) {
    return kind.id;
}

}  // namespace

std::string SilenceReason(const Kind& kind, const Cell& cell) {
    const std::string& code = cell.request;
    const bool single = kind.variant == Variant::kSingleModule;
    const std::string target = kind.target;
    if (!cell.sent) {
        if (cell.needsBase && !cell.withBase) {
            return "not sent: needs a selected base";
        }
        if (IsFrequencyChange(code)) {
            return "tuned on board: already on that channel";
        }
        return "";
    }
    if (!cell.delivered) {
        return "sent to a controller that does not listen on COM1's channel (tune COM first)";
    }
    if (single) {
        if (target != "tower") {
            return "the variant's " + std::string(ControllerName(kind)) + " answers nothing";
        }
        if (code == "DClB") {
            return "the variant's display clears the request's base; its tower answers no "
                   "departure without one";
        }
        return "";
    }
    if (code == "AP") {
        return "no controller serves an autopilot command";
    }
    if (!Serves(kind, code)) {
        return std::string("the ") + ControllerName(kind) + " serves no such request";
    }
    if (code == "ACLR" && cell.altitude <= 5.0) {
        return "approach is answered only above 5 m";
    }
    if (code == "DCLR" && cell.altitude >= 5.0) {
        return "departure is answered only below 5 m";
    }
    return "";
}

Table Render(const std::vector<Cell>& cells) {
    // kind -> situation -> (request, withBase) -> cell
    std::map<std::string,
             std::map<std::string, std::map<std::pair<std::string, bool>, const Cell*>>>
        index;
    for (const Cell& cell : cells) {
        index[cell.kind][cell.situation][{cell.request, cell.withBase}] = &cell;
    }

    Table table;
    std::string& md = table.markdown;
    md += "<!-- Generated by zentrel-explorer (make dialogue); do not edit by hand. -->\n";
    md += "# What a pilot may ask, and what comes back\n\n";
    md +=
        "Every request the Traffic Control display can send, asked of every kind of controller in "
        "every situation of the vessel, whether the controller offers it at that moment or not. "
        "The tables come from `zentrel-explorer`, which flies the real modules in the stand-in "
        "simulator (`make dialogue` writes this page; a test fails when it is out of date).\n\n";
    md +=
        "The vessel GL-01 signs on where its row says and is then placed in the situation. A "
        "request the controller does not offer at that moment is put on the display's first "
        "command button the way the display holds an offered one (addressed back to the "
        "controller on COM1) and pressed; an offered one is pressed as it is. The single-module "
        "variant's display lists only its controller's own entries, so there a request not "
        "offered is a copy of the tower's own (kept from a second vessel, HX-02, that signed on "
        "with the tower, asked for departure and signed off before GL-01's display was opened), "
        "sent over COM1 to the controller on COM1 the way the display sends an offered one; its "
        "planet and ground controllers offer nothing, so every request there is such a "
        "copy.\n\n";
    md += "How to read a cell:\n\n";
    md +=
        "- `\"...\"`: what the controller says (its own name left off), in order, within 30 s of "
        "simulation time after the request left the display. Texts the vessel hears in that "
        "situation anyway are left out.\n";
    md +=
        "- `→ A B`: the next list of requests the controller offers, when it changes; `(none)` "
        "when the list is emptied.\n";
    md +=
        "- `on board:` the display's own change of a radio, where the request is a frequency "
        "change (nothing is transmitted).\n";
    md += "- `[Locating]`: the display's state, when the request changed it.\n";
    md += "- `— reason`: nothing comes back, and that is how the system is meant to behave.\n";
    md += "- `no base:` what happens instead when no base is selected on the base list.\n";
    md +=
        "- **CRASH**, **LEAK** (checked in the sanitizer build), **TWICE** (the same answer "
        "heard twice) and **UNEXPLAINED SILENCE** mark faults; the test fails on any of them.\n\n";
    md +=
        "Codes: CNTC contact, SO sign off, ACLR approach clearance, DCLR departure clearance, RDIR "
        "direction to a base, RDIS distance to a base, SNAV / SXND / SCOM set NAV / transponder / "
        "COM frequency, AP the autopilot command (no controller offers one; the main page's AUTO "
        "key "
        "only switches the display's own autopilot flag and sends nothing); in the single-module "
        "variant CNC contact and DClB "
        "departure clearance. The selected base is Alpha, the base of the controllers; its pads "
        "are 1 to 3. A column headed with a code in brackets is one the controller never offers "
        "in any situation here.\n\n";
    for (const Kind& kind : kKinds) {
        md += "- [" + std::string(kind.title) + "](#" + Anchor(kind) + ")\n";
    }
    md += "\n";

    for (const Kind& kind : kKinds) {
        md += "<a id=\"" + Anchor(kind) + "\"></a>\n\n## " + kind.title + "\n\n";
        std::vector<std::string> codes;
        for (const Request& request : kRequests) {
            const bool single = kind.variant == Variant::kSingleModule;
            const bool singleCode =
                std::string(request.code) == "CNC" || std::string(request.code) == "DClB";
            if (single ? (singleCode || std::string(request.code) == "SO") : !singleCode) {
                codes.push_back(request.code);
            }
        }
        // Which codes were offered anywhere: the others are marked in the header.
        std::map<std::string, bool> everOffered;
        for (const auto& [situation, byRequest] : index[kind.id]) {
            for (const auto& [key, cell] : byRequest) {
                for (const std::string& code : cell->before) {
                    everOffered[code] = true;
                }
                for (const std::string& code : cell->after) {
                    if (cell->listReceived) {
                        everOffered[code] = true;
                    }
                }
            }
        }
        md += "| situation | offered |";
        for (const std::string& code : codes) {
            md += " " + (everOffered[code] ? code : "(" + code + ")") + " |";
        }
        md += "\n|---|---|";
        for (std::size_t i = 0; i < codes.size(); ++i) {
            md += "---|";
        }
        md += "\n";
        for (const Situation& situation : kSituations) {
            auto& byRequest = index[kind.id][situation.id];
            const Cell* control = byRequest.count({"", true}) ? byRequest[{"", true}] : nullptr;
            md += "| " + std::string(situation.title);
            if (control == nullptr) {
                md += " | | **NOT RUN** |\n";
                table.findings.push_back(std::string(kind.id) + " / " + situation.id + ": not run");
                continue;
            }
            if (!control->reached) {
                md += " | | — " + control->note + " |\n";
                if (control->note.rfind("SETUP FAILED", 0) == 0) {
                    table.findings.push_back(std::string(kind.id) + " / " + situation.id + ": " +
                                             control->note);
                }
                continue;
            }
            if (!control->note.empty()) {
                md += " (" + control->note + ")";
            }
            md += " | " + (control->before.empty() ? std::string("—") : Join(control->before, " "));
            md += " |";
            for (const std::string& code : codes) {
                const Cell* with =
                    byRequest.count({code, true}) ? byRequest[{code, true}] : nullptr;
                const Cell* without =
                    byRequest.count({code, false}) ? byRequest[{code, false}] : nullptr;
                std::string text;
                for (const Cell* cell : {with, without}) {
                    if (cell == nullptr) {
                        continue;
                    }
                    const Rendered rendered = RenderCell(kind, *cell, *control);
                    if (cell == without && with != nullptr &&
                        rendered.text == RenderCell(kind, *with, *control).text) {
                        continue;
                    }
                    text +=
                        (cell == without ? (text.empty() ? "no base: " : "<br>no base: ") : "") +
                        rendered.text;
                    for (const std::string& finding : rendered.findings) {
                        table.findings.push_back(
                            std::string(kind.id) + " / " + situation.id + " / " + code +
                            (cell->withBase ? "" : " (no base)") + ": " + finding);
                    }
                }
                md += " " + text + " |";
            }
            md += "\n";
        }
        md += "\n";
    }
    return table;
}

}  // namespace explorer
