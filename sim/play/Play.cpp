// Interactive play in the terminal: the focus vessel's two displays with their button labels, a
// flight line (values and their targets), a guidance line (bearing and distance to the assigned
// or selected pad, vertical speed), the NAV receivers, its annotation and the latest transcript
// lines, redrawn a few times a second while the simulation runs in real time (times the time
// acceleration). The keys are listed in the README ("Flying by hand"): Tab, typed keys and F1-F12
// for the displays; arrows, PgUp/PgDn, Home and End fly (shifted, or after Ctrl-F, in fine
// steps) and switch the automatic pilot off; Ctrl-P, Ctrl-T/Ctrl-R, Ctrl-O/Ctrl-K/Ctrl-W,
// Ctrl-N, Ctrl-D (delete the vessel flown) and Ctrl-E (create another like it); Esc or Ctrl-X
// quits. A terminal smaller than 80x40 holds the simulation and says so.
#include "sim/play/Play.h"

#include <ncurses.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "sim/geometry/Geometry.h"
#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/Display.h"
#include "sim/host/Vessel.h"
#include "sim/run/Guidance.h"
#include "sim/run/ScenarioRun.h"
#include "sim/run/ScreenCapture.h"

namespace zsim {

namespace {

constexpr int kCtrl(char c) {
    return c & 0x1f;
}

// The eight terminal colours, bright ones in bold.
struct TermColour {
    short pair;
    bool bold;
};

TermColour Nearest(Rgb c) {
    struct Candidate {
        short colour;
        int r, g, b;
    };
    static const Candidate kColours[] = {
        {COLOR_BLACK, 0, 0, 0},      {COLOR_RED, 192, 0, 0},       {COLOR_GREEN, 0, 192, 0},
        {COLOR_YELLOW, 192, 192, 0}, {COLOR_BLUE, 0, 0, 192},      {COLOR_MAGENTA, 192, 0, 192},
        {COLOR_CYAN, 0, 192, 192},   {COLOR_WHITE, 192, 192, 192},
    };
    int brightest = std::max({c.r, c.g, c.b});
    bool bold = brightest > 224;
    double scale = brightest > 0 ? 192.0 / brightest : 1.0;
    int best = 7;
    double bestDistance = 1e18;
    for (int i = 0; i < 8; ++i) {
        double dr = c.r * scale - kColours[i].r, dg = c.g * scale - kColours[i].g,
               db = c.b * scale - kColours[i].b;
        double d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best == 0)
        best = 7;
    return {static_cast<short>(kColours[best].colour + 1), bold};
}

void Text(int y, int x, const std::string& s, int width = -1) {
    std::string shown = width >= 0 ? s.substr(0, static_cast<size_t>(std::max(0, width))) : s;
    mvaddnstr(y, x, shown.c_str(), static_cast<int>(shown.size()));
}

// A display at (top, left): labels of buttons 0-5 on the left, 6-11 on the right.
void DrawDisplay(int top, int left, const zsim::Display& display, bool selected) {
    const int labelWidth = 5;
    ScreenImage s = CaptureDisplay(display);
    int boxLeft = left + labelWidth;
    // Plain characters for the frame: they look the same in every terminal and in captures.
    attron(selected ? A_BOLD : A_DIM);
    mvaddch(top, boxLeft, '+');
    mvhline(top, boxLeft + 1, '-', s.columns);
    mvaddch(top, boxLeft + s.columns + 1, '+');
    mvaddch(top + s.rows + 1, boxLeft, '+');
    mvhline(top + s.rows + 1, boxLeft + 1, '-', s.columns);
    mvaddch(top + s.rows + 1, boxLeft + s.columns + 1, '+');
    mvvline(top + 1, boxLeft, '|', s.rows);
    mvvline(top + 1, boxLeft + s.columns + 1, '|', s.rows);
    std::string caption = " " + std::to_string(display.Index() + 1) + ": " +
                          (display.IsOpen() ? display.ModeName() : std::string("(closed)")) + " ";
    Text(top, boxLeft + 2, caption);
    attroff(selected ? A_BOLD : A_DIM);
    if (!display.IsOpen())
        return;
    // Separator lines drawn by the page: a rule under a row underlines it, a line through a row
    // fills its blank cells with dashes.
    struct Span {
        int from = 1, to = 0;  // columns, empty when from > to
        bool Has(int c) const { return c >= from && c <= to; }
    };
    std::vector<Span> underlined(static_cast<size_t>(s.rows)), dashed(underlined);
    for (const ScreenLine& l : s.lines) {
        if (l.y0 != l.y1)
            continue;
        const RowRule rule = RuleRow(s, l);
        Span& span = (rule.under ? underlined : dashed)[static_cast<size_t>(rule.row)];
        const int from = std::clamp(std::min(l.x0, l.x1) / s.charWidth, 0, s.columns - 1);
        const int to = std::clamp(std::max(l.x0, l.x1) / s.charWidth, 0, s.columns - 1);
        span = span.from > span.to ? Span{from, to}
                                   : Span{std::min(span.from, from), std::max(span.to, to)};
    }
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            const ScreenCell& cell = s.At(r, c);
            const bool under = underlined[static_cast<size_t>(r)].Has(c);
            if (cell.ch == ' ' || cell.ch == '\0') {
                if (under)
                    mvaddch(top + 1 + r, boxLeft + 1 + c, ' ' | A_UNDERLINE);
                else if (dashed[static_cast<size_t>(r)].Has(c))
                    mvaddch(top + 1 + r, boxLeft + 1 + c, '-' | A_DIM);
                continue;
            }
            TermColour tc = Nearest(cell.colour);
            const attr_t attributes =
                COLOR_PAIR(tc.pair) | (tc.bold ? A_BOLD : 0) | (under ? A_UNDERLINE : 0);
            attron(attributes);
            mvaddch(top + 1 + r, boxLeft + 1 + c, static_cast<unsigned char>(cell.ch));
            attroff(attributes);
        }
    }
    for (int b = 0; b < 12; ++b) {
        int row = top + 1 + (2 * (b % 6) + 1) * s.rows / 12;
        int x = b < 6 ? left : boxLeft + s.columns + 2;
        attron(A_REVERSE);
        char label[8];
        std::snprintf(label, sizeof label, "%-4.4s", s.labels[static_cast<size_t>(b)].c_str());
        Text(row, x, label);
        attroff(A_REVERSE);
    }
}

// The terminal the panel needs: one display with its labels (5 + 42 + 5 columns, 27 rows), the
// flight, guidance and NAV lines, five annotation lines, a few radio lines and the footer.
constexpr int kMinColumns = 80;
constexpr int kMinRows = 40;
constexpr int kDisplayWidth = 5 + 42 + 5 + 1;
constexpr int kPanelTop = 27;

// Step sizes of the flying keys, coarse and fine.
struct Steps {
    double heading;  // degrees
    double speed;    // m/s
    double alt;      // m
};
constexpr Steps kCoarse{5.0, 5.0, 50.0};
constexpr Steps kFine{1.0, 1.0, 5.0};

struct PlayState {
    int selected = 1;
    double warp = 1.0;
    bool fine = false;
    bool quit = false;
    std::string status = "Ctrl-O opens Traffic Control; Ctrl-P automatic pilot; Esc quits";
    std::deque<std::string> transcript;
    Guidance guidance;
    std::deque<ScenarioVessel> created;  // the vessels made with Ctrl-E, for the whole run
};

// A radio line for people ("[t] 118.00  Alpha_TWR > GL-01  text") heard by `vessel`.
void HearAssignment(const std::string& line, const std::string& vessel, Guidance& g) {
    const std::string marker = " > " + vessel + "  ";
    const size_t at = line.find(marker);
    if (at == std::string::npos)
        return;
    const size_t stationStart = line.rfind("  ", at);
    if (stationStart == std::string::npos)
        return;
    g.Hear(line.substr(stationStart + 2, at - stationStart - 2), line.substr(at + marker.size()));
}

// "GL-01 airborne  alt 1500>1500 m  spd 60.0>60 m/s  hdg 090>090"
std::string FlightLine(ScenarioRun& run, const zsim::Vessel& vessel) {
    const zsim::VesselState& st = vessel.State();
    FlightTargets t{};
    if (FlightDriver* driver = run.Driver(vessel))
        t = driver->Targets();
    std::string where = st.status == kFlightStatusLanded ? "landed" : "airborne";
    if (st.base)
        where += " at " + st.base->Name() + " pad " + std::to_string(st.pad + 1);
    char line[160];
    std::snprintf(line, sizeof line, "%s %s  alt %.0f>%.0f m  spd %.1f>%.0f m/s  hdg %03.0f>%03.0f",
                  vessel.Name().c_str(), where.c_str(), st.alt, t.alt, st.airspeed, t.speed,
                  Degrees(st.heading), Degrees(t.heading));
    return line;
}

// The flying keys: new flight targets from the current ones, the automatic pilot off.
// The stepping flying keys: which target each changes, and which way; the shifted key steps
// fine.
struct StepKey {
    int key, shifted;
    enum Target { Heading, Speed, Alt } target;
    double sign;
};
constexpr StepKey kStepKeys[] = {
    {KEY_LEFT, KEY_SLEFT, StepKey::Heading, -1},  {KEY_RIGHT, KEY_SRIGHT, StepKey::Heading, +1},
    {KEY_UP, KEY_SR, StepKey::Speed, +1},         {KEY_DOWN, KEY_SF, StepKey::Speed, -1},
    {KEY_PPAGE, KEY_SPREVIOUS, StepKey::Alt, +1}, {KEY_NPAGE, KEY_SNEXT, StepKey::Alt, -1},
};

// The flying keys: new flight targets from the current ones, the automatic pilot off.
bool FlyKey(ScenarioRun& run, zsim::Vessel& vessel, PlayState& p, int key) {
    const StepKey* stepKey = nullptr;
    for (const StepKey& k : kStepKeys)
        stepKey = key == k.key || key == k.shifted ? &k : stepKey;
    if (!stepKey && key != KEY_HOME && key != KEY_END)
        return false;
    if (run.Pilot(vessel)) {
        run.SetPilot(vessel, false);
        p.status = "automatic pilot off";
    }
    FlightDriver* driver = run.Driver(vessel);
    if (!driver)
        return true;
    FlightTargets& t = driver->Targets();
    if (key == KEY_HOME || key == KEY_END) {
        t.speed = 0;  // End hovers, Home lands
        t.alt = key == KEY_HOME ? 0 : t.alt;
        return true;
    }
    const Steps step = p.fine || key == stepKey->shifted ? kFine : kCoarse;
    switch (stepKey->target) {
        case StepKey::Heading:
            t.heading = WrapHeading(t.heading + stepKey->sign * Radians(step.heading));
            break;
        case StepKey::Speed:
            t.speed = std::max(0.0, t.speed + stepKey->sign * step.speed);
            break;
        case StepKey::Alt:
            t.alt = std::max(0.0, t.alt + stepKey->sign * step.alt);
            break;
    }
    return true;
}

void NextFocus(ScenarioRun& run, zsim::Vessel* vessel) {
    const auto& all = run.Built().vessels;
    auto at = std::find(all.begin(), all.end(), vessel);
    for (size_t i = 1; i <= all.size(); ++i) {
        zsim::Vessel* next = all[(static_cast<size_t>(at - all.begin()) + i) % all.size()];
        if (next->EnableFocus() && run.SetFocus(*next))
            break;
    }
}

// Keys that are no flying keys: the displays, the session, the time. False when the key deleted
// the vessel: its object is gone, and the keys after it go to the next vessel flown.
bool SessionKey(ScenarioRun& run, zsim::Vessel& vessel, PlayState& p, int key) {
    if (key == kCtrl('D')) {
        p.status = vessel.Name() + " deleted";
        run.DeleteVessel(vessel);
        return false;
    }
    if (key == kCtrl('E')) {
        if (const ScenarioVessel* like = run.Built().SpecOf(vessel)) {
            ScenarioVessel& spec = p.created.emplace_back(*like);
            for (int n = 2; run.Built().FindVessel(spec.name) != nullptr; ++n)
                spec.name = like->name + "-" + std::to_string(n);
            run.CreateVessel(spec);
            p.status = spec.name + " created";
        }
        return true;
    }
    if (key == '\t') {
        p.selected = p.selected == 1 ? 2 : 1;
    } else if (key >= KEY_F(1) && key <= KEY_F(12)) {
        run.PressButton(vessel, p.selected, key - KEY_F(1));
    } else if (key == kCtrl('P')) {
        const bool on = run.Pilot(vessel) == nullptr;
        run.SetPilot(vessel, on);
        p.status = on ? "automatic pilot on" : "automatic pilot off";
    } else if (key == kCtrl('F')) {
        p.fine = !p.fine;
        p.status = p.fine ? "fine steps: 1 deg, 1 m/s, 5 m" : "coarse steps: 5 deg, 5 m/s, 50 m";
    } else if (key == kCtrl('T') || key == kCtrl('R')) {
        p.warp = key == kCtrl('T') ? std::min(100.0, p.warp * 10.0) : std::max(1.0, p.warp / 10.0);
        run.Sim().SetTimeAcceleration(p.warp);
    } else if (key == kCtrl('O') || key == kCtrl('K')) {
        run.OpenDisplay(vessel, p.selected, key == kCtrl('O') ? "Traffic Control" : "Comms Radio");
    } else if (key == kCtrl('W')) {
        run.CloseDisplay(vessel, p.selected);
    } else if (key == kCtrl('N')) {
        NextFocus(run, &vessel);
    } else if (key == '\n' || key == '\r' || key == KEY_ENTER) {
        run.PressKey(vessel, p.selected, "Return");
    } else if (key >= 32 && key < 127) {
        run.PressKey(vessel, p.selected, std::string(1, static_cast<char>(key)));
    }
    return true;
}

void ReadKeys(ScenarioRun& run, PlayState& p) {
    zsim::Vessel* vessel = run.World().Focus();
    if (!vessel && !run.Built().vessels.empty())
        vessel = run.Built().vessels.front();
    for (int key = getch(); key != ERR; key = getch()) {
        if (key == 27 || key == kCtrl('X')) {
            p.quit = true;
            return;
        }
        if (vessel && !FlyKey(run, *vessel, p, key) && !SessionKey(run, *vessel, p, key))
            return;  // the next vessel is flown from the next round on
    }
}

void Footer(int rows, int cols, const std::string& text) {
    attron(A_REVERSE);
    Text(
        rows - 1, 0,
        text + std::string(
                   static_cast<size_t>(std::max(0, cols - 1 - static_cast<int>(text.size()))), ' '),
        cols - 1);
    attroff(A_REVERSE);
}

void DrawPanel(ScenarioRun& run, PlayState& p, int rows, int cols) {
    zsim::Vessel* vessel = run.World().Focus();
    if (!vessel)
        return;
    if (cols >= 2 * kDisplayWidth) {
        DrawDisplay(0, 0, vessel->GetDisplay(0), p.selected == 1);
        DrawDisplay(0, kDisplayWidth, vessel->GetDisplay(1), p.selected == 2);
    } else {
        DrawDisplay(0, 0, vessel->GetDisplay(p.selected - 1), true);
    }
    p.guidance.Read(vessel->GetDisplay(0));
    int y = kPanelTop;
    attron(A_BOLD);
    Text(y++, 0, FlightLine(run, *vessel), cols - 1);
    attroff(A_BOLD);
    Text(y++, 0, p.guidance.Line(run, *vessel), cols - 1);
    Text(y++, 0, NavLine(run, *vessel), cols - 1);
    const std::string note = run.World().AnnotationTextOf(*vessel);
    size_t start = 0;
    for (int i = 0; i < 5; ++i) {
        const size_t end = note.find('\n', start);
        const std::string line = start < note.size() ? note.substr(start, end - start) : "";
        attron(COLOR_PAIR(COLOR_CYAN + 1));
        Text(y++, 2, line, cols - 3);
        attroff(COLOR_PAIR(COLOR_CYAN + 1));
        start = end == std::string::npos ? note.size() : end + 1;
    }
    const int room = rows - y - 1;
    const int first = std::max(0, static_cast<int>(p.transcript.size()) - room);
    for (int i = first; i < static_cast<int>(p.transcript.size()); ++i)
        Text(y++, 0, p.transcript[static_cast<size_t>(i)], cols - 1);
}

}  // namespace

int PlayRun(ScenarioRun& run) {
    setenv("ESCDELAY", "25", 1);
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    if (has_colors()) {
        start_color();
        use_default_colors();
        for (short i = 0; i < 8; ++i)
            init_pair(static_cast<short>(i + 1), i, -1);
    }

    using Clock = std::chrono::steady_clock;
    PlayState p;
    auto last = Clock::now();
    double simTarget = run.Time();
    while (!p.quit && StopSignal() == 0) {
        ReadKeys(run, p);
        int rows = 0, cols = 0;
        getmaxyx(stdscr, rows, cols);
        const bool fits = rows >= kMinRows && cols >= kMinColumns;
        // Real time times the acceleration; a slow terminal never makes the simulation rush. A
        // terminal too small to show the panel holds the simulation until it is made larger.
        auto now = Clock::now();
        double wall = std::chrono::duration<double>(now - last).count();
        last = now;
        simTarget =
            fits ? std::min(simTarget + wall * p.warp, run.Time() + 2.0 * p.warp) : run.Time();
        int budget = 20000;
        while (!run.Over() && run.Time() < simTarget && budget-- > 0)
            run.Advance();
        const std::string focus = run.World().Focus() ? run.World().Focus()->Name() : "";
        for (std::string& line : run.TakeLines()) {
            HearAssignment(line, focus, p.guidance);
            p.transcript.push_back(std::move(line));
        }
        while (p.transcript.size() > 200)
            p.transcript.pop_front();

        erase();
        if (!fits) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "zentrel-sim play needs a terminal of at least %dx%d; this one is %dx%d. "
                          "The simulation waits. Esc quits.",
                          kMinColumns, kMinRows, cols, rows);
            Text(0, 0, text, cols - 1);
        } else {
            DrawPanel(run, p, rows, cols);
            char clock[96];
            std::snprintf(clock, sizeof clock, "%s x%.0f %s  ",
                          Transcript::Clock(run.Time()).c_str(), p.warp,
                          p.fine ? "fine" : "coarse");
            const zsim::Vessel* vessel = run.World().Focus();
            const AutoPilot* pilot = vessel ? run.Pilot(*vessel) : nullptr;
            Footer(rows, cols,
                   std::string(clock) + "pilot " + (pilot ? pilot->PhaseName() : "off") + "  " +
                       (run.Over() ? "run over (" + run.EndReason() + "): Esc quits" : p.status));
        }
        refresh();
        napms(20);
    }
    endwin();
    return StopSignal() != 0 ? 128 + StopSignal() : 0;
}

}  // namespace zsim
