// The composite of the component model: a component that updates its children.
#pragma once

#include <vector>

#include "library/interfaces/IComponent.h"

namespace Corvex::Interfaces {

// A component with children, updated in insertion order. A composite does not own its children:
// whoever creates a child decides when it is destroyed.
class ICompositeComponent : public IComponent {
public:
    void AddComponent(IComponent* child) override;     // slot 1: appends, sets the child's parent
    void RemoveComponent(IComponent* child) override;  // slot 2: removes the first occurrence
    void Update(double simt) override;                 // slot 3: updates every child in order

    const std::vector<IComponent*>& GetChildren() const { return children; }

protected:
    std::vector<IComponent*> children;  // insertion order
};

}  // namespace Corvex::Interfaces
