// Micro benchmarks of three pieces every step leans on, run in this process against the shared
// library, the registry and the real controllers:
//   - template expansion (ITrafficCommand::GetMessage), once per transmission;
//   - the mediator distributing one transmission to many listeners on a channel (the text copy
//     to every radio on the channel, each executed into its radio and fetched again);
//   - the registry's look-up visitors, which MFD controllers run while locating and tuning, over
//     the controllers of B bases read from a configuration as the display module reads it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/Population.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IMessageCommand.h"
#include "library/comms/CCommsRadio.h"
#include "library/comms/CMediator.h"
#include "library/interfaces/IController.h"
#include "library/interfaces/ITrafficController.h"
#include "mfd_module/main_controller/CMainController.h"
#include "sim/geometry/Geometry.h"
#include "sim/host/Base.h"
#include "sim/host/Body.h"
#include "sim/host/DefaultWorld.h"
#include "sim/host/Vessel.h"
#include "sim/host/World.h"
#include "tests/support/TempRoot.h"

namespace bench {

namespace {

using Corvex::Commands::IMessageCommand;
using Corvex::CommsDevices::CCommsRadio;
using Corvex::CommsDevices::CMediator;

// A controller that only has a name and throws away what it receives.
class NamedController : public Corvex::Interfaces::IController {
public:
    explicit NamedController(std::string label) : IController(nullptr), label_(std::move(label)) {}
    int GetControllerType() override { return Corvex::Interfaces::kControllerTypeTraffic; }
    void ReceiveMessage(Corvex::Commands::IMessageCommand* message) override { delete message; }
    void ReceiveCommand(Corvex::Commands::IControllerCommand* command) override {
        Corvex::Commands::DisposePayload(command);
    }
    void Accept(Corvex::Interfaces::IControllerVisitor*) override {}
    void BuildName(char* buffer) override {
        std::snprintf(buffer, Corvex::Interfaces::kControllerNameSize, "%s", label_.c_str());
    }

private:
    std::string label_;
};

// ---- template expansion ------------------------------------------------------------------------

void BM_TemplateExpansion(benchmark::State& state) {
    static const char* const kTemplates[] = {
        "Please stand by for approach procedures.",
        "%FM% - %TO% Permission for approach granted.",
        "%TO% Please proceed to %BS% on own navigation.",
        "%FM% - %TO% You are leaving my airspace. Sign-off approved.",
    };
    const char* text = kTemplates[state.range(0)];
    zsim::World world;
    world.MakeCurrent();
    zsim::Body& earth = world.AddBody("Earth", zsim::kEarthRadius);
    zsim::Base& base = world.AddBase(earth, "B001", zsim::Radians(28.5), zsim::Radians(-80.6));
    NamedController tower("B001_TWR");
    NamedController vessel("V0001");
    IMessageCommand message(text);
    message.sender = &tower;
    message.recipient = &vessel;
    message.base = &base;
    for (auto _ : state) {
        benchmark::DoNotOptimize(message.GetMessage());
    }
    state.SetLabel(text);
}
BENCHMARK(BM_TemplateExpansion)->DenseRange(0, 3);

// ---- mediator distribution ---------------------------------------------------------------------

void BM_MediatorDistribution(benchmark::State& state) {
    const int onChannel = static_cast<int>(state.range(0));
    const int offChannel = static_cast<int>(state.range(1));
    CMediator mediator;
    std::vector<std::unique_ptr<NamedController>> owners;
    std::vector<std::unique_ptr<CCommsRadio>> radios;
    auto add = [&](float mhz) {
        owners.push_back(
            std::make_unique<NamedController>(Numbered("R", static_cast<int>(owners.size()), 4)));
        radios.push_back(std::make_unique<CCommsRadio>(&mediator, mhz, true));
        mediator.RegisterListener(owners.back().get(), radios.back().get());
        return radios.back().get();
    };
    // The sender first, then the listeners on its channel mixed with radios on other channels,
    // as the registry holds them (registration order).
    CCommsRadio* sender = add(118.00f);
    std::vector<CCommsRadio*> listening{sender};
    for (int i = 0; i < onChannel || i < offChannel; ++i) {
        if (i < onChannel) {
            listening.push_back(add(118.00f));
        }
        if (i < offChannel) {
            add(119.50f);
        }
    }
    Corvex::Interfaces::IController* addressee = owners[1].get();
    for (auto _ : state) {
        auto* message = new IMessageCommand("B001_TWR - V0001 Permission for approach granted.");
        sender->Transmit(addressee, message);
        sender->Process();   // to the mediator
        mediator.Process();  // the copies and the delivery
        for (CCommsRadio* radio : listening) {
            radio->Process();  // executed into `received`
            while (Corvex::Commands::ITrafficCommand* payload = radio->GetNextCommand()) {
                Corvex::Commands::DisposePayload(payload);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * (onChannel + 1));
    for (std::size_t i = 0; i < radios.size(); ++i) {
        mediator.UnregisterListener(owners[i].get(), radios[i].get());
    }
}
BENCHMARK(BM_MediatorDistribution)
    ->ArgNames({"on_channel", "elsewhere"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({10, 1600})
    ->Args({100, 1600});

// ---- look-up visitors --------------------------------------------------------------------------

// The display module's main controller with the controllers of B bases, read from a throw-away
// root by the real loader (which loads the controller module), in a world with those bases and
// one vessel near base 1. Kept between benchmarks of the same B.
struct Registry {
    int bases = 0;
    std::unique_ptr<zsim::test::TempRoot> root;
    std::unique_ptr<zsim::World> world;
    zsim::Vessel* vessel = nullptr;
    std::vector<zsim::Base*> baseList;
    Corvex::MainController::CMainController* main = nullptr;

    explicit Registry(int count) : bases(count) {
        root = std::make_unique<zsim::test::TempRoot>("visitors");
        root->Tarnhold(TARNHOLD_MODULE_PATH);
        WriteTrafficConfig(*root, bases);
        world = std::make_unique<zsim::World>();
        world->MakeCurrent();
        zsim::Body& earth = world->AddBody("Earth", zsim::kEarthRadius);
        baseList = AddBases(*world, earth, bases, 2);
        zsim::Base& home = *baseList[static_cast<std::size_t>(1 % bases)];
        vessel = &world->AddVessel("V0001", std::string("DeltaGlider"), true);
        const zsim::SurfacePoint out =
            zsim::Travel({home.Lat(), home.Lng()}, 1.0, 12000.0, home.Radius());
        vessel->SetPosition(earth, out.lat, out.lng, 800.0);
        main = Corvex::MainController::CMainController::GetInstance();
        main->Start();
    }
    ~Registry() {
        // The controllers (controller module code) go before the world they refer to.
        Corvex::MainController::CMainController::DestroyInstance();
        world.reset();
        root.reset();
    }
};

std::unique_ptr<Registry>& CurrentRegistry() {
    static std::unique_ptr<Registry> registry;
    return registry;
}

Registry& RegistryOf(int bases) {
    std::unique_ptr<Registry>& r = CurrentRegistry();
    if (!r || r->bases != bases) {
        r.reset();
        r = std::make_unique<Registry>(bases);
    }
    r->world->MakeCurrent();
    return *r;
}

enum Lookup { kOnChannel, kNearestBase, kPlanetForVessel, kBase, kGround };

void BM_LookupVisitor(benchmark::State& state) {
    Registry& r = RegistryOf(static_cast<int>(state.range(0)));
    const auto lookup = static_cast<Lookup>(state.range(1));
    VESSEL* vessel = r.vessel->Interface();
    const int home = 1 % r.bases;
    OBJHANDLE base = r.baseList[static_cast<std::size_t>(home)];
    const int channel = TowerChannel(home);
    Corvex::Interfaces::ITrafficController* found = nullptr;
    // A volatile sink, not benchmark::DoNotOptimize: with this GCC and the sanitizers, its
    // read-write constraint on a pointer left `found` null (benchmark 1.7.1).
    Corvex::Interfaces::ITrafficController* volatile sink = nullptr;
    for (auto _ : state) {
        switch (lookup) {
            case kOnChannel:
                found = r.main->FindNearestControllerOnChannel(channel, vessel);
                break;
            case kNearestBase:
                found = r.main->FindNearestBaseController(vessel);
                break;
            case kPlanetForVessel:
                found = r.main->FindPlanetControllerForVessel(vessel);
                break;
            case kBase:
                found = r.main->FindBaseController(base);
                break;
            case kGround:
                found = r.main->FindGroundController(base);
                break;
        }
        sink = found;
    }
    static const char* const kNames[] = {
        "FindNearestControllerOnChannel", "FindNearestBaseController",
        "FindPlanetControllerForVessel", "FindBaseController", "FindGroundController"};
    state.SetLabel(std::string(kNames[lookup]) + (sink != nullptr ? "" : " (none found)"));
}
BENCHMARK(BM_LookupVisitor)
    ->ArgNames({"bases", "lookup"})
    ->ArgsProduct({{10, 100, 400}, {kOnChannel, kNearestBase, kPlanetForVessel, kBase, kGround}});

}  // namespace

void ReleaseMicroBenchmarks() {
    CurrentRegistry().reset();
}

}  // namespace bench
