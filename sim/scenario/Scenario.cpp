/*
 * Turns a scenario's TOML text into a Scenario, or throws a ScenarioError naming file, line and
 * key path at the first fault. Loading a file ends in the same parse as text given directly. The
 * sections are read in a fixed order into one Scenario, since later ones look up what earlier ones
 * stored: settings, installation, bodies, bases, vessels, events. Each table goes through a reader
 * that holds references into the parsed document, so the document has to live until the last
 * section is read. Events are sorted by time at the end and then checked against the vessels that
 * exist at each moment.
 */
#include "sim/scenario/Scenario.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "sim/scenario/Installation.h"
#include "sim/scenario/KeyNames.h"

namespace zsim {

namespace {

std::string Join(const std::string& file, int line, const std::string& key,
                 const std::string& detail) {
    std::string text = file;
    if (line > 0)
        text += ":" + std::to_string(line);
    if (!key.empty())
        text += ": " + key;
    return text + ": " + detail;
}

// The article is part of the text because callers put the result straight after "must be a number,
// not ".
const char* TypeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "an array";
        case toml::node_type::string:
            return "a string";
        case toml::node_type::integer:
            return "an integer";
        case toml::node_type::floating_point:
            return "a number";
        case toml::node_type::boolean:
            return "a boolean";
        case toml::node_type::date:
            return "a date";
        case toml::node_type::time:
            return "a time";
        case toml::node_type::date_time:
            return "a date-time";
        default:
            return "nothing";
    }
}

// Lines count from 1 in toml++; 0 means the node has no place in a source, and Join then leaves
// the number out.
int LineOf(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

// Reads one TOML table under a key path ("vessel[2]") and fails with that path, the file and the
// line of the offending key. Every key a table may hold is named up front, so unknown keys are
// reported before any value is looked at.
class TableReader {
public:
    // Only the path is copied. The file name and the table are kept by reference, so both must
    // outlive the reader; never pass a temporary for either.
    TableReader(const std::string& file, const toml::table& table, std::string path)
        : file_(file), table_(table), path_(std::move(path)) {}

    // Adds to the set rather than replacing it, so a caller can allow shared keys first and more
    // later, as AllowKeysOf does for events.
    void Allow(std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            allowed_.insert(key);
    }

    // Call after Allow: the first key not allowed is an error.
    void RejectUnknown(const std::string& context = {}) const {
        // A toml++ table is ordered by key, not by place in the file: with several unknown keys
        // the one reported is the first by name.
        for (auto&& [key, node] : table_) {
            if (allowed_.count(std::string(key.str())) == 0) {
                // The key's own line is preferred, because a value can be a table or array of many
                // lines; the value's line is the fallback when the key carries none.
                int line = static_cast<int>(key.source().begin.line);
                if (line == 0)
                    line = LineOf(node);
                throw ScenarioError(file_, line, Path(std::string(key.str())),
                                    context.empty() ? "unknown key" : "unknown key " + context);
            }
        }
    }

    // Chooses the line from what exists: the value's line when the key is present, the table's
    // line when it is not. An empty key blames the table itself, which is how missing keys are
    // reported, since they have no line of their own. It always throws, so the readers below need
    // no return after calling it.
    [[noreturn]] void Fail(const std::string& key, const std::string& detail) const {
        const toml::node* node = key.empty() ? nullptr : table_.get(key);
        int line = node ? LineOf(*node) : LineOf(table_);
        throw ScenarioError(file_, line, key.empty() ? path_ : Path(key), detail);
    }

    bool Has(const std::string& key) const { return table_.contains(key); }
    const toml::node* Node(const std::string& key) const { return table_.get(key); }
    int Line() const { return LineOf(table_); }

    // Gives nullopt only for an absent key; a value of the wrong type fails instead of passing for
    // missing, so a fallback cannot hide a mistyped entry.
    std::optional<double> Number(const std::string& key) const {
        const toml::node* node = table_.get(key);
        if (!node)
            return std::nullopt;
        // value_exact does not convert between types, so a whole number fails this test and is
        // picked up by the integer test below. That way `alt = 500` and `alt = 500.0` both read as
        // 500.
        if (auto v = node->value_exact<double>()) {
            // TOML allows inf and nan; no time, distance or angle of a scenario can be either.
            if (!std::isfinite(*v))
                Fail(key, "must be a finite number");
            return *v;
        }
        if (auto v = node->value_exact<int64_t>())
            return static_cast<double>(*v);
        Fail(key, std::string("must be a number, not ") + TypeName(*node));
    }

    double Number(const std::string& key, double fallback) const {
        return Number(key).value_or(fallback);
    }

    // The failure passes an empty key, so the message points at the table that lacks the entry and
    // names the entry in the text.
    double RequiredNumber(const std::string& key) const {
        auto v = Number(key);
        if (!v)
            Fail("", "missing key '" + key + "'");
        return *v;
    }

    // Strict on purpose of counting: 2.0 is a floating-point value in TOML and is refused here,
    // unlike in Number, which takes both forms.
    std::optional<int64_t> Integer(const std::string& key) const {
        const toml::node* node = table_.get(key);
        if (!node)
            return std::nullopt;
        if (auto v = node->value_exact<int64_t>())
            return *v;
        Fail(key, std::string("must be an integer, not ") + TypeName(*node));
    }

    std::optional<std::string> String(const std::string& key) const {
        const toml::node* node = table_.get(key);
        if (!node)
            return std::nullopt;
        if (auto v = node->value_exact<std::string>())
            return *v;
        Fail(key, std::string("must be a string, not ") + TypeName(*node));
    }

    // Stricter than String: an empty text counts as a fault too. The rest of the code relies on
    // that, as an empty vessel name in an event stands for every vessel.
    std::string RequiredString(const std::string& key) const {
        auto v = String(key);
        if (!v)
            Fail("", "missing key '" + key + "'");
        if (v->empty())
            Fail(key, "must not be empty");
        return *v;
    }

    std::optional<bool> Bool(const std::string& key) const {
        const toml::node* node = table_.get(key);
        if (!node)
            return std::nullopt;
        if (auto v = node->value_exact<bool>())
            return *v;
        Fail(key, std::string("must be true or false, not ") + TypeName(*node));
    }

    // Null means the key is absent, so callers can test and read in one step; the pointer leads
    // into the parsed document and is not owned.
    const toml::array* Array(const std::string& key) const {
        const toml::node* node = table_.get(key);
        if (!node)
            return nullptr;
        if (auto* a = node->as_array())
            return a;
        Fail(key, std::string("must be an array, not ") + TypeName(*node));
    }

    const toml::table* Table(const std::string& key) const {
        const toml::node* node = table_.get(key);
        if (!node)
            return nullptr;
        if (auto* t = node->as_table())
            return t;
        Fail(key, std::string("must be a table, not ") + TypeName(*node));
    }

    // Both ends are allowed. The test is written as a negated "inside" so that a NaN, for which
    // each comparison is false, would fail as well. `unit` is appended directly to the upper limit
    // and therefore begins with a space when it is not empty.
    void Range(const std::string& key, double value, double low, double high,
               const char* unit) const {
        if (!(value >= low && value <= high)) {
            std::ostringstream out;
            out << "must be between " << low << " and " << high << unit << ", not " << value;
            Fail(key, out.str());
        }
    }

    // The root reader has an empty path, so its keys stand alone ("body"), while those of nested
    // tables are joined with a dot: "vessel[2]" and "landed" give "vessel[2].landed".
    std::string Path(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }
    const std::string& File() const { return file_; }

private:
    // Passed on by File() to the readers of nested tables, so they all refer to the one string
    // given to the root reader.
    const std::string& file_;
    const toml::table& table_;
    std::string path_;
    std::set<std::string> allowed_;
};

// Tables of an array of tables ([[vessel]]), with their key paths.
std::vector<std::pair<const toml::table*, std::string>> TablesOf(const TableReader& root,
                                                                 const std::string& key) {
    // An absent key gives an empty list, so the callers' loops simply do nothing. The table
    // pointers lead into the parsed document and last as long as it does.
    std::vector<std::pair<const toml::table*, std::string>> tables;
    if (!root.Has(key))
        return tables;
    // Array() is bypassed so that the message can show the [[...]] form, which is what people most
    // likely meant to write.
    const toml::array* array = root.Node(key)->as_array();
    if (!array)
        root.Fail(key, "must be an array of tables, written [[" + key + "]]");
    // Paths count from 1, as people count the tables in the file: the second [[vessel]] is
    // "vessel[2]".
    int index = 1;
    for (const toml::node& element : *array) {
        // An array written inline may mix types, as in `body = [{name = "X"}, 5]`; here the 5
        // would be reported as "body[2]" with its own line.
        const toml::table* table = element.as_table();
        if (!table) {
            throw ScenarioError(root.File(), LineOf(element),
                                key + "[" + std::to_string(index) + "]",
                                std::string("must be a table, not ") + TypeName(element));
        }
        tables.emplace_back(table, key + "[" + std::to_string(index) + "]");
        ++index;
    }
    return tables;
}

// The limits are inclusive, as Range has them. A 0 standing for "no transmitter" has to be sorted
// out by the caller before this check, as ReadVessel does for docks.
void CheckFrequency(const TableReader& r, const std::string& key, double mhz) {
    r.Range(key, mhz, kLowestMHz, kHighestMHz, " MHz");
}

// The name travels through the radio's fixed buffers, its text templates (where '%' starts a
// placeholder) and every line of output, so it must fit all three.
void CheckVesselName(const TableReader& r, const std::string& key, const std::string& name) {
    // The length is counted in bytes, not letters: in UTF-8 a character outside ASCII takes two to
    // four of the 19.
    if (name.size() > kLongestVesselName)
        r.Fail(key, "must be at most 19 characters (the radio keeps no more), not " +
                        std::to_string(name.size()));
    // The cast matters where char is signed: without it the bytes of UTF-8 characters would be
    // negative, fall below 0x20 and be refused as control characters.
    for (char c : name) {
        if (c == '%' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            r.Fail(key, "must not contain '%' or control characters such as a newline");
    }
}

// Without a [simulation] table the Scenario keeps its initial settings. This has to run before the
// events are read, because their times are checked against the duration and time acceleration
// against the step.
void ReadSettings(const TableReader& root, Scenario& s) {
    const toml::table* table = root.Table("simulation");
    if (!table)
        return;
    TableReader r(root.File(), *table, "simulation");
    r.Allow({"step", "duration", "seed"});
    r.RejectUnknown();
    // The present setting is the fallback, so a key left out keeps its value while the checks
    // below apply to either source.
    s.settings.step = r.Number("step", s.settings.step);
    if (!(s.settings.step > 0.0))
        r.Fail("step", "must be more than 0 s");
    if (s.settings.step > 1.0)
        r.Fail("step", "must be at most 1 s");
    s.settings.duration = r.Number("duration", s.settings.duration);
    if (!(s.settings.duration > 0.0))
        r.Fail("duration", "must be more than 0 s");
    if (s.settings.duration > kLongestRun)
        r.Fail("duration", "must be at most 864000 s (10 days)");
    if (auto seed = r.Integer("seed")) {
        // TOML integers are signed, so a negative seed would turn into a huge unsigned one in the
        // cast below; refusing it keeps the number in the file and the seed used the same.
        if (*seed < 0)
            r.Fail("seed", "must not be negative");
        s.settings.seed = static_cast<std::uint64_t>(*seed);
    }
}

// The installation named by [world] or the command line, as a path from the working folder;
// empty when the scenario builds a world of its own.
std::string ReadInstallationPath(const TableReader& root, const ScenarioOptions& options) {
    const toml::table* table = root.Table("world");
    std::string path;
    if (table) {
        TableReader r(root.File(), *table, "world");
        r.Allow({"installation"});
        r.RejectUnknown();
        path = r.RequiredString("installation");
        // A relative path counts from the scenario's folder, not from where the program was
        // started: "../sim" in "runs/a.toml" becomes "runs/../sim", which the normalisation at the
        // end reduces.
        if (std::filesystem::path(path).is_relative())
            path = (std::filesystem::path(root.File()).parent_path() / path).string();
    }
    // The command line wins over [world], whose table has still been checked by now. Its path is
    // taken as given, so a relative one counts from the working folder.
    if (!options.installation.empty())
        path = options.installation;
    // Empty has to stay empty: ParseScenario takes it to mean that the scenario builds its own
    // world.
    if (path.empty())
        return path;
    // A run works inside the simulator root: the path must not depend on the working folder.
    std::error_code error;
    // The error_code form does not throw for a file system error; the path is then used as it
    // stands, and any trouble shows when the installation is read.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// Needs s.installation to be set already, since that decides whether a radius is required or
// forbidden.
void ReadBodies(const TableReader& root, Scenario& s) {
    const bool installed = !s.installation.empty();
    for (auto& [table, path] : TablesOf(root, "body")) {
        TableReader r(root.File(), *table, path);
        r.Allow({"name", "radius", "position"});
        r.RejectUnknown();
        ScenarioBody body;
        body.line = r.Line();
        body.name = r.RequiredString("name");
        // Looks among the bodies stored so far, so it is the second of two equal names that is
        // reported, at its own line.
        if (s.FindBody(body.name))
            r.Fail("name", "a body named '" + body.name + "' is already defined");
        if (installed) {
            if (r.Has("radius"))
                r.Fail("radius", "the installation gives the body's size; leave it out");
        } else {
            body.radius = r.RequiredNumber("radius");
            if (!(body.radius > 0.0))
                r.Fail("radius", "must be more than 0 m");
        }
        if (const toml::array* pos = r.Array("position")) {
            if (pos->size() != 3)
                r.Fail("position", "must be [x, y, z] in metres");
            for (size_t i = 0; i < 3; ++i) {
                // value() may convert from other types, so is_number() is what limits the elements
                // to integers and floats. Inf and nan are refused here separately because array
                // elements do not pass through Number.
                auto v = (*pos)[i].value<double>();
                if (!v || !(*pos)[i].is_number() || !std::isfinite(*v))
                    r.Fail("position", "must be [x, y, z] in metres");
                body.position[i] = *v;
            }
        }
        s.bodies.push_back(body);
    }
}

// Runs after the bodies are known, since each base must name one of them. It is used only for a
// world without an installation.
void ReadBases(const TableReader& root, Scenario& s) {
    for (auto& [table, path] : TablesOf(root, "base")) {
        TableReader r(root.File(), *table, path);
        r.Allow({"name", "body", "lat", "lng", "pads"});
        r.RejectUnknown();
        ScenarioBase base;
        base.line = r.Line();
        base.name = r.RequiredString("name");
        if (s.FindBase(base.name))
            r.Fail("name", "a base named '" + base.name + "' is already defined");
        base.body = r.RequiredString("body");
        if (!s.FindBody(base.body))
            r.Fail("body", "no body named '" + base.body + "'");
        base.lat = r.RequiredNumber("lat");
        r.Range("lat", base.lat, -90, 90, " degrees");
        base.lng = r.RequiredNumber("lng");
        r.Range("lng", base.lng, -180, 180, " degrees");
        // Pads are optional. A base without them is valid, but no vessel can start landed there,
        // because no pad number fits.
        if (const toml::array* pads = r.Array("pads")) {
            int index = 1;
            for (const toml::node& element : *pads) {
                // Gives messages such as "base[1].pads[2].ils", with both indices counting from 1;
                // the second is also the pad number that vessels use in `landed`.
                std::string padPath = path + ".pads[" + std::to_string(index) + "]";
                const toml::table* padTable = element.as_table();
                if (!padTable) {
                    throw ScenarioError(
                        root.File(), LineOf(element), padPath,
                        "must be a table such as { north = 0, east = 50, ils = 110.3 }");
                }
                TableReader p(root.File(), *padTable, padPath);
                p.Allow({"north", "east", "ils"});
                p.RejectUnknown();
                ScenarioPad pad;
                // An offset left out is 0, so an empty table {} is a pad at the base's own
                // position without a landing transmitter.
                pad.north = p.Number("north", 0.0);
                p.Range("north", pad.north, -kFarthestPad, kFarthestPad, " m");
                pad.east = p.Number("east", 0.0);
                p.Range("east", pad.east, -kFarthestPad, kFarthestPad, " m");
                if (auto ils = p.Number("ils")) {
                    CheckFrequency(p, "ils", *ils);
                    pad.ils = *ils;
                }
                base.pads.push_back(pad);
                ++index;
            }
        }
        s.bases.push_back(base);
    }
}

// The keys of a vessel besides its name: those of [[vessel]] and of a create event.
#define ZSIM_VESSEL_KEYS                                                                \
    "class", "body", "lat", "lng", "alt", "heading", "speed", "landed", "focus", "nav", \
        "transponder", "docks", "pilot", "destination"

// A vessel's description from a [[vessel]] table or a create event, its name under `nameKey`.
// Uniqueness of the name is the caller's business.
ScenarioVessel ReadVessel(const TableReader& r, const toml::table* table, const Scenario& s,
                          const std::string& nameKey) {
    // `table` must be the table that `r` reads, with its unknown keys already rejected. Bodies and
    // bases must be in `s` by now, since they are looked up here.
    ScenarioVessel v;
    v.line = r.Line();
    v.name = r.RequiredString(nameKey);
    CheckVesselName(r, nameKey, v.name);
    v.className = r.String("class");
    v.heading = r.Number("heading", 0.0);
    r.Range("heading", v.heading, 0, 360, " degrees");
    v.speed = r.Number("speed", 0.0);
    r.Range("speed", v.speed, 0, 10000, " m/s");

    // A vessel is placed in one of two ways: on a pad, which gives its body and position, or by
    // body, lat, lng and alt, which are then all required. Mixing them is an error, so that no
    // value in the file is silently ignored.
    if (const toml::node* landedNode = table->get("landed")) {
        const toml::table* landed = landedNode->as_table();
        if (!landed)
            r.Fail("landed", "must be a table such as { base = \"Alpha\", pad = 2 }");
        for (const char* key : {"lat", "lng", "alt"}) {
            if (r.Has(key))
                r.Fail(key, "a landed vessel stands on its pad; leave out lat, lng and alt");
        }
        if (v.speed != 0.0)
            r.Fail("speed", "a landed vessel does not move");
        TableReader l(r.File(), *landed, r.Path("landed"));
        l.Allow({"base", "pad"});
        l.RejectUnknown();
        ScenarioLanding landing;
        landing.base = l.RequiredString("base");
        // Points into s.bases, which stays unchanged while vessels are read.
        const ScenarioBase* base = s.FindBase(landing.base);
        if (!base)
            l.Fail("base", "no base named '" + landing.base + "'");
        auto pad = l.Integer("pad");
        if (!pad)
            l.Fail("", "missing key 'pad'");
        // Pads count from 1. The comparison is made in 64 bits before the cast to int, so a huge
        // number cannot wrap round into the valid range. A base with four pads takes 1 to 4; both
        // 0 and 5 fail.
        if (*pad < 1 || *pad > static_cast<int64_t>(base->pads.size())) {
            l.Fail("pad", "base '" + base->name + "' has pads 1 to " +
                              std::to_string(base->pads.size()) + ", not " + std::to_string(*pad));
        }
        landing.pad = static_cast<int>(*pad);
        // The base already decides the body, so naming it is optional here, but a differing name
        // is a contradiction and is reported.
        auto body = r.String("body");
        if (body && *body != base->body) {
            r.Fail("body",
                   "base '" + base->name + "' is on '" + base->body + "', not '" + *body + "'");
        }
        v.body = base->body;
        v.landed = landing;
    } else {
        v.body = r.RequiredString("body");
        if (!s.FindBody(v.body))
            r.Fail("body", "no body named '" + v.body + "'");
        v.lat = r.RequiredNumber("lat");
        r.Range("lat", v.lat, -90, 90, " degrees");
        v.lng = r.RequiredNumber("lng");
        r.Range("lng", v.lng, -180, 180, " degrees");
        v.alt = r.RequiredNumber("alt");
        r.Range("alt", v.alt, 0, 1e7, " m");
    }

    // Vessels can take focus unless the file says otherwise; events that open displays or set an
    // automatic pilot depend on this.
    v.focus = r.Bool("focus").value_or(true);
    if (auto nav = r.Integer("nav")) {
        if (*nav < 0 || *nav > 4)
            r.Fail("nav", "must be 0 to 4 receivers");
        v.nav = static_cast<int>(*nav);
    }
    if (auto xpdr = r.Number("transponder")) {
        CheckFrequency(r, "transponder", *xpdr);
        v.transponder = *xpdr;
    }
    if (const toml::array* docks = r.Array("docks")) {
        // A 0 skips the frequency check but is still stored, so that the entries after it keep
        // their places: [0, 120.5] leaves the first dock without a frequency and gives 120.5 to
        // the second.
        for (const toml::node& element : *docks) {
            auto mhz = element.value<double>();
            if (!mhz || !element.is_number())
                r.Fail("docks", "must list IDS frequencies in MHz, 0 for none");
            if (*mhz != 0.0)
                CheckFrequency(r, "docks", *mhz);
            v.docks.push_back(*mhz);
        }
    }
    if (auto pilot = r.String("pilot")) {
        if (*pilot == "auto") {
            v.pilot = PilotMode::Auto;
        } else if (*pilot != "none") {
            r.Fail("pilot", "must be \"auto\" or \"none\", not \"" + *pilot + "\"");
        }
    }
    // Checked after both keys are read, and on the final values, so it also catches `pilot =
    // "auto"` together with `focus = false` in whichever order they are written.
    if (v.pilot == PilotMode::Auto && !v.focus) {
        r.Fail("pilot", "an automatic pilot needs a vessel that can take focus (focus = true)");
    }
    if (auto destination = r.String("destination")) {
        const ScenarioBase* base = s.FindBase(*destination);
        if (!base)
            r.Fail("destination", "no base named '" + *destination + "'");
        // v.body is set in both branches above, so this comparison holds for landed and flying
        // vessels alike; a destination on another body is refused.
        if (base->body != v.body) {
            r.Fail("destination", "base '" + *destination + "' is on '" + base->body +
                                      "', not on '" + v.body + "'");
        }
        v.destination = *destination;
    }
    return v;
}

void ReadVessels(const TableReader& root, Scenario& s) {
    for (auto& [table, path] : TablesOf(root, "vessel")) {
        TableReader r(root.File(), *table, path);
        r.Allow({"name", ZSIM_VESSEL_KEYS});
        r.RejectUnknown();
        // Done before the rest of the vessel is read, so a repeated name is reported ahead of
        // other faults in its values. A missing name passes here and fails in ReadVessel.
        if (auto name = r.String("name"); name && s.FindVessel(*name))
            r.Fail("name", "a vessel named '" + *name + "' is already defined");
        ScenarioVessel v = ReadVessel(r, table, s, "name");
        // Vessels created later may land where one of these has left; at the start, one pad
        // holds one vessel.
        if (v.landed) {
            // A second reader on the nested table lets the message point at the pad's line.
            // v.landed is set only once ReadVessel has seen that `landed` is a table, so neither
            // pointer is null here. No Allow is needed, as only Fail is used.
            const TableReader l(root.File(), *table->get("landed")->as_table(), path + ".landed");
            for (const ScenarioVessel& other : s.vessels) {
                if (other.landed && other.landed->base == v.landed->base &&
                    other.landed->pad == v.landed->pad) {
                    l.Fail("pad", "pad " + std::to_string(v.landed->pad) + " of '" +
                                      v.landed->base + "' is taken by '" + other.name + "'");
                }
            }
        }
        s.vessels.push_back(v);
    }
}

struct EventKindName {
    const char* name;
    EventKind kind;
};
// The words people write after `do`. A new kind needs an entry here, its word in ReadKind's
// message, its keys in AllowKeysOf and a case in ReadEvent.
constexpr EventKindName kEventKinds[] = {
    {"open", EventKind::Open},         {"close", EventKind::Close},
    {"key", EventKind::Key},           {"button", EventKind::Button},
    {"focus", EventKind::Focus},       {"fly", EventKind::Fly},
    {"place", EventKind::Place},       {"pilot", EventKind::Pilot},
    {"snapshot", EventKind::Snapshot}, {"create", EventKind::Create},
    {"delete", EventKind::Delete},     {"accelerate", EventKind::Accelerate},
    {"say", EventKind::Say},
};

// Called for events of every kind. Where a kind has no display, the key was already refused as
// unknown, so nothing is found and e.display keeps its initial value.
void ReadDisplay(const TableReader& r, ScenarioEvent& e) {
    if (auto display = r.Integer("display")) {
        if (*display != 1 && *display != 2)
            r.Fail("display", "must be 1 or 2");
        e.display = static_cast<int>(*display);
    }
}

// Returns a reference into the constant table, so it stays valid; ReadEvent uses both the kind and
// its name from it. This must come before the check for unknown keys, because the kind decides
// which keys are known.
const EventKindName& ReadKind(const TableReader& r) {
    auto what = r.String("do");
    if (!what)
        r.Fail("", "missing key 'do'");
    for (const EventKindName& k : kEventKinds) {
        if (*what == k.name)
            return k;
    }
    r.Fail("do",
           "must be one of open, close, key, button, focus, fly, place, pilot, snapshot, create, "
           "delete, accelerate, say; not \"" +
               *what + "\"");
}

// Every kind's own keys, so that a key of another kind is reported as unknown for this one.
void AllowKeysOf(TableReader& r, EventKind kind) {
    // Common to all kinds. "vessel" is allowed even for accelerate, which has no use for it, so
    // that ReadAccelerate can explain why it must go instead of calling it unknown.
    r.Allow({"at", "vessel", "do"});
    switch (kind) {
        case EventKind::Open:
            r.Allow({"mode", "display"});
            break;
        case EventKind::Close:
            r.Allow({"display"});
            break;
        case EventKind::Key:
            r.Allow({"key", "display"});
            break;
        case EventKind::Button:
            r.Allow({"button", "display"});
            break;
        case EventKind::Fly:
            r.Allow({"heading", "speed", "alt"});
            break;
        case EventKind::Place:
            r.Allow({"lat", "lng", "alt", "heading", "speed"});
            break;
        case EventKind::Pilot:
            r.Allow({"pilot"});
            break;
        case EventKind::Create:
            // The created vessel's name comes under "vessel", allowed above, so the shared list of
            // vessel keys completes it.
            r.Allow({ZSIM_VESSEL_KEYS});
            break;
        case EventKind::Accelerate:
            r.Allow({"factor"});
            break;
        case EventKind::Say:
            r.Allow({"file", "display"});
            break;
        case EventKind::Focus:
        case EventKind::Snapshot:
        case EventKind::Delete:
            break;
    }
}

// Both ends count: an event at 0 s and one exactly at the duration are accepted. The duration must
// have been read already.
void ReadTime(const TableReader& r, const Scenario& s, ScenarioEvent& e) {
    auto at = r.Number("at");
    if (!at)
        r.Fail("", "missing key 'at'");
    if (*at < 0.0)
        r.Fail("at", "lies in the past (before 0 s)");
    if (*at > s.settings.duration)
        r.Fail("at", "lies after the end of the run (duration " +
                         std::to_string(static_cast<long long>(s.settings.duration)) + " s)");
    e.at = *at;
}

void ReadOpen(const TableReader& r, ScenarioEvent& e) {
    // Leaving out the mode opens Traffic Control; the default then passes the same check as a
    // written value.
    e.mode = r.String("mode").value_or("Traffic Control");
    if (e.mode != "Traffic Control" && e.mode != "Comms Radio")
        r.Fail("mode", "must be \"Traffic Control\" or \"Comms Radio\", not \"" + e.mode + "\"");
}

// The key is only tested here and kept by its name, not its code. Letters of either case give the
// same code, so "a" and "A" both pass, while "" and "Enter" give 0 and are refused.
void ReadKey(const TableReader& r, ScenarioEvent& e) {
    auto key = r.String("key");
    if (!key)
        r.Fail("", "missing key 'key'");
    if (KeyCodeForName(*key) == 0) {
        r.Fail("key",
               "must be one character as typed or \"Return\"; \"" + *key + "\" is not a key");
    }
    e.key = *key;
}

void ReadButton(const TableReader& r, ScenarioEvent& e) {
    auto button = r.Integer("button");
    if (!button)
        r.Fail("", "missing key 'button'");
    if (*button < 0 || *button > 11)
        r.Fail("button", "must be 0 to 11");
    e.button = static_cast<int>(*button);
}

// fly: the new targets; place: the new position and motion.
void ReadMotion(const TableReader& r, ScenarioEvent& e) {
    // The values stay optional so that a key left out can be told from a 0. An event with none of
    // them would do nothing and is therefore an error.
    if (e.kind == EventKind::Fly) {
        e.heading = r.Number("heading");
        e.speed = r.Number("speed");
        e.alt = r.Number("alt");
        if (!e.heading && !e.speed && !e.alt)
            r.Fail("", "give at least one of heading, speed, alt");
    } else {
        e.lat = r.Number("lat");
        e.lng = r.Number("lng");
        e.alt = r.Number("alt");
        e.heading = r.Number("heading");
        e.speed = r.Number("speed");
        if (!e.lat && !e.lng && !e.alt && !e.heading && !e.speed)
            r.Fail("", "give at least one of lat, lng, alt, heading, speed");
    }
    // Shared by both kinds: for fly, lat and lng are never set, so their checks are passed over.
    if (e.lat)
        r.Range("lat", *e.lat, -90, 90, " degrees");
    if (e.lng)
        r.Range("lng", *e.lng, -180, 180, " degrees");
    if (e.alt)
        r.Range("alt", *e.alt, 0, 1e7, " m");
    if (e.heading)
        r.Range("heading", *e.heading, 0, 360, " degrees");
    if (e.speed)
        r.Range("speed", *e.speed, 0, 10000, " m/s");
}

// The whole world's time acceleration: the steps grow with it, as the simulator's fixed steps do.
void ReadAccelerate(const TableReader& r, const Scenario& s, ScenarioEvent& e) {
    if (r.Has("vessel"))
        r.Fail("vessel", "the time acceleration is the whole world's; leave out vessel");
    auto factor = r.Number("factor");
    if (!factor)
        r.Fail("", "missing key 'factor'");
    r.Range("factor", *factor, kSlowestAcceleration, kFastestAcceleration, "");
    // The margin absorbs rounding in the product: 3 times 0.1 gives slightly more than 0.3 in
    // floating point, and a factor meant to land exactly on the limit must not be refused for
    // that.
    if (*factor * s.settings.step > kLongestAcceleratedStep + 1e-9) {
        std::ostringstream out;
        out << "makes steps of " << *factor * s.settings.step << " s (step " << s.settings.step
            << " s); at most " << kLongestAcceleratedStep << " s";
        r.Fail("factor", out.str());
    }
    e.factor = *factor;
}

// say: a recording beside the scenario (or where its path says), checked to be a file here so
// that a run does not start without it.
void ReadSay(const TableReader& r, ScenarioEvent& e) {
    auto file = r.String("file");
    if (!file)
        r.Fail("", "missing key 'file'");
    if (file->empty())
        r.Fail("file", "is empty");
    // Joining with an absolute path replaces the left side, so such a path is used as written. A
    // relative one counts from the scenario's folder: "../wav/a.wav" in "runs/s.toml" becomes
    // "wav/a.wav".
    e.file = (std::filesystem::path(r.File()).parent_path() / *file).lexically_normal().string();
    std::error_code error;
    // Reports failure through `error` instead of throwing. If the status cannot be found out,
    // exists() is false too, so that case ends in the message for a missing file.
    const std::filesystem::file_status status = std::filesystem::status(e.file, error);
    if (!std::filesystem::exists(status))
        r.Fail("file", "no such file: " + e.file);
    if (!std::filesystem::is_regular_file(status))
        r.Fail("file", "is not a file: " + e.file);
}

// "none" writes nothing and leaves e.pilot at its initial value; a missing key is an error, as the
// event would have no purpose without it.
void ReadPilot(const TableReader& r, ScenarioEvent& e) {
    auto pilot = r.String("pilot");
    if (!pilot)
        r.Fail("", "missing key 'pilot'");
    if (*pilot == "auto")
        e.pilot = PilotMode::Auto;
    else if (*pilot != "none")
        r.Fail("pilot", "must be \"auto\" or \"none\", not \"" + *pilot + "\"");
}

// Reads one event in an order that later steps depend on: the kind first, then its allowed keys,
// then time, vessel and the kind's own values. Whether the vessel exists at that time cannot be
// told yet; CheckEventVessels settles it once the events are in order.
ScenarioEvent ReadEvent(const TableReader& root, const toml::table* table, const std::string& path,
                        const Scenario& s) {
    TableReader r(root.File(), *table, path);
    ScenarioEvent e;
    e.line = r.Line();
    const EventKindName& kind = ReadKind(r);
    e.kind = kind.kind;
    AllowKeysOf(r, e.kind);
    r.RejectUnknown(std::string("for do = \"") + kind.name + "\"");
    ReadTime(r, s, e);
    // Accelerate acts on the whole world and has no vessel; a snapshot may leave it out and then
    // covers every vessel. For the other kinds it is required.
    if (e.kind == EventKind::Accelerate)
        ReadAccelerate(r, s, e);
    else if (auto vessel = r.String("vessel"))
        e.vessel = *vessel;
    else if (e.kind != EventKind::Snapshot)
        r.Fail("", "missing key 'vessel'");
    ReadDisplay(r, e);
    switch (e.kind) {
        case EventKind::Open:
            ReadOpen(r, e);
            break;
        case EventKind::Key:
            ReadKey(r, e);
            break;
        case EventKind::Button:
            ReadButton(r, e);
            break;
        case EventKind::Fly:
        case EventKind::Place:
            ReadMotion(r, e);
            break;
        case EventKind::Pilot:
            ReadPilot(r, e);
            break;
        case EventKind::Say:
            ReadSay(r, e);
            break;
        case EventKind::Create:
            // The new vessel gets the same checks as one in [[vessel]], under its name key
            // "vessel". Whether the name is free depends on time and is checked later; whether its
            // pad is taken is not looked at here.
            e.created = ReadVessel(r, table, s, "vessel");
            e.created->line = e.line;
            break;
        case EventKind::Close:
        case EventKind::Focus:
        case EventKind::Snapshot:
        case EventKind::Delete:
        case EventKind::Accelerate:
            break;
    }
    return e;
}

// The vessels an event may name are those of the scenario and those created before it, less
// those deleted before it; events of one time count in file order. Checked in that order, after
// every event was read.
// Where an event's table and its keys are, for messages after the events were sorted.
struct EventPlace {
    std::string path;  // "event[3]"
    int vesselLine = 0;
    int pilotLine = 0;
};

EventPlace PlaceOf(const TableReader& root, const toml::table* table, const std::string& path) {
    // Used only to look up lines; the table's keys were checked when ReadEvent read the same
    // table.
    TableReader r(root.File(), *table, path);
    // Both lines begin as the event's own, so an event without the key still gets a useful place
    // in its message.
    EventPlace place{path, r.Line(), r.Line()};
    if (const toml::node* vessel = r.Node("vessel"))
        place.vesselLine = LineOf(*vessel);
    if (const toml::node* pilot = r.Node("pilot"))
        place.pilotLine = LineOf(*pilot);
    return place;
}

// `places` are the events' places, in the events' order.
void CheckEventVessels(const Scenario& s, const std::vector<EventPlace>& places) {
    // Vessels existing at the event being checked, by name. The pointers lead into s.vessels and
    // into the events' `created` values, so neither list may change while this runs.
    std::map<std::string, const ScenarioVessel*> live;
    std::set<std::string> created;  // every vessel the scenario or an event makes
    for (const ScenarioVessel& v : s.vessels) {
        live[v.name] = &v;
        created.insert(v.name);
    }
    // Collected over all events beforehand, so that a vessel named too early or too late can be
    // told from one that never exists; the first case adds "at that time" to the message.
    for (const ScenarioEvent& e : s.events)
        if (e.kind == EventKind::Create)
            created.insert(e.vessel);
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const ScenarioEvent& e = s.events[i];
        const auto fail = [&](const std::string& detail, const char* key = "vessel") {
            // Relies on places[i] belonging to s.events[i], which ReadEvents ensures by sorting
            // the pairs before splitting them.
            const EventPlace& place = places[i];
            const int line = std::string(key) == "pilot" ? place.pilotLine : place.vesselLine;
            throw ScenarioError(s.file, line, place.path + "." + key, detail);
        };
        if (e.vessel.empty())
            continue;  // a snapshot of every vessel
        auto found = live.find(e.vessel);
        // A name is free again once its vessel is deleted. With "X" there from the start, a delete
        // at 10 s and a create at 20 s pass, while a create at 5 s fails.
        if (e.kind == EventKind::Create) {
            if (found != live.end())
                fail("a vessel named '" + e.vessel + "' exists at that time already");
            // Later events are checked against the new vessel's own description, so its `focus`
            // counts, not that of an earlier vessel with the same name.
            live[e.vessel] = &*e.created;
            continue;
        }
        if (found == live.end())
            fail("no vessel named '" + e.vessel + "'" +
                 (created.count(e.vessel) != 0 ? " at that time" : ""));
        const ScenarioVessel& target = *found->second;
        if (e.kind == EventKind::Delete)
            live.erase(found);
        else if ((e.kind == EventKind::Open || e.kind == EventKind::Say) && !target.focus)
            fail("vessel '" + e.vessel + "' cannot take focus and has no displays");
        else if (e.kind == EventKind::Focus && !target.focus)
            fail("vessel '" + e.vessel + "' cannot take focus");
        else if (e.kind == EventKind::Pilot && e.pilot == PilotMode::Auto && !target.focus)
            fail("an automatic pilot needs a vessel that can take focus", "pilot");
    }
}

void ReadEvents(const TableReader& root, Scenario& s) {
    std::vector<std::pair<ScenarioEvent, EventPlace>> read;
    // Each event is paired with its place before sorting, so "event[3]" goes on meaning the third
    // one in the file wherever it ends up.
    for (auto& [table, path] : TablesOf(root, "event"))
        read.emplace_back(ReadEvent(root, table, path, s), PlaceOf(root, table, path));
    // The sort must be stable: events of the same time keep their file order, so a create followed
    // by an open, both at 5 s, still works.
    std::stable_sort(read.begin(), read.end(),
                     [](const auto& a, const auto& b) { return a.first.at < b.first.at; });
    std::vector<EventPlace> places;
    for (auto& [event, place] : read) {
        s.events.push_back(std::move(event));
        places.push_back(std::move(place));
    }
    CheckEventVessels(s, places);
}

#undef ZSIM_VESSEL_KEYS

// The bodies' sizes and rotation and every base with its pads from the installation; the
// scenario's own bodies only name the bodies and place them.
void ReadInstalledWorld(const TableReader& root, Scenario& s) {
    // Refused outright, because the bases stored here come from the installation and any written
    // in the scenario would be lost without notice.
    if (root.Has("base")) {
        const toml::node* node = root.Node("base");
        throw ScenarioError(root.File(), LineOf(*node), "base",
                            "the installation gives the bases; leave out [[base]]");
    }
    // Holds the names in the order of s.bodies; the copying further down matches the results by
    // index.
    std::vector<std::string> names;
    for (const ScenarioBody& body : s.bodies)
        names.push_back(body.name);
    InstallationWorld world;
    try {
        world = ReadInstallation(s.installation, names);
    } catch (const InstallationError& e) {
        // Blames the source the path came from: the line of [world] when the scenario named it, or
        // the command-line option, which has no line and so passes 0.
        const toml::node* node = root.Node("world");
        const bool fromFile = s.installationFromFile;
        throw ScenarioError(root.File(), fromFile && node ? LineOf(*node) : 0,
                            fromFile ? "world.installation" : "--installation", e.what());
    }
    // Only size and rotation are taken over. The positions stay those of the scenario, since
    // ReadInstallation leaves its own at the origin.
    for (std::size_t i = 0; i < s.bodies.size(); ++i) {
        s.bodies[i].radius = world.bodies[i].radius;
        s.bodies[i].rotationPeriod = world.bodies[i].rotationPeriod;
        s.bodies[i].rotationOffset = world.bodies[i].rotationOffset;
    }
    s.bases = std::move(world.bases);
}

}  // namespace

// The base class is initialised before the members, so Join sees the arguments before they are
// moved into the fields.
ScenarioError::ScenarioError(std::string file, int line, std::string key, std::string detail)
    : std::runtime_error(Join(file, line, key, detail)),
      file_(std::move(file)),
      line_(line),
      key_(std::move(key)),
      detail_(std::move(detail)) {}

// An exact, case-sensitive search; null when there is none. The pointer leads into the vector and
// must not be kept while bodies are still being added.
const ScenarioBody* Scenario::FindBody(const std::string& name) const {
    for (const ScenarioBody& b : bodies)
        if (b.name == name)
            return &b;
    return nullptr;
}

const ScenarioBase* Scenario::FindBase(const std::string& name) const {
    for (const ScenarioBase& b : bases)
        if (b.name == name)
            return &b;
    return nullptr;
}

// Knows the vessels present at the start only; those made by create events are kept in their
// events.
const ScenarioVessel* Scenario::FindVessel(const std::string& name) const {
    for (const ScenarioVessel& v : vessels)
        if (v.name == name)
            return &v;
    return nullptr;
}

Scenario ParseScenario(const std::string& text, const std::string& file,
                       const ScenarioOptions& options) {
    // Declared out here rather than in the try block because the readers and table pointers below
    // refer into it until the function returns.
    toml::table document;
    try {
        document = toml::parse(text, file);
    } catch (const toml::parse_error& e) {
        // A syntax error belongs to no key, so the key is left empty and the message has just
        // file, line and toml++'s description.
        throw ScenarioError(file, static_cast<int>(e.source().begin.line), "",
                            std::string(e.description()));
    }

    Scenario s;
    s.file = file;
    TableReader root(file, document, "");
    root.Allow({"simulation", "world", "body", "base", "vessel", "event"});
    root.RejectUnknown();

    ReadSettings(root, s);
    s.installation = ReadInstallationPath(root, options);
    // Remembers who named the installation, so that a fault in it is reported against the right
    // source. If both did, the command line's path is in use and this is false.
    s.installationFromFile = !s.installation.empty() && options.installation.empty();
    ReadBodies(root, s);
    // Applies with an installation too: Earth and Moon are then looked up there, and their
    // built-in radii are replaced.
    if (s.bodies.empty()) {
        s.bodies = DefaultBodies();
        s.defaultBodies = true;
    }
    if (!s.installation.empty()) {
        ReadInstalledWorld(root, s);
    } else {
        ReadBases(root, s);
        // The default bases lie on the default bodies, so they are added only when those are in
        // use. Writing `base = []` gives an empty list but has the key, and so asks for a world
        // without bases.
        if (s.bases.empty() && s.defaultBodies && !root.Has("base")) {
            s.bases = DefaultBases();
            s.defaultBases = true;
        }
    }
    // Vessels need the final bases for their pads and destinations, and events need the vessels,
    // so these two come last and in this order.
    ReadVessels(root, s);
    ReadEvents(root, s);
    return s;
}

Scenario LoadScenarioFile(const std::string& path, const ScenarioOptions& options) {
    // A folder or a device would read as nothing or as forever.
    std::error_code error;
    // A missing file passes this test and is reported as unreadable when opening fails; only
    // something that exists but is no regular file stops here.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw ScenarioError(path, 0, "", "is not a file");
    // Binary mode hands the text to the parser exactly as stored, without the newline translation
    // some platforms do.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScenarioError(path, 0, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // Only a real read error counts. An empty file sets the fail flag of `text`, not the bad flag
    // of `in`, and is parsed as an empty document, which gives the default world.
    if (in.bad())
        throw ScenarioError(path, 0, "", "cannot be read");
    return ParseScenario(text.str(), path, options);
}

// Used when the scenario has no [[body]]. Radii and positions are in metres: the Earth is at the
// origin and the Moon 384,400 km away along x.
std::vector<ScenarioBody> DefaultBodies() {
    return {
        {"Earth", 6371000.0, {0, 0, 0}, 0},
        {"Moon", 1737400.0, {384400000.0, 0, 0}, 0},
    };
}

// These do not pass through ReadBases, so nothing checks them: names must be unique, and the
// bodies must be among those of DefaultBodies. Pads are given as metres north, metres east and
// landing frequency, so Alpha's first lies 150 m west of the base; {} means no transmitter, as for
// its fourth.
std::vector<ScenarioBase> DefaultBases() {
    return {
        {"Alpha",
         "Earth",
         28.500,
         -80.600,
         {{0, -150, 110.10}, {0, -50, 110.20}, {0, 50, 110.30}, {0, 150, {}}},
         0},
        {"Bravo",
         "Earth",
         28.950,
         -80.050,
         {{100, 0, 111.10}, {0, 0, 111.20}, {-100, 0, 111.30}},
         0},
        {"Charlie", "Earth", 29.800, -81.300, {{0, 0, 112.10}, {80, 0, 112.20}}, 0},
        {"Delta", "Earth", 27.600, -80.300, {{0, 0, {}}}, 0},
        {"Tycho", "Moon", -43.300, -11.200, {{0, 0, 113.10}, {0, 100, 113.20}}, 0},
    };
}

}  // namespace zsim
