// The operations state machine of the MFD controllers. Each state class has exactly one instance,
// made on first use by its own accessor and shared by every MFD controller, so a state keeps no
// per-controller data (the Boot state's one flag is shared by all controllers too).
#pragma once

#include "OrbiterAPI.h"

class MFDController;

class CMFDControllerOperationsState {
public:
    CMFDControllerOperationsState() = default;
    CMFDControllerOperationsState(const CMFDControllerOperationsState&) = delete;
    CMFDControllerOperationsState& operator=(const CMFDControllerOperationsState&) = delete;

    virtual void Step(MFDController* controller, double simt);   // slot 0
    virtual void PowerOn(MFDController* controller);             // slot 1
    virtual void Com1ChannelChanged(MFDController* controller);  // slot 2
    virtual void Reserved();                                     // slot 3: never called
    virtual bool HandleKey(int key);                             // slot 4
    virtual void GetStateName(char* buffer, int size);           // slot 5
    virtual void ChangeState(MFDController* controller,
                             CMFDControllerOperationsState* next);  // slot 6

protected:
    // The instances live until the module is unloaded.
    ~CMFDControllerOperationsState() = default;

    // Time the controller has spent in its current state.
    static double TimeInState(const MFDController* controller, double simt);
    // A COM1 change: forget the contact and withdraw every offered command.
    static void LoseContact(MFDController* controller);
    // Writes `text` into the caller's buffer, at most size - 1 characters.
    static void WriteName(const char* text, char* buffer, int size);
};
