#include "mfd_module/mfd/MFDController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "library/commands/CmdAutopilot.h"
#include "library/commands/CmdList.h"
#include "library/commands/DisposePayload.h"
#include "library/commands/IMessageCommand.h"
#include "library/comms/CCommsRadio.h"
#include "library/comms/IMediator.h"
#include "library/interfaces/IControllerVisitor.h"
#include "library/interfaces/IMainController.h"
#include "library/interfaces/ITrafficController.h"
#include "library/tasks/CRecurringTask.h"
#include "library/tasks/CTaskReclaimer.h"
#include "library/tasks/CTaskRetrieveCommandFromRadio.h"
#include "library/util/Diagnostics.h"
#include "library/util/Geometry.h"
#include "library/util/PositionSnapshot.h"
#include "mfd_module/mfd/BaseListEntry.h"
#include "mfd_module/mfd/CMFDControllerOpStateOff.h"
#include "mfd_module/mfd/CMFDControllerOperationsState.h"
#include "mfd_module/mfd/CTaskScrollMessageBuffer.h"
#include "mfd_module/mfd/CTaskUpdateBaseList.h"
#include "mfd_module/mfd/CTaskUpdateShipList.h"
#include "mfd_module/mfd/MFDMessages.h"
#include "mfd_module/mfd/ShipListEntry.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageBase.h"
#include "mfd_module/mfd/pages/CMFDPageShipInformation.h"

using Corvex::Commands::CmdAutopilot;
using Corvex::Commands::CmdList;
using Corvex::Commands::IControllerCommand;
using Corvex::Commands::IMessageCommand;
using Corvex::Commands::ITrafficCommand;
using Corvex::CommsDevices::CCommsRadio;
using Corvex::Interfaces::IMainController;
using Corvex::Interfaces::ITrafficController;
using Corvex::Tasks::ITask;

namespace {

constexpr double kScrollInterval = 5.0;     // a blank line enters the message buffer
constexpr double kShipListInterval = 2.0;   // the ship list is rebuilt
constexpr double kBaseListInterval = 5.0;   // base distances are refreshed
constexpr double kRadioPollInterval = 0.5;  // one received command per radio is fetched

constexpr int kStateNameSize = 32;

// 0 while no session runs; otherwise the running session's number, counted from 1.
int runningSession = 0;
int lastSession = 0;

template <typename T>
bool Contains(const std::vector<T*>& items, const T* item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

// ---- construction and the step ------------------------------------------------------------------

MFDController::MFDController(VESSEL* vessel, IMainController* main) : IMFDController(vessel, main) {
    // A vessel that cannot take the focus never shows the display: it gets no radio stack and no
    // state, and its Update does nothing.
    if (!vessel || !vessel->GetEnableFocus()) {
        return;
    }
    Corvex::CommsDevices::IMediator* mediator = main ? main->GetMediator() : nullptr;
    radios.push_back(new CCommsRadio(mediator));  // COM1
    radios.push_back(new CCommsRadio(mediator));  // COM2
    lastCom1Channel = radios[0]->GetChannel();
    if (mediator) {
        for (CCommsRadio* radio : radios) {
            mediator->RegisterListener(this, radio);
        }
    }
    for (CCommsRadio* radio : radios) {
        AddComponent(radio);
    }

    const VECTOR3 white{1.0, 1.0, 1.0};
    messageAnnotation = oapiCreateAnnotation(false, 0.75, white);
    annotationSession = runningSession;
    if (messageAnnotation) {
        oapiAnnotationSetPos(messageAnnotation, 0.75, 0.25, 0.95, 0.45);
    }
    messages = new MFDMessages(messageAnnotation, vessel->GetName());
    AddComponent(messages);
    messages->Enable();

    using Corvex::Tasks::CRecurringTask;
    using Corvex::Tasks::CTaskRetrieveCommandFromRadio;
    ownTimers = {
        new CRecurringTask(this, new CTaskScrollMessageBuffer(this), kScrollInterval),
        new CRecurringTask(this, new CTaskUpdateShipList(this), kShipListInterval),
        new CRecurringTask(this, new CTaskUpdateBaseList(this), kBaseListInterval),
        new CRecurringTask(this, new CTaskRetrieveCommandFromRadio(this, radios[0]),
                           kRadioPollInterval),
        new CRecurringTask(this, new CTaskRetrieveCommandFromRadio(this, radios[1]),
                           kRadioPollInterval),
    };
    for (CRecurringTask* timer : ownTimers) {
        AddTask(timer);
    }
    reclaimer = new Corvex::Tasks::CTaskReclaimer();

    opState = CMFDControllerOpStateOff::GetInstance();
}

MFDController::~MFDController() {
    // Off the ether first, so the mediator holds no listener of ours while we tear down.
    if (!radios.empty()) {
        if (Corvex::CommsDevices::IMediator* mediator =
                mainController ? mainController->GetMediator() : nullptr) {
            for (CCommsRadio* radio : radios) {
                mediator->UnregisterListener(this, radio);
            }
        }
    }
    children.clear();
    for (CCommsRadio* radio : radios) {
        delete radio;
    }
    radios.clear();
    // The annotation stays on the screen until the session ends, unless it is deleted here: a
    // controller destroyed while its session runs (its vessel was deleted) would leave its last
    // texts behind. One discarded after its session ended must not touch it: the host freed it.
    const bool annotationLive =
        messageAnnotation != nullptr && runningSession != 0 && annotationSession == runningSession;
    delete messages;
    messages = nullptr;
    if (annotationLive) {
        oapiDelAnnotation(messageAnnotation);
    }
    messageAnnotation = nullptr;
    baseList.clear();
    baseEntries.clear();
    shipList.clear();
    shipEntries.clear();
    // Running tasks (the recurring ones own their prototypes) and the finished ones still waiting
    // for their step of grace.
    for (ITask* task : tasks) {
        delete task;
    }
    tasks.clear();
    delete reclaimer;
    reclaimer = nullptr;
    // Received commands still queued are ours to drop; lists among them belong to their records.
    for (IControllerCommand* command : commandQueue) {
        Corvex::Commands::DisposePayload(command);
    }
    commandQueue.clear();
    commandList.clear();
    for (IControllerCommand* command : ownedCommands) {
        delete command;
    }
    ownedCommands.clear();
    storedPage = nullptr;
    // A display still open on this controller (a run discarded under it) must not keep
    // pointers to it or to its pages.
    for (Zentrel* mode : modes) {
        mode->ControllerDestroyed();
    }
    modes.clear();
    for (CMFDPageBase* page : pages) {
        delete page;
    }
    pages.clear();
}

void MFDController::Update(double simt) {
    // Pages retired during the last step's key handling die here, when no page code is running.
    ReclaimPages();
    if (!vessel || !vessel->GetEnableFocus() || !HasRadios() || !opState) {
        return;
    }
    // Time and children: COM1, COM2 (each hands over and takes in at most one transmission), then
    // the messages, which rewrite the annotation.
    IController::Update(simt);
    opState->Step(this, simt);
    // A COM1 change made by the state's own tuning is seen here in the same step; Boot ignores it.
    const int com1 = GetRadioChannel(1);
    if (com1 != lastCom1Channel) {
        lastCom1Channel = com1;
        opState->Com1ChannelChanged(this);
    }
    ExecuteNextCommand();
    // While the list holds only the recurring tasks of construction and none of them is due, a
    // pass would only compare the time with each timer (none fires, none is done): it is left
    // out. Any other task in the list, or a timer due, and the pass runs as always.
    if (!OnlyOwnTimersWaiting()) {
        ExecuteTasks(finishedTasks);
        nextOwnTimer = EarliestOwnTimer();
    }
    // Tasks finished in the previous step die now; this step's finished ones get one step of grace.
    // With none finished in either step the hand-over would change nothing.
    if (!finishedTasks.empty() || reclaimerHolds) {
        reclaimer->Reclaim(finishedTasks);
        reclaimerHolds = reclaimer->GetHeldCount() != 0;
    }
}

bool MFDController::OnlyOwnTimersWaiting() const {
    return tasks.size() == ownTimers.size() && simTime < nextOwnTimer;
}

double MFDController::EarliestOwnTimer() const {
    // Read right after a pass, while the list and the timers are fresh in the cache. The list is
    // compared task by task, so that it is known to hold exactly the timers of construction (a
    // recurring task's Execute only compares the time with its own timer until it is due, and it
    // is never done); anything else and the next pass runs whatever the time.
    if (tasks.size() != ownTimers.size()) {
        return -HUGE_VAL;
    }
    double earliest = HUGE_VAL;
    auto it = tasks.begin();
    for (Corvex::Tasks::CRecurringTask* timer : ownTimers) {
        if (*it++ != timer) {
            return -HUGE_VAL;
        }
        earliest = std::min(earliest, timer->GetNextTime());
    }
    return earliest;
}

// ---- controller slots ---------------------------------------------------------------------------

void MFDController::ReceiveMessage(IMessageCommand* message) {
    if (!message) {
        return;
    }
    char text[Corvex::Commands::kMessageSize];
    const char* body = message->GetMessage();
    std::snprintf(text, sizeof text, "%s", body ? body : "");
    AddMessage(text);
    // The message's last user: the text has been copied into the buffer.
    delete message;
}

void MFDController::ReceiveCommand(IControllerCommand* command) {
    if (!command) {
        return;
    }
    bool kept = false;
    // A list is its sending record's, entries included; only its entries are copied.
    if (auto* list = dynamic_cast<CmdList*>(command)) {
        if (!FromChannelLeft(list)) {
            SetCommandList(list);
        }
        kept = true;
    }
    // Taking an autopilot command means owning it, which a list never is; a class that were both
    // is treated as a list.
    if (dynamic_cast<CmdAutopilot*>(command) && !kept) {
        AddAutopilotCommand(command);  // takes the command, offered or not
        kept = true;
    }
    if (!kept) {
        delete command;
    }
}

bool MFDController::FromChannelLeft(const CmdList* list) {
    // A list is handed on at the radio's poll, so it may be applied a little after it was heard:
    // when the pilot retuned COM1 in between (the COM change the list itself offered, say), the
    // change has emptied the offered commands to start again with the controller on the new
    // channel, and the old controller's list must not bring its commands back (and keep the
    // contact prompt of the new one away). A list without a sender that is a traffic controller
    // gives nothing to judge by and is applied.
    auto* sender = list != nullptr
                       ? dynamic_cast<Corvex::Interfaces::ITrafficController*>(list->sender)
                       : nullptr;
    return sender != nullptr && sender->GetChannel() != GetRadioChannel(1);
}

void MFDController::Accept(Corvex::Interfaces::IControllerVisitor* visitor) {
    if (visitor) {
        visitor->VisitMFDController(this);
    }
}

void MFDController::BuildName(char* buffer) {
    if (!buffer) {
        return;
    }
    const char* vesselName = vessel ? vessel->GetName() : nullptr;
    std::snprintf(buffer, Corvex::Interfaces::kControllerNameSize, "%-s",
                  vesselName ? vesselName : "");
}

int MFDController::GetRadioChannel(int radio) {
    if (radio < 1 || radio > GetRadioCount()) {
        return 0;
    }
    return radios[static_cast<size_t>(radio - 1)]->GetChannel();
}

int MFDController::GetRadioCount() {
    return static_cast<int>(radios.size());
}

bool MFDController::SetRadioChannel(int radio, int channel) {
    if (radio < 1 || radio > GetRadioCount()) {
        return false;
    }
    CCommsRadio* tuned = radios[static_cast<size_t>(radio - 1)];
    if (!tuned->SetChannel(channel)) {
        return false;
    }
    const ZentrelDiagnostics* sink = Corvex::Diagnostics::Sink();
    if (sink && sink->radioTuned) {
        const char* vesselName = GetName();
        const ZentrelRadioTuned event{oapiGetSimTime(), vesselName ? vesselName : "", radio,
                                      tuned->GetChannel()};
        sink->radioTuned(sink->context, &event);
    }
    return true;
}

void MFDController::FocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus) {
    if (!messages || !vessel) {
        return;
    }
    if (newFocus && oapiIsVessel(newFocus) && oapiGetVesselInterface(newFocus) == vessel) {
        messages->Enable();
    }
    if (oldFocus && oapiIsVessel(oldFocus) && oapiGetVesselInterface(oldFocus) == vessel) {
        messages->Disable();
    }
}

bool MFDController::SetNavChannel(int channel) {
    return vessel && vessel->SetNavRecv(0, channel);
}

bool MFDController::SetComChannel(int channel) {
    return SetRadioChannel(1, channel);
}

bool MFDController::SetTransponderChannel(int channel) {
    return vessel && vessel->SetTransponderChannel(channel);
}

// ---- operations state and contact ---------------------------------------------------------------

void MFDController::SetOpState(CMFDControllerOperationsState* state) {
    stateEnteredTime = oapiGetSimTime();
    opState = state;
    ReportStateChange();
}

void MFDController::ReportStateChange() {
    const ZentrelDiagnostics* sink = Corvex::Diagnostics::Sink();
    if (!sink || !sink->stateChanged) {
        return;
    }
    char stateName[kStateNameSize] = {};
    GetStateName(stateName, kStateNameSize);
    const char* vesselName = GetName();
    const ZentrelStateChange event{stateEnteredTime, vesselName ? vesselName : "", stateName};
    sink->stateChanged(sink->context, &event);
}

void MFDController::PowerOn() {
    if (opState) {
        opState->PowerOn(this);
    }
}

void MFDController::GetStateName(char* buffer, int size) {
    if (opState) {
        opState->GetStateName(buffer, size);
    }
}

void MFDController::GetContactText(char* buffer, int size) {
    if (!buffer || size <= 0) {
        return;
    }
    buffer[0] = '\0';
    if (contact && vessel && contact->IsInRange(vessel)) {
        const char* contactName = contact->GetName();
        std::snprintf(buffer, static_cast<size_t>(size), "%20s", contactName ? contactName : "");
    }
}

// ---- controller look-ups ------------------------------------------------------------------------

ITrafficController* MFDController::FindStartupController() {
    if (!mainController) {
        return nullptr;
    }
    if (ITrafficController* tower = mainController->FindNearestBaseController(vessel)) {
        return tower;
    }
    return mainController->FindPlanetControllerForVessel(vessel);
}

ITrafficController* MFDController::FindControllerOnChannel(int channel) {
    return mainController ? mainController->FindNearestControllerOnChannel(channel, vessel)
                          : nullptr;
}

ITrafficController* MFDController::FindPlanetController(OBJHANDLE planet) {
    return mainController ? mainController->FindPlanetController(planet) : nullptr;
}

ITrafficController* MFDController::FindBaseController(OBJHANDLE base) {
    return mainController ? mainController->FindBaseController(base) : nullptr;
}

ITrafficController* MFDController::FindGroundController(OBJHANDLE base) {
    return mainController ? mainController->FindGroundController(base) : nullptr;
}

// ---- offered commands ---------------------------------------------------------------------------

void MFDController::SetCommandList(CmdList* list) {
    commandList.clear();
    if (list) {
        for (IControllerCommand* command : list->commands) {
            commandList.push_back(command);
        }
    }
    ReleaseUnlistedCommands();
}

void MFDController::AddAutopilotCommand(IControllerCommand* command) {
    if (!command) {
        return;
    }
    if (autopilotEngaged) {
        // Nobody else holds a received command; not offering it is its end.
        if (!Contains(commandList, command) && !Contains(ownedCommands, command)) {
            delete command;
        }
        return;
    }
    AddOwnedCommand(command);
}

void MFDController::AddOwnedCommand(IControllerCommand* command) {
    if (!command) {
        return;
    }
    commandList.push_back(command);
    if (!Contains(ownedCommands, command)) {
        ownedCommands.push_back(command);
    }
}

bool MFDController::SetAutopilotEngaged(bool engaged) {
    const bool previous = autopilotEngaged;
    autopilotEngaged = engaged;
    return previous;
}

void MFDController::ReleaseUnlistedCommands() {
    // Runs only when the offered list changes, inside the step (received lists, COM1 changes),
    // never while a page walks the list.
    auto unlisted = std::stable_partition(
        ownedCommands.begin(), ownedCommands.end(),
        [this](IControllerCommand* command) { return Contains(commandList, command); });
    for (auto it = unlisted; it != ownedCommands.end(); ++it) {
        delete *it;
    }
    ownedCommands.erase(unlisted, ownedCommands.end());
}

// ---- radio and messages -------------------------------------------------------------------------

void MFDController::Transmit(ITrafficCommand* command) {
    if (!command) {
        return;
    }
    if (!command->recipient || radios.empty()) {
        // Not sent, so nobody will ever read it.
        Corvex::Commands::DisposePayload(command);
        return;
    }
    radios[0]->Transmit(command->recipient, command);
}

double MFDController::GetRadioFrequency(int radio) {
    if (radio < 1 || radio > GetRadioCount()) {
        return 0.0;
    }
    return radios[static_cast<size_t>(radio - 1)]->GetFrequency();
}

void MFDController::AddMessage(const char* text) {
    if (messages) {
        messages->AddMessage(text);
    }
}

const char* MFDController::GetMessageLine(int n) {
    return messages ? messages->GetMessageLine(n) : "";
}

// ---- base and ship lists ------------------------------------------------------------------------

double MFDController::GetDistanceToBase(OBJHANDLE base) {
    if (!base || !vessel) {
        return -1.0;
    }
    double lng = 0.0;
    double lat = 0.0;
    double rad = 0.0;
    vessel->GetEquPos(lng, lat, rad);
    return SurfaceDistanceToBase(SurfacePoint(lat, lng, rad), base);
}

double MFDController::SurfaceDistanceToBase(const SurfacePoint& from, OBJHANDLE base) {
    if (!base) {
        return -1.0;
    }
    double baseLng = 0.0;
    double baseLat = 0.0;
    double baseRad = 0.0;
    oapiGetBaseEquPos(base, &baseLng, &baseLat, &baseRad);
    return GetSurfaceDistance(from, baseLat, baseLng, baseRad);
}

double MFDController::GetDistanceToVessel(OBJHANDLE other) {
    if (!other || !vessel) {
        return -1.0;
    }
    VECTOR3 pos{0.0, 0.0, 0.0};
    vessel->GetRelativePos(other, pos);
    return std::sqrt(pos.x * pos.x + pos.y * pos.y + pos.z * pos.z);
}

bool MFDController::IsNavInRange(NAVHANDLE nav) {
    if (!nav || !vessel) {
        return false;
    }
    VECTOR3 gpos{0.0, 0.0, 0.0};
    vessel->GetGlobalPos(gpos);
    return oapiNavInRange(nav, gpos);
}

void MFDController::UpdateBaseList() {
    if (!vessel) {
        return;
    }
    const OBJHANDLE surface = vessel->GetSurfaceRef();
    if (surface != baseListSurface) {
        // A new surface: new entries, side by side in one array, and the list of pointers to
        // them (the entries then stay where they are until the surface changes again). Each
        // base's place is read here once: a base does not move on its body.
        baseListSurface = surface;
        baseList.clear();
        baseEntries.clear();
        if (surface) {
            const int count = static_cast<int>(oapiGetBaseCount(surface));
            baseEntries.resize(static_cast<std::size_t>(count > 0 ? count : 0));
            for (int i = 0; i < count; ++i) {
                BaseListEntry& entry = baseEntries[static_cast<std::size_t>(i)];
                entry.base = oapiGetBaseByIndex(surface, i);
                if (entry.base) {
                    double lng = 0.0;
                    double lat = 0.0;
                    double rad = 0.0;
                    oapiGetBaseEquPos(entry.base, &lng, &lat, &rad);
                    entry.point = SurfacePoint(lat, lng, rad);
                }
                baseList.push_back(&entry);
            }
        }
    }
    // The vessel's position is the same for every base of this rebuild: asked once, and kept
    // until a reader wants the distances (GetBaseList).
    double lng = 0.0;
    double lat = 0.0;
    double rad = 0.0;
    vessel->GetEquPos(lng, lat, rad);
    baseListFrom = SurfacePoint(lat, lng, rad);
    baseDistancesDue = true;
}

std::vector<BaseListEntry*> MFDController::GetBaseList() {
    if (baseDistancesDue) {
        baseDistancesDue = false;
        for (BaseListEntry& entry : baseEntries) {
            entry.distance = entry.base ? GetSurfaceDistance(baseListFrom, entry.point) : -1.0;
        }
    }
    return baseList;
}

void MFDController::UpdateShipList() {
    // Inside the step the host's vessels and their positions come from the step's snapshot, read
    // once for every display whose list is due in the same step. The rebuild keeps that table and
    // this vessel's position; the entries are made from them when the list is next read
    // (MakeShipEntries), which in most rebuilds nobody does (only a display showing the list).
    Corvex::Util::CPositionSnapshot& snapshot = Corvex::Util::CPositionSnapshot::Instance();
    const OBJHANDLE ownHandle = vessel ? vessel->GetHandle() : nullptr;
    if (ownHandle) {
        shipSource = snapshot.Table();
        shipFrom = snapshot.GlobalPos(vessel);
        shipOwn = ownHandle;
        return;
    }
    // Without a handle of its own, each distance as GetDistanceToVessel gives it, at once.
    shipSource.reset();
    shipEntries.clear();
    for (const OBJHANDLE other : snapshot.Vessels()) {
        if (other) {
            shipEntries.push_back(ShipListEntry{other, GetDistanceToVessel(other)});
        }
    }
    LayOutShipList();
}

void MFDController::MakeShipEntries() {
    // The distances as GetDistanceToVessel gives them (this vessel's global position minus the
    // other's), at the rebuild's positions. The entries live side by side in one array that keeps
    // its size from one rebuild to the next (nobody keeps an entry between two: the page copies
    // the list and reads it while it draws).
    const Corvex::Util::VesselTable& table = *shipSource;
    shipEntries.resize(table.handles.size());  // at most one entry per vessel; trimmed below
    std::size_t used = 0;
    for (std::size_t i = 0; i < table.handles.size(); ++i) {
        const OBJHANDLE other = table.handles[i];
        // The vessel's own handle, not its interface, is compared: the same test without a
        // look-up per vessel.
        if (!other || other == shipOwn) {
            continue;
        }
        const double x = shipFrom.x - table.positions[i].x;
        const double y = shipFrom.y - table.positions[i].y;
        const double z = shipFrom.z - table.positions[i].z;
        shipEntries[used++] = ShipListEntry{other, std::sqrt(x * x + y * y + z * z)};
    }
    shipEntries.resize(used);
    shipSource.reset();  // the table goes back to the snapshot
    LayOutShipList();
}

void MFDController::LayOutShipList() {
    shipList.resize(shipEntries.size());
    for (std::size_t i = 0; i < shipEntries.size(); ++i) {
        shipList[i] = &shipEntries[i];
    }
}

std::vector<ShipListEntry*> MFDController::GetShipList() {
    if (shipSource) {
        MakeShipEntries();
    }
    return shipList;
}

// ---- pages --------------------------------------------------------------------------------------

void MFDController::AdoptPage(CMFDPageBase* page) {
    if (page && !Contains(pages, page)) {
        pages.push_back(page);
    }
    pagesChanged = true;
}

void MFDController::SessionOpened() {
    runningSession = ++lastSession;
}

void MFDController::SessionClosed() {
    runningSession = 0;
}

bool MFDController::SessionRunning() {
    return runningSession != 0;
}

void MFDController::ForgetVessel(OBJHANDLE other) {
    if (other == nullptr) {
        return;
    }
    if (selectedVessel == other) {
        selectedVessel = nullptr;
        selectedDockingPort = -1;
    }
    if (shipSource) {
        MakeShipEntries();  // the rebuild's entries, the gone vessel among them
    }
    std::erase_if(shipEntries,
                  [other](const ShipListEntry& entry) { return entry.vessel == other; });
    LayOutShipList();
    for (Zentrel* mode : modes) {
        mode->ForgetVessel(other);
    }
    for (CMFDPageBase* page : pages) {
        if (auto* info = dynamic_cast<CMFDPageShipInformation*>(page)) {
            info->ForgetVessel(other);
        }
    }
}

void MFDController::RegisterMode(Zentrel* mode) {
    if (mode && !Contains(modes, mode)) {
        modes.push_back(mode);
    }
    pagesChanged = true;
}

void MFDController::UnregisterMode(Zentrel* mode) {
    modes.erase(std::remove(modes.begin(), modes.end(), mode), modes.end());
    pagesChanged = true;
}

void MFDController::ReclaimPages() {
    // A page can lose its last holder only when the stored page, a display's page or the set of
    // displays changed, and each of those tells this controller (pagesChanged): in every other
    // step the pages are not looked at.
    if (!pagesChanged) {
        return;
    }
    pagesChanged = false;
    // Most changes retire nothing: looked at first, without the partition's buffer.
    const auto kept = [this](CMFDPageBase* page) {
        return page == storedPage || std::any_of(modes.begin(), modes.end(), [page](Zentrel* mode) {
                   return mode->GetPage() == page;
               });
    };
    if (std::all_of(pages.begin(), pages.end(), kept)) {
        return;
    }
    auto retired = std::stable_partition(pages.begin(), pages.end(), [this](CMFDPageBase* page) {
        if (page == storedPage) {
            return true;
        }
        return std::any_of(modes.begin(), modes.end(),
                           [page](Zentrel* mode) { return mode->GetPage() == page; });
    });
    for (auto it = retired; it != pages.end(); ++it) {
        delete *it;
    }
    pages.erase(retired, pages.end());
}
