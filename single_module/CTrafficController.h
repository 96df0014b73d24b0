// A traffic controller of the single-module build: planet, tower or ground controller of one
// object, built into this module and configured from the older file layout. It presents the
// shared ITrafficController slots, so the shared MFD code finds it, tunes to it and tests its
// range; the dialogue itself runs through the older command set (CTrafficCommand requests,
// CMFDCommand replies) carried by CSingleCommand payloads.
//
// All controllers are direct children of the main controller; subControllers and
// parentController serve only the look-ups.
//
// Sections: construction; the step; shared slots; kind predicates; dialogue; records.
#pragma once

#include <vector>

#include "OrbiterAPI.h"
#include "library/interfaces/ITrafficController.h"

namespace Corvex::Commands {
class IControllerCommand;
}
class CActionCommand;
class CSingleRadio;
class CTrafficCommand;
class CTrafficControllerOperationsState;
class CVesselRecord;
class MFDController;
class MainController;

class CTrafficController : public Corvex::Interfaces::ITrafficController {
public:
    // ---- construction ----------------------------------------------------------------------

    CTrafficController(MainController* owner, int kind);
    // Leaves the ether first; destroys its radio, records and default commands.
    ~CTrafficController() override;

    // False when the object is not of this kind's type; the caller then destroys the controller.
    // Otherwise binds the object, makes the radio on `mhz` (registered with the mediator, a child
    // of this controller), reads the position and fills the default commands.
    bool Initialise(OBJHANDLE object, float mhz);

    // ---- the step ----------------------------------------------------------------------------

    // Children (the radio: one transmission out, one in), then one command taken from the radio
    // into the queue, then one queued command executed.
    void Update(double simt) override;

    // ---- shared slots ------------------------------------------------------------------------

    // Text copies heard on the radio: nothing to do but let them go.
    void ReceiveMessage(Corvex::Commands::IMessageCommand* message) override;
    // A command this controller has executed; its last user.
    void ReceiveCommand(Corvex::Commands::IControllerCommand* command) override;
    void Accept(Corvex::Interfaces::IControllerVisitor* visitor) override;
    void BuildName(char* buffer) override;  // a name buffer of kControllerNameSize
    double GetDistance(VESSEL* vessel) override;
    // Within GetRange() metres of the controlled object, the limit included; never for a vessel
    // whose distance cannot be told.
    bool IsInRange(VESSEL* vessel) override;
    OBJHANDLE GetObjectHandle() override { return objectHandle; }
    void SendMessage(Corvex::Interfaces::IController* recipient, const char* text) override;
    int GetChannel() override;
    bool IsControllerFor(OBJHANDLE object) override { return object == objectHandle; }

    // ---- kind predicates (true only in the own kind, for the own object) ----------------------

    virtual bool IsPlanetControllerFor(OBJHANDLE /*handle*/) { return false; }
    virtual bool IsTowerFor(OBJHANDLE /*handle*/) { return false; }
    virtual bool IsGroundControllerFor(OBJHANDLE /*handle*/) { return false; }
    virtual bool IsReservedFor(OBJHANDLE /*handle*/) { return false; }
    // Name of the object read into size - 4 characters, then the kind's four-character suffix:
    // the result always fits `size` characters.
    virtual void BuildName(char* buffer, int size);

    // ---- dialogue ----------------------------------------------------------------------------

    // This controller becomes the command's handler and executes it.
    virtual void ExecuteCommand(Corvex::Commands::IControllerCommand* command);
    virtual void HandleContactRequest(MFDController* /*requester*/, CActionCommand* /*command*/) {}
    virtual void HandleSignOffRequest(MFDController* /*requester*/, CActionCommand* /*command*/) {}
    virtual void FillInitialCommands(std::vector<CTrafficCommand*>& /*list*/) {}
    virtual bool IsValidObject(OBJHANDLE handle) = 0;
    virtual void ReadPosition();

    // The commands the main page offers this vessel: its record's, or the defaults for a vessel
    // without record. Valid until this controller next changes the record (during its step).
    const std::vector<Corvex::Commands::IControllerCommand*>& GetOfferedCommands(
        MFDController* vessel);

    // ---- records -----------------------------------------------------------------------------

    CVesselRecord* FindRecord(MFDController* vessel) const;
    const std::vector<CVesselRecord*>& GetRecords() const { return vesselRecords; }
    // A vessel is about to be deleted and its MFD controller is destroyed already (it is only
    // compared with): its record goes, and so does the radio traffic from and to it.
    // `sender` is the same controller as the senders of commands know it.
    void ForgetVessel(MFDController* vessel, Corvex::Interfaces::IController* sender);
    // Keeps a state in the vessel's record (a state's ChangeState); nothing without record.
    void StoreState(MFDController* vessel, CTrafficControllerOperationsState* next);

    // Look-up links, set by the configuration loader. No duplicates.
    void AddSubController(CTrafficController* controller);
    const std::vector<CTrafficController*>& GetSubControllers() const { return subControllers; }
    CTrafficController* GetParentController() const { return parentController; }
    void SetParentController(CTrafficController* controller) { parentController = controller; }

    CSingleRadio* GetRadio() const { return radio; }
    const VECTOR3& GetPosition() const { return position; }
    const std::vector<CTrafficCommand*>& GetDefaultCommands() const { return defaultCommands; }

protected:
    // Sends a reply from this controller to the requester over the radio, to the requester's
    // radio; the reply travels on its own from here.
    void Reply(CActionCommand* reply, MFDController* requester);
    CVesselRecord* FindOrAddRecord(MFDController* vessel);
    void RemoveRecord(MFDController* vessel);
    virtual const char* Suffix() const = 0;

    MainController* owner;
    OBJHANDLE objectHandle = nullptr;
    CSingleRadio* radio = nullptr;
    std::vector<CTrafficController*> subControllers;
    CTrafficController* parentController = nullptr;
    std::vector<CTrafficCommand*> defaultCommands;
    std::vector<Corvex::Commands::IControllerCommand*> defaultOffered;  // entries of the defaults
    std::vector<CVesselRecord*> vesselRecords;
    VECTOR3 position{0.0, 0.0, 0.0};
};
