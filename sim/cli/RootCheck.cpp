/*
 * Walks a simulator root's modules and traffic files, predicts which controllers they would yield,
 * and writes a warning line for each problem found. A single Checker does the whole walk: lines of
 * a file are first collected as values, then turned into controllers once the file has been read
 * to its end. Two results build up across files and are judged only after the last planet: the
 * controller list, which is searched for channel clashes, and the flag saying that some file falls
 * back to the default module. AddWorldOf prepares the input from a scenario and so has to run
 * before CheckRoot.
 */
#include "sim/cli/RootCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "library/comms/Channels.h"
#include "platform/ModuleLoader.h"
#include "sim/geometry/Geometry.h"
#include "sim/scenario/Scenario.h"

namespace zsim {

namespace fs = std::filesystem;

namespace {

// The display module's loader reads configuration lines 99 characters at a time.
constexpr std::size_t kLoaderLine = 99;
constexpr const char* kDefaultModule = "Tarnhold";

// The default controller module's ranges, metres: a planet controller answers everywhere.
constexpr double kTowerRange = 150000.0;
constexpr double kGroundRange = 10000.0;

// A controller the configuration makes, as far as the check can tell.
struct Controller {
    std::string name;           // as the controller module names it
    // Points into the bases vector of the input, which therefore must not change while a check
    // runs.
    const RootCheckBase* base;  // null for a planet controller
    double range;               // m; infinite for a planet controller
    int channel;
    std::string file;
    int line;
};

// Rounds to whole kilometres: 12,400 m gives "12 km apart", and anything under 500 m gives "0 km
// apart".
std::string KilometresBetween(double metres) {
    std::ostringstream out;
    out << std::llround(metres / 1000.0) << " km apart";
    return out.str();
}

class Checker {
public:
    Checker(const RootCheckInput& input, std::ostream& out) : input_(input), out_(out) {
        modules_ = fs::path(input.root) / "Modules";
        std::error_code error;
        // The root's own Modules folder wins. With neither that folder nor a build root, the path
        // stays on the root, so the warnings name the place where the modules were expected.
        if (!fs::is_directory(modules_, error) && !input.buildRoot.empty())
            modules_ = fs::path(input.buildRoot) / "Modules";
    }

    int Run() {
        CheckModule(modules_ / "Plugin" / "Zentrel.dll", "display module", "");
        std::error_code error;
        const fs::path config = fs::path(input_.root) / "Config";
        if (!fs::is_directory(config, error)) {
            Warn(config.string(), 0, "missing: no planet has traffic control");
        } else {
            for (const std::string& planet : input_.planets)
                CheckPlanet(config, planet);
            CheckChannels();
        }
        // Has to come after the planets, because reading their files is what sets the flag. With
        // no Config folder, or with a loadable module named in each file that has a block, the
        // default module is not looked for.
        if (defaultModuleUsed_) {
            CheckModule(modules_ / (std::string(kDefaultModule) + ".dll"), "controller module",
                        "; no controller answers");
        }
        return warnings_;
    }

private:
    void Warn(const std::string& file, int line, const std::string& what) {
        out_ << "zentrel-sim: warning: " << file;
        if (line > 0)
            out_ << ":" << line;
        out_ << ": " << what << "\n";
        ++warnings_;
    }

    void CheckModule(const fs::path& path, const char* what, const char* consequence) {
        // The insert fails for a path already in the set, so one module is reported at most once.
        if (!checkedModules_.insert(path.string()).second)
            return;
        std::error_code error;
        if (!fs::exists(path, error)) {
            Warn(path.string(), 0, std::string(what) + " missing" + consequence);
            return;
        }
        char reason[512];
        if (!Platform::CheckModuleFile(path.string().c_str(), reason, sizeof reason)) {
            const std::string text = reason;
            // Warn prints the path itself, so a reason that begins with the same path and a colon
            // is cut to what follows; otherwise the path would stand twice in the line.
            const std::string prefix = path.string() + ": ";
            Warn(path.string(), 0,
                 std::string(what) + " cannot be loaded: " +
                     (text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text) +
                     consequence);
        }
    }

    void CheckPlanet(const fs::path& config, const std::string& planet) {
        const fs::path traffic = config / planet / "Traffic";
        std::error_code error;
        std::vector<fs::path> files;
        // The error_code forms report failure instead of throwing. A folder that is absent or
        // cannot be opened leaves the list empty and ends in the same warning as a folder without
        // .trf files.
        if (fs::is_directory(traffic, error)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(traffic, error)) {
                if (entry.path().extension() == ".trf")
                    files.push_back(entry.path());
            }
        }
        if (files.empty()) {
            Warn(traffic.string(), 0, "no traffic configuration (.trf files) for planet " + planet);
            return;
        }
        const fs::path planetFile = traffic / "Planet.trf";
        // Without a usable Planet.trf the base files are not examined at all, since the warning
        // already covers the planet's bases. exists follows links, so a Planet.trf that links to
        // nothing is reported here as missing.
        if (!fs::exists(planetFile, error)) {
            Warn(planetFile.string(), 0,
                 "missing: planet " + planet + " and its bases have no traffic control");
            return;
        }
        if (const char* kind = NotRegular(planetFile)) {
            Warn(planetFile.string(), 0,
                 std::string(kind) +
                     ", not a regular file; the display module skips it, so planet " + planet +
                     " and its bases have no traffic control");
            return;
        }
        // The planet's file goes first, so its controller stands ahead of the planet's base
        // controllers in the list, and a channel clash between them is reported at the base file's
        // line.
        CheckFile(planetFile, planet, true);
        for (const fs::path& file : files) {
            if (file.filename() != "Planet.trf")
                CheckFile(file, planet, false);
        }
    }

    // The first token of a line with its leading spaces skipped, and what follows it.
    static void Split(const std::string& line, std::string& token, std::string& rest) {
        std::istringstream in(line);
        // A failed extraction can leave its target string untouched, as on a blank line or after a
        // lone token. Clearing both first makes "nothing there" come out as empty.
        token.clear();
        rest.clear();
        in >> token;
        std::getline(in >> std::ws, rest);
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
            rest.pop_back();
    }

    // The marker must start in the first column: "begin_info" matches BEGIN_INFO, but a line with
    // a leading space does not. The casts matter because tolower is undefined for negative char
    // values.
    static bool StartsWithNoCase(const std::string& text, const char* marker) {
        for (std::size_t i = 0; marker[i] != '\0'; ++i) {
            if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                        std::tolower(static_cast<unsigned char>(marker[i])))
                return false;
        }
        return true;
    }

    // The frequency of a controller line, when a radio can tune to it.
    std::optional<double> CheckFrequency(const std::string& file, int line,
                                         const std::string& keyword, const std::string& rest) {
        std::istringstream in(rest);
        std::string value;
        in >> value;
        char* end = nullptr;
        // strtod stops at the first character it cannot use, so "121.5MHz" counts as 121.5, while
        // "abc" leaves end at the start of the text. For an empty value end stays null, which is
        // why that case is tested first below.
        const double mhz = value.empty() ? 0.0 : std::strtod(value.c_str(), &end);
        if (value.empty()) {
            // The order of these tests matters. strtod accepts "nan" and "inf", and a NaN would
            // pass both range comparisons, so the finiteness test has to precede them. The 1e-9
            // margin keeps rounding from rejecting a value at either limit.
            Warn(file, line, keyword + " without a frequency; the line is ignored");
        } else if (end == value.c_str() || !std::isfinite(mhz)) {
            Warn(file, line,
                 keyword + " " + value + " is no frequency; the controller is not made");
        } else if (mhz < kLowestMHz - 1e-9 || mhz > kHighestMHz + 1e-9) {
            Warn(file, line,
                 keyword + " " + value +
                     " MHz lies outside 108.00 to 140.00 MHz; no radio can tune to it");
        } else {
            return mhz;
        }
        return std::nullopt;
    }

    // What a configuration path names when it is no regular file, in a few words; null for a
    // regular file. Read from its status alone (a link is followed), without opening it: opening a
    // FIFO that nobody writes would wait for ever, and a device may never end.
    static const char* NotRegular(const fs::path& path) {
        std::error_code error;
        switch (fs::status(path, error).type()) {
            case fs::file_type::regular:
                return nullptr;
            case fs::file_type::directory:
                return "a directory";
            case fs::file_type::fifo:
                return "a FIFO";
            case fs::file_type::socket:
                return "a socket";
            case fs::file_type::block:
            case fs::file_type::character:
                return "a device";
            // Callers pass names found in a folder listing or already seen to exist, so a status
            // of not_found means the name is there but its link leads nowhere.
            case fs::file_type::not_found:
                return "a link to nothing";
            default:
                return "something";
        }
    }

    // What a file's lines set, the last value of each keyword counting (as the loader reads it).
    struct FileValues {
        // Unset when the file has no BASE line, which makes no controller and no warning. A BASE
        // line without a name sets an empty string, which is looked up like any other name.
        std::optional<std::string> base;
        int baseLine = 0;
        struct Value {
            std::optional<double> mhz;
            int line = 0;
        } pln, twr, gnd;
    };

    void CheckFile(const fs::path& path, const std::string& planet, bool planetFile) {
        const std::string file = path.string();
        FileValues values;
        if (const char* kind = NotRegular(path)) {
            Warn(file, 0, std::string(kind) + ", not a regular file; the display module skips it");
            return;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Warn(file, 0, "cannot be read");
            return;
        }
        bool inBlock = false, blockSeen = false, moduleNamed = false, skipping = false;
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            // The file is opened in binary mode, so a CRLF ending leaves its CR here; removing it
            // keeps it out of the length count.
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            if (!inBlock) {
                if (StartsWithNoCase(text, "BEGIN_INFO")) {
                    inBlock = true;
                    // Applies to Planet.trf alone; in a base file later blocks are read too and
                    // add to the same values. Once set, skipping stays set, so a third block
                    // brings no second warning.
                    if (planetFile && blockSeen && !skipping) {
                        Warn(file, line, "only the first block of Planet.trf is read");
                        skipping = true;
                    }
                    blockSeen = true;
                }
                continue;
            }
            // Tested before skipping, so that a skipped block still ends. A BEGIN_INFO inside an
            // open block is not special and is reported as an unknown keyword.
            if (StartsWithNoCase(text, "END_INFO")) {
                inBlock = false;
                continue;
            }
            if (skipping)
                continue;
            // Counted after the CR is gone: 99 characters pass, 100 warn. The line is still
            // examined below as a single line.
            if (text.size() > kLoaderLine) {
                Warn(file, line, "longer than 99 characters: the loader reads it as several lines");
            }
            std::string token, rest;
            Split(text, token, rest);
            if (token.empty() || token[0] == ';' || token[0] == '#')
                continue;  // blank, or a comment by its look: nothing to say
            // The loader takes a token that begins with a keyword as the keyword.
            auto is = [&](const char* keyword) { return token.rfind(keyword, 0) == 0; };
            if (is("MODULE")) {
                moduleNamed = true;
                CheckNamedModule(file, line, rest);
            } else if (planetFile && is("PLN")) {
                // Replaces the whole value even when the frequency is refused: "PLN 120.5"
                // followed by "PLN abc" leaves no frequency, and so no planet controller.
                values.pln = {CheckFrequency(file, line, "PLN", rest), line};
            } else if (!planetFile && (is("TWR") || is("GND"))) {
                (is("TWR") ? values.twr : values.gnd) = {
                    CheckFrequency(file, line, token.substr(0, 3), rest), line};
            } else if (!planetFile && is("BASE")) {
                values.base = rest.substr(0, rest.find(':'));
                values.baseLine = line;
            } else {
                Warn(file, line,
                     "'" + token + "' is no keyword of " +
                         (planetFile ? std::string("Planet.trf (PLN, MODULE)")
                                     : std::string("a base file (BASE, TWR, GND, MODULE)")) +
                         "; the line is ignored");
            }
        }
        // A file without a block does not count as using the default module, because none of its
        // lines take effect.
        if (!blockSeen)
            Warn(file, 0, "no BEGIN_INFO block; nothing in it is read");
        if (!moduleNamed && blockSeen)
            defaultModuleUsed_ = true;
        AddControllers(values, file, planet, planetFile);
    }

    // The controllers a file makes, as the loader makes them: a base file's for a base the world
    // has on the planet, and only the kinds that base does not have from an earlier file.
    void AddControllers(const FileValues& values, const std::string& file,
                        const std::string& planet, bool planetFile) {
        if (planetFile) {
            if (values.pln.mhz)
                Add({planet.substr(0, 15) + "_PLN", nullptr, HUGE_VAL, 0, file, values.pln.line},
                    *values.pln.mhz);
            return;
        }
        // A world with no bases at all is passed over silently, even when everyBase is set.
        if (!values.base || input_.bases.empty())
            return;
        // Both name and planet must match, so bases of one name on two planets stay apart.
        auto found = std::find_if(input_.bases.begin(), input_.bases.end(), [&](const auto& b) {
            return b.name == *values.base && b.body == planet;
        });
        if (found == input_.bases.end()) {
            if (!input_.everyBase)
                return;
            Warn(file, values.baseLine,
                 "BASE " + *values.base + ": the world has no base of that name on " + planet +
                     "; the file makes no controller");
            return;
        }
        // Names are cut to 15 characters before the four-character suffix, so a controller name
        // has at most 19.
        const std::string prefix = found->name.substr(0, 15);
        auto made = [&](const std::string& suffix) {
            return std::any_of(controllers_.begin(), controllers_.end(),
                               [&](const Controller& c) { return c.name == prefix + suffix; });
        };
        // Each kind is decided by itself: if an earlier file gave the base a tower, this file's
        // TWR is dropped but its GND can still be added.
        if (values.twr.mhz && !made("_TWR"))
            Add({prefix + "_TWR", &*found, kTowerRange, 0, file, values.twr.line}, *values.twr.mhz);
        if (values.gnd.mhz && !made("_GND"))
            Add({prefix + "_GND", &*found, kGroundRange, 0, file, values.gnd.line},
                *values.gnd.mhz);
    }

    void Add(Controller controller, double mhz) {
        // Callers pass 0 as the channel, and the real one is filled in here. Clashes are then
        // found by comparing channels, not frequencies.
        controller.channel = Corvex::CommsDevices::FrequencyToChannel(mhz);
        controllers_.push_back(std::move(controller));
    }

    // A vessel can be in range of two controllers at once when one of them answers everywhere or
    // their bases lie on one body no farther apart than their ranges together.
    void CheckChannels() {
        // Compares each controller with those before it and stops at the first clash, so a
        // controller causes at most one warning as the later of a pair. Three on one channel, all
        // within reach of each other, give two warnings.
        for (std::size_t i = 0; i < controllers_.size(); ++i) {
            const Controller& later = controllers_[i];
            for (std::size_t j = 0; j < i; ++j) {
                const Controller& earlier = controllers_[j];
                if (earlier.channel != later.channel)
                    continue;
                std::string where = "one of them answers everywhere";
                // Distance counts only when both have a base. A planet controller has none and
                // clashes with any controller on its channel, even one on another planet.
                if (later.base && earlier.base) {
                    if (later.base->body != earlier.base->body)
                        continue;
                    const double apart =
                        SurfaceDistance({Radians(later.base->lat), Radians(later.base->lng)},
                                        {Radians(earlier.base->lat), Radians(earlier.base->lng)},
                                        later.base->bodyRadius);
                    // Two towers clash up to 300 km apart, a tower and a ground controller up to
                    // 160 km, two ground controllers up to 20 km. A tower and ground controller of
                    // one base are 0 km apart, so sharing a channel is reported.
                    if (apart > later.range + earlier.range)
                        continue;
                    where = KilometresBetween(apart);
                }
                Warn(later.file, later.line,
                     later.name + " shares channel " + std::to_string(later.channel) + " with " +
                         earlier.name + " (" + earlier.file + ":" + std::to_string(earlier.line) +
                         "), " + where + ": a vessel in range of both hears both");
                break;
            }
        }
    }

    void CheckNamedModule(const std::string& file, int line, const std::string& rest) {
        const std::string name = rest.substr(0, rest.find(':'));
        // Separators and ".." are refused so that the name joined below stays a file directly
        // inside the Modules folder.
        if (name.empty() || name.find_first_of("/\\:") != std::string::npos ||
            name.find("..") != std::string::npos) {
            Warn(file, line, "MODULE '" + name + "' is no module name; the default module is used");
            defaultModuleUsed_ = true;
            return;
        }
        const fs::path path = modules_ / (name + ".dll");
        std::error_code error;
        char reason[512];
        // The loader check runs only for a file that exists. Its reason text is not printed; the
        // second exists call merely picks the wording.
        if (!fs::exists(path, error) ||
            !Platform::CheckModuleFile(path.string().c_str(), reason, sizeof reason)) {
            Warn(file, line,
                 "MODULE " + name + ": " + path.string() +
                     (fs::exists(path, error) ? " cannot be loaded" : " is missing") +
                     "; the default module is used");
            defaultModuleUsed_ = true;
        }
    }

    // Held by reference, as is the stream, so both must outlive the Checker.
    const RootCheckInput& input_;
    std::ostream& out_;
    fs::path modules_;
    std::set<std::string> checkedModules_;
    std::vector<Controller> controllers_;
    bool defaultModuleUsed_ = false;
    int warnings_ = 0;
};

}  // namespace

int CheckRoot(const RootCheckInput& input, std::ostream& out) {
    return Checker(input, out).Run();
}

void AddWorldOf(const Scenario& scenario, RootCheckInput& input) {
    // Can only turn the flag off. When several scenarios are added to one input, a single one with
    // a partial base list silences the unknown-base warning for the whole check.
    input.everyBase = input.everyBase && (scenario.defaultBases || !scenario.installation.empty());
    for (const ScenarioBody& body : scenario.bodies) {
        if (std::find(input.planets.begin(), input.planets.end(), body.name) == input.planets.end())
            input.planets.push_back(body.name);
    }
    for (const ScenarioBase& base : scenario.bases) {
        const bool known = std::any_of(input.bases.begin(), input.bases.end(), [&](const auto& b) {
            return b.name == base.name && b.body == base.body;
        });
        // Copies latitude and longitude in degrees, as RootCheckBase expects; CheckChannels
        // converts them. The body's radius is read through FindBody's result, so the base has to
        // lie on a body the scenario knows.
        if (!known)
            input.bases.push_back(
                {base.name, base.body, base.lat, base.lng, scenario.FindBody(base.body)->radius});
    }
}

}  // namespace zsim
