#pragma once

namespace qz::engine::base::objectbase {
class ObjectManager;
}

namespace qz::engine::state {

/// What the module tree needs of a running state: the object manager its objects, module
/// scenes among them, live in.
class IState
{
public:
    virtual ~IState() = default;
    virtual qz::engine::base::objectbase::ObjectManager* getObjectManager() const = 0;
};

} // namespace qz::engine::state
