// The visitor that searches the controller trees (controller look-ups of the display module).
#pragma once

namespace Corvex::Interfaces {

class ITrafficController;
class IMFDController;

// Double dispatch over the controller trees. Visitors are plain objects made for one search, so
// the interface has no destructor slot.
class IControllerVisitor {
public:
    virtual void VisitTrafficController(ITrafficController* controller) = 0;  // slot 0
    virtual void VisitMFDController(IMFDController* controller) = 0;          // slot 1

protected:
    ~IControllerVisitor() = default;
};

}  // namespace Corvex::Interfaces
