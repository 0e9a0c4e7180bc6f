#pragma once

#include <cstdint>

namespace qz::engine::state::scene {

/// A listener a scene tells about its pause and resume. The scene lists it while it is
/// added (counted: each add needs its remove) and does not own it.
class PauseSignalListEntry
{
public:
    virtual ~PauseSignalListEntry() = default;
    virtual void onPause() = 0;
    virtual void onResume() = 0;

    std::int32_t referenceCount = 0;
    /// The entry's place in the scene's list, -1 while not listed.
    std::int32_t listIndex = -1;
};

} // namespace qz::engine::state::scene
