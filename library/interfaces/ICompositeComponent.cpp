// The composite: adding, removing and updating children in insertion order.
#include "library/interfaces/ICompositeComponent.h"

#include <cstddef>

namespace Corvex::Interfaces {

void ICompositeComponent::AddComponent(IComponent* child) {
    if (child == nullptr) {
        return;
    }
    children.push_back(child);
    child->SetParent(this);
}

void ICompositeComponent::RemoveComponent(IComponent* child) {
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (*it == child) {
            // A child listed twice keeps its second entry but loses its parent.
            child->SetParent(nullptr);
            children.erase(it);
            return;
        }
    }
}

void ICompositeComponent::Update(double simt) {
    // Indexed, so a child that (against the rules) adds a sibling cannot invalidate the pass.
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->Update(simt);
    }
}

}  // namespace Corvex::Interfaces
