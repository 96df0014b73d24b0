// Our own declaration of the SDK's vessel interface (VesselAPI.h): the operations the modules and
// the stand-in use, with the SDK's signatures and the class's data layout.
//
// One VESSEL object exists per vessel of the world; modules get it through oapiGetVesselInterface
// and never create or destroy one. Like the SDK's, the class has no virtual functions: it is a
// plain handle object whose operations the host implements.
#pragma once

// Like the SDK's, this header takes its types from OrbiterAPI.h without including it: include
// that first.

// The simulator's own vessel object, which a VESSEL stands for.
class Vessel;

class OAPIFUNC VESSEL {
public:
    VESSEL(OBJHANDLE hVessel, int fmodel = 1);

    // The SDK returns `const OBJHANDLE` (a top-level const, which is no part of the signature).
    OBJHANDLE GetHandle() const;
    char* GetName() const;
    char* GetClassName() const;  // may be null
    bool GetEnableFocus() const;
    // Fills a VESSELSTATUS2 whose version field is 2; other versions are left untouched.
    void GetStatusEx(void* status) const;

    void GetGlobalPos(VECTOR3& pos) const;
    // Position of this vessel relative to `hRef` (this minus hRef), m.
    void GetRelativePos(OBJHANDLE hRef, VECTOR3& pos) const;
    // The SDK returns `const OBJHANDLE`, as GetHandle.
    OBJHANDLE GetSurfaceRef() const;
    double GetAltitude() const;
    // Longitude and latitude in radians, radius in metres; returns the reference body.
    OBJHANDLE GetEquPos(double& longitude, double& latitude, double& radius) const;
    double GetAirspeed() const;
    // Flags, not a state: bit 0 set while the vessel is landed (inactive), bit 1 set while it is
    // docked to another vessel. A landed vessel can be docked as well.
    DWORD GetFlightStatus() const;

    // MHz; 0 for a receiver the vessel does not have.
    float GetNavRecvFreq(DWORD n) const;
    bool SetTransponderChannel(DWORD ch) const;
    NAVHANDLE GetTransponder() const;
    NAVHANDLE GetIDS(DOCKHANDLE hDock) const;
    NAVHANDLE GetNavSource(DWORD n) const;
    UINT DockCount() const;
    DOCKHANDLE GetDockHandle(UINT n) const;
    bool SetNavRecv(DWORD n, DWORD ch) const;

protected:
    Vessel* vessel;
    short flightmodel;
    short version;
};
