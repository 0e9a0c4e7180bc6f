#pragma once

#include "qz/lang/SharedPointer.h"

#include <memory>

struct lua_State;

namespace qz::script {
class ScriptClass;
}

namespace qz::util {
class BindImplBase;
}

namespace qz::engine::base::objectbase {
class ObjectManager;
struct ObjectManagerLink;
}

namespace qz::engine::gui {

class Widget;

/// The handle by which engine code and scripts hold one widget. It empties itself when the
/// widget is destroyed, may own the widget (deleting it through the object manager when it
/// lets go), and when it is used empty it makes a NullWidget placeholder of its own instead
/// of answering null. In Lua ("WidgetPointer") it stands for its widget: fields and calls go
/// to the widget, and using it once the widget is gone raises a Lua error.
/// Main thread only; a handle is neither copied nor moved, as its widget's signal calls it.
class WidgetPointer
{
public:
    /// An empty handle that makes placeholders and deletes widgets through objectManager
    /// (which may be null: then it does neither), then reset(widget).
    WidgetPointer(Widget* widget, qz::engine::base::objectbase::ObjectManager* objectManager, bool owned = false);
    /// reset(null): an owned widget or a placeholder is deleted.
    ~WidgetPointer();

    WidgetPointer(const WidgetPointer&) = delete;
    WidgetPointer& operator=(const WidgetPointer&) = delete;

    /// Holds widget instead of the current one. Nothing happens for the widget already held;
    /// a widget being destroyed counts as null. The old widget is deleted through the object
    /// manager when the handle owns it or it is the placeholder (not once the GUI has been
    /// released). The placeholder flag clears; the owned flag stays.
    void reset(Widget* widget);

    /// The held widget (the placeholder included), or null.
    Widget* get() const { return m_widget; }
    /// The held widget; when there is none, a new NullWidget from the object manager, held
    /// as the placeholder. Null only when no placeholder can be made.
    Widget* getSafe();
    /// A widget is held and it is not the placeholder.
    bool isValid() const { return m_widget != nullptr && !m_placeholder; }
    bool isPlaceholder() const { return m_placeholder; }
    bool isOwned() const { return m_owned; }
    /// An owned handle deletes its widget when it is reset or destroyed.
    void setOwned(bool owned) { m_owned = owned; }
    /// The object manager, or null when there is none or it has been destroyed since.
    qz::engine::base::objectbase::ObjectManager* getObjectManager() const;

    /// Set once the GUI is gone for good: from then on no handle deletes anything, as the
    /// object manager may already have let its widgets go.
    static void setGUIReleased(bool released);
    static bool isGUIReleased();

    /// The class record of "WidgetPointer": no text, no equality.
    static qz::script::ScriptClass& getScriptClass();
    /// The class with its constructor and "get", "getSafe", "isValid", "reset" and
    /// "setOwned"; once per Lua state.
    static void registerToLua(lua_State* L);
    /// Replaces "__index" and "__newindex" of both metatables of the class by the functions
    /// that pass field access and calls on to the held widget. The class's own functions are
    /// then reached through its class table only: WidgetPointer.isValid(p).
    static void registerForwardingToLua(lua_State* L);

private:
    void onWidgetDestroyed();

    Widget* m_widget = nullptr;
    /// The manager's link, not the manager: a pointer a script keeps past its manager
    /// neither deletes nor makes anything.
    std::shared_ptr<const qz::engine::base::objectbase::ObjectManagerLink> m_objectManager;
    /// The connection to the held widget's signalDestroyed.
    qz::lang::SharedPointer<qz::util::BindImplBase> m_destroyedConnection;
    bool m_placeholder = false;
    bool m_owned;
};

} // namespace qz::engine::gui
