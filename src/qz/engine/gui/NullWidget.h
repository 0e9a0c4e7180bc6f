#pragma once

#include "qz/engine/gui/Widget.h"

namespace qz::engine::gui {

/// The empty widget (class id "NulW"): no children, no properties of its own. It stands in
/// wherever a widget is needed and none is given, for instance for an empty WidgetPointer
/// that is used anyway.
class NullWidget : public Widget
{
    QZ_OBJECT(NullWidget, Widget)

public:
    using Widget::Widget;
};

} // namespace qz::engine::gui
