#pragma once

#include "qz/engine/base/eventbase/CustomObjectEventListener.h"
#include "qz/engine/base/objectbase/ClassRegistrar.h"

#include <type_traits>

namespace qz::engine::base::objectbase {

template <typename C>
template <typename Target, typename Event>
ClassRegistrar<C>& ClassRegistrar<C>::listener(const char* name, void (Target::*handler)(Event*),
                                               const char* flagText)
{
    static_assert(std::is_base_of_v<Target, C>, "the handler must be a method of the class or of an ancestor");
    addOwnEventListener([&](std::int32_t index) -> eventbase::ObjectEventListener* {
        return new eventbase::CustomObjectEventListener<C, Event>(index, name, flagText, handler);
    });
    return *this;
}

} // namespace qz::engine::base::objectbase
