#pragma once

#include "qz/engine/base/EnvHolder.h"
#include "qz/engine/base/GUIDGenerator.h"
#include "qz/engine/base/handle/UHTables.h"
#include "qz/engine/base/objectbase/ObjectFactory.h"
#include "qz/engine/base/objectbase/ObjectManager.h"
#include "qz/engine/gui/NullWidget.h"
#include "qz/engine/gui/Widget.h"
#include "qz/sys/RecordingLogger.h"

#include <cstdint>
#include <string>

struct lua_State;

namespace qz::engine::gui::test {

/// A widget with one property, "Width" (Float), and the script functions "setLabel",
/// "getLabel" and "isSameAs" (a widget argument).
class LabelTestWidget : public Widget
{
    QZ_OBJECT(LabelTestWidget, Widget)

public:
    using Widget::Widget;

    float getWidth() const { return width; }
    void setWidth(float value) { width = value; }
    void setLabel(const char* text) { label = text; }
    const char* getLabel() const { return label.c_str(); }
    bool isSameAs(Widget* other) { return other == this; }

    float width = 0.0f;
    std::string label;
};

/// A state's object manager (below an application's) that makes NullWidgets and
/// LabelTestWidgets; the process's registered test state is the Lua state. Widgets still
/// registered at the end are deleted.
class WidgetTestWorld
{
public:
    WidgetTestWorld();
    ~WidgetTestWorld();

    LabelTestWidget* createLabel();
    /// Whether the manager still has an object under the handle.
    bool isRegistered(base::handle::UH uh) const { return manager.getObjectByUH(uh) != nullptr; }
    /// The widgets the manager has registered.
    std::uint32_t countWidgets() const;
    lua_State* lua() const;

    qz::sys::test::RecordingLogger logger;
    base::GUIDGenerator generator{&logger};
    base::handle::UHTables applicationHandles{nullptr, base::handle::DEFAULT_LEVEL_OF_KIND, &logger};
    base::objectbase::ObjectManager application{nullptr, &applicationHandles, &base::handle::DEFAULT_LEVEL_OF_KIND,
                                                &generator, &logger};
    base::handle::UHTables stateHandles{&applicationHandles, base::handle::DEFAULT_LEVEL_OF_KIND, &logger};
    /// Widgets are state-level objects.
    base::objectbase::ObjectManager manager{&application, &stateHandles, &base::handle::DEFAULT_LEVEL_OF_KIND,
                                            &generator, &logger};
    base::objectbase::ObjectFactory<NullWidget, base::EnvHolderBase> nullWidgets{nullptr, nullptr, false};
    base::objectbase::ObjectFactory<LabelTestWidget, base::EnvHolderBase> labels{nullptr, nullptr, false};
};

} // namespace qz::engine::gui::test
