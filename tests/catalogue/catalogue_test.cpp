// The catalogue of bad input: one row per kind of broken or hostile input, with what must happen.
//
// Modules (ModuleInput): each row lays out a simulator root with the real display and controller
// modules and the default world's traffic configuration, then spoils it (or the world) in one
// way. The display module is loaded into the stand-in host, the viewport opened, and every vessel
// that can take the focus opens a "Traffic Control" display and a "Comms Radio" display and has
// keys pressed on every page. Nothing may crash, hang or touch memory out of bounds (the suite
// runs under the sanitizers in CI); failures stay silent and only mean that a controller does not
// exist. What exists is read from the base information page, which shows the frequency of the
// base's tower, its ground controller and the planet controller, or dashes for one that is
// missing.
//
// zentrel-sim (SimInput): each row is a broken scenario file or command line. The program must
// stop before it runs anything, with exit status 2 and one message naming the file, the line and
// the key, and leave no transcript or screens behind.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using zsim::test::DisplayDriver;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

constexpr const char* kNone = "------";
constexpr const char* kAlphaFile = "Config/Earth/Traffic/Alpha.trf";
constexpr const char* kEarthPlanetFile = "Config/Earth/Traffic/Planet.trf";

// ---- inputs ------------------------------------------------------------------------------------

// Bytes that are no text: every value 0..255 (NUL included) in an order of a fixed generator.
std::string Garbage(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

std::string BaseFile(std::string_view base, std::string_view tower, std::string_view ground) {
    std::string text = "BEGIN_INFO\nBASE " + std::string(base) + "\n";
    if (!tower.empty()) {
        text += "TWR " + std::string(tower) + "\n";
    }
    if (!ground.empty()) {
        text += "GND " + std::string(ground) + "\n";
    }
    return text + "END_INFO\n";
}

std::string AlphaWithModule(std::string_view module) {
    return "BEGIN_INFO\nBASE Alpha\nTWR 118.00\nGND 121.90\nMODULE " + std::string(module) +
           "\nEND_INFO\n";
}

void MakeDirectory(TempRoot& root, std::string_view relative) {
    fs::remove_all(root.PathOf(relative));
    fs::create_directories(root.PathOf(relative));
}

// Something that is no regular file where a configuration file would be. Nobody writes to the
// FIFO, so a reader that opens it waits for ever; /dev/zero never ends.
enum class Special { kFifo, kSocket, kDevice };

void MakeSpecial(TempRoot& root, std::string_view relative, Special kind) {
    const fs::path path = root.PathOf(relative);
    fs::remove_all(path);
    fs::create_directories(path.parent_path());
    switch (kind) {
        case Special::kFifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
            break;
        case Special::kSocket: {
            // Bound by its name inside its folder: a socket's path has room for about a hundred
            // characters only.
            const fs::path previous = fs::current_path();
            fs::current_path(path.parent_path());
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.filename().c_str());
            const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            close(fd);
            fs::current_path(previous);
            ASSERT_EQ(bound, 0) << path;
            break;
        }
        case Special::kDevice:
            fs::create_symlink("/dev/zero", path);
            break;
    }
}

// Names of 100 characters, each starting with a word that tells them apart.
std::string LongName(std::string_view word) {
    std::string name(word);
    name.resize(100, 'x');
    return name;
}

// ---- reading the displays ----------------------------------------------------------------------

// The page title stands at column 20 of row 0, beside the mode's title.
bool IsTitled(const DisplayDriver& d, std::string_view title) {
    const std::string row = d.Row(0);
    return row.size() >= 20 + title.size() && row.compare(20, std::string::npos, title) == 0;
}

int RowOf(const DisplayDriver& d, std::string_view text) {
    const auto rows = d.Rows();
    for (int r = 1; r < static_cast<int>(rows.size()); ++r) {
        if (rows[static_cast<std::size_t>(r)].find(text) != std::string::npos) {
            return r;
        }
    }
    return -1;
}

bool Press(DisplayDriver& d, char key) {
    const bool consumed = d.Press(key);
    d.Redraw();
    return consumed;
}

bool ToMainPage(TestWorld& w, DisplayDriver& d) {
    return w.RunUntil(
        [&] {
            if (!IsTitled(d, "Main")) {
                Press(d, 'M');
            }
            return IsTitled(d, "Main");
        },
        20.0);
}

// Main page -> Information -> Base List -> the line showing `base` -> Base Information.
::testing::AssertionResult ToBaseInformation(TestWorld& w, DisplayDriver& d,
                                             std::string_view base) {
    if (!ToMainPage(w, d)) {
        return ::testing::AssertionFailure() << "no main page:\n" << d.Text();
    }
    Press(d, 'I');
    Press(d, 'B');
    if (!IsTitled(d, "Base List")) {
        return ::testing::AssertionFailure() << "no base list:\n" << d.Text();
    }
    // The page shows the controller's base list, which is filled by a task every few seconds;
    // names are cut to 27 characters.
    const std::string shown(base.substr(0, 27));
    if (!w.RunUntil(
            [&] {
                d.Redraw();
                return RowOf(d, shown) >= 2;
            },
            10.0)) {
        return ::testing::AssertionFailure() << "base " << shown << " not listed:\n" << d.Text();
    }
    const int row = RowOf(d, shown);
    for (int i = 0; i < row - 1; ++i) {
        d.Press('.');
    }
    d.Redraw();  // the page takes the highlighted base when it draws
    Press(d, 'I');
    if (!IsTitled(d, "Base Information")) {
        return ::testing::AssertionFailure() << "no base information:\n" << d.Text();
    }
    return ::testing::AssertionSuccess();
}

// Every page of the mode, with the keys a pilot would try on it, ending on the main page.
void PressAround(TestWorld& w, DisplayDriver& d) {
    const auto keys = [&](std::string_view sequence) {
        for (char key : sequence) {
            d.Press(key);
            d.Redraw();
        }
        w.RunFor(0.5);
    };
    keys("1");  // the first command offered (normally the contact)
    w.RunFor(5.0);
    keys("][A A H]]M");                  // command pages, autopilot, comms history
    keys("IB,..... I.,.USUSU.U");        // information, base list, base information, tuning
    keys("V.....,NU]][[\r\rB");          // pad list and back to the base information
    keys("LS\rIB.\r");                   // base list: select, return
    keys("ISM IS....I...,,UNU\rL.\rM");  // ship list and ship information
    keys("2345612");
    w.RunFor(3.0);
    keys("M");
}

void PressComms(TestWorld& w, DisplayDriver& d) {
    for (char key : std::string_view("1234567890[],.ABCDEFGHIJKLMNOPQRSTUVWXYZ\r")) {
        d.Press(key);
        d.Redraw();
    }
    w.RunFor(0.5);
}

// ---- the module rows ---------------------------------------------------------------------------

// What the base information page of `vessel` must show for `base`: the frequencies of the tower,
// the ground controller and the planet controller of the vessel's planet (kNone for a missing
// one, nullptr for no expectation).
struct Controllers {
    std::string vessel;
    std::string base;
    const char* tower;
    const char* ground;
    const char* planet;
};

struct ModuleCase {
    const char* name;
    // Spoils the root (already holding both modules and the default configuration) or the
    // default world, before the display module is loaded.
    std::function<void(TempRoot&, TestWorld&)> input;
    std::vector<Controllers> expect;
    // Further checks on the fresh displays, before the keys are pressed; may be empty.
    std::function<void(TestWorld&)> check;
};

std::ostream& operator<<(std::ostream& out, const ModuleCase& c) {
    return out << c.name;
}

const Controllers kAlpha{"GL-01", "Alpha", "118.00", "121.90", "121.50"};
const Controllers kAlphaNone{"GL-01", "Alpha", kNone, kNone, kNone};
const Controllers kAlphaNoBase{"GL-01", "Alpha", kNone, kNone, "121.50"};
const Controllers kBravo{"GL-01", "Bravo", "119.50", "122.30", "121.50"};
const Controllers kDelta{"GL-01", "Delta", kNone, "121.70", "121.50"};

Controllers Alpha(const char* tower, const char* ground, const char* planet = "121.50") {
    return {"GL-01", "Alpha", tower, ground, planet};
}

// A tower frequency written in Alpha's file, and what the page then shows for the tower.
ModuleCase TowerFrequency(const char* name, const char* value, const char* shown) {
    return {name,
            [value](TempRoot& root, TestWorld&) {
                root.File(kAlphaFile, BaseFile("Alpha", value, "121.90"));
            },
            {Alpha(shown, "121.90"), kBravo},
            {}};
}

ModuleCase PlanetFrequency(const char* name, const char* value) {
    return {name,
            [value](TempRoot& root, TestWorld&) {
                root.File(kEarthPlanetFile,
                          "BEGIN_INFO\nPLN " + std::string(value) + "\nEND_INFO\n");
            },
            {kAlphaNone},
            {}};
}

// A module name in Alpha's file that could reach outside ./Modules/: it is refused and the
// default module makes the controllers. The null-factory module waits at every place such a
// name could reach, so using the name would leave Alpha without controllers.
ModuleCase EscapingModule(const char* name, const char* module) {
    return {name,
            [module](TempRoot& root, TestWorld&) {
                root.Module("sub/Trap", NULL_FACTORY_MODULE_PATH);
                root.Copy("Trap.dll", NULL_FACTORY_MODULE_PATH);
                root.Copy("Config/Trap.dll", NULL_FACTORY_MODULE_PATH);
                root.File(kAlphaFile, AlphaWithModule(module));
            },
            {kAlpha, kBravo},
            {}};
}

std::vector<ModuleCase> ModuleCases() {
    std::vector<ModuleCase> cases;
    const auto add = [&](ModuleCase c) { cases.push_back(std::move(c)); };

    // The file itself.
    add({"EmptyPlanetFile",
         [](TempRoot& r, TestWorld&) { r.File(kEarthPlanetFile, ""); },
         {kAlphaNone, {"GL-01", "Delta", kNone, kNone, kNone}},
         {}});
    add({"EmptyBaseFile",
         [](TempRoot& r, TestWorld&) { r.File(kAlphaFile, ""); },
         {kAlphaNoBase, kBravo},
         {}});
    add({"BinaryPlanetFile",
         [](TempRoot& r, TestWorld&) { r.File(kEarthPlanetFile, Garbage(8192, 1)); },
         {kAlphaNone},
         {}});
    add({"BinaryBaseFile",
         [](TempRoot& r, TestWorld&) { r.File(kAlphaFile, Garbage(8192, 2)); },
         {kAlphaNoBase, kBravo},
         {}});
    // A NUL ends a line's text where it stands: "GND" is left without its value.
    add({"NulBytesInsideABlock",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile, std::string("BEGIN_INFO\nBASE Alpha\nTWR 118.00\0zz\nGND\0 121.90\n"
                                            "END_INFO\n",
                                            46));
         },
         {Alpha("118.00", kNone), kBravo},
         {}});
    add({"BinaryAfterTheBlock",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile, BaseFile("Alpha", "118.00", "121.90") + Garbage(4096, 3));
         },
         {kAlpha, kBravo},
         {}});
    // A line of 100 KB is read as lines of 99 characters; the value after TWR still reads.
    add({"LineOf100KB",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile, "BEGIN_INFO\nBASE Alpha\nTWR 118.00" + std::string(100000, 'x') +
                                    "\nGND 121.90\nEND_INFO\n");
         },
         {kAlpha, kBravo},
         {}});
    // 99 is a multiple of the piece's length, so every 99-character read starts with "GND".
    add({"LineOf100KBRepeatingAKeyword",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile, "BEGIN_INFO\nBASE Alpha\nTWR 118.00\n" +
                                    Repeat("GND 125.00 ", 9300) + "\nEND_INFO\n");
         },
         {Alpha("118.00", "125.00"), kBravo},
         {}});
    add({"LineOf100KBWithoutLineEnd",
         [](TempRoot& r, TestWorld&) {
             r.File(kEarthPlanetFile, "BEGIN_INFO\nPLN 121.50\n" + std::string(100000, 'A'));
         },
         {kAlpha},
         {}});

    // Blocks and keywords.
    add({"PlanetBlockNeverClosed",
         [](TempRoot& r, TestWorld&) { r.File(kEarthPlanetFile, "BEGIN_INFO\nPLN 121.50\n"); },
         {kAlpha, kBravo},
         {}});
    add({"BaseBlockNeverClosed",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile, "BEGIN_INFO\nBASE Alpha\nTWR 118.00\nGND 121.90");
         },
         {kAlpha, kBravo},
         {}});
    add({"OnlyABeginMarker",
         [](TempRoot& r, TestWorld&) { r.File(kAlphaFile, "BEGIN_INFO"); },
         {kAlphaNoBase, kBravo},
         {}});
    add({"EndMarkerWithoutBegin",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile, "END_INFO\nBASE Alpha\nTWR 118.00\nEND_INFO\n");
         },
         {kAlphaNoBase, kBravo},
         {}});
    add({"KeywordsWithoutValues",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile,
                    "BEGIN_INFO\nBASE\nTWR\nGND\nMODULE\nBASE \nTWR \n,,,\n\t\nEND_INFO\n");
         },
         {kAlphaNoBase, kBravo},
         {}});
    // A keyword without a value changes nothing that came before it.
    // A frequency keyword without a value changes nothing; MODULE without one names the default
    // module, BASE without one leaves the file without a base.
    add({"ValuelessFrequenciesKeepEarlierValues",
         [](TempRoot& r, TestWorld&) {
             r.File(kEarthPlanetFile, "BEGIN_INFO\nPLN 121.50\nPLN\nMODULE\nEND_INFO\n");
             r.File(kAlphaFile,
                    "BEGIN_INFO\nBASE Alpha\nTWR 118.00\nTWR\nMODULE\nMODULE :\nEND_INFO\n");
         },
         {Alpha("118.00", kNone), kBravo},
         {}});
    add({"ValuelessBaseLeavesTheFileWithoutBase",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile, "BEGIN_INFO\nBASE Alpha\nTWR 118.00\nBASE\nEND_INFO\n");
         },
         {kAlphaNoBase, kBravo},
         {}});

    // Frequencies.
    add(TowerFrequency("TowerNaN", "nan", kNone));
    add(TowerFrequency("TowerInf", "inf", kNone));
    add(TowerFrequency("TowerMinusInf", "-inf", kNone));
    add(TowerFrequency("Tower1e40", "1e40", kNone));
    add(TowerFrequency("TowerNotANumber", "abc", kNone));
    add(TowerFrequency("TowerZero", "0", kNone));
    // Values that read as numbers make a controller, on a channel no radio can be tuned to.
    add(TowerFrequency("TowerMinus5", "-5", "-4.95"));
    add(TowerFrequency("Tower140_05", "140.05", "140.05"));
    add(TowerFrequency("Tower1000", "1000", "1000.00"));
    add(TowerFrequency("Tower3e38", "3e38", "107.95"));
    add(PlanetFrequency("PlanetNaN", "nan"));
    add(PlanetFrequency("PlanetInf", "inf"));
    add(PlanetFrequency("Planet1e40", "1e40"));
    add({"PlanetMinus5AndGround1e9",
         [](TempRoot& r, TestWorld&) {
             r.File(kEarthPlanetFile, "BEGIN_INFO\nPLN -5\nEND_INFO\n");
             r.File(kAlphaFile, BaseFile("Alpha", "140.05", "1e9"));
         },
         {Alpha("140.05", "107.95", "-4.95")},
         {}});

    // Bases.
    add({"DuplicateBaseFiles",
         [](TempRoot& r, TestWorld&) {
             r.File("Config/Earth/Traffic/Alpha2.trf", BaseFile("Alpha", "130.00", "131.00"));
         },
         {kAlpha, kBravo},
         {}});
    // A ground controller made before its tower moves below the tower made by a later file.
    add({"DuplicateBaseGroundFirst",
         [](TempRoot& r, TestWorld&) {
             r.File("Config/Earth/Traffic/AAlpha.trf", BaseFile("Alpha", "", "125.00"));
         },
         {Alpha("118.00", "125.00"), kBravo},
         {}});
    add({"DuplicateBaseLinesInOneFile",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile,
                    "BEGIN_INFO\nBASE Alpha\nTWR 118.00\nEND_INFO\n"
                    "BEGIN_INFO\nBASE Bravo\nGND 125.00\nEND_INFO\n");
         },
         {kAlphaNoBase, {"GL-01", "Bravo", "118.00", "125.00", "121.50"}},
         {}});
    add({"BaseOfAnotherPlanet",
         [](TempRoot& r, TestWorld& w) {
             r.File("Config/Earth/Traffic/Moonbase.trf", BaseFile("Tycho", "130.00", "131.00"));
             r.File("Config/Earth/Traffic/Earthbase.trf", BaseFile("Earth", "130.00", "131.00"));
             w.AddVessel("LM-1")
                 .At(w.FindBody("Moon"), -43.3, -11.3, 1000)
                 .Heading(90)
                 .Airspeed(50)
                 .Class("Lander")
                 .NavReceivers(2);
         },
         {kAlpha, {"LM-1", "Tycho", "118.50", "121.00", "124.00"}},
         {}});
    add({"UnknownBaseName",
         [](TempRoot& r, TestWorld&) {
             r.File("Config/Earth/Traffic/Zulu.trf", BaseFile("Zulu", "130.00", "131.00"));
             r.File("Config/Earth/Traffic/Spaces.trf", BaseFile(" Alpha ", "130.00", "131.00"));
         },
         {kAlpha, kBravo},
         {}});

    // Modules.
    add(EscapingModule("ModuleWithParentDirectory", "../Trap"));
    add(EscapingModule("ModuleWithSubdirectory", "sub/Trap"));
    add(EscapingModule("ModuleWithBackslash", "..\\Trap"));
    add(EscapingModule("ModuleWithParentInTheMiddle", "sub/../../Config/Trap"));
    add(EscapingModule("ModuleDotDot", ".."));
    add({"ModuleWithAbsolutePath",
         [](TempRoot& r, TestWorld&) {
             r.Copy("Trap.dll", NULL_FACTORY_MODULE_PATH);
             r.File(kAlphaFile, AlphaWithModule(r.PathOf("Trap")));
         },
         {kAlpha, kBravo},
         {}});
    add({"ModuleThatIsNotASharedLibrary",
         [](TempRoot& r, TestWorld&) {
             r.File("Modules/Bogus.dll", Garbage(4096, 4));
             r.File(kAlphaFile, AlphaWithModule("Bogus"));
         },
         {kAlpha, kBravo},
         {}});
    add({"ModuleThatIsAnEmptyFile",
         [](TempRoot& r, TestWorld&) {
             r.File("Modules/Empty.dll", "");
             r.File(kEarthPlanetFile, "BEGIN_INFO\nPLN 121.50\nMODULE Empty\nEND_INFO\n");
         },
         {kAlpha, kBravo},
         {}});
    add({"ModuleThatIsADirectory",
         [](TempRoot& r, TestWorld&) {
             MakeDirectory(r, "Modules/Folder.dll");
             r.File(kAlphaFile, AlphaWithModule("Folder"));
         },
         {kAlpha, kBravo},
         {}});
    add({"ModuleWhoseFactoryReturnsNull",
         [](TempRoot& r, TestWorld&) {
             r.Module("NullFactory", NULL_FACTORY_MODULE_PATH);
             r.File(kAlphaFile, AlphaWithModule("NullFactory"));
         },
         {Alpha(kNone, kNone), kBravo},
         {}});
    add({"PlanetModuleWhoseFactoryReturnsNull",
         [](TempRoot& r, TestWorld&) {
             r.Module("NullFactory", NULL_FACTORY_MODULE_PATH);
             r.File(kEarthPlanetFile, "BEGIN_INFO\nPLN 121.50\nMODULE NullFactory\nEND_INFO\n");
         },
         {kAlphaNone},
         {}});
    add({"ModuleNameOf99Characters",
         [](TempRoot& r, TestWorld&) {
             r.File(kAlphaFile, AlphaWithModule(std::string(200, 'm')));
         },
         {kAlpha, kBravo},
         {}});

    // The directory.
    add({"DirectoryNamedLikeABaseFile",
         [](TempRoot& r, TestWorld&) { MakeDirectory(r, "Config/Earth/Traffic/Echo.trf"); },
         {kAlpha, kBravo, kDelta},
         {}});
    add({"DirectoryNamedLikeThePlanetFile",
         [](TempRoot& r, TestWorld&) { MakeDirectory(r, kEarthPlanetFile); },
         {kAlphaNone},
         {}});
    // Not files at all: skipped without being opened, the rest of the folder read as usual.
    add({"FifoNamedLikeABaseFile",
         [](TempRoot& r, TestWorld&) {
             MakeSpecial(r, "Config/Earth/Traffic/Echo.trf", Special::kFifo);
         },
         {kAlpha, kBravo, kDelta},
         {}});
    add({"FifoNamedLikeThePlanetFile",
         [](TempRoot& r, TestWorld&) { MakeSpecial(r, kEarthPlanetFile, Special::kFifo); },
         {kAlphaNone},
         {}});
    add({"SocketNamedLikeABaseFile",
         [](TempRoot& r, TestWorld&) {
             MakeSpecial(r, "Config/Earth/Traffic/Golf.trf", Special::kSocket);
         },
         {kAlpha, kBravo},
         {}});
    add({"DeviceNamedLikeABaseFile",
         [](TempRoot& r, TestWorld&) {
             MakeSpecial(r, "Config/Earth/Traffic/Hotel.trf", Special::kDevice);
         },
         {kAlpha, kBravo},
         {}});
    add({"TrafficIsAFile",
         [](TempRoot& r, TestWorld&) {
             fs::remove_all(r.PathOf("Config/Earth/Traffic"));
             r.File("Config/Earth/Traffic", "BEGIN_INFO\nPLN 121.50\nEND_INFO\n");
         },
         {kAlphaNone},
         {}});

    // Names of 100 characters. The planet's directory is looked up under the first 48 characters
    // of its name; a base line of 105 characters arrives in two reads and names no base; a base
    // name that fits a read is found.
    add({"NamesOf100Characters",
         [](TempRoot& r, TestWorld& w) {
             const std::string planet = LongName("Planet");
             const std::string base = LongName("Base");
             zsim::Body* body = w.AddBody(planet, 2000000.0, 1.0e11, 0, 0);
             w.AddBase(body, base, 10.0, 20.0).Pad(0, 0, 113.50).Pad(0, 100);
             w.AddVessel(LongName("Vessel"))
                 .At(body, 10.0, 20.05, 1500)
                 .Heading(270)
                 .Airspeed(100)
                 .Class(LongName("Class").c_str())
                 .NavReceivers(2)
                 .Transponder(112.70)
                 .Dock(114.50)
                 .Dock();
             const std::string dir = "Config/" + planet.substr(0, 48) + "/Traffic/";
             r.File(dir + "Planet.trf", "BEGIN_INFO\nPLN 125.00\nEND_INFO\n");
             r.File(dir + "Base.trf", BaseFile(base, "118.70", "121.60"));
             r.File("Config/" + planet + "/Traffic/Planet.trf",
                    "BEGIN_INFO\nPLN 126.00\nEND_INFO\n");
             // On Earth, near Alpha: a base named with 90 characters fits a read.
             const std::string fitting = std::string("Fitting").append(83, 'f');
             w.AddBase(w.FindBody("Earth"), fitting, 28.52, -80.62).Pad(0, 0, 110.90);
             r.File("Config/Earth/Traffic/Fitting.trf", BaseFile(fitting, "118.70", "121.60"));
         },
         {{LongName("Vessel"), LongName("Base"), kNone, kNone, "125.00"},
          {"GL-01", std::string("Fitting").append(83, 'f'), "118.70", "121.60", "121.50"},
          kAlpha},
         [](TestWorld& w) {
             // The long-named vessel signs on with the planet controller; both names are cut.
             // Its radio first tunes to the nearest tower in the world (Tycho's, far out of
             // range), so the pilot tunes COM1 to the planet controller on the base page.
             DisplayDriver d = w.Display(w.FindVessel(LongName("Vessel")), 1);
             ASSERT_TRUE(ToBaseInformation(w, d, LongName("Base")));
             for (int i = 0; i < 3; ++i) {
                 d.Press('.');
             }
             d.Redraw();
             Press(d, 'U');
             EXPECT_NE(d.Row(1).find("COMMS1 125.00"), std::string::npos) << d.Text();
             ASSERT_TRUE(ToMainPage(w, d));
             ASSERT_TRUE(w.RunUntil([&] { return d.Label(6) == "CNTC"; }, 30.0)) << d.Text();
             Press(d, '1');
             EXPECT_TRUE(w.RunUntil([&] { return w.Radio().Heard("_PLN - Roger Vesselxx"); }, 30.0))
                 << w.Radio().Format();
         }});

    // Names that would be formats if anybody used a name as one, and names that are empty.
    add({"NamesWithFormatCharacters",
         [](TempRoot& r, TestWorld& w) {
             zsim::Body* earth = w.FindBody("Earth");
             w.AddBase(earth, "%s%n%s%n", 28.52, -80.62).Pad(0, 0, 110.90);
             r.File("Config/Earth/Traffic/Format.trf", BaseFile("%s%n%s%n", "118.70", "121.60"));
             w.AddVessel("%n%s%x%n%s")
                 .At(earth, 28.5, -80.9, 1500)
                 .Heading(90)
                 .Airspeed(100)
                 .Class("%s%s%s%s%n")
                 .NavReceivers(2)
                 .Transponder(112.90)
                 .Dock(114.90);
         },
         {kAlpha,
          {"GL-01", "%s%n%s%n", "118.70", "121.60", "121.50"},
          {"%n%s%x%n%s", "Alpha", "118.00", "121.90", "121.50"}},
         [](TestWorld& w) {
             DisplayDriver d = w.Display(w.FindVessel("%n%s%x%n%s"), 1);
             ASSERT_TRUE(w.RunUntil([&] { return d.Label(6) == "CNTC"; }, 30.0)) << d.Text();
             Press(d, '1');
             EXPECT_TRUE(w.RunUntil([&] { return w.Radio().Heard("Roger %n%s%x%n%s"); }, 30.0))
                 << w.Radio().Format();
         }});
    add({"EmptyNames",
         [](TempRoot& r, TestWorld& w) {
             zsim::Body* earth = w.FindBody("Earth");
             w.AddBase(earth, "", 28.52, -80.62).Pad(0, 0, 110.90);
             r.File("Config/Earth/Traffic/Empty.trf", BaseFile("", "118.70", "121.60"));
             w.AddVessel("").At(earth, 28.5, -80.9, 1500).Heading(90).Airspeed(100).NavReceivers(2);
         },
         {kAlpha, kBravo},
         {}});

    // Vessels and bases the world gives in unusual shapes.
    add({"VesselWithoutClassName",
         [](TempRoot&, TestWorld& w) {
             w.AddVessel("NoClass")
                 .At(w.FindBody("Earth"), 28.45, -80.95, 1200)
                 .Heading(90)
                 .Airspeed(100)
                 .NavReceivers(1)
                 .Transponder(112.80);
         },
         {kAlpha, {"NoClass", "Alpha", "118.00", "121.90", "121.50"}},
         [](TestWorld& w) {
             DisplayDriver d = w.Display(w.FindVessel("GL-01"), 1);
             ASSERT_TRUE(ToMainPage(w, d)) << d.Text();
             Press(d, 'I');
             Press(d, 'S');
             ASSERT_TRUE(w.RunUntil(
                 [&] {
                     d.Redraw();
                     return RowOf(d, "NoClass") >= 2;
                 },
                 10.0))
                 << d.Text();
             for (int i = 0; i < RowOf(d, "NoClass") - 1; ++i) {
                 d.Press('.');
             }
             d.Redraw();
             Press(d, 'I');
             ASSERT_TRUE(IsTitled(d, "Ship Information")) << d.Text();
             EXPECT_TRUE(d.Contains("NoClass")) << d.Text();
             Press(d, '.');
             Press(d, 'U');
             Press(d, '\r');
         }});
    add({"BaseWithoutPads",
         [](TempRoot& r, TestWorld& w) {
             // Nearer to GL-01 than Alpha on Alpha's tower frequency: GL-01 talks to Echo.
             w.AddBase(w.FindBody("Earth"), "Echo", 28.5, -80.95);
             r.File("Config/Earth/Traffic/Echo.trf", BaseFile("Echo", "118.00", "121.80"));
         },
         {{"GL-01", "Echo", "118.00", "121.80", "121.50"}, kAlpha},
         [](TestWorld& w) {
             DisplayDriver d = w.Display(w.FindVessel("GL-01"), 1);
             ASSERT_TRUE(ToBaseInformation(w, d, "Echo"));
             Press(d, 'V');
             ASSERT_TRUE(IsTitled(d, "VTOL Information")) << d.Text();
             EXPECT_EQ(d.Row(3), "") << d.Text();
             Press(d, '.');
             Press(d, '\r');  // no pad to choose
             EXPECT_TRUE(IsTitled(d, "VTOL Information")) << d.Text();
             // Approach to a base without pads: the tower has none to give and says so.
             ASSERT_TRUE(ToBaseInformation(w, d, "Echo"));
             Press(d, 'L');
             const int row = RowOf(d, "Echo");
             ASSERT_GE(row, 2) << d.Text();
             for (int i = 0; i < row - 1; ++i) {
                 d.Press('.');
             }
             d.Redraw();
             Press(d, 'S');
             ASSERT_TRUE(IsTitled(d, "Main")) << d.Text();
             ASSERT_TRUE(w.RunUntil([&] { return d.Label(6) == "CNTC"; }, 30.0)) << d.Text();
             Press(d, '1');
             ASSERT_TRUE(
                 w.RunUntil([&] { return w.Radio().Heard("Echo_TWR - Roger GL-01"); }, 30.0))
                 << w.Radio().Format();
             ASSERT_TRUE(w.RunUntil([&] { return d.Label(6) == "ACLR"; }, 30.0))
                 << d.Text() << w.Radio().Format();
             Press(d, '1');
             EXPECT_TRUE(
                 w.RunUntil([&] { return w.Radio().Heard("No free Landing pad available"); }, 60.0))
                 << w.Radio().Format();
             w.RunFor(30.0);
         }});
    add({"PadsWithoutTransmitters",
         [](TempRoot& r, TestWorld& w) {
             w.AddBase(w.FindBody("Earth"), "Foxtrot", 28.55, -80.70)
                 .Pad(0, 0)
                 .Pad(50, 0)
                 .Pad(0, 50);
             r.File("Config/Earth/Traffic/Foxtrot.trf", BaseFile("Foxtrot", "118.60", "121.60"));
         },
         {{"GL-01", "Foxtrot", "118.60", "121.60", "121.50"}, kAlpha},
         [](TestWorld& w) {
             DisplayDriver d = w.Display(w.FindVessel("GL-01"), 1);
             ASSERT_TRUE(ToBaseInformation(w, d, "Foxtrot"));
             Press(d, 'V');
             ASSERT_TRUE(IsTitled(d, "VTOL Information")) << d.Text();
             EXPECT_NE(d.Row(3).find("------"), std::string::npos) << d.Text();
             EXPECT_NE(d.Row(5).find("------"), std::string::npos) << d.Text();
             const std::string header = d.Row(1);
             Press(d, '.');
             Press(d, 'U');  // nothing to tune to
             EXPECT_EQ(d.Row(1), header);
             Press(d, '\r');
             EXPECT_TRUE(IsTitled(d, "Main")) << d.Text();
             EXPECT_TRUE(d.Contains("Selected Pad: 1")) << d.Text();
         }});
    return cases;
}

// One row: the root laid out by `prepare`, spoiled, the module loaded and driven, then checked.
void RunModuleCase(const ModuleCase& c, const std::function<void(TempRoot&)>& prepare) {
    TempRoot root(c.name);
    prepare(root);
    TestWorld w(TestWorld::kDefault);
    w.Seed(7);
    w.Cruise(w.FindVessel("GL-01"));
    c.input(root, w);

    ASSERT_NE(w.LoadModule(root.ZentrelPath()), nullptr);
    w.Start();
    w.RunFor(2.0);

    // Every vessel that has displays opens both, and every page gets keys.
    std::vector<zsim::Vessel*> pilots;
    for (zsim::Vessel* v : w.World().Vessels()) {
        if (v->EnableFocus()) {
            pilots.push_back(v);
        }
    }
    for (zsim::Vessel* v : pilots) {
        w.Open(v, 1, "Traffic Control");
        w.Open(v, 2, "Comms Radio");
    }
    w.RunFor(5.0);
    if (c.check) {
        c.check(w);
    }
    for (zsim::Vessel* v : pilots) {
        DisplayDriver traffic = w.Display(v, 1);
        DisplayDriver comms = w.Display(v, 2);
        PressAround(w, traffic);
        PressComms(w, comms);
    }
    w.RunFor(10.0);

    for (const Controllers& e : c.expect) {
        SCOPED_TRACE(e.vessel.substr(0, 20) + " at " + e.base.substr(0, 20));
        zsim::Vessel* v = w.FindVessel(e.vessel);
        ASSERT_NE(v, nullptr);
        DisplayDriver d = w.Display(v, 1);
        ASSERT_TRUE(ToBaseInformation(w, d, e.base));
        // "    Tower           118.00     Y": the frequency right-aligned in six columns.
        const auto line = [&](const char* label, const char* freq) {
            std::string text = std::string("    ") + label;
            text.resize(20, ' ');
            return text + std::string(6 - std::min<std::size_t>(6, std::strlen(freq)), ' ') + freq +
                   " ";
        };
        const auto shown = [&](int row, const std::string& wanted) {
            return d.Row(row).substr(0, wanted.size());
        };
        if (e.tower != nullptr) {
            EXPECT_EQ(shown(6, line("Tower", e.tower)), line("Tower", e.tower)) << d.Text();
        }
        if (e.ground != nullptr) {
            EXPECT_EQ(shown(7, line("Ground", e.ground)), line("Ground", e.ground)) << d.Text();
        }
        if (e.planet != nullptr) {
            EXPECT_EQ(shown(8, line("Planet", e.planet)), line("Planet", e.planet)) << d.Text();
        }
        // Tuning to every line, missing controllers included.
        for (int i = 0; i < 4; ++i) {
            Press(d, '.');
            Press(d, 'U');
            Press(d, 'S');
        }
    }
    w.RunFor(5.0);
}

class ModuleInput : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(ModuleInput, StaysSilentAndBuildsOnlyWhatIsValid) {
    RunModuleCase(GetParam(), [](TempRoot& root) {
        root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    });
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ModuleInput, ::testing::ValuesIn(ModuleCases()),
                         [](const ::testing::TestParamInfo<ModuleCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the single-module rows ---------------------------------------------------------------------

#ifdef ZENTREL_SINGLE_MODULE_PATH

// The single-module build reads the older layout: the planet file lists "base:file" lines, the
// files relative to ./Config/, each with TRAFFICCONTROL blocks.
constexpr const char* kSinglePlanetFile = "Config/Earth/Traffic/Planet.trf";
constexpr const char* kSingleAlphaFile = "Config/Earth/Traffic/Alpha.tcf";

std::string SinglePlanet(std::string_view fileList) {
    return "BEGIN_INFO\nPLN 121.50\nEND_INFO\nBEGIN_FILELIST\n" + std::string(fileList) +
           "END_FILELIST\n";
}

std::string SingleBase(std::string_view tower, std::string_view ground) {
    return "BEGIN_TRAFFICCONTROL\nTWR " + std::string(tower) + "\nGND " + std::string(ground) +
           "\nEND_TRAFFICCONTROL\n";
}

// Alpha's file list line replaced by `line`; the other bases stay listed.
ModuleCase SingleAlphaListed(const char* name, std::string line, Controllers alpha) {
    return {name,
            [line](TempRoot& r, TestWorld&) {
                // A file the line could reach outside ./Config/ if it were followed.
                r.File("Alpha.tcf", SingleBase("130.00", "131.00"));
                r.File("Config/Earth/Traffic/Trap.tcf", SingleBase("130.00", "131.00"));
                r.File(kSinglePlanetFile, SinglePlanet(line + "Bravo:Earth/Traffic/Bravo.tcf\n"));
            },
            {alpha, kBravo},
            {}};
}

ModuleCase SingleAlphaFile(const char* name, std::string content, Controllers alpha) {
    return {name,
            [content](TempRoot& r, TestWorld&) { r.File(kSingleAlphaFile, content); },
            {alpha, kBravo},
            {}};
}

std::vector<ModuleCase> SingleCases() {
    std::vector<ModuleCase> cases;
    const auto add = [&](ModuleCase c) { cases.push_back(std::move(c)); };
    add({"EmptyPlanetFile",
         [](TempRoot& r, TestWorld&) { r.File(kSinglePlanetFile, ""); },
         {kAlphaNone},
         {}});
    add({"BinaryPlanetFile",
         [](TempRoot& r, TestWorld&) { r.File(kSinglePlanetFile, Garbage(8192, 6)); },
         {kAlphaNone},
         {}});
    add({"FileListNeverClosed",
         [](TempRoot& r, TestWorld&) {
             r.File(kSinglePlanetFile,
                    "BEGIN_INFO\nPLN 121.50\nEND_INFO\nBEGIN_FILELIST\n"
                    "Alpha:Earth/Traffic/Alpha.tcf\n");
         },
         {kAlpha},
         {}});
    add({"PlanetFrequencyNaN",
         [](TempRoot& r, TestWorld&) {
             r.File(kSinglePlanetFile,
                    "BEGIN_INFO\nPLN nan\nEND_INFO\nBEGIN_FILELIST\n"
                    "Alpha:Earth/Traffic/Alpha.tcf\nEND_FILELIST\n");
         },
         {Alpha("118.00", "121.90", kNone)},
         {}});
    add(SingleAlphaListed("FileListParentPath", "Alpha:../Alpha.tcf\n", kAlphaNoBase));
    add(SingleAlphaListed("FileListParentInTheMiddle", "Alpha:Earth/../../Alpha.tcf\n",
                          kAlphaNoBase));
    add(SingleAlphaListed("FileListAbsolutePath", "Alpha:/etc/passwd\n", kAlphaNoBase));
    add(SingleAlphaListed("FileListWithoutColon", "Alpha Earth/Traffic/Trap.tcf\n", kAlphaNoBase));
    add(SingleAlphaListed("FileListWithoutFile", "Alpha:\nAlpha\n:\n::\n", kAlphaNoBase));
    add(SingleAlphaListed("FileListUnknownBase", "Zulu:Earth/Traffic/Trap.tcf\n", kAlphaNoBase));
    add(SingleAlphaListed("FileListBaseOfAnotherPlanet", "Tycho:Earth/Traffic/Trap.tcf\n",
                          kAlphaNoBase));
    add(SingleAlphaListed("FileListNamesADirectory", "Alpha:Earth/Traffic\n", kAlphaNoBase));
    add(SingleAlphaListed("FileListNamesAMissingFile", "Alpha:Earth/Traffic/Nothing.tcf\n",
                          kAlphaNoBase));
    add(SingleAlphaListed("FileListFileNameOf200Characters",
                          "Alpha:" + std::string(200, 'f') + "\n", kAlphaNoBase));
    // The second file finds the tower the first made and leaves its frequency alone.
    add(SingleAlphaListed("FileListDuplicateBase",
                          "Alpha:Earth/Traffic/Alpha.tcf\nAlpha:Earth/Traffic/Trap.tcf\n", kAlpha));
    add({"BaseFileIsAFifo",
         [](TempRoot& r, TestWorld&) { MakeSpecial(r, kSingleAlphaFile, Special::kFifo); },
         {kAlphaNoBase, kBravo},
         {}});
    add(SingleAlphaFile("BaseFileEmpty", "", kAlphaNoBase));
    add(SingleAlphaFile("BaseFileBinary", Garbage(8192, 7), kAlphaNoBase));
    add(SingleAlphaFile("BaseFileNeverClosed", "BEGIN_TRAFFICCONTROL\nTWR 118.00\nGND 121.90",
                        kAlpha));
    add(SingleAlphaFile("BaseFileLineOf100KB",
                        "BEGIN_TRAFFICCONTROL\nTWR 118.00" + std::string(100000, 'x') +
                            "\nGND 121.90\nEND_TRAFFICCONTROL\n",
                        kAlpha));
    add(SingleAlphaFile("BaseFileKeywordsWithoutValues",
                        "BEGIN_TRAFFICCONTROL\nTWR\nGND\n,\nEND_TRAFFICCONTROL\n", kAlphaNoBase));
    add(SingleAlphaFile("BaseFileGroundMinus5", SingleBase("118.00", "-5"),
                        Alpha("118.00", "-4.95")));
    add(SingleAlphaFile("BaseFileGround1e40", SingleBase("140.05", "1e40"),
                        Alpha("140.05", kNone)));
    // Without a tower the ground controller is found by nobody (look-ups go through the tower).
    add(SingleAlphaFile("BaseFileTowerNaN", SingleBase("nan", "121.90"), kAlphaNoBase));
    return cases;
}

class SingleModuleInput : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(SingleModuleInput, StaysSilentAndBuildsOnlyWhatIsValid) {
    RunModuleCase(GetParam(), [](TempRoot& root) {
        root.Zentrel(ZENTREL_SINGLE_MODULE_PATH);
        root.CopyTree(ZENTREL_SINGLE_CONFIG_DIR, "Config");
    });
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SingleModuleInput, ::testing::ValuesIn(SingleCases()),
                         [](const ::testing::TestParamInfo<ModuleCase>& info) {
                             return std::string(info.param.name);
                         });

#endif  // ZENTREL_SINGLE_MODULE_PATH

// ---- the zentrel-sim rows ----------------------------------------------------------------------

#ifdef ZENTREL_SIM_PATH

// The world the scenarios below spoil: one body, one base, one vessel and one event.
constexpr const char* kValidScenario = R"([simulation]
step = 0.02
duration = 60
seed = 1

[[body]]
name = "Earth"
radius = 6371000

[[base]]
name = "Alpha"
body = "Earth"
lat = 28.5
lng = -80.6
pads = [ { north = 0, east = 0, ils = 110.10 } ]

[[vessel]]
name = "GL-01"
class = "DeltaGlider"
body = "Earth"
lat = 28.5
lng = -80.9
alt = 2000
heading = 90
speed = 150

[[event]]
at = 10
vessel = "GL-01"
do = "open"
)";

// The valid scenario with one line replaced (by its 1-based number) or, with line 0, appended.
std::string Spoil(int line, const std::string& text) {
    std::istringstream in(kValidScenario);
    std::string out;
    std::string current;
    for (int n = 1; std::getline(in, current); ++n) {
        out += (n == line ? text : current) + "\n";
    }
    if (line == 0) {
        out += text + "\n";
    }
    return out;
}

struct SimCase {
    const char* name;
    std::string scenario;           // the file's text; "" for none at all
    std::vector<std::string> args;  // after "run <file>"; <dir> stands for the case's directory
    // What the one message must name: "<file>" is the scenario's path, "<dir>" the directory.
    std::vector<std::string> message;
    bool oneLine = true;  // the message is a single line
};

std::ostream& operator<<(std::ostream& out, const SimCase& c) {
    return out << c.name;
}

std::string Located(int line, const std::string& key) {
    return "<file>:" + std::to_string(line) + ": " + key + ": ";
}

std::vector<SimCase> SimCases() {
    std::vector<SimCase> cases;
    const auto spoiled = [&](const char* name, int line, const std::string& text, int at,
                             const std::string& key) {
        cases.push_back({name, Spoil(line, text), {}, {Located(at, key)}, true});
    };
    // Syntax: no key to name, only where it broke.
    cases.push_back({"SyntaxError", Spoil(1, "[simulation"), {}, {"<file>:1: "}});
    cases.push_back(
        {"SyntaxErrorUnclosedString", Spoil(18, "name = \"GL-01"), {}, {"<file>:18: "}});
    cases.push_back({"BinaryScenario", Garbage(2048, 5), {}, {"<file>:"}});
    // Keys and types.
    spoiled("UnknownTopLevelKey", 1, "colour = \"red\"\n[simulation]", 1, "colour");
    spoiled("UnknownSettingsKey", 5, "speed = 2", 5, "simulation.speed");
    spoiled("UnknownVesselKey", 26, "wings = 2", 26, "vessel[1].wings");
    spoiled("UnknownEventKey", 30, "do = \"open\"\nbutton = 3", 31, "event[1].button");
    spoiled("WrongTypeStep", 2, "step = \"fast\"", 2, "simulation.step");
    spoiled("WrongTypeBodyName", 7, "name = 3", 7, "body[1].name");
    spoiled("WrongTypePads", 15, "pads = 3", 15, "base[1].pads");
    spoiled("WrongTypeFocus", 26, "focus = \"yes\"", 26, "vessel[1].focus");
    // References.
    spoiled("UnknownBodyOfBase", 12, "body = \"Mars\"", 12, "base[1].body");
    spoiled("UnknownBodyOfVessel", 20, "body = \"Mars\"", 20, "vessel[1].body");
    spoiled("UnknownDestination", 26, "destination = \"Zulu\"", 26, "vessel[1].destination");
    cases.push_back(
        {"UnknownLandingBase",
         Spoil(0, "[[vessel]]\nname = \"GL-02\"\nlanded = { base = \"Zulu\", pad = 1 }"),
         {},
         {Located(33, "vessel[2].landed.base")}});
    spoiled("UnknownEventVessel", 29, "vessel = \"GL-99\"", 29, "event[1].vessel");
    // Numbers.
    spoiled("NegativeStep", 2, "step = -0.02", 2, "simulation.step");
    spoiled("ZeroStep", 2, "step = 0", 2, "simulation.step");
    spoiled("NaNStep", 2, "step = nan", 2, "simulation.step");
    // Accepted: a run without automatic pilots then never ends (a hang without --until).
    spoiled("InfiniteDuration", 3, "duration = inf", 3, "simulation.duration");
    spoiled("InfiniteRadius", 8, "radius = inf", 8, "body[1].radius");
    spoiled("NaNPosition", 9, "position = [nan, 0, 0]", 9, "body[1].position");
    spoiled("NaNLatitude", 13, "lat = nan", 13, "base[1].lat");
    spoiled("EventInThePast", 28, "at = -1", 28, "event[1].at");
    spoiled("EventAtNaN", 28, "at = nan", 28, "event[1].at");
    spoiled("EventAfterTheEnd", 28, "at = 61", 28, "event[1].at");
    // The command line.
    cases.push_back({"MissingRoot",
                     kValidScenario,
                     {"--root", "<dir>/no-such-root"},
                     {"--root", "<dir>/no-such-root"},
                     false});
    cases.push_back(
        {"RootThatIsAFile", kValidScenario, {"--root", "<dir>/scenario.toml"}, {"--root"}, false});
    cases.push_back({"MissingScenario", "", {}, {"<file>", "cannot be read"}});
    cases.push_back({"UnreadableTranscriptPath",
                     kValidScenario,
                     {"--transcript", "<dir>/scenario.toml/transcript.jsonl"},
                     {"<dir>/scenario.toml/transcript.jsonl"},
                     true});
    cases.push_back({"UnmakeableScreensPath",
                     kValidScenario,
                     {"--screens", "<dir>/scenario.toml/screens"},
                     {"<dir>/scenario.toml/screens"},
                     true});
    return cases;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Quoted(const std::string& text) {
    return "'" + ReplaceAll(text, "'", "'\\''") + "'";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SimInput : public ::testing::TestWithParam<SimCase> {};

TEST_P(SimInput, StopsWithOneMessageAndStatus2AndWritesNothing) {
    const SimCase& c = GetParam();
    const fs::path dir = fs::path(ZENTREL_CATALOGUE_WORK_DIR) / c.name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path scenario = dir / "scenario.toml";
    if (!c.scenario.empty()) {
        std::ofstream(scenario, std::ios::binary) << c.scenario;
    }
    // The place the outputs would go exists, so that only a wrong input can stop the run.
    const fs::path out = dir / "out";
    fs::create_directories(out);
    std::string command = std::string("timeout -k 5 60 ") + Quoted(ZENTREL_SIM_PATH) + " run " +
                          Quoted(scenario.string());
    bool transcriptGiven = false;
    bool screensGiven = false;
    for (const std::string& arg : c.args) {
        transcriptGiven = transcriptGiven || arg == "--transcript";
        screensGiven = screensGiven || arg == "--screens";
        command += " " + Quoted(ReplaceAll(arg, "<dir>", dir.string()));
    }
    if (!transcriptGiven) {
        command += " --transcript " + Quoted((out / "transcript.jsonl").string());
    }
    if (!screensGiven) {
        command += " --screens " + Quoted((out / "screens").string());
    }
    // A scenario that is wrongly accepted still ends soon.
    command += " --until 5 --quiet >" + Quoted((dir / "stdout.txt").string()) + " 2>" +
               Quoted((dir / "stderr.txt").string());

    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    const int code = WEXITSTATUS(status);
    const std::string err = ReadAll(dir / "stderr.txt");
    ASSERT_NE(code, 124) << "still running after 60 s: " << command;
    EXPECT_EQ(code, 2) << command << "\n" << err;
    for (const std::string& part : c.message) {
        const std::string wanted =
            ReplaceAll(ReplaceAll(part, "<file>", scenario.string()), "<dir>", dir.string());
        EXPECT_NE(err.find(wanted), std::string::npos) << "wanted: " << wanted << "\ngot: " << err;
    }
    if (c.oneLine) {
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // Nothing written: no transcript, no screens directory.
    EXPECT_TRUE(fs::is_empty(out)) << command;
    EXPECT_FALSE(fs::exists(dir / "scenario.toml" / "transcript.jsonl"));
    EXPECT_EQ(ReadAll(dir / "stdout.txt"), "");
}

std::string SimCaseName(const ::testing::TestParamInfo<SimCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SimInput, ::testing::ValuesIn(SimCases()), SimCaseName);

#endif  // ZENTREL_SIM_PATH

}  // namespace
