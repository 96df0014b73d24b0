// The two-module build's displays: the main controller with its registries, the MFD controller's
// own command list (filled by the command lists the controllers send), the boot page, the
// selection rows, and no scenario status.
#include "mfd_module/mfd/DisplayVariant.h"

#include <cstdio>

#include "mfd_module/main_controller/CMainController.h"
#include "mfd_module/mfd/MFDController.h"

namespace DisplayVariant {

Corvex::Interfaces::IMainController* MainController() {
    return Corvex::MainController::CMainController::GetInstance();
}

const std::vector<Corvex::Commands::IControllerCommand*>& OfferedCommands(
    MFDController* controller) {
    static const std::vector<Corvex::Commands::IControllerCommand*> none;
    return controller != nullptr ? controller->GetCommandList() : none;
}

bool HasBootPage() {
    return true;
}

bool MainPageShowsSelections() {
    return true;
}

const ShipColumns& ShipListColumns() {
    static const ShipColumns columns{"SHIP              CLASS       DIST", 17, 10};
    return columns;
}

void FormatTransponderRow(char* out, std::size_t size, double mhz, const char* inRange) {
    std::snprintf(out, size, "Transponder        %3.2f  %-18s", mhz, inRange);
}

void FormatDockingPortRow(char* out, std::size_t size, int port, const char* frequency,
                          const char* inRange) {
    std::snprintf(out, size, "Docking Port %2i    %6s  %-18s", port, frequency, inRange);
}

void WriteTrafficControlStatus(FILEHANDLE) {}

void ReadTrafficControlStatus(FILEHANDLE) {}

void WriteCommsRadioStatus(FILEHANDLE, Corvex::Interfaces::IMFDController*) {}

}  // namespace DisplayVariant
