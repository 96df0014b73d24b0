/*
 * Reads celestial bodies and their surface bases from the text files under an installation's
 * Config folder into scenario structures. ReadInstallation makes one Reader and asks it for each
 * body in turn; the body's file gives size and rotation, and either its own base list or a default
 * folder leads to the bases. Each base file supplies a name, a location and a list of pads. A
 * missing Config folder, a file that cannot be opened or a body without a size throws
 * InstallationError, while a base entry that does not parse is passed over.
 */
#include "sim/scenario/Installation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace zsim {

namespace fs = std::filesystem;

namespace {

// Both texts must end at the same place, so "LPAD" does not equal "LPAD1". The casts matter
// because tolower is undefined for negative char values.
bool EqualNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

bool StartsWithNoCase(const std::string& text, const char* marker) {
    const std::size_t n = std::char_traits<char>::length(marker);
    return text.size() >= n && EqualNoCase(text.substr(0, n), marker);
}

// A line as the simulator's configuration reader sees it: a comment from ';' on cut off, then
// spaces, tabs and carriage returns trimmed at both ends.
std::string Trimmed(std::string line) {
    if (std::size_t semicolon = line.find(';'); semicolon != std::string::npos)
        line.erase(semicolon);
    const char* space = " \t\r";
    const std::size_t first = line.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(space) - first + 1);
}

std::vector<std::string> ReadLines(const fs::path& path) {
    // Binary mode leaves carriage returns in the lines on every platform; Trimmed takes them off
    // later.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InstallationError(path.string() + ": cannot be read");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The value of the first "Label = value" line whose label matches (in any case), as the
// simulator's item reader finds it; none when the label is missing or has no value.
std::optional<std::string> Item(const std::vector<std::string>& lines, const char* label) {
    for (const std::string& raw : lines) {
        const std::string line = Trimmed(raw);
        // Nothing after this marker is searched, so a label below it counts as missing.
        if (EqualNoCase(line, "END_PARSE"))
            return std::nullopt;
        const std::size_t eq = line.find('=');
        // Without '=' the whole line becomes the key. For "Size = 6.37e6 ; metres" the comment is
        // already gone, the key is "Size" and the value "6.37e6".
        std::string key = line.substr(0, eq);
        key.erase(key.find_last_not_of(" \t") + 1);
        if (!EqualNoCase(key, label))
            continue;
        // The first line with the label settles the answer: if it has no value, later lines with
        // the same label are not tried.
        if (eq == std::string::npos)
            return std::nullopt;
        const std::size_t value = line.find_first_not_of(" \t", eq + 1);
        if (value == std::string::npos)
            return std::nullopt;
        return line.substr(value);
    }
    return std::nullopt;
}

std::optional<double> Real(const std::vector<std::string>& lines, const char* label) {
    std::optional<std::string> text = Item(lines, label);
    double value = 0.0;
    // sscanf reads the leading number and ignores what follows, so "24.5 h" gives 24.5. The finite
    // check turns away "inf" and "nan", which %lf accepts.
    if (!text || std::sscanf(text->c_str(), "%lf", &value) != 1 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The index of the first line that begins with `marker` (in any case), as the simulator's line
// finder matches it; lines.size() when there is none.
std::size_t FindLine(const std::vector<std::string>& lines, const char* marker,
                     std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        // Tests the raw line, so a marker with blanks before it is not found, while text after it
        // does no harm.
        if (StartsWithNoCase(lines[i], marker))
            return i;
    }
    return lines.size();
}

// Splits off the first word and puts the remainder, without its leading blanks, in `rest`. When
// nothing follows the word, the stream is already at its end and `rest` is left untouched, so
// callers must pass it in empty.
std::string FirstToken(const std::string& line, std::string* rest = nullptr) {
    std::istringstream in(line);
    std::string token;
    in >> token;
    if (rest) {
        std::getline(in >> std::ws, *rest);
    }
    return token;
}

// These types are pads by themselves and may carry a NAV line. A MESH becomes a pad only through
// an LPAD line inside it.
bool IsPadObject(const std::string& type) {
    return EqualNoCase(type, "LPAD1") || EqualNoCase(type, "LPAD2") || EqualNoCase(type, "LPAD2A");
}

bool IsKnownObject(const std::string& type) {
    static const char* const kTypes[] = {"MESH",    "BLOCK",  "HANGAR",       "HANGAR2",
                                         "HANGAR3", "TANK",   "LPAD1",        "LPAD2",
                                         "LPAD2A",  "RUNWAY", "RUNWAYLIGHTS", "BEACONARRAY",
                                         "TRAIN1",  "TRAIN2", "SOLARPLANT"};
    return std::any_of(std::begin(kTypes), std::end(kTypes),
                       [&](const char* known) { return EqualNoCase(type, known); });
}

// The landing pads of a base file's object list, in file order.
std::vector<ScenarioPad> ReadPads(const std::vector<std::string>& lines) {
    std::vector<ScenarioPad> pads;
    std::size_t i = FindLine(lines, "BEGIN_OBJECTLIST");
    if (i == lines.size())
        return pads;
    for (++i; i < lines.size(); ++i) {
        const std::string type = FirstToken(Trimmed(lines[i]));
        if (type.empty())
            continue;
        // An unknown type ends the list just as the end marker does; the pads found so far are
        // kept.
        if (EqualNoCase(type, "END_OBJECTLIST") || !IsKnownObject(type))
            return pads;
        bool pad = IsPadObject(type);
        bool readable = true;
        std::optional<double> ils;
        double x = 0.0, y = 0.0, z = 0.0;
        // The object's lines up to its END; an object that runs past the end of the file is
        // not read, and the list ends with it.
        bool ended = false;
        for (++i; i < lines.size(); ++i) {
            std::string value;
            const std::string label = FirstToken(Trimmed(lines[i]), &value);
            if (label.empty())
                continue;
            if (EqualNoCase(label, "END")) {
                ended = true;
                break;
            }
            if (EqualNoCase(label, "POS")) {
                // Once one line fails to parse, `readable` stays false for the rest of the object,
                // whatever its later lines hold.
                readable = readable && std::sscanf(value.c_str(), "%lf%lf%lf", &x, &y, &z) == 3;
            } else if (EqualNoCase(label, "LPAD") && EqualNoCase(type, "MESH")) {
                pad = true;
            } else if (EqualNoCase(label, "NAV") && IsPadObject(type)) {
                float mhz = 0.0f;
                readable = readable && std::sscanf(value.c_str(), "%f", &mhz) == 1;
                // Zero means no transmitter and leaves `ils` unset. Rounding to two decimals
                // removes the float's error: 108.1 is read as about 108.0999985, times 100 rounds
                // to 10810, and dividing gives 108.1 again.
                if (mhz != 0.0f)
                    ils = std::round(static_cast<double>(mhz) * 100.0) / 100.0;
            }
        }
        // An object with a bad number ends the whole list, not just itself; earlier pads are still
        // returned.
        if (!ended || !readable)
            return pads;
        if (pad) {
            ScenarioPad p;
            // The file's x axis points south, so x = 120 gives north = -120. Zero is handled apart
            // to avoid a negative zero.
            p.north = x == 0.0 ? 0.0 : -x;
            p.east = z;
            p.ils = ils;
            pads.push_back(p);
        }
    }
    return pads;
}

class Reader {
public:
    explicit Reader(const fs::path& dir) : config_(dir / "Config") {
        std::error_code error;
        if (!fs::is_directory(config_, error))
            throw InstallationError(dir.string() +
                                    ": no Config folder there; is it the simulator's folder?");
    }

    // Reads one body and appends its bases to the caller's list, so `bases` grows across bodies in
    // the order they are asked for.
    ScenarioBody Body(const std::string& name, std::vector<ScenarioBase>& bases) {
        const fs::path file = config_ / (name + ".cfg");
        std::error_code error;
        if (!fs::is_regular_file(file, error))
            throw InstallationError(file.string() + ": missing: the installation has no body '" +
                                    name + "'");
        const std::vector<std::string> lines = ReadLines(file);
        ScenarioBody body;
        body.name = name;
        std::optional<double> size = Real(lines, "Size");
        // Written as a negated comparison so that zero and negative sizes are rejected together
        // with a missing one.
        if (!size || !(*size > 0.0))
            throw InstallationError(file.string() + ": Size: no mean radius in metres");
        body.radius = *size;
        // Rotation values are optional and fall back to zero, unlike the size.
        body.rotationPeriod = Real(lines, "SidRotPeriod").value_or(0.0);
        body.rotationOffset = Real(lines, "SidRotOffset").value_or(0.0);
        ReadBaseList(name, lines, bases);
        return body;
    }

private:
    void ReadBaseList(const std::string& body, const std::vector<std::string>& lines,
                      std::vector<ScenarioBase>& bases) {
        std::set<std::string> names;
        const std::size_t begin = FindLine(lines, "BEGIN_SURFBASE");
        // The default folder is used only when the file has no list at all. An empty list gives no
        // bases.
        if (begin == lines.size()) {
            ScanFolder(body, body + "/Base", names, bases);
            return;
        }
        for (std::size_t i = begin + 1; i < lines.size(); ++i) {
            if (StartsWithNoCase(lines[i], "END_SURFBASE"))
                break;
            const std::string line = Trimmed(lines[i]);
            if (line.empty())
                continue;
            if (StartsWithNoCase(line, "DIR")) {
                const std::string folder = Trimmed(line.substr(3));
                // Folder entries carrying either of these words are left out. The match is for
                // capitals only, unlike the other keywords here.
                if (folder.find("PERIOD") == std::string::npos &&
                    folder.find("CONTEXT") == std::string::npos)
                    ScanFolder(body, folder, names, bases);
                continue;
            }
            // A single base without a file of its own: "Name: longitude latitude".
            const std::size_t colon = line.find(':');
            double lng = 0.0, lat = 0.0;
            // A line needs a name before the colon and two numbers after it; anything else is
            // skipped. A base made this way has no pads.
            if (colon == std::string::npos || colon == 0 ||
                std::sscanf(line.c_str() + colon + 1, "%lf%lf", &lng, &lat) != 2)
                continue;
            ScenarioBase base;
            base.name = Trimmed(line.substr(0, colon));
            base.body = body;
            base.lat = lat;
            base.lng = lng;
            Add(std::move(base), names, bases);
        }
    }

    void ScanFolder(const std::string& body, const std::string& folder,
                    std::set<std::string>& names, std::vector<ScenarioBase>& bases) {
        std::error_code error;
        const fs::path dir = config_ / folder;
        // A folder that does not exist simply contributes no bases.
        if (!fs::is_directory(dir, error))
            return;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
            if (!entry.is_directory(error) && entry.path().extension() == ".cfg")
                files.push_back(entry.path());
        }
        // Directory order is unspecified. Sorting fixes the order of the bases and decides which
        // of two files with the same base name wins.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::vector<std::string> lines = ReadLines(file);
            auto first = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return !Trimmed(l).empty(); });
            // The first line that is not blank or pure comment must carry this header, otherwise
            // the file is not taken as a base.
            if (first == lines.end() || !StartsWithNoCase(Trimmed(*first), "BASE-V2.0"))
                continue;
            std::optional<std::string> name = Item(lines, "Name");
            if (!name)
                continue;
            ScenarioBase base;
            base.name = *name;
            base.body = body;
            if (std::optional<std::string> location = Item(lines, "Location")) {
                double lng = 0.0, lat = 0.0;
                // Both numbers must parse before either is stored, so a half-written location
                // leaves the base at its default position.
                if (std::sscanf(location->c_str(), "%lf%lf", &lng, &lat) == 2) {
                    base.lng = lng;
                    base.lat = lat;
                }
            }
            base.pads = ReadPads(lines);
            Add(std::move(base), names, bases);
        }
    }

    // The first base of a name wins and later ones are dropped. `names` is made anew for each
    // body, so two bodies may each have a base of the same name; case counts in the comparison.
    static void Add(ScenarioBase base, std::set<std::string>& names,
                    std::vector<ScenarioBase>& bases) {
        if (names.insert(base.name).second)
            bases.push_back(std::move(base));
    }

    fs::path config_;
};

}  // namespace

// The first body that fails throws and no partial world is returned. A body named twice is read
// twice, bases included.
InstallationWorld ReadInstallation(const std::string& dir, const std::vector<std::string>& bodies) {
    Reader reader{fs::path(dir)};
    InstallationWorld world;
    for (const std::string& name : bodies)
        world.bodies.push_back(reader.Body(name, world.bases));
    return world;
}

}  // namespace zsim
