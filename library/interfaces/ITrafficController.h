// The cross-module interface of a traffic controller, the only view the display module has of it.
#pragma once

#include "OrbiterAPI.h"
#include "library/interfaces/IController.h"

namespace Corvex::Interfaces {

// Traffic controller kinds; powers of two.
constexpr int kKindGround = 1;
constexpr int kKindBase = 2;
constexpr int kKindPlanet = 4;

// The contract between the display module and controller modules: controllers are created by a
// controller module, kept in the display module's registry and called only through these slots,
// in this order. Both modules also read `kind` directly, so the member layout is shared too.
class ITrafficController : public IController {
public:
    ITrafficController(IMainController* main, int kind) : IController(main), kind(kind) {}

    int GetControllerType() override { return kControllerTypeTraffic; }      // slot 4
    void ReceiveMessage(Corvex::Commands::IMessageCommand*) override {}      // slot 5
    void ReceiveCommand(Corvex::Commands::IControllerCommand*) override {}   // slot 6
    void BuildName(char*) override {}                                        // slot 10
    virtual double GetDistance(VESSEL* /*vessel*/) { return -1.0; }          // slot 11
    virtual OBJHANDLE GetObjectHandle() { return nullptr; }                  // slot 12
    virtual bool IsInRange(VESSEL* /*vessel*/) { return false; }             // slot 13
    virtual double GetRange() { return -1.0; }                               // slot 14
    virtual void SendMessage(IController* recipient, const char* text) = 0;  // slot 15
    virtual int GetChannel() { return -1; }                                  // slot 16
    virtual bool IsControllerFor(OBJHANDLE /*object*/) { return false; }     // slot 17

    int GetKind() const { return kind; }
    // The visiting order every traffic controller's Accept uses: children that are traffic
    // controllers first, depth first in insertion order, then this controller itself, so a
    // search meets ground before tower before planet.
    void AcceptChildrenThenSelf(IControllerVisitor* visitor);

protected:
    int kind;
};

}  // namespace Corvex::Interfaces
