#pragma once

#include "qz/engine/base/handle/UH.h"

namespace qz::engine::base {

namespace objectbase {
class ObjectClass;
}

class InstanceBase;
class InstanceManager;

/// Creates an instance or a component from a type when constructed and finishes it (marks
/// it as a run-time object and starts it) when it goes out of scope; in between the caller
/// sets the object up. The creator never owns the object: it belongs to its parent or owner
/// and is registered with the instance manager from the start.
class InstanceCreatorBase
{
public:
    InstanceCreatorBase() = default;
    virtual ~InstanceCreatorBase() = default;
    InstanceCreatorBase(const InstanceCreatorBase&) = delete;
    InstanceCreatorBase& operator=(const InstanceCreatorBase&) = delete;

    /// The class the created object must be of or derive from.
    virtual objectbase::ObjectClass* getTargetClass() const = 0;

    /// Creates the object under parent (the manager's root instance when asRoot) or, for a
    /// component class, for the owner parent. A missing manager, parent or owner, or a
    /// parent that is stopping, leaves the creator invalid.
    void init(InstanceManager* manager, InstanceBase* parent, handle::UH type, bool asRoot);
    /// Marks and starts the object once; the result is whether that was done.
    bool finalize();

    InstanceBase* object = nullptr;
    /// finalize did its work (or the caller skips it).
    bool finalized = false;
    bool valid = false;
    /// Leave the object's save and network-sync markings as the type made them.
    bool keepFlags = false;
    /// Announce the creation to the peers and mark the object as join data.
    bool syncedCreation = false;
    bool noStart = false;
};

/// The creator for objects of class T (an instance or a component class).
template <typename T>
class InstanceCreator : public InstanceCreatorBase
{
public:
    /// With a parent (the owner for a component class).
    InstanceCreator(InstanceManager* manager, InstanceBase* parent, handle::UH type)
    {
        init(manager, parent, type, false);
    }
    /// Under the manager's root instance.
    InstanceCreator(InstanceManager* manager, handle::UH type) { init(manager, nullptr, type, true); }
    ~InstanceCreator() override { finalize(); }

    objectbase::ObjectClass* getTargetClass() const override { return T::getStaticObjectClass(); }
    T* getObject() const { return static_cast<T*>(object); }
    bool isValid() const { return valid; }
};

} // namespace qz::engine::base
