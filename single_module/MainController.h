// The root of the single-module build's component tree. It is driven from the host's pre-step
// callback, loads the older configuration layout when it starts, makes its traffic controllers
// itself, and stops whenever the simulation is paused.
//
// Children, in this order: the mediator (so it distributes before anybody steps), then every
// controller in the order it was made: traffic controllers at Start, MFD controllers when a
// display is first opened for their vessel. The two lists serve the look-ups; closing the
// render viewport empties them but leaves their controllers children.
//
// It also presents the shared IMainController slots, so the shared MFD code reaches it as it
// would the two-module build's main controller.
#pragma once

#include <cstdint>
#include <vector>

#include "OrbiterAPI.h"
#include "library/interfaces/IMainController.h"
#include "single_module/CTrafficController.h"

class CSingleMediator;
class MFDController;

class MainController : public Corvex::Interfaces::IMainController {
public:
    using IMFDController = Corvex::Interfaces::IMFDController;
    using ITrafficController = Corvex::Interfaces::ITrafficController;

    // The module's instance, made on the first call (InitModule makes it).
    static MainController* GetInstance();
    // Destroys the instance (ExitModule); the next GetInstance makes a fresh one.
    static void DestroyInstance();

    MainController();
    // Destroys every controller it still has, MFD controllers first (their radios leave the
    // mediator while the records that refer to them still exist), then the mediator.
    ~MainController() override;

    // Nothing while stopped; otherwise starts first if it never started, then stores the time
    // and updates the children.
    void Update(double simt) override;
    int GetControllerType() override { return Corvex::Interfaces::kControllerTypeMain; }
    void ReceiveMessage(Corvex::Commands::IMessageCommand*) override {}
    void ReceiveCommand(Corvex::Commands::IControllerCommand*) override {}
    const char* GetName() override { return nullptr; }
    void Accept(Corvex::Interfaces::IControllerVisitor* visitor) override;
    void BuildName(char* buffer) override;

    void WriteScenario(FILEHANDLE) override {}
    void ReadScenario(FILEHANDLE) override {}
    // Loads the configuration (new controllers), then runs.
    void Start() override;
    // The render viewport closed: stops and forgets both lists; the objects stay children.
    void Stop() override;
    // The simulation paused or resumed: stopped follows the flag, also after Stop.
    void SetPaused(bool paused) { stopped = paused; }
    void FocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus) override;
    // The simulator is about to delete a vessel (opcDeleteVessel): the other MFD controllers
    // forget it, its own MFD controller is destroyed, and every traffic controller drops its
    // record and the radio traffic from and to it.
    void DeleteVessel(OBJHANDLE vessel);

    // ---- look-ups ----------------------------------------------------------------------------

    // First controller in the list for which the kind's predicate holds.
    CTrafficController* FindPlanetController(OBJHANDLE planet) override;
    CTrafficController* FindBaseController(OBJHANDLE base) override;
    // Among the base's tower's sub-controllers; null without tower.
    CTrafficController* FindGroundController(OBJHANDLE base) override;
    // The base's ground controller wherever it is, linked below a tower or not yet.
    CTrafficController* FindAnyGroundController(OBJHANDLE base);
    // Nearest of the controllers on the channel (the first met wins a tie).
    CTrafficController* FindNearestControllerOnChannel(int channel, VESSEL* vessel) override;
    // Nearest of the planet controller's sub-controllers (its towers).
    CTrafficController* FindNearestBaseController(OBJHANDLE planet, VESSEL* vessel);
    // The same for the planet of the vessel's surface reference.
    CTrafficController* FindNearestBaseController(VESSEL* vessel) override;
    // The planet controller of the vessel's surface reference, else the nearest planet
    // controller.
    CTrafficController* FindPlanetControllerForVessel(VESSEL* vessel) override;
    IMFDController* FindMFDController(VESSEL* vessel) override;

    // ---- registration ------------------------------------------------------------------------

    // Appends to the list and makes it a child. Null is refused.
    bool AddTrafficController(ITrafficController* controller) override;
    bool AddMFDController(IMFDController* controller) override;
    Corvex::CommsDevices::IMediator* GetMediator() override;
    IMainController* GetSelf() override { return this; }
    bool ReservedCheck(std::int32_t) override { return false; }

    // Controller creation for the configuration: null when the object is not of the kind's
    // type; an existing controller of the kind for the object is returned unchanged.
    CTrafficController* CreatePlanetController(OBJHANDLE planet, float mhz);
    CTrafficController* CreateBaseController(OBJHANDLE base, float mhz);
    CTrafficController* CreateGroundController(OBJHANDLE base, float mhz);

    bool IsStopped() const { return stopped; }
    bool IsStarted() const { return started; }
    const std::vector<CTrafficController*>& GetTrafficControllers() const {
        return trafficControllers;
    }
    const std::vector<MFDController*>& GetMFDControllers() const { return mfdControllers; }
    CSingleMediator* GetSingleMediator() const { return mediator; }

private:
    // Initialises a new controller of some kind for the object and registers it; the controller
    // is destroyed when the object does not fit.
    CTrafficController* Register(CTrafficController* controller, OBJHANDLE object, float mhz);
    template <typename Kind>
    CTrafficController* Create(OBJHANDLE object, int objectType, float mhz,
                               CTrafficController* (MainController::*find)(OBJHANDLE));
    CTrafficController* Nearest(const std::vector<CTrafficController*>& candidates, VESSEL* vessel,
                                bool (*accept)(CTrafficController*, int), int argument);

    bool stopped = true;
    bool started = false;
    std::vector<MFDController*> mfdControllers;
    std::vector<CTrafficController*> trafficControllers;
    CSingleMediator* mediator = nullptr;
};
