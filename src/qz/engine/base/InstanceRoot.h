#pragma once

#include "qz/engine/base/InstanceBase.h"
#include "qz/engine/base/objectbase/FunctionInfo.h"
#include "qz/math/Vec3.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/util/Signal3.h"

namespace qz::engine::base {

namespace objectbase {
struct ClassFunction;
}
namespace filter {
class IObjectFilter;
}

/// What a custom command asks for, once checked against the fixed set of commands; scripts
/// never receive the texts as code.
enum class CustomCommand
{
    None,
    PlayIntro,
    PlayDlcIntro,
    UnlockTrophy,
};

/// Maps a command and its parameters to a fixed action: "play" with "intro" or
/// "dlc_intro", and "unlockTrophy" with a name isTrophy knows (an empty name is nothing).
/// Anything else is None.
CustomCommand resolveCustomCommand(const char* command, const char* params, bool (*isTrophy)(const char* name));

/// The top instance of a state's object tree: the state's instance manager makes the
/// state's instances its children. It never writes its own properties, carries the scene
/// bounds in streams of mode 1, and is the channel of the custom commands sent to every
/// peer.
class InstanceRoot : public InstanceBase
{
    QZ_OBJECT(InstanceRoot, InstanceBase)

public:
    /// Stream mode (naming mode) in which the bounds travel.
    static constexpr std::int32_t BOUNDS_MODE = 1;
    /// Streams of mode 1 before this format version carry no bounds (0 means current).
    static constexpr std::int32_t FIRST_VERSION_WITH_BOUNDS = 19;
    /// The server, the 16 clients and the calling peer itself.
    static constexpr std::uint32_t CUSTOM_COMMAND_PEERS = 0x8001FFFFu;

    explicit InstanceRoot(EnvHolderBase* environment = nullptr);

    bool read(streambase::ObjectInputStream& in, bool skipValues) override;
    void write(streambase::ObjectOutputStream& out) override;
    /// The root writes none of its own properties, in any mode.
    bool shouldWriteProperty(const streambase::ObjectOutputStream& out, const ObjectProperty& property) const override;

    /// Zeroes the bounds, then reads them when the stream is of mode 1 and its version 0 or
    /// at least 19.
    void readBounds(streambase::ObjectInputStream& in);
    /// Writes the bounds in streams of mode 1.
    void writeBounds(streambase::ObjectOutputStream& out) const;

    /// Sends the command to every peer, this one included (before returning, offline).
    void syncCustomCommand(const qz::string::TemporaryHeapString& command, const qz::string::TemporaryHeapString& params,
                           const objectbase::FunctionInfo& info = objectbase::FunctionInfo());
    /// Fires the signal for a call made on this peer or sent by the server; a call from
    /// another client does nothing.
    void receiveCustomCommand(const qz::string::TemporaryHeapString& command,
                              const qz::string::TemporaryHeapString& params, const objectbase::FunctionInfo& info);
    static const objectbase::ClassFunction* getSyncCustomCommandFunction();

    /// Marks every node of the subtree IgnoreWrite, then clears it where the filter allows.
    void markIgnoreWriteExcept(filter::IObjectFilter* filter);
    void clearIgnoreWrite();

    const qz::math::Vec3<float>& getBoundsMin() const { return m_boundsMin; }
    const qz::math::Vec3<float>& getBoundsMax() const { return m_boundsMax; }
    void setBounds(const qz::math::Vec3<float>& min, const qz::math::Vec3<float>& max)
    {
        m_boundsMin = min;
        m_boundsMax = max;
    }

    /// The state that made the root, set by it right after creation.
    void* getOwnerState() const { return m_ownerState; }
    void setOwnerState(void* state) { m_ownerState = state; }

    /// The root itself when object is one, else null (also for null).
    static InstanceRoot* cast(objectbase::IObject* object);

    qz::util::Signal3<void, const qz::string::TemporaryHeapString&, const qz::string::TemporaryHeapString&,
                      const objectbase::FunctionInfo&>
        customCommandSignal;

private:
    void* m_ownerState = nullptr;
    qz::math::Vec3<float> m_boundsMin{0.0f, 0.0f, 0.0f};
    qz::math::Vec3<float> m_boundsMax{0.0f, 0.0f, 0.0f};
};

} // namespace qz::engine::base
