#pragma once

#include "qz/string/InlineHeapString.h"

namespace qz::engine::base {

class ObjectProperty;

namespace treebase {
class IObjectTreeNode;
}

/// Texts up to this many characters stay inline, without a heap allocation.
constexpr std::uint32_t STRING_PROPERTY_INLINE_CAPACITY = 70;
using StringPropertyText = qz::string::InlineHeapString<STRING_PROPERTY_INLINE_CAPACITY>;

/// The text of a string property's value for obj, whichever string kind the property has
/// (DynamicString or TemporaryHeapString); the empty text for any other kind. isString, when
/// given, tells whether the property was a string property.
StringPropertyText getStringPropertyValue(const treebase::IObjectTreeNode* obj, const ObjectProperty& property,
                                          bool* isString = nullptr);

} // namespace qz::engine::base
