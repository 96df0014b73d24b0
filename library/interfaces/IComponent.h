// The component model: every participant in a simulation step is a component of one composite
// tree that the main controller updates once per step.
#pragma once

namespace Corvex::Interfaces {

class ICompositeComponent;

class IComponent {
public:
    IComponent() = default;
    IComponent(const IComponent&) = delete;
    IComponent& operator=(const IComponent&) = delete;

    virtual ~IComponent() = default;                        // slot 0
    virtual void AddComponent(IComponent* /*child*/) {}     // slot 1
    virtual void RemoveComponent(IComponent* /*child*/) {}  // slot 2
    virtual void Update(double /*simt*/) {}                 // slot 3

    ICompositeComponent* GetParent() const { return parent; }
    void SetParent(ICompositeComponent* p) { parent = p; }

protected:
    ICompositeComponent* parent = nullptr;  // null until added to a composite
};

}  // namespace Corvex::Interfaces
