#include "qz/engine/base/GUIDGenerator.h"

#include "qz/sys/time/FakePerformanceCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>

using qz::engine::base::GUID;
using qz::engine::base::GUIDGenerator;

namespace {

TEST(GUIDGeneratorTest, StartsInactiveAndResetGivesStartUpState)
{
    GUIDGenerator generator(nullptr);
    EXPECT_FALSE(generator.isActive());
    EXPECT_EQ(0, generator.getCounter());
    EXPECT_EQ(0u, generator.getSequence());
    EXPECT_EQ(0, generator.getCreatorByte());

    generator.setCreatorByte(9);
    generator.reset();
    EXPECT_TRUE(generator.isActive());
    EXPECT_EQ(2, generator.getCounter());
    EXPECT_EQ(0, generator.getCreatorByte());
}

TEST(GUIDGeneratorTest, GenerateFillsEveryFieldOfARunTimeGUID)
{
    GUIDGenerator generator(nullptr);
    generator.reset();
    generator.setCreatorByte(0x5C);

    // The two random bytes are the next two draws of the C library's generator.
    std::srand(1234);
    const int first = std::rand() % 256;
    const int second = std::rand() % 256;
    std::srand(1234);

    const GUID guid = generator.generate(42, 3);
    EXPECT_EQ(42u, guid.getWord0());
    EXPECT_EQ(2, guid.getWord1Low());
    EXPECT_EQ(0, guid.getWord1High());
    EXPECT_EQ(0x5C, guid.getByte(8));
    EXPECT_EQ(3u, guid.getKind());
    EXPECT_EQ(GUID::MARKER_MADE, guid.getByte(10));
    EXPECT_EQ(first, guid.getByte(11));
    EXPECT_EQ(second, guid.getByte(12));
    EXPECT_EQ(GUID::ORIGIN_RUN_TIME, guid.getByte(13));
    EXPECT_EQ(0, guid.getByte(14));
    EXPECT_EQ(0, guid.getByte(15));
    GUID copy = guid;
    EXPECT_TRUE(copy.validate());

    const GUID next = generator.generate(42, 3);
    EXPECT_EQ(3, next.getWord1Low());
    EXPECT_NE(guid, next);
}

TEST(GUIDGeneratorTest, CounterRestartsAt2AfterCarrying32766)
{
    GUIDGenerator generator(nullptr);
    EXPECT_EQ(0, generator.generate(1, 3).getWord1Low());
    EXPECT_EQ(1, generator.generate(1, 3).getWord1Low());
    while (generator.getCounter() != 32766) {
        generator.generate(1, 3);
    }
    EXPECT_EQ(32766, generator.generate(1, 3).getWord1Low());
    EXPECT_EQ(2, generator.generate(1, 3).getWord1Low());
    EXPECT_EQ(3, generator.generate(1, 3).getWord1Low());
}

TEST(GUIDGeneratorTest, GenerateSequentialMarksKind2AsManager)
{
    struct Case
    {
        std::uint32_t kind;
        bool managerBit;
        std::uint8_t storedKind;
    };
    const Case cases[] = {{2, true, 2}, {3, false, 3}, {1, false, 3}, {0, false, 3}};
    GUIDGenerator generator(nullptr);
    std::uint32_t expectedNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const GUID guid = generator.generateSequential(c.kind);
        EXPECT_EQ(c.managerBit, (guid.getWord0() & 0x80000000u) != 0);
        EXPECT_EQ(expectedNumber++, guid.getWord0() & 0x7FFFFFFFu);
        EXPECT_EQ(c.storedKind, guid.getByte(9));
        EXPECT_EQ(generator.getRunStamp(), guid.getWord1Low());
        EXPECT_TRUE(guid.isSequential());
        EXPECT_EQ(GUID::makeSequential(generator.getRunStamp(), guid.getWord0() & 0x7FFFFFFFu, c.managerBit), guid);
    }
    EXPECT_EQ(0, generator.getCounter());
}

TEST(GUIDGeneratorTest, FixedTypeGUIDDependsOnlyOnNameAndKind)
{
    GUIDGenerator generator(nullptr);
    generator.reset();
    generator.setCreatorByte(7);
    const GUID guid = generator.generateTypeGUID("AB", 2, true);
    EXPECT_EQ(GUID::fromRawWords(2890, 0, 0x00770200u, 0x00005500u), guid);
    EXPECT_TRUE(guid.isTypeGUID());
    EXPECT_EQ(2, generator.getCounter());
    EXPECT_EQ(guid, GUIDGenerator(nullptr).generateTypeGUID("AB", 2, true));
}

TEST(GUIDGeneratorTest, TypeGUIDCarriesCounterClockAndCreator)
{
    qz::sys::time::testing::FakePerformanceCounter clock;
    clock.setSeconds(70000.5); // 70000500 ms; the low 16 bits are 0x1F74
    GUIDGenerator generator(nullptr);
    generator.reset();
    generator.setCreatorByte(7);

    const GUID guid = generator.generateTypeGUID("AB", 2, false);
    EXPECT_EQ(2890u, guid.getWord0());
    EXPECT_EQ(2, guid.getWord1Low());
    EXPECT_EQ(70000500u & 0xFFFFu, guid.getWord1High());
    EXPECT_EQ(7, guid.getByte(8));
    EXPECT_EQ(2u, guid.getKind());
    EXPECT_EQ(GUID::MARKER_MADE, guid.getByte(10));
    EXPECT_EQ(0, guid.getByte(11));
    EXPECT_EQ(0, guid.getByte(12));
    EXPECT_EQ(GUID::ORIGIN_TYPE_NAME, guid.getByte(13));
    EXPECT_EQ(3, generator.getCounter());
}

} // namespace
