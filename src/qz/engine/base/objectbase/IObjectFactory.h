#pragma once

#include <cstdint>

namespace qz::engine::base {
class EnvContext;
}

namespace qz::engine::base::objectbase {

class IObject;

/// Makes and deletes the objects of one class for one context. The object manager of the
/// class's level holds one per class id and calls it from createObject and deleteObject.
class IObjectFactory
{
public:
    virtual ~IObjectFactory() = default;

    /// True for the application-level factories, which serve every context as they are.
    virtual bool isContextIndependent() const = 0;
    /// A new factory of the same class bound to the context's environment; null for a
    /// context-independent factory or when the context lacks the environment it needs.
    virtual IObjectFactory* createForContext(const EnvContext* context) const = 0;
    /// A new, initialised object of the class; null on failure.
    virtual IObject* create() = 0;
    /// Deletes an object this factory made; null is ignored.
    virtual void destroy(IObject* object) = 0;
    /// Called by the manager's start and stop.
    virtual void onManagerStart() {}
    virtual void onManagerStop() {}
    /// The handle kind (1, 2 or 3) of the objects it makes.
    virtual std::uint32_t getKind() const = 0;
    /// The class id of the objects it makes.
    virtual std::uint32_t getClassId() const = 0;
};

} // namespace qz::engine::base::objectbase
