// The host's vessel interface. One VESSEL object exists per vessel of the world; modules get it
// through oapiGetVesselInterface and never create or destroy one. All operations are answered by
// the host; a VESSEL whose vessel no longer exists answers null, zero or false.
#pragma once

#include "host/OrbiterAPI.h"

class OAPIFUNC VESSEL {
public:
    explicit VESSEL(OBJHANDLE hVessel);
    virtual ~VESSEL();

    VESSEL(const VESSEL&) = delete;
    VESSEL& operator=(const VESSEL&) = delete;

    OBJHANDLE GetHandle() const;
    char* GetName() const;
    char* GetClassName() const;  // may be null
    bool GetEnableFocus() const;
    // Fills a VESSELSTATUS2 whose version field is 2; other versions are left untouched.
    void GetStatusEx(void* status) const;

    void GetGlobalPos(VECTOR3& pos) const;
    // Position of this vessel relative to `ref` (this minus ref, as the simulator has it), m.
    void GetRelativePos(OBJHANDLE ref, VECTOR3& pos) const;
    // Longitude and latitude in radians, radius in metres; returns the reference body.
    OBJHANDLE GetEquPos(double& lng, double& lat, double& rad) const;
    OBJHANDLE GetSurfaceRef() const;
    double GetAltitude() const;
    double GetAirspeed() const;
    int GetFlightStatus() const;

    UINT DockCount() const;
    DOCKHANDLE GetDockHandle(UINT n) const;
    NAVHANDLE GetIDS(DOCKHANDLE hDock) const;
    NAVHANDLE GetTransponder() const;

    NAVHANDLE GetNavSource(DWORD n) const;
    // MHz; 0 for a receiver the vessel does not have.
    float GetNavRecvFreq(DWORD n) const;
    bool SetNavRecv(DWORD n, DWORD ch);
    bool SetTransponderChannel(DWORD ch);

private:
    OBJHANDLE handle_;
};
