/*
 * Turns the running simulation into the JSON texts the cockpit page shows: the state of the
 * moment, the world's bodies and bases, and one radio log entry per transmission. The state is
 * built afresh on each call, but some of it rests on memory kept between calls: the screen
 * captures of two displays, the last understood speech with its count, and guidance per vessel
 * name. Transmissions reach that guidance through Heard and the focused vessel's screens through
 * State, so building a state also changes the object. After a change of focus the captures have to
 * be reset with FocusChanged.
 */
#include "sim/serve/PageState.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>

#include "sim/geometry/Geometry.h"
#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/Display.h"
#include "sim/host/NavTransmitter.h"
#include "sim/host/Vessel.h"
#include "sim/run/ScenarioRun.h"

namespace zsim {

namespace {

using nlohmann::json;

// Texts from the modules are not promised to be UTF-8; a stray byte becomes U+FFFD rather
// than an exception on the simulation thread.
std::string Dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Hex(Rgb c) {
    // Room for '#', six hex digits and the terminating zero: 255, 128, 0 gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// "text" and "colours" run in parallel, one element per screen row. Every row's text is exactly
// `columns` ASCII characters long, so the first column of a colour run is also an index into that
// text; dropping or trimming characters would shift the colours.
json DisplayJson(const zsim::Display& display, CachedCapture& cache) {
    const ScreenImage& s = CaptureDisplayCached(display, cache);
    json d = {{"display", display.Index() + 1},
              {"open", display.IsOpen()},
              {"mode", s.mode},
              {"width", s.width},
              {"height", s.height},
              {"charWidth", s.charWidth},
              {"charHeight", s.charHeight},
              {"columns", s.columns},
              {"rows", s.rows},
              {"labels", s.labels}};
    // Each row as its text and runs of one colour: [first column, count, colour].
    json rows = json::array(), colours = json::array();
    for (int r = 0; r < s.rows; ++r) {
        std::string text;
        json runs = json::array();
        for (int c = 0; c < s.columns; ++c) {
            const ScreenCell& cell = s.At(r, c);
            char ch = cell.ch == '\0' ? ' ' : cell.ch;
            // Control and high bytes would not survive as JSON text; the page shows a blank.
            text += (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126)
                        ? ' '
                        : ch;
            // Blanks belong to no run, so a gap ends the run before it and an empty row has an
            // empty list.
            if (ch == ' ')
                continue;
            std::string colour = Hex(cell.colour);
            // A run grows only if the colour is the same and this column follows directly on its
            // end. "AB C" in one colour gives [0, 2, colour] and [3, 1, colour]: at column 3 the
            // first run ends at 0 + 2 = 2, so a new one starts.
            if (!runs.empty() && runs.back()[2] == colour &&
                runs.back()[0].get<int>() + runs.back()[1].get<int>() == c) {
                runs.back()[1] = runs.back()[1].get<int>() + 1;
            } else {
                runs.push_back({c, 1, colour});
            }
        }
        rows.push_back(std::move(text));
        colours.push_back(std::move(runs));
    }
    d["text"] = std::move(rows);
    d["colours"] = std::move(colours);
    json lines = json::array();
    for (const ScreenLine& l : s.lines)
        lines.push_back({l.x0, l.y0, l.x1, l.y1, Hex(l.colour)});
    d["lines"] = std::move(lines);
    return d;
}

// Base, pad and pilot are null when the vessel has none, while a missing body is an empty name.
// Pads count from 0 in the simulation and from 1 on the page.
json VesselJson(ScenarioRun& run, const zsim::Vessel& v) {
    const VesselState& st = v.State();
    AutoPilot* pilot = run.Pilot(v);
    json j = {{"name", v.Name()},
              {"body", st.body ? st.body->Name() : ""},
              {"lat", Degrees(st.lat)},
              {"lng", Degrees(st.lng)},
              {"alt", st.alt},
              {"heading", Degrees(st.heading)},
              {"airspeed", st.airspeed},
              {"landed", st.status == kFlightStatusLanded},
              {"base", st.base ? json(st.base->Name()) : json()},
              {"pad", st.base ? json(st.pad + 1) : json()},
              {"pilot", pilot ? json(pilot->PhaseName()) : json()},
              {"focusable", v.EnableFocus()}};
    return j;
}

// A Comms Radio display shows the COM radios' frequencies ("COM1: 118.00 MHz"); without one the
// display module's reports of their tuning tell them (ScenarioRun::ComChannel).
void ReadComs(const json& display, json& panel) {
    // Static, so the pattern is compiled once and not for each display of each state. The captures
    // are the radio's number and its frequency as written: "COM1: 118.00 MHz" sets "com1" to
    // "118.00".
    static const std::regex kCom(R"(COM([12]):\s*([0-9]+\.[0-9]+)\s*MHz)");
    for (const auto& row : display["text"]) {
        std::smatch m;
        // A reference into the JSON, not a temporary: the match holds iterators into this string,
        // which must outlive it.
        const std::string& text = row.get_ref<const std::string&>();
        if (std::regex_search(text, m, kCom))
            panel["com" + m[1].str()] = m[2].str();
    }
}

// Bases form one flat list across all bodies, each naming its own body; a pad is a [lat, lng] pair
// in degrees, in pad order.
json WorldJson(ScenarioRun& run) {
    json bases = json::array(), bodies = json::array();
    for (const zsim::Body* body : run.World().Bodies()) {
        bodies.push_back({{"name", body->Name()}, {"radius", body->Radius()}});
        for (const zsim::Base* base : body->Bases()) {
            json pads = json::array();
            for (int p = 0; p < base->PadCount(); ++p)
                pads.push_back({Degrees(base->PadAt(p).lat), Degrees(base->PadAt(p).lng)});
            bases.push_back({{"name", base->Name()},
                             {"body", body->Name()},
                             {"lat", Degrees(base->Lat())},
                             {"lng", Degrees(base->Lng())},
                             {"radius", base->Radius()},
                             {"pads", std::move(pads)}});
        }
    }
    return {{"bodies", std::move(bodies)}, {"bases", std::move(bases)}};
}

}  // namespace

// `names` is emptied, then filled in the order of "vessels". With no vessel to focus on, the keys
// set in the focus block (displays, panel, guidance and the rest) are absent, not null.
std::string PageState::State(bool paused, double warp, std::vector<std::string>& names) {
    zsim::Vessel* focus = Focus();
    json vessels = json::array();
    names.clear();
    for (const zsim::Vessel* v : run_.World().Vessels()) {
        vessels.push_back(VesselJson(run_, *v));
        names.push_back(v->Name());
    }
    json state = {{"time", run_.Time()},
                  {"clock", Transcript::Clock(run_.Time())},
                  {"paused", paused},
                  {"warp", warp},
                  {"over", run_.Over()},
                  {"endReason", run_.EndReason()},
                  {"focus", focus ? json(focus->Name()) : json()},
                  {"vessels", std::move(vessels)}};
    // Null until the first Said. The count tells two identical phrases in a row apart, as their
    // other fields would be equal.
    state["said"] = saidCount_ == 0 ? json()
                                    : json{{"n", saidCount_},
                                           {"heard", said_.heard},
                                           {"code", said_.code.empty() ? json() : json(said_.code)},
                                           {"why", said_.why}};
    if (focus) {
        json displays = json::array();
        json panel = {{"com1", nullptr}, {"com2", nullptr}};
        // The reported tuning goes in first, so that a frequency read off a screen below replaces
        // it. Both are texts with the same key; a radio known from neither stays null.
        for (int radio = 1; radio <= 2; ++radio) {
            if (std::optional<int> channel = run_.ComChannel(*focus, radio)) {
                char mhz[16];
                std::snprintf(mhz, sizeof mhz, "%.2f", MHzFromChannel(*channel));
                panel["com" + std::to_string(radio)] = mhz;
            }
        }
        // The same entry Heard fills for this vessel, so what was sent to it before it had the
        // focus counts here too. Both screens are read before the guidance is asked for its line,
        // pad and base below.
        Guidance& guidance = guidance_[focus->Name()];
        for (int i = 0; i < 2; ++i) {
            displays.push_back(DisplayJson(focus->GetDisplay(i), captures_[i]));
            ReadComs(displays.back(), panel);
            guidance.Read(focus->GetDisplay(i));
        }
        state["guidance"] = guidance.Line(run_, *focus);
        state["nav"] = NavLine(run_, *focus);
        // A negative pad means none is assigned; pad 0 is a real one and is shown as 1.
        state["assigned"] = guidance.AssignedPad() >= 0 ? json{{"base", guidance.AssignedBase()},
                                                               {"pad", guidance.AssignedPad() + 1}}
                                                        : json();
        state["selectedBase"] =
            guidance.SelectedBase().empty() ? json() : json(guidance.SelectedBase());
        json nav = json::array();
        for (int r = 0; r < focus->NavReceiverCount(); ++r)
            nav.push_back(MHzFromChannel(focus->NavChannel(r)));
        panel["nav"] = std::move(nav);
        panel["xpdr"] =
            focus->Transponder() ? json(MHzFromChannel(focus->Transponder()->Channel())) : json();
        state["displays"] = std::move(displays);
        state["panel"] = std::move(panel);
        state["annotation"] = run_.World().AnnotationTextOf(*focus);
    }
    return Dump(state);
}

std::string PageState::World() const {
    return Dump(WorldJson(run_));
}

std::string PageState::Transmission(std::uint64_t seq, double t, const TxRecord& tx) {
    return Dump({{"seq", seq},
                 {"time", t},
                 {"clock", Transcript::Clock(t)},
                 {"channel", tx.channel},
                 {"mhz", tx.mhz},
                 {"from", tx.from ? json(*tx.from) : json()},
                 {"to", tx.to ? json(*tx.to) : json()},
                 {"kind", tx.kind},
                 {"text", tx.text},
                 {"delivered", tx.delivered},
                 {"codes", tx.codes}});
}

// Filed under the addressee, whether or not it has the focus. A transmission lacking a sender or
// an addressee is passed over.
void PageState::Heard(const TxRecord& tx) {
    if (tx.to && tx.from)
        guidance_[*tx.to].Hear(*tx.from, tx.text);
}

// Falls back to the first vessel when the world has no focus, so the result is null only in a
// world without vessels.
zsim::Vessel* PageState::Focus() const {
    zsim::Vessel* v = run_.World().Focus();
    if (!v && !run_.World().Vessels().empty())
        v = run_.World().Vessels().front();
    return v;
}

void PageState::Said(const audio::Understood& u) {
    said_ = u;
    ++saidCount_;
}

// The captures are kept by display number, not by vessel, so those of the previous focus must not
// serve the new one. Guidance is kept by vessel name and stays.
void PageState::FocusChanged() {
    captures_[0] = {};
    captures_[1] = {};
}

}  // namespace zsim
