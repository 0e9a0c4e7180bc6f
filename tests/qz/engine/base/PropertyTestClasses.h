#pragma once

#include "TestTreeNode.h"

#include "qz/container/BitSet.h"
#include "qz/engine/base/EnumType.h"
#include "qz/engine/base/PropertyArray.h"
#include "qz/engine/base/handle/StateContextHandle.h"
#include "qz/math/Color3.h"
#include "qz/math/Quaternion.h"
#include "qz/math/Vec2.h"
#include "qz/math/Vec3.h"
#include "qz/time/Time.h"

namespace qz::engine::base::test {

/// A reflected node with one property of most kinds, declared in its registration block.
/// Setters count their calls, so tests see whether a store went through the class.
class Door : public TestTreeNode
{
    QZ_OBJECT(Door, TestTreeNode)
public:
    enum Mode : std::int32_t
    {
        MODE_OPEN,
        MODE_CLOSED,
        MODE_LOCKED,
    };

    /// Registers the class (through the shared test state) once; every test calls it first.
    static void ensureRegistered();

    float getMinHealth() const { return m_minHealth; }
    void setMinHealth(float value) { m_minHealth = value; ++setterCalls; }
    float getArmor() const { return m_armor; }
    void setArmor(float value) { m_armor = value; ++setterCalls; }
    bool getOpen() const { return m_open; }
    void setOpen(bool value) { m_open = value; ++setterCalls; }
    std::int8_t getLevel() const { return m_level; }
    void setLevel(std::int8_t value) { m_level = value; }
    std::int16_t getWidth() const { return m_width; }
    void setWidth(std::int16_t value) { m_width = value; }
    std::int32_t getCount() const { return m_count; }
    void setCount(std::int32_t value) { m_count = value; ++setterCalls; }
    std::uint32_t getMask() const { return m_mask; }
    void setMask(std::uint32_t value) { m_mask = value; }
    const qz::math::Vec3<float>& getPosition() const { return m_position; }
    void setPosition(const qz::math::Vec3<float>& value) { m_position = value; ++setterCalls; }
    qz::math::Vec2<float> getSize() const { return m_size; }
    void setSize(const qz::math::Vec2<float>& value) { m_size = value; }
    qz::math::Quaternion<float> getRotation() const { return m_rotation; }
    void setRotation(const qz::math::Quaternion<float>& value) { m_rotation = value; ++setterCalls; }
    qz::math::Color3<float> getColor() const { return m_color; }
    void setColor(const qz::math::Color3<float>& value) { m_color = value; }
    const qz::string::DynamicString& getLabel() const { return m_label; }
    void setLabel(const qz::string::DynamicString& value) { m_label = value; }
    qz::string::TemporaryHeapString getNote() const { return m_note; }
    void setNote(const qz::string::TemporaryHeapString& value) { m_note = value; }
    handle::UH getTarget() const { return m_target; }
    void setTarget(handle::UH value) { m_target = value; ++setterCalls; }
    GUID getKey() const { return m_key; }
    void setKey(const GUID& value) { m_key = value; }
    handle::StateContextHandle getLink() const { return m_link; }
    void setLink(const handle::StateContextHandle& value) { m_link = value; ++setterCalls; }
    qz::time::Time getOpenedAt() const { return m_openedAt; }
    void setOpenedAt(const qz::time::Time& value) { m_openedAt = value; }
    const IntPropertyArray& getCodes() const { return m_codes; }
    void setCodes(const IntPropertyArray& value) { m_codes = value; }
    UHPropertyArray getWatchers() const { return m_watchers; }
    void setWatchers(const UHPropertyArray& value) { m_watchers = value; ++setterCalls; }
    QUATPropertyArray getTurns() const { return m_turns; }
    void setTurns(const QUATPropertyArray& value) { m_turns = value; }
    TemporaryHeapStringPropertyArray getLines() const { return m_lines; }
    void setLines(const TemporaryHeapStringPropertyArray& value) { m_lines = value; }
    const qz::container::BitSet& getLayers() const { return m_layers; }
    void setLayers(const qz::container::BitSet& value) { m_layers = value; }
    Mode getMode() const { return m_mode; }
    void setMode(Mode value) { m_mode = value; ++setterCalls; }

    int setterCalls = 0;

private:
    float m_minHealth = 0.0f;
    float m_armor = 7.0f;
    bool m_open = false;
    std::int8_t m_level = 0;
    std::int16_t m_width = 0;
    std::int32_t m_count = 0;
    std::uint32_t m_mask = 0;
    qz::math::Vec3<float> m_position;
    qz::math::Vec2<float> m_size;
    qz::math::Quaternion<float> m_rotation;
    qz::math::Color3<float> m_color;
    qz::string::DynamicString m_label;
    qz::string::TemporaryHeapString m_note;
    handle::UH m_target;
    GUID m_key;
    handle::StateContextHandle m_link;
    qz::time::Time m_openedAt;
    IntPropertyArray m_codes;
    UHPropertyArray m_watchers;
    QUATPropertyArray m_turns;
    TemporaryHeapStringPropertyArray m_lines;
    qz::container::BitSet m_layers;
    Mode m_mode = MODE_OPEN;
};

/// A class below Door that adds one property and overrides the default of an inherited one.
class SlidingDoor : public Door
{
    QZ_OBJECT(SlidingDoor, Door)
public:
    static void ensureRegistered();

    float getSpeed() const { return m_speed; }
    void setSpeed(float value) { m_speed = value; }

private:
    float m_speed = 0.0f;
};

/// The property index of a Door property by name (-1 when absent).
std::int32_t doorPropertyIndex(const char* name);
/// A Door property by name; the class is registered first.
ObjectProperty& doorProperty(const char* name);

/// An enum with the value names and namespace of a script-facing type enum.
enum class TestPropertyType
{
    TypeInt,
    TypeBool,
    TypeFloat,
    TypeUH,
    TypeString,
};

} // namespace qz::engine::base::test

template <>
struct qz::engine::base::EnumDescription<qz::engine::base::test::Door::Mode>
{
    static constexpr const char* NAME = "Mode";
    static constexpr const char* NAMESPACE[] = {"game", "test", "Door", ""};
    static constexpr const char* VALUE_NAMES[] = {"ModeOpen", "ModeClosed", "ModeLocked"};
};

template <>
struct qz::engine::base::EnumDescription<qz::engine::base::test::TestPropertyType>
{
    static constexpr const char* NAME = "TestPropertyType";
    static constexpr const char* NAMESPACE[] = {"enumtest", ""};
    static constexpr const char* VALUE_NAMES[] = {"TypeInt", "TypeBool", "TypeFloat", "TypeUH", "TypeString"};
};
