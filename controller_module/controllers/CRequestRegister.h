// The requests a traffic controller's tasks hold, each with the number of tasks holding it.
//
// One request is shared by every task of its chain (the contact task, or the request task, the
// procedures it schedules and the waiting tasks between them), and tasks die in no fixed order, so
// none of them may destroy it alone. Each task that stores a request retains it in its constructor
// and releases it in its destructor; the last release destroys the request.
//
// Ownership: the register owns every request it lists. A request that is not listed (never
// retained, or released by its last task) is none of its business.
#pragma once

#include <utility>
#include <vector>

namespace Corvex::Commands {
class IControllerCommand;
}

namespace Corvex::TrafficController {

class CRequestRegister {
public:
    CRequestRegister() = default;
    CRequestRegister(const CRequestRegister&) = delete;
    CRequestRegister& operator=(const CRequestRegister&) = delete;
    // Whatever is still listed had no task left to release it (cannot happen while every task
    // releases what it retained) and is destroyed here.
    ~CRequestRegister();

    // Null is ignored by both.
    void Retain(Corvex::Commands::IControllerCommand* request);
    void Release(Corvex::Commands::IControllerCommand* request);
    // Number of tasks currently holding the request (0 when not listed).
    int GetCount(const Corvex::Commands::IControllerCommand* request) const;
    // True when no task holds any request.
    bool IsEmpty() const { return counts.empty(); }

private:
    // A handful of entries (one per request in progress), so a walk beats any index.
    std::vector<std::pair<Corvex::Commands::IControllerCommand*, int>> counts;
};

}  // namespace Corvex::TrafficController
