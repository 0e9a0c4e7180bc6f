#pragma once

#include "qz/engine/base/GUID.h"

#include <cstdint>

namespace qz::sys {
class ILogger;
}

namespace qz::engine::base {

/// The application's maker of GUIDs, handed to every object manager. Not locked: GUIDs
/// are made on the main thread.
class GUIDGenerator
{
public:
    /// Seeds the C library's random generator from the calendar time and takes the run
    /// stamp from the time and one random value. Counter, sequence and creator byte
    /// start at 0, the active flag clear.
    explicit GUIDGenerator(qz::sys::ILogger* logger);

    GUIDGenerator(const GUIDGenerator&) = delete;
    GUIDGenerator& operator=(const GUIDGenerator&) = delete;

    /// A run-time GUID: the number, the counter, the creator byte, the kind, two random
    /// bytes. Advances the counter.
    GUID generate(std::uint32_t number, std::uint32_t kind);
    /// The next sequential GUID of this run (GUID::makeSequential with the manager flag
    /// set for kind 2). Advances the sequence, which wraps from 0x7FFFFFFF to 0.
    GUID generateSequential(std::uint32_t kind);
    /// A type GUID from the type's name. Unless fixed, it also carries the counter, the
    /// low 16 bits of the millisecond clock and the creator byte, and advances the counter.
    GUID generateTypeGUID(const char* name, std::uint32_t kind, bool fixed);

    /// The application's start-up state: counter 2, creator byte 0, active.
    void reset();

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    std::uint8_t getCreatorByte() const { return creatorByte_; }
    void setCreatorByte(std::uint8_t creatorByte) { creatorByte_ = creatorByte; }
    std::uint16_t getCounter() const { return counter_; }
    std::uint32_t getSequence() const { return sequence_; }
    std::uint16_t getRunStamp() const { return runStamp_; }
    qz::sys::ILogger* getLogger() const { return logger_; }

private:
    void advanceCounter();

    qz::sys::ILogger* logger_ = nullptr;
    bool active_ = false;
    std::uint8_t creatorByte_ = 0;
    std::uint16_t counter_ = 0;
    std::uint32_t sequence_ = 0;
    std::uint16_t runStamp_ = 0;
};

} // namespace qz::engine::base
