// The vessel's side of the radio dialogue: one object per vessel that has opened the "Traffic
// Control" display. It owns the vessel's radio stack (COM1, COM2), its operations state, the
// commands the contacted controller offers, the message buffer behind the annotation, the base and
// ship lists of the pages, the pilot's selections, and every page object of the display, so that
// all of it survives the display being closed and opened again.
//
// Sections: construction and the step; controller slots; operations state and contact; controller
// look-ups; offered commands; radio and messages; base and ship lists; selections; pages.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "OrbiterAPI.h"
#include "library/interfaces/IMFDController.h"
#include "mfd_module/mfd/BaseListEntry.h"
#include "mfd_module/mfd/ShipListEntry.h"

namespace Corvex::Commands {
class CmdList;
class IControllerCommand;
class IMessageCommand;
class ITrafficCommand;
}  // namespace Corvex::Commands
namespace Corvex::CommsDevices {
class CCommsRadio;
}
namespace Corvex::Interfaces {
class IControllerVisitor;
class ITrafficController;
}  // namespace Corvex::Interfaces
namespace Corvex::Tasks {
class CRecurringTask;
class CTaskReclaimer;
}  // namespace Corvex::Tasks
namespace Corvex::Util {
struct VesselTable;
}

class CMFDControllerOperationsState;
class CMFDPageBase;
class MFDMessages;
class Zentrel;

// Buffer size that GetContactText needs: a name right-aligned in 20 columns and a terminator.
constexpr int kContactTextSize = 21;

class MFDController : public Corvex::Interfaces::IMFDController {
public:
    // A vessel that cannot take the input focus gets a controller without radios, messages, tasks
    // or state; its Update does nothing.
    MFDController(VESSEL* vessel, Corvex::Interfaces::IMainController* main);
    ~MFDController() override;

    // ---- construction and the step ----------------------------------------------------------

    // The simulator's session (from its start to its end). The host frees the session's
    // annotations when it ends, so a controller deletes its annotation only while the session
    // that made it is still running; one discarded later (at the next start, or at exit) leaves
    // it alone.
    static void SessionOpened();
    static void SessionClosed();
    static bool SessionRunning();

    // Children (COM1, COM2, messages), then the state's Step, the COM1 change check, one queued
    // command, and the tasks. Retired pages are destroyed first, outside any key handling.
    void Update(double simt) override;

    // ---- controller slots ---------------------------------------------------------------------

    // Shows the message's text and destroys the message.
    void ReceiveMessage(Corvex::Commands::IMessageCommand* message) override;
    // A CmdList replaces the offered commands (the list stays its sender's), unless it comes from
    // a traffic controller on another channel than COM1's (FromChannelLeft); a CmdAutopilot is
    // offered unless the autopilot is engaged. Commands not kept are destroyed.
    void ReceiveCommand(Corvex::Commands::IControllerCommand* command) override;
    void Accept(Corvex::Interfaces::IControllerVisitor* visitor) override;
    void BuildName(char* buffer) override;
    int GetRadioChannel(int radio) override;
    int GetRadioCount() override;
    bool SetRadioChannel(int radio, int channel) override;
    void FocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus) override;
    bool SetNavChannel(int channel) override;
    bool SetComChannel(int channel) override;
    bool SetTransponderChannel(int channel) override;

    // ---- operations state and contact -------------------------------------------------------

    // Restarts the time in state (host simulation time) and reports the change to the diagnostic
    // sink when one is installed.
    void SetOpState(CMFDControllerOperationsState* state);
    CMFDControllerOperationsState* GetOpState() const { return opState; }
    double GetStateEnteredTime() const { return stateEnteredTime; }
    // Called by every new Traffic Control display of this vessel; an Off controller starts booting.
    void PowerOn();
    // Writes the state's name, at most size - 1 characters; nothing without a state.
    void GetStateName(char* buffer, int size);

    Corvex::Interfaces::ITrafficController* GetContact() const { return contact; }
    // Set by the operations states only.
    void SetContact(Corvex::Interfaces::ITrafficController* controller) { contact = controller; }
    // "" or, while the contact has the vessel in range, its name right-aligned in 20 columns.
    void GetContactText(char* buffer, int size = kContactTextSize);

    // ---- controller look-ups (through the main controller) ------------------------------------

    // Nearest base tower, else the planet controller of the vessel's surface reference.
    Corvex::Interfaces::ITrafficController* FindStartupController();
    Corvex::Interfaces::ITrafficController* FindControllerOnChannel(int channel);
    Corvex::Interfaces::ITrafficController* FindPlanetController(OBJHANDLE planet);
    Corvex::Interfaces::ITrafficController* FindBaseController(OBJHANDLE base);
    Corvex::Interfaces::ITrafficController* FindGroundController(OBJHANDLE base);

    // ---- offered commands ----------------------------------------------------------------------

    // The list itself; its entries stay valid until the list next changes (during an Update).
    const std::vector<Corvex::Commands::IControllerCommand*>& GetCommandList() const {
        return commandList;
    }
    // Replaces the offered commands by the list's entries, in order. The list object is not kept.
    void SetCommandList(Corvex::Commands::CmdList* list);
    // Offers the command unless the autopilot is engaged; the controller owns it from here on.
    void AddAutopilotCommand(Corvex::Commands::IControllerCommand* command);
    // Offers a command made by this controller (the "Contact Controller" prompt); owned from here
    // on and destroyed once it is no longer offered.
    void AddOwnedCommand(Corvex::Commands::IControllerCommand* command);
    bool IsAutopilotEngaged() const { return autopilotEngaged; }
    // Returns the previous value.
    bool SetAutopilotEngaged(bool engaged);

    // ---- radio and messages ------------------------------------------------------------------

    // Sends the command over COM1 to its recipient. The controller takes the command: the radio
    // path disposes of what it cannot deliver, and a command without recipient is disposed of here.
    void Transmit(Corvex::Commands::ITrafficCommand* command);
    // MHz; 0.0 for a radio number outside 1 to GetRadioCount().
    double GetRadioFrequency(int radio);
    void AddMessage(const char* text);
    // Line n (1-based, oldest first); "" when there is no such line.
    const char* GetMessageLine(int n);
    MFDMessages* GetMessages() const { return messages; }
    NOTEHANDLE GetAnnotation() const { return messageAnnotation; }

    // ---- base and ship lists -----------------------------------------------------------------

    // Copies of the lists; the entries belong to the controller and stay valid until the next
    // UpdateBaseList (base list, only when the surface reference changes) or UpdateShipList.
    // The distances are those of the list's last rebuild. The rebuild keeps only what they are
    // worked out from (the vessel's position, the step's table of vessels and their positions);
    // the first reader after it works them out, with the same formula, so to the last bit: in
    // most rebuilds nobody reads them (only a display showing the list does).
    std::vector<BaseListEntry*> GetBaseList();
    std::vector<ShipListEntry*> GetShipList();
    // Metres; -1.0 for a null handle.
    double GetDistanceToBase(OBJHANDLE base);
    double GetDistanceToVessel(OBJHANDLE other);
    // The distance from a point given in equatorial coordinates (the vessel's) to a base.
    static double SurfaceDistanceToBase(const SurfacePoint& from, OBJHANDLE base);
    bool IsNavInRange(NAVHANDLE nav);
    void UpdateBaseList();
    void UpdateShipList();

    // ---- selections ----------------------------------------------------------------------------

    OBJHANDLE GetSelectedBase() const { return selectedBase; }
    void SetSelectedBase(OBJHANDLE base) { selectedBase = base; }
    OBJHANDLE GetSelectedVessel() const { return selectedVessel; }
    void SetSelectedVessel(OBJHANDLE other) { selectedVessel = other; }
    int GetSelectedPad() const { return selectedPad; }
    void SetSelectedPad(int pad) { selectedPad = pad; }
    int GetSelectedDockingPort() const { return selectedDockingPort; }
    void SetSelectedDockingPort(int port) { selectedDockingPort = port; }
    // Another vessel is about to be deleted: the selection (with its docking port), the ship list
    // entry, and whatever this vessel's displays and pages highlight or show of it are dropped.
    void ForgetVessel(OBJHANDLE other);

    // ---- pages ---------------------------------------------------------------------------------
    //
    // The controller owns every page object of this vessel's displays. A page that is neither the
    // stored page nor the current page of a registered display is destroyed at the start of the
    // next Update, never while a page is still handling a key.

    CMFDPageBase* GetStoredPage() const { return storedPage; }
    void SetStoredPage(CMFDPageBase* page) {
        storedPage = page;
        pagesChanged = true;
    }
    // A display of this vessel shows another of the pages here (one it already held, which
    // AdoptPage does not see): the page it showed before may be held by nobody now.
    void PageShown() { pagesChanged = true; }
    // Takes ownership of a page a display created; null and pages already owned are ignored.
    void AdoptPage(CMFDPageBase* page);
    // Each Traffic Control display registers itself while it exists, so that its current page is
    // kept alive.
    void RegisterMode(Zentrel* mode);
    void UnregisterMode(Zentrel* mode);

private:
    // Whether the list was sent by a traffic controller COM1 is no longer tuned to: it belongs to
    // a conversation the pilot left before it was applied.
    bool FromChannelLeft(const Corvex::Commands::CmdList* list);
    // Destroys the owned commands that are no longer offered.
    void ReleaseUnlistedCommands();
    void ReclaimPages();
    // The ship list's entries from its last rebuild's table (see GetShipList).
    void MakeShipEntries();
    // The list of pointers to the entries, laid out again after the entries changed.
    void LayOutShipList();
    bool OnlyOwnTimersWaiting() const;
    double EarliestOwnTimer() const;
    void ReportStateChange();
    bool HasRadios() const { return !radios.empty(); }

    CMFDPageBase* storedPage = nullptr;
    OBJHANDLE selectedBase = nullptr;
    OBJHANDLE selectedVessel = nullptr;
    int selectedPad = -1;
    int selectedDockingPort = -1;
    NOTEHANDLE messageAnnotation = nullptr;
    int annotationSession = 0;  // the session that made the annotation (see SessionOpened)
    std::vector<Corvex::Commands::IControllerCommand*> commandList;
    int lastCom1Channel = 0;
    std::vector<Corvex::CommsDevices::CCommsRadio*> radios;  // radio n is element n - 1
    CMFDControllerOperationsState* opState = nullptr;
    Corvex::Interfaces::ITrafficController* contact = nullptr;
    double stateEnteredTime = 0.0;
    std::vector<BaseListEntry> baseEntries;  // the entries of the current surface
    std::vector<BaseListEntry*> baseList;    // pointers into baseEntries
    std::vector<ShipListEntry> shipEntries;  // the entries, in list order
    std::vector<ShipListEntry*> shipList;    // pointers into shipEntries
    MFDMessages* messages = nullptr;
    OBJHANDLE baseListSurface = nullptr;
    SurfacePoint baseListFrom{0.0, 0.0, 0.0};  // the vessel at the base list's last rebuild
    bool baseDistancesDue = false;             // rebuilt since its distances were worked out
    // The ship list's last rebuild until it is read: the step's table of vessels (shared with the
    // step's snapshot and every list rebuilt in that step; let go once the entries are made),
    // this vessel's position and handle.
    std::shared_ptr<const Corvex::Util::VesselTable> shipSource;
    VECTOR3 shipFrom{0.0, 0.0, 0.0};
    OBJHANDLE shipOwn = nullptr;
    bool autopilotEngaged = false;

    // Commands this controller made or kept (the contact prompt, offered autopilot commands).
    std::vector<Corvex::Commands::IControllerCommand*> ownedCommands;
    // Finished tasks wait here one more step before they are destroyed.
    Corvex::Tasks::CTaskReclaimer* reclaimer = nullptr;
    bool reclaimerHolds = false;  // the reclaimer holds tasks of the last step
    std::vector<CMFDPageBase*> pages;
    std::vector<Zentrel*> modes;
    // Set by everything that can leave a page without a holder; ReclaimPages looks only then.
    bool pagesChanged = false;
    // The recurring tasks of construction, in list order, and after each task pass the earliest
    // of their firing times while they are the only tasks (-inf otherwise): until then a pass is
    // known to do nothing.
    std::array<Corvex::Tasks::CRecurringTask*, 5> ownTimers{};
    double nextOwnTimer = -HUGE_VAL;
    std::vector<Corvex::Tasks::ITask*> finishedTasks;  // this step's, its storage reused
};
