#pragma once

namespace qz::script {
class LuaState;
class ScriptClass;
} // namespace qz::script

namespace qz::engine::base::errortag {
class ErrorTagger;
}

namespace qz::engine::base::objectbase {

class ObjectClass;

/// The one line in the body of every reflected class below IObject. Declares
/// - getStaticObjectClass: the class's record, created on the first call;
/// - getObjectClass and isOfClass, the virtual class queries answered from that record;
/// - getScriptClass: the class's descriptor in scripts, chained to the parent's, and
///   getObjectScriptClass, the same reached through an object;
/// - registerToLua: registers the parent, then the class (false when it ran before; without
///   a state only the class record is built);
/// - Super, the parent class.
/// QZ_REFLECT in the class's .cpp defines them all. Leaves the class's default (private)
/// access behind it.
#define QZ_OBJECT(Class, Parent)                                                                   \
public:                                                                                            \
    using Super = Parent;                                                                          \
    static ::qz::engine::base::objectbase::ObjectClass* getStaticObjectClass();                    \
    ::qz::engine::base::objectbase::ObjectClass* getObjectClass() const override;                  \
    bool isOfClass(const ::qz::engine::base::objectbase::ObjectClass* objectClass) const override; \
    static ::qz::script::ScriptClass& getScriptClass();                                            \
    ::qz::script::ScriptClass& getObjectScriptClass() const override;                              \
    static bool registerToLua(::qz::script::LuaState* state);                                      \
                                                                                                   \
private:

/// The root of every reflected engine class.
class IObject
{
public:
    virtual ~IObject() = default;

    /// The record of the object's concrete class ("IObject" here).
    virtual ObjectClass* getObjectClass() const;
    /// The script class of the object's concrete class, with which it is pushed to Lua. The
    /// static getScriptClass of each class names the same record where the type is known.
    virtual qz::script::ScriptClass& getObjectScriptClass() const;
    /// Whether objectClass is the object's class or one of its ancestors.
    virtual bool isOfClass(const ObjectClass* objectClass) const = 0;
    /// The node's error tagger; the tree-node base answers null and no class overrides it.
    virtual errortag::ErrorTagger* getErrorTagger() const = 0;
    /// Kept free; the tree-node base does nothing and no class overrides it.
    virtual void reservedHook() = 0;

    /// IObject's record; marked inherited on every call, as the root has nothing to take over.
    static ObjectClass* getStaticObjectClass();
    static qz::script::ScriptClass& getScriptClass();
    static bool registerToLua(qz::script::LuaState* state);
};

} // namespace qz::engine::base::objectbase
