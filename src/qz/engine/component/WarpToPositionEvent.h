#pragma once

#include "qz/engine/base/eventbase/GameplayObjectEvent.h"
#include "qz/math/Vec3.h"

namespace qz::engine::component {

/// Asks a transform's master to move it to a position. In a stream: the class id, then the
/// three floats of the position.
class WarpToPositionEvent : public base::eventbase::GameplayObjectEvent
{
public:
    /// 'WrpE' in memory.
    static constexpr std::uint32_t CLASS_ID = 0x45707257u;

    WarpToPositionEvent() = default;
    explicit WarpToPositionEvent(const qz::math::Vec3<float>& position_) : position(position_) {}

    /// A table without "position" leaves the position as it is.
    void readFromLua(const qz::script::ScriptObject& table) override;
    const char* getEventName() const override { return "WarpToPositionEvent"; }
    std::uint32_t getClassId() const override { return CLASS_ID; }
    void pushToLua(qz::script::ScriptObject& table) const override;
    void readFields(base::streambase::ObjectInputStream& stream) override;
    void writeFields(base::streambase::ObjectOutputStream& stream) const override;

    qz::math::Vec3<float> position{0.0f, 0.0f, 0.0f};
};

} // namespace qz::engine::component
