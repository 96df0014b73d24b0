#include "tools/explorer/Matrix.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "controller_module/procedures/CmdBaseApproachClearanceRequest.h"
#include "controller_module/procedures/CmdBaseDepartureClearanceRequest.h"
#include "controller_module/procedures/CmdBaseDirectionRequest.h"
#include "controller_module/procedures/CmdBaseDistanceRequest.h"
#include "library/commands/CmdAutopilot.h"
#include "library/commands/CmdBreakContact.h"
#include "library/commands/CmdFrequencyChangeCOM.h"
#include "library/commands/CmdFrequencyChangeNAV.h"
#include "library/commands/CmdFrequencyChangeXPONDER.h"
#include "library/commands/CmdInitialiseContact.h"
#include "library/commands/CmdList.h"
#include "library/commands/ICommsCommand.h"
#include "library/comms/IMediator.h"
#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/Zentrel.h"
#include "sim/geometry/Geometry.h"
#include "sim/host/Body.h"
#include "sim/host/DefaultWorld.h"
#include "sim/host/NavTransmitter.h"
#include "sim/pilot/HeardText.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

// Present when the explorer is built with LeakSanitizer (ASan includes it).
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace explorer {

namespace {

using Corvex::Commands::CmdList;
using Corvex::Commands::IControllerCommand;
using Corvex::CommsDevices::ICommsListener;
using Corvex::Interfaces::ITrafficController;
using zsim::test::DisplayDriver;
using zsim::test::TempRoot;
using zsim::test::TestWorld;

using zsim::kPi;
constexpr double kAlphaLat = 28.5;
constexpr double kAlphaLng = -80.6;
constexpr int kPlanetChannel = 270;  // 121.50 MHz
constexpr int kTowerChannel = 200;   // 118.00 MHz
constexpr int kGroundChannel = 278;  // 121.90 MHz
constexpr int kPadCount = 3;
constexpr int kTransponderChannel = 100;  // 113.00 MHz, where no controller would send it
constexpr const char* kVessel = "GL-01";
// In the single-module variant's lines: a second vessel, parked at the base, whose dialogue with
// the tower yields the copies of the tower's requests (see KeepTowerRequests).
constexpr const char* kHelper = "HX-02";
constexpr double kStep = 0.1;

bool IsSingle(const Kind& kind) {
    return kind.variant == Variant::kSingleModule;
}

bool CodeIsSingle(const std::string& code) {
    return code == "CNC" || code == "DClB";
}

// The codes a kind's display can send at all.
bool KindSends(const Kind& kind, const Request& request) {
    if (IsSingle(kind)) {
        return CodeIsSingle(request.code) || std::string(request.code) == "SO";
    }
    return !CodeIsSingle(request.code);
}

double RangeOf(const Kind& kind) {
    const std::string target = kind.target;
    if (target == "tower") {
        return 150000.0;
    }
    if (target == "ground") {
        return IsSingle(kind) ? 20000.0 : 10000.0;
    }
    return -1.0;  // always in range
}

int ChannelOf(const Kind& kind) {
    const std::string target = kind.target;
    return target == "tower" ? kTowerChannel : target == "ground" ? kGroundChannel : kPlanetChannel;
}

// The channel a controller of this kind offers after a sign-off: its parent's (its own for the
// planet controller).
int SignedOffChannel(const Kind& kind) {
    const std::string target = kind.target;
    if (target == "ground" && kind.tower) {
        return kTowerChannel;
    }
    return kPlanetChannel;
}

// Degrees of longitude for `metres` west of Alpha at its latitude, on a body of `radius`.
double WestOfAlpha(double metres, double radius) {
    return kAlphaLng - metres / (radius * std::cos(kAlphaLat * kPi / 180.0)) * 180.0 / kPi;
}

// The envelopes a radio has made and not yet handed to the mediator: a request the display has
// just sent is the last of them until the display's next step.
struct Outbound : ICommsListener {
    static constexpr auto kQueue = &Outbound::outbound;
};

Cell Blank(const std::string& kind, const std::string& situation, const std::string& request = "",
           bool withBase = true) {
    Cell cell;
    cell.kind = kind;
    cell.situation = situation;
    cell.request = request;
    cell.withBase = withBase;
    return cell;
}

std::string Json(const Cell& cell) {
    nlohmann::json j;
    j["kind"] = cell.kind;
    j["situation"] = cell.situation;
    j["request"] = cell.request;
    j["withBase"] = cell.withBase;
    j["reached"] = cell.reached;
    j["note"] = cell.note;
    j["offered"] = cell.offered;
    j["needsBase"] = cell.needsBase;
    j["sent"] = cell.sent;
    j["delivered"] = cell.delivered;
    j["altitude"] = cell.altitude;
    j["heard"] = cell.heard;
    j["listReceived"] = cell.listReceived;
    j["before"] = cell.before;
    j["after"] = cell.after;
    j["state"] = cell.state;
    j["effect"] = cell.effect;
    j["crashed"] = cell.crashed;
    j["crash"] = cell.crash;
    j["leaks"] = cell.leaks;
    return j.dump();
}

Cell FromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text);
    Cell cell;
    cell.kind = j.at("kind");
    cell.situation = j.at("situation");
    cell.request = j.at("request");
    cell.withBase = j.at("withBase");
    cell.reached = j.at("reached");
    cell.note = j.at("note");
    cell.offered = j.at("offered");
    cell.needsBase = j.at("needsBase");
    cell.sent = j.at("sent");
    cell.delivered = j.at("delivered");
    cell.altitude = j.at("altitude");
    cell.heard = j.at("heard").get<std::vector<std::string>>();
    cell.listReceived = j.at("listReceived");
    cell.before = j.at("before").get<std::vector<std::string>>();
    cell.after = j.at("after").get<std::vector<std::string>>();
    cell.state = j.at("state");
    cell.effect = j.at("effect");
    cell.crashed = j.at("crashed");
    cell.crash = j.at("crash");
    cell.leaks = j.at("leaks");
    return cell;
}

std::string CellFile(const std::string& dir, const std::string& kind, const std::string& situation,
                     const std::string& request, bool withBase) {
    return dir + "/" + kind + "." + situation + "." + (request.empty() ? "-" : request) +
           (withBase ? ".base" : ".nobase") + ".json";
}

void WriteCell(const std::string& dir, const Cell& cell) {
    const std::string path = CellFile(dir, cell.kind, cell.situation, cell.request, cell.withBase);
    std::ofstream out(path + ".tmp");
    out << Json(cell) << "\n";
    out.close();
    std::filesystem::rename(path + ".tmp", path);
}

// Waits for a forked process; how it ended when it did not exit with 0.
std::string Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return "";
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// One kind flown through its situations in one process. The line builds its world, boots the
// display, and at each situation forks: the fork sets the situation up and forks again for every
// cell, so that every cell starts from the same state and nothing one cell does reaches another.
class Line {
public:
    Line(const Kind& kind, const Options& options, const std::string& dir, bool padsTaken)
        : kind_(kind), options_(options), dir_(dir), padsTaken_(padsTaken) {}

    void Run() {
        Build();
        if (!Boot()) {
            Fail("the display did not reach contact");
            return;
        }
        if (padsTaken_) {
            RunHolding();
            return;
        }
        Checkpoint("beforeContact", [] { return std::string(); });
        if (!SignOn()) {
            Fail("the sign-on was not answered");
            return;
        }
        RunPositions();
        RunAssignedPad();
    }

private:
    // ---- the world -----------------------------------------------------------------------------

    void Build() {
        root_ = std::make_unique<TempRoot>(std::string("explorer-") + kind_.id);
        if (IsSingle(kind_)) {
            root_->Zentrel(options_.singlePath);
            root_->File("Config/Earth/Traffic/Planet.trf",
                        "BEGIN_INFO\nPLN 121.50\nEND_INFO\nBEGIN_FILELIST\n"
                        "Alpha:Earth/Traffic/Alpha.tcf\nEND_FILELIST\n");
            root_->File("Config/Earth/Traffic/Alpha.tcf",
                        "BEGIN_TRAFFICCONTROL\nTWR 118.00\nGND 121.90\nEND_TRAFFICCONTROL\n");
        } else {
            root_->Zentrel(options_.zentrelPath).Tarnhold(options_.tarnholdPath);
            root_->File("Config/Earth/Traffic/Planet.trf", "BEGIN_INFO\nPLN 121.50\nEND_INFO\n");
            std::string alpha = "BEGIN_INFO\nBASE Alpha\n";
            alpha += kind_.tower ? "TWR 118.00\n" : "";
            alpha += kind_.ground ? "GND 121.90\n" : "";
            root_->File("Config/Earth/Traffic/Alpha.trf", alpha + "END_INFO\n");
        }
        world_ = std::make_unique<TestWorld>();
        world_->Seed(options_.seed);
        world_->SetStep(kStep);
        earth_ = world_->AddBody("Earth", zsim::kEarthRadius);
        auto alpha = world_->AddBase(earth_, "Alpha", kAlphaLat, kAlphaLng);
        alpha.Pad(0, -150, 110.10).Pad(0, -50, 110.20).Pad(0, 50, 110.30);
        alpha_ = alpha.get();
        vessel_ = world_->AddVessel(kVessel)
                      .Class("DeltaGlider")
                      .NavReceivers(2)
                      .Transponder(112.50)
                      .Focus()
                      .get();
        if (padsTaken_) {
            for (int pad = 0; pad < kPadCount; ++pad) {
                world_->AddVessel("PK-0" + std::to_string(pad + 1)).LandedAt(alpha_, pad).NoFocus();
            }
        }
        if (IsSingle(kind_)) {
            // 600 m north of the base, clear of the pads.
            helper_ =
                world_->AddVessel(kHelper)
                    .Class("DeltaGlider")
                    .At(earth_, kAlphaLat + 600.0 / earth_->Radius() * 180.0 / kPi, kAlphaLng, 0.0)
                    .get();
            helper_->LandHere();
        }
        PlaceWest(ReferenceDistance(), ReferenceAltitude(), 100.0);
    }

    double ReferenceDistance() const {
        return std::string(kind_.target) == "ground" ? 6000 : 50000;
    }
    double ReferenceAltitude() const { return std::string(kind_.target) == "ground" ? 800 : 3000; }

    void Airborne() {
        if (vessel_->State().status == kFlightStatusLanded) {
            vessel_->LiftOff(10.0);
        }
    }

    void PlaceAt(double lat, double lng, double alt, double airspeed) {
        Airborne();
        world_->Hold(vessel_);
        world_->Place(vessel_, lat, lng, alt);
        world_->SetHeading(vessel_, 90.0);
        world_->SetAirspeed(vessel_, airspeed);
    }

    void PlaceWest(double metres, double alt, double airspeed) {
        PlaceAt(kAlphaLat, WestOfAlpha(metres, earth_->Radius()), alt, airspeed);
    }

    double PadLat(int pad) const { return alpha_->PadAt(pad).lat * 180.0 / kPi; }
    double PadLng(int pad) const { return alpha_->PadAt(pad).lng * 180.0 / kPi; }

    void OverPad(int pad, double alt) { PlaceAt(PadLat(pad), PadLng(pad), alt, 0.0); }

    // 300 m south of the base's reference point, clear of every pad.
    void OffPads(double alt) {
        PlaceAt(kAlphaLat - 300.0 / earth_->Radius() * 180.0 / kPi, kAlphaLng, alt, 0.0);
    }

    // ---- the display ---------------------------------------------------------------------------

    static MFDController* ControllerOf(DisplayDriver& display) {
        auto* mode = static_cast<Zentrel*>(DisplayMode::ShownBy(display.Get().Mode()));
        return mode != nullptr ? mode->GetController() : nullptr;
    }

    MFDController* Controller() { return ControllerOf(display_); }

    Zentrel* Mode() { return static_cast<Zentrel*>(DisplayMode::ShownBy(display_.Get().Mode())); }

    static std::vector<std::string> Offered(DisplayDriver& display) {
        display.Redraw();
        std::vector<std::string> codes;
        for (int button = 6; button < 12; ++button) {
            const std::string label = display.Label(button);
            if (!label.empty()) {
                codes.push_back(label);
            }
        }
        return codes;
    }

    std::vector<std::string> Offered() { return Offered(display_); }

    // The main page's key for an offered code, 0 when it is not offered.
    static char KeyOf(DisplayDriver& display, const std::string& code) {
        const std::vector<std::string> codes = Offered(display);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (codes[i] == code) {
                return static_cast<char>('1' + i);
            }
        }
        return 0;
    }

    char KeyOf(const std::string& code) { return KeyOf(display_, code); }

    // The radio a vessel's requests leave from, COM1, as the mediator knows it.
    static ICommsListener* Com1Of(MFDController* mfd) {
        Corvex::Interfaces::IMainController* main = mfd->GetMainController();
        Corvex::CommsDevices::IMediator* mediator = main != nullptr ? main->GetMediator() : nullptr;
        return mediator != nullptr ? mediator->FindListener(mfd) : nullptr;
    }

    // Whether a controller said a text of one of `kinds` since transmission `from` (the vessel's
    // own calls left out).
    bool Told(std::initializer_list<zsim::Heard> kinds, std::size_t from) const {
        const auto& all = world_->Radio().Transmissions();
        for (std::size_t i = from; i < all.size(); ++i) {
            if (all[i].from == kVessel) {
                continue;
            }
            const zsim::Heard kind = zsim::ParseHeard(all[i].text).kind;
            if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
                return true;
            }
        }
        return false;
    }

    std::size_t Mark() const { return world_->Radio().Transmissions().size(); }

    bool WaitTold(zsim::Heard kind, double timeout) {
        const std::size_t from = Mark();
        return world_->RunUntil([&] { return Told({kind}, from); }, timeout);
    }

    bool ListSince(std::size_t from) const {
        const auto& all = world_->Radio().Transmissions();
        for (std::size_t i = from; i < all.size(); ++i) {
            if (all[i].kind == "list" && all[i].to == kVessel && all[i].delivered) {
                return true;
            }
        }
        return false;
    }

    // Opens a Traffic Control display on `vessel` and tunes its COM1 to `channel` once the
    // display has settled; true when it communicates there.
    bool OpenTunedTo(DisplayDriver& display, zsim::Vessel* vessel, int channel) {
        display = world_->Open(vessel, 1, "Traffic Control");
        const std::string name = vessel->Name();
        const auto state = [&] { return world_->Radio().LastState(name); };
        // Booting ends with COM1 on the nearest tower; a pilot who wants another controller tunes
        // it afterwards (a change while booting is overruled by the boot's own tuning).
        if (!world_->RunUntil(
                [&] {
                    return ControllerOf(display) != nullptr && !state().empty() &&
                           state() != "Booting";
                },
                12.0)) {
            return false;
        }
        if (ControllerOf(display)->GetRadioChannel(1) != channel) {
            ControllerOf(display)->SetRadioChannel(1, channel);
            world_->Step();
        }
        if (!world_->RunUntil([&] { return state() == "Communicating"; }, 12.0)) {
            return false;
        }
        world_->RunFor(1.0);  // the contact prompt, or the variant's offered list, follows
        return true;
    }

    bool Boot() {
        world_->LoadModule(root_->ZentrelPath());
        world_->Start();
        world_->RunFor(1.5);  // the towers scan their pads after the first second
        if (IsSingle(kind_) && !KeepTowerRequests()) {
            std::fprintf(stderr, "explorer: %s: the tower's requests were not kept\n", kind_.id);
            return false;
        }
        if (!OpenTunedTo(display_, vessel_, ChannelOf(kind_))) {
            return false;
        }
        Target(Controller());
        return true;
    }

    // The variant's display lists only what the controller in contact offers, and its requests
    // are objects of the module that only the module can make. To send one where it is not
    // offered, the line keeps a copy of each of the tower's requests: a second vessel, parked at
    // the base, signs on with the tower, asks for departure and signs off, and every request its
    // display sends is copied by the request's own Clone on its way out. GL-01's own dialogue is
    // untouched by this, and the tower keeps nothing of the second vessel once it signed off.
    bool KeepTowerRequests() {
        world_->SetFocus(helper_);
        DisplayDriver helper{nullptr};
        if (!OpenTunedTo(helper, helper_, kTowerChannel)) {
            return false;
        }
        MFDController* mfd = ControllerOf(helper);
        auto* mode = static_cast<Zentrel*>(DisplayMode::ShownBy(helper.Get().Mode()));
        mode->SetHighlightedBase(alpha_);
        mfd->SetSelectedBase(alpha_);
        const auto offers = [&](const char* code) {
            return world_->RunUntil([&] { return KeyOf(helper, code) != 0; }, 20.0);
        };
        const bool kept = PressAndKeep(helper, "CNC") && offers("DClB") &&
                          PressAndKeep(helper, "DClB") && offers("SO") &&
                          PressAndKeep(helper, "SO") && offers("CNC");
        helper.Close();
        world_->SetFocus(vessel_);
        world_->Step();
        return kept;
    }

    // Presses the key of `code` on the display and keeps a copy of the request the press put on
    // the vessel's COM1, made by the request's own Clone.
    bool PressAndKeep(DisplayDriver& display, const std::string& code) {
        const char key = KeyOf(display, code);
        ICommsListener* com1 = Com1Of(ControllerOf(display));
        if (key == 0 || com1 == nullptr) {
            return false;
        }
        auto& leaving = com1->*Outbound::kQueue;
        const std::size_t before = leaving.size();
        display.Press(key);
        if (leaving.size() != before + 1 || leaving.back()->payload == nullptr) {
            return false;
        }
        kept_[code] = static_cast<IControllerCommand*>(leaving.back()->payload->Clone());
        return kept_[code] != nullptr;
    }

    // Sends a fresh copy of the kept request as the display sends an offered one: from this
    // vessel, to the controller it talks to, naming the selected base where the request needs
    // one, over COM1. Without a base the display sends nothing and destroys its copy; so does
    // this. False when nothing went on the air.
    bool SendKept(const std::string& code, bool withBase, Cell& cell) {
        const auto found = kept_.find(code);
        MFDController* mfd = Controller();
        ICommsListener* com1 = Com1Of(mfd);
        if (found == kept_.end() || com1 == nullptr) {
            return false;
        }
        auto* copy = static_cast<IControllerCommand*>(found->second->Clone());
        cell.needsBase = copy->needsBase;
        if (copy->needsBase) {
            if (!withBase) {
                delete copy;
                return false;
            }
            copy->base = mfd->GetSelectedBase();
        }
        copy->sender = mfd;
        copy->recipient = Target(mfd);
        com1->Transmit(copy->recipient, copy);
        return true;
    }

    // The kept copies go before the world does: their classes live in the module.
    void ReleaseKept() {
        for (auto& [code, copy] : kept_) {
            delete copy;
        }
        kept_.clear();
    }

    std::string State() const { return world_->Radio().LastState(kVessel); }

    bool KindOffers(const std::string& code) { return KeyOf(code) != 0; }

    bool Press(const std::string& code) {
        const char key = KeyOf(display_, code);
        return key != 0 && display_.Press(key);
    }

    bool SignOn() {
        const std::size_t from = Mark();
        if (!Press(IsSingle(kind_) ? "CNC" : "CNTC") && !IsSingle(kind_)) {
            return false;
        }
        if (IsSingle(kind_)) {
            // The variant's tower offers its own list once the vessel has a record; the planet
            // and ground controllers of the variant offer nothing to sign on with.
            world_->RunFor(15.0);
            return true;
        }
        if (!world_->RunUntil([&] { return ListSince(from); }, 20.0)) {
            return false;
        }
        world_->RunFor(2.0);  // the display takes the list at its next radio poll
        return true;
    }

    // ---- situations ----------------------------------------------------------------------------

    void RunPositions() {
        const double range = RangeOf(kind_);
        Checkpoint("signedOn", [] { return std::string(); });
        Checkpoint("far", [&] {
            const double d = range > 0 ? 0.85 * range : 1000000.0;
            PlaceWest(d, range > 20000 || range < 0 ? 3000 : 800, 100.0);
            world_->RunFor(2.0);
            return Distance(d);
        });
        if (range > 0) {
            Checkpoint("left", [&] {
                PlaceWest(0.95 * range, 800, 100.0);
                if (IsSingle(kind_)) {
                    world_->RunFor(3.0);  // the variant announces no airspace limit
                    return Distance(0.95 * range);
                }
                const bool told = WaitTold(zsim::Heard::LeavingAirspace, 5.0);
                world_->RunFor(2.0);
                return Distance(0.95 * range) + (told ? ", told it is leaving" : ", NOT TOLD");
            });
            Checkpoint("beyond", [&] {
                PlaceWest(1.3 * range, 3000, 100.0);
                world_->RunFor(3.0);
                return Distance(1.3 * range);
            });
        } else {
            Unreached("left", "a planet controller's airspace has no edge");
            Unreached("beyond", "a planet controller is always in range");
        }
        Checkpoint("w10", [&] {
            PlaceWest(8000, 1000, 100.0);
            world_->RunFor(2.0);
            return Distance(8000);
        });
        Checkpoint("w5", [&] {
            PlaceWest(4000, 500, 50.0);
            world_->RunFor(2.0);
            return Distance(4000);
        });
        Checkpoint("w500", [&] {
            PlaceWest(400, 100, 20.0);
            world_->RunFor(2.0);
            return std::string("400 m from the base, 100 m up");
        });
        Checkpoint("overOther", [&] {
            OverPad(2, 20.0);
            world_->RunFor(2.0);
            return std::string("20 m over pad 3");
        });
        Checkpoint("landedOther", [&] {
            world_->Land(vessel_, alpha_, 2);
            world_->RunFor(3.0);
            return std::string("on pad 3");
        });
        Checkpoint("landedOff", [&] {
            OffPads(0.0);
            vessel_->LandHere();
            world_->RunFor(3.0);
            return std::string("300 m from the pads");
        });
        Checkpoint("below5", [&] {
            OffPads(3.0);
            world_->RunFor(2.0);
            return std::string("3 m up, 300 m from the pads");
        });
        Checkpoint("signedOff", [&] {
            Press("SO");
            world_->RunFor(15.0);
            return std::string();
        });
        if (IsSingle(kind_)) {
            Unreached("holding", "the variant's tower runs no approach");
        } else if (std::string(kind_.target) != "tower") {
            Unreached("holding", "only a tower holds a vessel for a pad");
        }  // a tower's line with every pad taken runs this row
    }

    static std::string Distance(double metres) {
        char text[64];
        if (metres >= 1000000.0) {
            std::snprintf(text, sizeof text, "%.0f km", metres / 1000.0);
        } else if (metres >= 1000.0) {
            std::snprintf(text, sizeof text, "%.1f km", metres / 1000.0);
        } else {
            std::snprintf(text, sizeof text, "%.0f m", metres);
        }
        return text;
    }

    // Flies the approach with the tower down to its pad; without a tower that assigns pads, pad 1
    // stands for "its" pad.
    void RunAssignedPad() {
        const bool assigns = !IsSingle(kind_) && std::string(kind_.target) == "tower";
        if (!assigns) {
            const std::string note = "no pad is assigned here; pad 1 stands in";
            Checkpoint("overAssigned", [&] {
                OverPad(0, 20.0);
                world_->RunFor(2.0);
                return note;
            });
            Checkpoint("landedAssigned", [&] {
                world_->Land(vessel_, alpha_, 0);
                world_->RunFor(3.0);
                return note;
            });
            return;
        }
        if (!Press("ACLR") || !WaitTold(zsim::Heard::ApproachGranted, 5.0)) {
            Fail("the approach was not granted", {"overAssigned", "landedAssigned"});
            return;
        }
        PlaceWest(8000, 1000, 90.0);
        const std::size_t from = Mark();
        if (!world_->RunUntil([&] { return Told({zsim::Heard::ClearedApproachPad}, from); },
                              20.0)) {
            Fail("no pad was assigned", {"overAssigned", "landedAssigned"});
            return;
        }
        assignedPad_ = AssignedPad(from);
        PlaceAt(PadLat(assignedPad_), WestOfPad(assignedPad_, 400.0), 100.0, 15.0);
        if (!WaitTold(zsim::Heard::ClearedLanding, 20.0)) {
            Fail("no landing clearance", {"overAssigned", "landedAssigned"});
            return;
        }
        world_->RunFor(6.0);  // the landing procedure starts up to 5 s later
        OverPad(assignedPad_, 20.0);
        if (!WaitTold(zsim::Heard::HoldPosition, 10.0)) {
            Fail("not told to hold over the pad", {"overAssigned", "landedAssigned"});
            return;
        }
        const std::string padNote = "pad " + std::to_string(assignedPad_ + 1) + ", 20 m up";
        Checkpoint("overAssigned", [&] { return padNote; });
        if (!WaitTold(zsim::Heard::InitiateTouchdown, 40.0)) {
            Fail("no touchdown instruction", {"landedAssigned"});
            return;
        }
        world_->Land(vessel_, alpha_, assignedPad_);
        if (!WaitTold(zsim::Heard::Touchdown, 40.0)) {
            Fail("the touchdown was not recognised", {"landedAssigned"});
            return;
        }
        world_->RunFor(3.0);
        Checkpoint("landedAssigned", [&] {
            return "pad " + std::to_string(assignedPad_ + 1) + ", touchdown reported";
        });
    }

    double WestOfPad(int pad, double metres) const {
        return PadLng(pad) -
               metres / (earth_->Radius() * std::cos(kAlphaLat * kPi / 180.0)) * 180.0 / kPi;
    }

    int AssignedPad(std::size_t from) const {
        const auto& all = world_->Radio().Transmissions();
        for (std::size_t i = from; i < all.size(); ++i) {
            const zsim::HeardText heard = zsim::ParseHeard(all[i].text);
            if (heard.kind == zsim::Heard::ClearedApproachPad && heard.hasNumber) {
                return static_cast<int>(heard.number) - 1;
            }
        }
        return 0;
    }

    void RunHolding() {
        if (!SignOn() || !Press("ACLR") || !WaitTold(zsim::Heard::ApproachGranted, 5.0)) {
            Fail("the approach was not granted", {"holding"});
            return;
        }
        PlaceWest(8000, 1000, 90.0);
        if (!WaitTold(zsim::Heard::NoFreePad, 20.0)) {
            Fail("no hold was ordered", {"holding"});
            return;
        }
        Checkpoint("holding", [] { return std::string("every pad taken, 8 km out"); });
    }

    // ---- cells ---------------------------------------------------------------------------------

    void Unreached(const std::string& situation, const std::string& why) {
        Cell cell = Blank(kind_.id, situation);
        cell.reached = false;
        cell.note = why;
        WriteCell(dir_, cell);
    }

    void Fail(const std::string& why, const std::vector<std::string>& situations = {}) {
        std::fprintf(stderr, "explorer: %s: %s\n%s", kind_.id, why.c_str(),
                     world_->Radio().Format().c_str());
        for (const std::string& situation : situations) {
            Unreached(situation, "SETUP FAILED: " + why);
        }
    }

    void Checkpoint(const std::string& situation, const std::function<std::string()>& setup) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            throw std::runtime_error("fork failed");
        }
        if (pid == 0) {
            const std::string note = setup();
            RunCells(situation, note);
            std::fflush(nullptr);
            _exit(0);
        }
        const std::string how = Reap(pid);
        if (!how.empty()) {
            std::fprintf(stderr, "explorer: %s/%s: situation process %s\n", kind_.id,
                         situation.c_str(), how.c_str());
        }
    }

    void RunCells(const std::string& situation, const std::string& note) {
        std::vector<std::pair<std::string, bool>> cells = {{"", true}};
        for (const Request& request : kRequests) {
            if (KindSends(kind_, request)) {
                cells.emplace_back(request.code, true);
                cells.emplace_back(request.code, false);
            }
        }
        for (const auto& [request, withBase] : cells) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                Cell cell = RunCell(situation, request, withBase);
                cell.note = note;
                WriteCell(dir_, cell);
                std::fflush(nullptr);
                _exit(0);
            }
            const std::string how = Reap(pid);
            if (!how.empty()) {
                Cell cell = Blank(kind_.id, situation, request, withBase);
                cell.note = note;
                cell.crashed = true;
                cell.crash = how;
                WriteCell(dir_, cell);
            }
        }
    }

    // A command as the display would hold it when no controller offers it: addressed back to the
    // controller the vessel talks to.
    IControllerCommand* MakeCommand(const std::string& code, ITrafficController* target) {
        using namespace Corvex::Commands;
        IControllerCommand* command = nullptr;
        if (code == "CNTC") {
            command = new CmdInitialiseContact();
        } else if (code == "SO") {
            command = new CmdBreakContact();
        } else if (code == "ACLR") {
            command = new CmdBaseApproachClearanceRequest();
        } else if (code == "DCLR") {
            command = new CmdBaseDepartureClearanceRequest();
        } else if (code == "RDIR") {
            command = new CmdBaseDirectionRequest();
        } else if (code == "RDIS") {
            command = new CmdBaseDistanceRequest();
        } else if (code == "SNAV") {
            command = new CmdFrequencyChangeNAV(zsim::ChannelFromMHz(110.10));
        } else if (code == "SXND") {
            command = new CmdFrequencyChangeXPONDER(kTransponderChannel);
        } else if (code == "SCOM") {
            command = new CmdFrequencyChangeCOM(SignedOffChannel(kind_));
        } else if (code == "AP") {
            command = new CmdAutopilot();
        }
        if (command != nullptr) {
            command->sender = target;
        }
        return command;
    }

    std::string Effect(int com1, int nav, int xpdr) {
        std::string effect;
        auto add = [&](const char* what, int channel) {
            char text[48];
            std::snprintf(text, sizeof text, "%s%s %.2f", effect.empty() ? "" : ", ", what,
                          zsim::MHzFromChannel(channel));
            effect += text;
        };
        if (Controller()->GetRadioChannel(1) != com1) {
            add("COM1", Controller()->GetRadioChannel(1));
        }
        if (vessel_->NavChannel(0) != nav) {
            add("NAV1", vessel_->NavChannel(0));
        }
        if (vessel_->Transponder() != nullptr && vessel_->Transponder()->Channel() != xpdr) {
            add("XPDR", vessel_->Transponder()->Channel());
        }
        return effect;
    }

    // Runs in its own process: selects (or clears) the base, puts the request on the main page's
    // first button as the display would hold it, presses the button, and records the window.
    Cell RunCell(const std::string& situation, const std::string& code, bool withBase) {
        Cell cell = Blank(kind_.id, situation, code, withBase);
        MFDController* mfd = Controller();
        Mode()->SetHighlightedBase(withBase ? alpha_ : nullptr);
        mfd->SetSelectedBase(withBase ? alpha_ : nullptr);
        cell.before = Offered();
        cell.altitude = vessel_->State().alt;
        const int com1 = mfd->GetRadioChannel(1);
        const int nav = vessel_->NavChannel(0);
        const int xpdr = vessel_->Transponder() != nullptr ? vessel_->Transponder()->Channel() : -1;
        const std::size_t from = Mark();

        // Kept to the end of the process: the display lists these entries until the next list.
        static CmdList injected;
        if (!code.empty()) {
            cell.offered = KeyOf(code) != 0;
            if (IsSingle(kind_)) {
                cell.needsBase = code == "DClB";
                if (cell.offered) {
                    Press(code);
                } else {
                    SendKept(code, withBase, cell);
                }
            } else {
                IControllerCommand* entry = nullptr;
                for (IControllerCommand* offered : mfd->GetCommandList()) {
                    if (offered->code != nullptr && code == offered->code) {
                        entry = static_cast<IControllerCommand*>(offered->Clone());
                        break;
                    }
                }
                if (entry == nullptr) {
                    entry = MakeCommand(code, Target(mfd));
                }
                cell.needsBase = entry != nullptr && entry->needsBase;
                injected.commands = {entry};
                mfd->ReceiveCommand(&injected);
                display_.Press('1');
            }
        }
        world_->RunFor(options_.window);

        const std::string vessel = kVessel;
        const auto& all = world_->Radio().Transmissions();
        for (std::size_t i = from; i < all.size(); ++i) {
            const auto& t = all[i];
            if (t.from == vessel && t.kind == "request") {
                cell.sent = true;
                cell.delivered = cell.delivered || t.delivered;
            } else if (t.kind == "list") {
                cell.listReceived = cell.listReceived || (t.to == vessel && t.delivered);
            } else if (t.from != vessel &&
                       (t.to == vessel || t.text.find(vessel) != std::string::npos)) {
                cell.heard.push_back(t.text);
            }
        }
        cell.after = Offered();
        cell.state = world_->Radio().LastState(vessel);
        cell.effect = Effect(com1, nav, xpdr);

        if (__lsan_do_recoverable_leak_check != nullptr) {
            // The whole run is torn down as the simulator ends a session: whatever the modules
            // still hold afterwards is theirs, and lost.
            ReleaseKept();
            world_.reset();
            cell.leaks = __lsan_do_recoverable_leak_check();
        }
        return cell;
    }

    // The controller the request goes to: the contact, or, once the vessel is out of its range
    // and the contact is dropped, the controller still on COM1.
    ITrafficController* Target(MFDController* mfd) {
        if (mfd->GetContact() != nullptr) {
            target_ = mfd->GetContact();
        }
        return target_;
    }

    const Kind& kind_;
    const Options& options_;
    std::string dir_;
    bool padsTaken_;
    std::unique_ptr<TempRoot> root_;
    std::unique_ptr<TestWorld> world_;
    zsim::Body* earth_ = nullptr;
    zsim::Base* alpha_ = nullptr;
    zsim::Vessel* vessel_ = nullptr;
    zsim::Vessel* helper_ = nullptr;  // the variant's lines only
    DisplayDriver display_{nullptr};
    // The variant's lines: a copy of each of the tower's requests by code, made by the module and
    // destroyed before the world (ReleaseKept).
    std::map<std::string, IControllerCommand*> kept_;
    ITrafficController* target_ = nullptr;
    int assignedPad_ = 0;
};

}  // namespace

std::vector<Cell> RunMatrix(const Options& options) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zentrel-explorer-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    struct Job {
        const Kind* kind;
        bool padsTaken;
    };
    std::vector<Job> jobs;
    for (const Kind& kind : kKinds) {
        jobs.push_back({&kind, false});
        if (!IsSingle(kind) && std::string(kind.target) == "tower") {
            jobs.push_back({&kind, true});
        }
    }
    // Lines run side by side, at most `jobs` at once.
    std::vector<pid_t> running;
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, options.jobs)) {
            const Job job = jobs[next++];
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                try {
                    Line(*job.kind, options, dir.string(), job.padsTaken).Run();
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "explorer: %s: %s\n", job.kind->id, e.what());
                    std::fflush(nullptr);
                    _exit(1);
                }
                std::fflush(nullptr);
                _exit(0);
            }
            running.push_back(pid);
        }
        int status = 0;
        const pid_t done = wait(&status);
        std::erase(running, done);
    }

    std::vector<Cell> cells;
    for (const Kind& kind : kKinds) {
        for (const Situation& situation : kSituations) {
            auto read = [&](const std::string& request, bool withBase) -> bool {
                std::ifstream in(CellFile(dir.string(), kind.id, situation.id, request, withBase));
                if (!in) {
                    return false;
                }
                std::string text((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
                cells.push_back(FromJson(text));
                return true;
            };
            if (!read("", true)) {
                Cell missing = Blank(kind.id, situation.id);
                missing.reached = false;
                missing.note = "SETUP FAILED: no result";
                cells.push_back(missing);
                continue;
            }
            if (!cells.back().reached) {
                continue;
            }
            for (const Request& request : kRequests) {
                if (!KindSends(kind, request)) {
                    continue;
                }
                for (bool withBase : {true, false}) {
                    if (!read(request.code, withBase)) {
                        Cell missing = Blank(kind.id, situation.id, request.code, withBase);
                        missing.crashed = true;
                        missing.crash = "no result";
                        cells.push_back(missing);
                    }
                }
            }
        }
    }
    std::filesystem::remove_all(dir);
    return cells;
}

}  // namespace explorer
