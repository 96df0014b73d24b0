#pragma once

#include <cstdint>
#include <memory>

#include "OrbiterAPI.h"
#include "library/interfaces/IMainController.h"

namespace Corvex::CommsDevices {
class CMediator;
}

namespace Corvex::MainController {

class CTrafficControllerList;
class CMFDControllerList;
class CTrafficConfigLoader;

// The single root of the component tree. Its children are, in this order, the mediator, the
// traffic controller registry and the MFD controller registry, so in every step the mediator
// distributes first, then the traffic controllers run, then the MFD controllers.
//
// A run lasts from Start (the host opened its render window) to the next Start or to
// DestroyInstance (ExitModule). Between Stop and the next Start the controllers stay in place
// and Update does nothing.
class CMainController : public Corvex::Interfaces::IMainController {
public:
    using ITrafficController = Corvex::Interfaces::ITrafficController;
    using IMFDController = Corvex::Interfaces::IMFDController;

    // The module-wide instance, made on the first call (InitModule makes it).
    static CMainController* GetInstance();
    // Ends the last run (DiscardRun), then destroys the instance with the mediator and both
    // registries. The next GetInstance makes a fresh one.
    static void DestroyInstance();

    ~CMainController() override;

    // slots 1 to 3: composite; Update does nothing while stopped and leaves simTime alone
    void Update(double simt) override;
    int GetControllerType() override { return Corvex::Interfaces::kControllerTypeMain; }
    void ReceiveMessage(Corvex::Commands::IMessageCommand*) override {}
    void ReceiveCommand(Corvex::Commands::IControllerCommand*) override {}
    const char* GetName() override { return nullptr; }
    void Accept(Corvex::Interfaces::IControllerVisitor* visitor) override;
    void BuildName(char* buffer) override;

    void WriteScenario(FILEHANDLE scn) override;
    void ReadScenario(FILEHANDLE scn) override;
    void Start() override;
    void Stop() override { stopped = true; }
    void FocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus) override;
    ITrafficController* FindBaseController(OBJHANDLE base) override;
    ITrafficController* FindGroundController(OBJHANDLE base) override;
    ITrafficController* FindNearestBaseController(VESSEL* vessel) override;
    ITrafficController* FindNearestControllerOnChannel(int channel, VESSEL* vessel) override;
    ITrafficController* FindPlanetControllerForVessel(VESSEL* vessel) override;
    ITrafficController* FindPlanetController(OBJHANDLE planet) override;
    IMFDController* FindMFDController(VESSEL* vessel) override;
    bool AddTrafficController(ITrafficController* controller) override;
    bool AddMFDController(IMFDController* controller) override;
    Corvex::CommsDevices::IMediator* GetMediator() override;
    IMainController* GetSelf() override { return this; }
    bool ReservedCheck(std::int32_t) override { return false; }

    // Discards everything the last run made and releases the modules it loaded; see the
    // definition for the order. Afterwards the registries are empty and no module is loaded.
    void DiscardRun();

    // The simulator is about to delete a vessel (opcDeleteVessel); it still exists during the call.
    // The other MFD controllers have forgotten it already (MFDController::ForgetVessel, called by
    // the callback). Here the vessel's own MFD controllers are destroyed (their radios leave the
    // ether with what is on the way to them, their displays show only their titles), and then
    // every loaded controller module that exports otpcDeleteVessel drops its records, procedures,
    // monitors, waiting tasks, queued traffic and pads for it. A controller module without that
    // export is left as it is.
    void DeleteVessel(OBJHANDLE vessel);

    void SetPaused(bool paused) { simPaused = paused; }
    bool IsStopped() const { return stopped; }
    bool IsStarted() const { return started; }
    CTrafficControllerList* GetTrafficControllers() const { return trafficControllers; }
    CMFDControllerList* GetMFDControllers() const { return mfdControllers; }

private:
    CMainController();

    bool simPaused = false;  // last value of the host's pause callback; nobody reads it
    bool stopped = true;
    bool started = false;
    CTrafficControllerList* trafficControllers = nullptr;
    CMFDControllerList* mfdControllers = nullptr;
    Corvex::CommsDevices::CMediator* mediator = nullptr;
    // The loader of the current run. It holds the handles of every module it loaded, which stay
    // loaded while any controller they made exists.
    std::unique_ptr<CTrafficConfigLoader> loader;
};

}  // namespace Corvex::MainController
