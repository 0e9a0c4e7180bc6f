#include "WidgetTestWorld.h"

#include "qz/engine/base/objectbase/ClassRegistrar.h"
#include "qz/engine/base/objectbase/PropertyRegistration.h"
#include "qz/script/LuaState.h"

#include "../base/objectbase/ReflectTestClasses.h"

#include <vector>

namespace qz::engine::gui::test {

QZ_REFLECT(LabelTestWidget, "tLbW", 2, "test.gui", "")
{
    r.property("Width", &LabelTestWidget::getWidth, &LabelTestWidget::setWidth, 0.0f);
    r.function("setLabel", &LabelTestWidget::setLabel);
    r.function("getLabel", &LabelTestWidget::getLabel);
    r.function("isSameAs", &LabelTestWidget::isSameAs);
}

WidgetTestWorld::WidgetTestWorld()
{
    // Every class registers into the one test state, before the first widget is made.
    base::objectbase::test::registeredState();
    // The state's handle tables leave the application's when they go.
    stateHandles.setAttached(true);
    manager.registerFactory(&nullWidgets);
    manager.registerFactory(&labels);
    manager.start();
}

WidgetTestWorld::~WidgetTestWorld()
{
    std::vector<base::objectbase::IObject*> remaining;
    for (std::uint32_t kind = 0; kind < base::objectbase::ObjectManager::KIND_COUNT; ++kind)
    {
        for (std::uint32_t at = manager.begin(kind); at != manager.end(kind); at = manager.next(kind, at))
        {
            if (base::objectbase::IObject* object = manager.getObjectAt(kind, at))
                remaining.push_back(object);
        }
    }
    for (base::objectbase::IObject* object : remaining)
        manager.deleteObject(object);
    manager.stop();
}

LabelTestWidget* WidgetTestWorld::createLabel()
{
    return dynamic_cast<LabelTestWidget*>(manager.createObject(LabelTestWidget::getStaticObjectClass()->getClassId()));
}

std::uint32_t WidgetTestWorld::countWidgets() const
{
    std::uint32_t count = 0;
    for (std::uint32_t kind = 0; kind < base::objectbase::ObjectManager::KIND_COUNT; ++kind)
    {
        for (std::uint32_t at = manager.begin(kind); at != manager.end(kind); at = manager.next(kind, at))
        {
            if (dynamic_cast<Widget*>(manager.getObjectAt(kind, at)) != nullptr)
                ++count;
        }
    }
    return count;
}

lua_State* WidgetTestWorld::lua() const
{
    return base::objectbase::test::registeredState().getLuaState();
}

} // namespace qz::engine::gui::test
