// A vessel's flight status as the host reports it (VESSEL::GetFlightStatus): a set of flags, not
// one state. Bit 0 is set while the vessel is landed (inactive), bit 1 while it is docked to
// another vessel, so a vessel landed and docked reports 3. VESSELSTATUS2::status keeps the
// landed flag in the same bit (0 active, 1 landed).
#pragma once

#include <cstdint>

constexpr int kFlightStatusInFlight = 0;  // no flag set
constexpr int kFlightStatusLanded = 0x1;
constexpr int kFlightStatusDocked = 0x2;

// True while the landed flag is set, whatever the other flags say. Takes the SDK's DWORD and the
// Linux build's int alike.
constexpr bool FlightStatusLanded(std::uint32_t status) {
    return (status & static_cast<std::uint32_t>(kFlightStatusLanded)) != 0;
}
