#include "sim/cli/RootCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/ModuleLoader.h"
#include "sim/scenario/Scenario.h"

namespace zsim {

namespace fs = std::filesystem;

namespace {

// The display module's loader reads configuration lines 99 characters at a time.
constexpr std::size_t kLoaderLine = 99;
constexpr const char* kDefaultModule = "Tarnhold";

class Checker {
public:
    Checker(const RootCheckInput& input, std::ostream& out) : input_(input), out_(out) {
        modules_ = fs::path(input.root) / "Modules";
        std::error_code error;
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
        }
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
        CheckFile(planetFile, true);
        for (const fs::path& file : files) {
            if (file.filename() != "Planet.trf")
                CheckFile(file, false);
        }
    }

    // The first token of a line with its leading spaces skipped, and what follows it.
    static void Split(const std::string& line, std::string& token, std::string& rest) {
        std::istringstream in(line);
        token.clear();
        rest.clear();
        in >> token;
        std::getline(in >> std::ws, rest);
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
            rest.pop_back();
    }

    static bool StartsWithNoCase(const std::string& text, const char* marker) {
        for (std::size_t i = 0; marker[i] != '\0'; ++i) {
            if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                        std::tolower(static_cast<unsigned char>(marker[i])))
                return false;
        }
        return true;
    }

    void CheckFrequency(const std::string& file, int line, const std::string& keyword,
                        const std::string& rest) {
        std::istringstream in(rest);
        std::string value;
        in >> value;
        char* end = nullptr;
        const double mhz = value.empty() ? 0.0 : std::strtod(value.c_str(), &end);
        if (value.empty()) {
            Warn(file, line, keyword + " without a frequency; the line is ignored");
        } else if (end == value.c_str() || !std::isfinite(mhz)) {
            Warn(file, line,
                 keyword + " " + value + " is no frequency; the controller is not made");
        } else if (mhz < kLowestMHz - 1e-9 || mhz > kHighestMHz + 1e-9) {
            Warn(file, line,
                 keyword + " " + value +
                     " MHz lies outside 108.00 to 140.00 MHz; no radio can tune to it");
        }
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
            case fs::file_type::not_found:
                return "a link to nothing";
            default:
                return "something";
        }
    }

    void CheckFile(const fs::path& path, bool planetFile) {
        const std::string file = path.string();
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
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            if (!inBlock) {
                if (StartsWithNoCase(text, "BEGIN_INFO")) {
                    inBlock = true;
                    if (planetFile && blockSeen && !skipping) {
                        Warn(file, line, "only the first block of Planet.trf is read");
                        skipping = true;
                    }
                    blockSeen = true;
                }
                continue;
            }
            if (StartsWithNoCase(text, "END_INFO")) {
                inBlock = false;
                continue;
            }
            if (skipping)
                continue;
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
                CheckFrequency(file, line, "PLN", rest);
            } else if (!planetFile && (is("TWR") || is("GND"))) {
                CheckFrequency(file, line, token.substr(0, 3), rest);
            } else if (!planetFile && is("BASE")) {
                // which base is the world's business; the loader looks it up when it runs
            } else {
                Warn(file, line,
                     "'" + token + "' is no keyword of " +
                         (planetFile ? std::string("Planet.trf (PLN, MODULE)")
                                     : std::string("a base file (BASE, TWR, GND, MODULE)")) +
                         "; the line is ignored");
            }
        }
        if (!blockSeen)
            Warn(file, 0, "no BEGIN_INFO block; nothing in it is read");
        if (!moduleNamed && blockSeen)
            defaultModuleUsed_ = true;
    }

    void CheckNamedModule(const std::string& file, int line, const std::string& rest) {
        const std::string name = rest.substr(0, rest.find(':'));
        if (name.empty() || name.find_first_of("/\\:") != std::string::npos ||
            name.find("..") != std::string::npos) {
            Warn(file, line, "MODULE '" + name + "' is no module name; the default module is used");
            defaultModuleUsed_ = true;
            return;
        }
        const fs::path path = modules_ / (name + ".dll");
        std::error_code error;
        char reason[512];
        if (!fs::exists(path, error) ||
            !Platform::CheckModuleFile(path.string().c_str(), reason, sizeof reason)) {
            Warn(file, line,
                 "MODULE " + name + ": " + path.string() +
                     (fs::exists(path, error) ? " cannot be loaded" : " is missing") +
                     "; the default module is used");
            defaultModuleUsed_ = true;
        }
    }

    const RootCheckInput& input_;
    std::ostream& out_;
    fs::path modules_;
    std::set<std::string> checkedModules_;
    bool defaultModuleUsed_ = false;
    int warnings_ = 0;
};

}  // namespace

int CheckRoot(const RootCheckInput& input, std::ostream& out) {
    return Checker(input, out).Run();
}

void AddPlanetsOf(const Scenario& scenario, std::vector<std::string>& into) {
    for (const ScenarioBody& body : scenario.bodies) {
        if (std::find(into.begin(), into.end(), body.name) == into.end())
            into.push_back(body.name);
    }
}

}  // namespace zsim
