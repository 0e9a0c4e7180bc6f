#pragma once

#include "qz/string/DynamicString.h"

#include <cstdint>

namespace qz::filtering {

// The editor settings that chained layer and search filters read when a walk makes them.
// The filtering module's property setters write them on the main thread; the search texts
// live from first use to exit (each through the singletons holder) and the first use must
// not be on a walk of another thread.

/// The holders of the six shared texts, one class each so that each has its own singleton.
struct InstanceSearchFilterCrap
{
    qz::string::DynamicString text;
};
struct TypeSearchFilterCrap
{
    qz::string::DynamicString text;
};
struct ResourceSearchFilterCrap
{
    qz::string::DynamicString text;
};
struct ChooseObjectDialogSearchFilterCrap
{
    qz::string::DynamicString text;
};
struct AddComponentTypeDialogSearchFilterCrap
{
    qz::string::DynamicString text;
};
struct ChooseObjectDialogClassFilterCrap
{
    qz::string::DynamicString text;
};

/// The shared texts, for reading and assignment; empty until set.
qz::string::DynamicString& getInstanceSearchString();
qz::string::DynamicString& getTypeSearchString();
qz::string::DynamicString& getResourceSearchString();
qz::string::DynamicString& getChooseObjectDialogSearchString();
qz::string::DynamicString& getAddComponentTypeDialogSearchString();
/// The class name the choose-object dialog's class filter asks for; read during walks.
qz::string::DynamicString& getChooseObjectDialogClassString();

/// Layer mask of the active layer (bit n for layer n); 0 at start.
extern std::uint32_t activeLayerMask;
/// Layer mask of the visible layers; 0 at start.
extern std::uint32_t visibleLayersMask;
/// Set by the application's start-up: the active-layer filter then passes every layer.
extern bool allLayersActive;

/// What the active layer's setting writes: the bit of layer, taken modulo 32.
void setActiveLayerMaskFromLayer(std::int32_t layer);

} // namespace qz::filtering
