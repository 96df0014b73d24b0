// Interactive play in the terminal: the focus vessel's two displays with their button labels, its
// annotation, a flight panel and the latest transcript lines, redrawn a few times a second while
// the simulation runs in real time (times the time acceleration).
//
// Keys: Tab selects the display that gets typed keys; letters, digits, punctuation and Enter go
// to it; F1-F12 press its buttons 0-11. Arrows turn (left, right) and change speed (up, down),
// PgUp/PgDn change altitude, Home lands, End hovers; any of them switches the automatic pilot
// off. Ctrl-P switches the automatic pilot on and off, Ctrl-T and Ctrl-R raise and lower the
// time acceleration, Ctrl-O opens Traffic Control and Ctrl-K Comms Radio on the selected display,
// Ctrl-W closes it, Ctrl-N gives the focus to the next vessel, Ctrl-D deletes the vessel flown
// (the focus passes on), Ctrl-E creates another like it where it started, Esc or Ctrl-X quits.
#include <ncurses.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>

#include "sim/Base.h"
#include "sim/Body.h"
#include "sim/Display.h"
#include "sim/Vessel.h"
#include "sim/product/Cli.h"
#include "sim/product/Geodesy.h"
#include "sim/product/ScenarioRun.h"
#include "sim/product/ScreenCapture.h"

namespace zsim {

namespace {

// Turns key presses into calls on a ScenarioRun and paints the run's state with ncurses. PlayRun
// is one loop on one thread: each round drains the waiting keys, advances the run towards a target
// time, collects the new transcript lines and redraws the whole screen. Flying keys change the
// targets held by the vessel's FlightDriver; other keys act on the run itself or on PlayRun's own
// locals, such as the selected display. DrawDisplay paints a captured image of a display through
// Text and Nearest, and relies on the colour pairs PlayRun sets up and on the screen having been
// erased first.
constexpr int kCtrl(char c) {
    // Keeps the low five bits, as a terminal does for Ctrl plus a letter: 'X' is 0x58 and gives
    // 24. Ctrl-I, Ctrl-J and Ctrl-M arrive as Tab, newline and carriage return, so these letters
    // are not free for new commands.
    return c & 0x1f;
}

// The eight terminal colours, bright ones in bold.
struct TermColour {
    short pair;
    bool bold;
};

// Compares hue, not brightness: the colour is scaled until its largest channel is 192, and only
// the bold flag records how bright it was. (255, 128, 0) becomes about (192, 96.4, 0), slightly
// closer to yellow than to red, and is bold because 255 exceeds 224.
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
    // Black wins only for pure black, since every other colour is scaled away from it. It is shown
    // as white so that it does not vanish on a dark background.
    if (best == 0)
        best = 7;
    // ncurses reserves pair 0 for the default colours, so colour n uses pair n + 1, matching the
    // init_pair loop in PlayRun.
    return {static_cast<short>(kColours[best].colour + 1), bold};
}

// A negative width means no cut. Width and length count bytes, not characters.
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
    // A closed display keeps its frame and caption, but shows neither cells nor button labels.
    if (!display.IsOpen())
        return;
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            const ScreenCell& cell = s.At(r, c);
            if (cell.ch == ' ' || cell.ch == '\0')
                continue;
            TermColour tc = Nearest(cell.colour);
            attron(COLOR_PAIR(tc.pair) | (tc.bold ? A_BOLD : 0));
            // The cast keeps a character above 127 from turning negative and spilling into the
            // attribute bits of the ncurses cell.
            mvaddch(top + 1 + r, boxLeft + 1 + c, static_cast<unsigned char>(cell.ch));
            attroff(COLOR_PAIR(tc.pair) | (tc.bold ? A_BOLD : 0));
        }
    }
    // Separator lines drawn by the page: horizontal ones as a rule on their character row.
    for (const ScreenLine& l : s.lines) {
        if (l.y0 != l.y1)
            continue;
        // Line coordinates are in pixels, so they are divided by the character size; the clamp
        // keeps a line on the far edge inside the last row or column.
        int row = std::clamp(l.y0 / s.charHeight, 0, s.rows - 1);
        int from = std::clamp(std::min(l.x0, l.x1) / s.charWidth, 0, s.columns - 1);
        int to = std::clamp(std::max(l.x0, l.x1) / s.charWidth, 0, s.columns - 1);
        for (int c = from; c <= to; ++c) {
            // Dashes go only where a space was captured, so text crossed by the rule stays
            // readable.
            if (s.At(row, c).ch == ' ')
                mvaddch(top + 1 + row, boxLeft + 1 + c, '-' | A_DIM);
        }
    }
    for (int b = 0; b < 12; ++b) {
        // Puts each label in the middle of one of six equal bands: with 24 rows the offsets are 2,
        // 6, 10, 14, 18 and 22. b % 6 starts again at the top for the right column.
        int row = top + 1 + (2 * (b % 6) + 1) * s.rows / 12;
        int x = b < 6 ? left : boxLeft + s.columns + 2;
        attron(A_REVERSE);
        char label[8];
        // Pads or cuts to exactly four characters, so the reversed bars are equally wide, even for
        // an empty label.
        std::snprintf(label, sizeof label, "%-4.4s", s.labels[static_cast<size_t>(b)].c_str());
        Text(row, x, label);
        attroff(A_REVERSE);
    }
}

}  // namespace

int PlayRun(ScenarioRun& run) {
    // Must come before initscr, which reads it. Arrow and function keys also begin with the Esc
    // byte, so ncurses waits this many milliseconds before it reports a lone Esc.
    setenv("ESCDELAY", "25", 1);
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    // Makes getch return ERR when no key is waiting; a blocking getch would stop the simulation
    // between key presses.
    nodelay(stdscr, TRUE);
    curs_set(0);
    if (has_colors()) {
        start_color();
        use_default_colors();
        for (short i = 0; i < 8; ++i)
            init_pair(static_cast<short>(i + 1), i, -1);
    }

    using Clock = std::chrono::steady_clock;
    std::deque<std::string> transcript;
    // Counts displays from 1, as the calls on run below take it; GetDisplay counts from 0.
    int selected = 1;
    double warp = 1.0;
    std::string status = "Ctrl-O opens Traffic Control; Ctrl-P automatic pilot; Esc quits";
    auto last = Clock::now();
    double simTarget = run.Time();
    bool quit = false;
    // A deque does not move its elements when it grows at the end, so references to earlier
    // entries stay valid.
    std::deque<ScenarioVessel> created;  // the vessels made with Ctrl-E, for the whole run

    while (!quit) {
        // Chosen once a round: keys read after a Ctrl-N in the same round still go to this vessel.
        zsim::Vessel* vessel = run.World().Focus();
        if (!vessel && !run.Built().vessels.empty())
            vessel = run.Built().vessels.front();

        for (int key = getch(); key != ERR; key = getch()) {
            if (key == 27 || key == kCtrl('X')) {
                quit = true;
                break;
            }
            // Comes after the quit test, so Esc works even when there is no vessel.
            if (!vessel)
                continue;
            FlightDriver* driver = run.Driver(*vessel);
            // Switches the automatic pilot off before changing the targets. Without a driver the
            // pilot still goes off, but the change is dropped.
            auto manual = [&](auto change) {
                if (run.Pilot(*vessel)) {
                    run.SetPilot(*vessel, false);
                    status = "automatic pilot off";
                }
                if (driver)
                    change(driver->Targets());
            };
            if (key == '\t') {
                selected = selected == 1 ? 2 : 1;
            } else if (key >= KEY_F(1) && key <= KEY_F(12)) {
                run.PressButton(*vessel, selected, key - KEY_F(1));
            } else if (key == KEY_LEFT) {
                manual([](FlightTargets& t) { t.heading = WrapAngle(t.heading - Radians(5)); });
            } else if (key == KEY_RIGHT) {
                manual([](FlightTargets& t) { t.heading = WrapAngle(t.heading + Radians(5)); });
            } else if (key == KEY_UP) {
                manual([](FlightTargets& t) { t.speed += 5; });
            } else if (key == KEY_DOWN) {
                manual([](FlightTargets& t) { t.speed = std::max(0.0, t.speed - 5); });
            } else if (key == KEY_PPAGE) {
                manual([](FlightTargets& t) { t.alt += 50; });
            } else if (key == KEY_NPAGE) {
                manual([](FlightTargets& t) { t.alt = std::max(0.0, t.alt - 50); });
            } else if (key == KEY_HOME) {
                manual([](FlightTargets& t) {
                    t.alt = 0;
                    t.speed = 0;
                });
            } else if (key == KEY_END) {
                manual([](FlightTargets& t) { t.speed = 0; });
            } else if (key == kCtrl('P')) {
                bool on = run.Pilot(*vessel) == nullptr;
                run.SetPilot(*vessel, on);
                status = on ? "automatic pilot on" : "automatic pilot off";
            } else if (key == kCtrl('T')) {
                warp = std::min(100.0, warp * 10.0);
                run.Sim().SetTimeAcceleration(warp);
            } else if (key == kCtrl('R')) {
                warp = std::max(1.0, warp / 10.0);
                run.Sim().SetTimeAcceleration(warp);
            } else if (key == kCtrl('O')) {
                run.OpenDisplay(*vessel, selected, "Traffic Control");
            } else if (key == kCtrl('K')) {
                run.OpenDisplay(*vessel, selected, "Comms Radio");
            } else if (key == kCtrl('W')) {
                run.CloseDisplay(*vessel, selected);
            } else if (key == kCtrl('N')) {
                const auto& all = run.Built().vessels;
                auto at = std::find(all.begin(), all.end(), vessel);
                // Starts behind the current vessel and wraps round: from index 1 of three it tries
                // 2, 0 and then 1 itself, stopping at the first that takes the focus.
                for (size_t i = 1; i <= all.size(); ++i) {
                    zsim::Vessel* next =
                        all[(static_cast<size_t>(at - all.begin()) + i) % all.size()];
                    if (next->EnableFocus() && run.SetFocus(*next))
                        break;
                }
            } else if (key == kCtrl('D')) {
                // The name is read before the deletion, after which vessel must not be used; hence
                // the break below, which leaves further keys queued.
                status = vessel->Name() + " deleted";
                run.DeleteVessel(*vessel);
                break;  // the next vessel is flown from the next round on
            } else if (key == kCtrl('E')) {
                if (const ScenarioVessel* like = run.Built().SpecOf(*vessel)) {
                    ScenarioVessel& spec = created.emplace_back(*like);
                    // The suffix is added to like->name, so it does not pile up while searching:
                    // if GL-01 and GL-01-2 exist, the result is GL-01-3.
                    for (int n = 2; run.Built().FindVessel(spec.name) != nullptr; ++n)
                        spec.name = like->name + "-" + std::to_string(n);
                    run.CreateVessel(spec);
                    status = spec.name + " created";
                }
            } else if (key == '\n' || key == '\r' || key == KEY_ENTER) {
                run.PressKey(*vessel, selected, "Return");
            } else if (key >= 32 && key < 127) {
                run.PressKey(*vessel, selected, std::string(1, static_cast<char>(key)));
            }
        }

        // Real time times the acceleration; a slow terminal never makes the simulation rush.
        auto now = Clock::now();
        double wall = std::chrono::duration<double>(now - last).count();
        last = now;
        // After a stall of 5 s at warp 1 and time 100, the target is 102 rather than 105; the rest
        // of the delay is dropped.
        simTarget = std::min(simTarget + wall * warp, run.Time() + 2.0 * warp);
        // Limits the steps of one round, so that keys and screen get their turn even when the
        // target is far off.
        int budget = 20000;
        while (!run.Over() && run.Time() < simTarget && budget-- > 0)
            run.Advance();
        for (std::string& line : run.TakeLines())
            transcript.push_back(std::move(line));
        while (transcript.size() > 200)
            transcript.pop_front();

        erase();
        int rows = 0, cols = 0;
        getmaxyx(stdscr, rows, cols);
        // Read again because the keys or the simulation may have changed the focus or removed the
        // vessel. Without a focus only the footer is drawn.
        vessel = run.World().Focus();
        if (vessel) {
            // Labels, box, labels and a gap make 53 columns, so both displays appear from 106
            // columns on.
            const int displayWidth = 5 + 42 + 5 + 1;
            bool both = cols >= 2 * displayWidth;
            if (both) {
                DrawDisplay(0, 0, vessel->GetDisplay(0), selected == 1);
                DrawDisplay(0, displayWidth, vessel->GetDisplay(1), selected == 2);
            } else {
                DrawDisplay(0, 0, vessel->GetDisplay(selected - 1), true);
            }
            int y = 28;
            const zsim::VesselState& st = vessel->State();
            std::string nearest = "-";
            // Negative means no base found yet; if none lies on the vessel's body, the panel keeps
            // "-".
            double best = -1;
            for (const zsim::Base* b : run.Built().bases) {
                if (&b->GetBody() != st.body)
                    continue;
                double d = SurfaceDistance({st.lat, st.lng}, {b->Lat(), b->Lng()}, b->Radius());
                if (best < 0 || d < best) {
                    best = d;
                    char text[64];
                    std::snprintf(text, sizeof text, "%s %.1f km", b->Name().c_str(), d / 1000.0);
                    nearest = text;
                }
            }
            char panel[256];
            std::snprintf(
                panel, sizeof panel,
                "%s  alt %6.0f m  speed %5.1f m/s  hdg %03.0f  %s%s  nearest %s  %s  x%.0f  pilot "
                "%s",
                vessel->Name().c_str(), st.alt, st.airspeed, Degrees(st.heading),
                st.status == FLIGHTSTATUS_LANDED ? "landed" : "airborne",
                st.base ? (" at " + st.base->Name() + " pad " + std::to_string(st.pad + 1)).c_str()
                        : "",
                nearest.c_str(), Transcript::Clock(run.Time()).c_str(), warp,
                run.Pilot(*vessel) ? run.Pilot(*vessel)->PhaseName() : "off");
            attron(A_BOLD);
            Text(y++, 0, panel, cols - 1);
            attroff(A_BOLD);
            std::string note = run.World().AnnotationTextOf(*vessel);
            size_t start = 0;
            // Always uses five rows, blank ones included, so the transcript below does not jump
            // when the annotation changes length.
            for (int i = 0; i < 5; ++i) {
                size_t end = note.find('\n', start);
                std::string line = start < note.size() ? note.substr(start, end - start) : "";
                attron(COLOR_PAIR(COLOR_CYAN + 1));
                Text(y++, 2, line, cols - 3);
                attroff(COLOR_PAIR(COLOR_CYAN + 1));
                start = end == std::string::npos ? note.size() : end + 1;
            }
            // Leaves a blank row above the footer: with 40 rows y is 34 here, which gives room for
            // the 4 newest lines. With no room, first reaches the end and nothing is drawn.
            int room = rows - y - 2;
            int first = std::max(0, static_cast<int>(transcript.size()) - room);
            for (int i = first; i < static_cast<int>(transcript.size()); ++i)
                Text(y++, 0, transcript[static_cast<size_t>(i)], cols - 1);
        }
        std::string footer = run.Over() ? "run over (" + run.EndReason() + "): Esc quits" : status;
        attron(A_REVERSE);
        // Padded so the bar spans the row, except the last column: writing the bottom right cell
        // makes ncurses report an error.
        Text(rows - 1, 0,
             footer + std::string(static_cast<size_t>(
                                      std::max(0, cols - 1 - static_cast<int>(footer.size()))),
                                  ' '),
             cols - 1);
        attroff(A_REVERSE);
        refresh();
        napms(20);
    }
    endwin();
    return 0;
}

}  // namespace zsim
