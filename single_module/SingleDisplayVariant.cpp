// The single-module build's displays: its own main controller; on the main page the list of the
// traffic controller the vessel is in contact with (the MFD controller's own list would be filled
// only by a command list received by radio, and this build sends none); no boot page; the contact
// without selection rows (the autopilot row among them); its older ship columns; and its scenario
// lines.
#include <cstdio>

#include "library/comms/Channels.h"
#include "library/interfaces/IMFDController.h"
#include "mfd_module/mfd/DisplayVariant.h"
#include "mfd_module/mfd/MFDController.h"
#include "single_module/CTrafficController.h"
#include "single_module/MainController.h"

namespace DisplayVariant {

Corvex::Interfaces::IMainController* MainController() {
    return ::MainController::GetInstance();
}

const std::vector<Corvex::Commands::IControllerCommand*>& OfferedCommands(
    MFDController* controller) {
    static const std::vector<Corvex::Commands::IControllerCommand*> none;
    auto* contact = controller != nullptr
                        ? dynamic_cast<CTrafficController*>(controller->GetContact())
                        : nullptr;
    return contact != nullptr ? contact->GetOfferedCommands(controller) : none;
}

bool HasBootPage() {
    return false;
}

bool MainPageShowsSelections() {
    return false;
}

// Name in 10 columns, class in 18: a longer name or class is cut to its column, as the two-module
// list cuts to its own, so the distance stays in its column under the header whatever the names.
const ShipColumns& ShipListColumns() {
    static const ShipColumns columns{"SHIP        CLASS              DIST", 10, 18};
    return columns;
}

void FormatTransponderRow(char* out, std::size_t size, double mhz, const char* inRange) {
    std::snprintf(out, size, "Transponder       %3.2f  %-18s", mhz, inRange);
}

void FormatDockingPortRow(char* out, std::size_t size, int port, const char* frequency,
                          const char* inRange) {
    std::snprintf(out, size, "Docking Port%2i    %6s  %-18s", port, frequency, inRange);
}

// The Traffic Control display marks its block with one line and skips whatever the block holds
// when reading.
void WriteTrafficControlStatus(FILEHANDLE scn) {
    if (scn != nullptr) {
        // The SDK takes both as char*.
        char item[] = "MFDCNTRL";
        char value[] = "TESTING";
        oapiWriteScenario_string(scn, item, value);
    }
}

void ReadTrafficControlStatus(FILEHANDLE scn) {
    char* line = nullptr;
    while (scn != nullptr && oapiReadScenario_nextline(scn, line)) {
    }
}

// The Comms Radio display records the frequencies of COM1 and COM2 in MHz; nothing reads them
// back.
void WriteCommsRadioStatus(FILEHANDLE scn, Corvex::Interfaces::IMFDController* controller) {
    if (scn == nullptr || controller == nullptr) {
        return;
    }
    char com1[] = "COMM1";
    char com2[] = "COMM2";
    oapiWriteScenario_float(
        scn, com1, Corvex::CommsDevices::ChannelToFrequency(controller->GetRadioChannel(1)));
    oapiWriteScenario_float(
        scn, com2, Corvex::CommsDevices::ChannelToFrequency(controller->GetRadioChannel(2)));
}

}  // namespace DisplayVariant
