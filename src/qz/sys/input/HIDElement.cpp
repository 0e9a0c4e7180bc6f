#include "qz/sys/input/HIDElement.h"

#include "qz/sys/input/ElementIds.h"

namespace qz::sys::input {

bool HIDElement::isKeyboardKey() const { return ElementIds::isKeyboardKey(id_); }
bool HIDElement::isCharacterInput() const { return ElementIds::isCharacterInput(id_); }
bool HIDElement::isMouseWheel() const { return ElementIds::isMouseWheel(id_); }
bool HIDElement::isButton() const { return ElementIds::isButton(id_); }
bool HIDElement::isJoystickButton() const { return ElementIds::isJoystickButton(id_); }
bool HIDElement::isPointerButton() const { return ElementIds::isPointerButton(id_); }
bool HIDElement::isTouchButton() const { return ElementIds::isTouchButton(id_); }
bool HIDElement::isAxis() const { return ElementIds::isAxis(id_); }
bool HIDElement::isHorizontalAxis() const { return ElementIds::isHorizontalAxis(id_); }
bool HIDElement::isVerticalAxis() const { return ElementIds::isVerticalAxis(id_); }
bool HIDElement::isDepthAxis() const { return ElementIds::isDepthAxis(id_); }
bool HIDElement::isTrigger() const { return ElementIds::isTrigger(id_); }
bool HIDElement::isPOVHat() const { return ElementIds::isPOVHat(id_); }
bool HIDElement::isPointer() const { return ElementIds::isPointer(id_); }
bool HIDElement::isCursorPointer() const { return ElementIds::isCursorPointer(id_); }
bool HIDElement::isTouchPointer() const { return ElementIds::isTouchPointer(id_); }

} // namespace qz::sys::input
