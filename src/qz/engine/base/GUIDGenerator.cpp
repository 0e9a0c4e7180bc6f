#include "qz/engine/base/GUIDGenerator.h"

#include "qz/util/HighResolutionTime.h"

#include <cstdlib>
#include <ctime>

namespace qz::engine::base {

namespace {

/// The counter restarts at 2, the value the application's reset gives it, so 0 and 1
/// appear only before the first reset.
constexpr std::uint16_t COUNTER_LAST = 32766;
constexpr std::uint16_t COUNTER_RESTART = 2;
constexpr std::uint32_t SEQUENCE_LAST = 0x7FFFFFFFu;

std::uint8_t randomByte()
{
    return static_cast<std::uint8_t>(std::rand() % 256);
}

} // namespace

GUIDGenerator::GUIDGenerator(qz::sys::ILogger* logger) : logger_(logger)
{
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    std::srand(now);
    runStamp_ = static_cast<std::uint16_t>(now ^ static_cast<std::uint32_t>(std::rand()));
}

GUID GUIDGenerator::generate(std::uint32_t number, std::uint32_t kind)
{
    GUID guid = GUID_NONE;
    guid.setWord0(number);
    guid.setWord1Low(counter_);
    guid.setWord1High(0);
    guid.setByte(8, creatorByte_);
    guid.setByte(9, static_cast<std::uint8_t>(kind));
    guid.setByte(10, GUID::MARKER_MADE);
    // Two separate draws, in byte order.
    guid.setByte(11, randomByte());
    guid.setByte(12, randomByte());
    guid.setByte(13, GUID::ORIGIN_RUN_TIME);
    advanceCounter();
    return guid;
}

GUID GUIDGenerator::generateSequential(std::uint32_t kind)
{
    const GUID guid = GUID::makeSequential(runStamp_, sequence_, kind == 2);
    sequence_ = sequence_ >= SEQUENCE_LAST ? 0 : sequence_ + 1;
    return guid;
}

GUID GUIDGenerator::generateTypeGUID(const char* name, std::uint32_t kind, bool fixed)
{
    GUID guid = GUID::fromRawWords(GUID::hashName(name), 0, 0, 0);
    if (!fixed) {
        guid.setWord1Low(counter_);
        guid.setWord1High(static_cast<std::uint16_t>(qz::util::getHighResolutionTime()));
        guid.setByte(8, creatorByte_);
    }
    guid.setByte(9, static_cast<std::uint8_t>(kind));
    guid.setByte(10, GUID::MARKER_MADE);
    guid.setByte(13, GUID::ORIGIN_TYPE_NAME);
    if (!fixed) {
        advanceCounter();
    }
    return guid;
}

void GUIDGenerator::reset()
{
    counter_ = COUNTER_RESTART;
    creatorByte_ = 0;
    active_ = true;
}

void GUIDGenerator::advanceCounter()
{
    counter_ = counter_ >= COUNTER_LAST ? COUNTER_RESTART : static_cast<std::uint16_t>(counter_ + 1);
}

} // namespace qz::engine::base
