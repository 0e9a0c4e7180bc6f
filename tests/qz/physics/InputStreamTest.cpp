#include "qz/physics/InputStream.h"
#include "qz/physics/InternalInputStream.h"
#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace qz::physics {
namespace {

TEST(PhysicsInputStreamTest, ReadsGiveWhatIsLeftThenNothing)
{
    qz::test::ScratchFolder folder;
    const std::string bytes(100, 'x');
    InternalInputStream memory(bytes.data(), 100);
    InputStream file(folder.write("mesh.cmcook", bytes).c_str());
    ASSERT_EQ(file.getSize(), 100u);
    for (qz::platform::phys::ByteInput* input : {static_cast<qz::platform::phys::ByteInput*>(&memory),
                                                 static_cast<qz::platform::phys::ByteInput*>(&file)}) {
        char buffer[100];
        EXPECT_EQ(input->read(buffer, 60), 60u);
        EXPECT_EQ(input->read(buffer, 100), 40u);
        EXPECT_EQ(input->read(buffer, 100), 0u);
    }
    EXPECT_EQ(memory.getReader().getPosition(), 100u);
    EXPECT_FALSE(memory.getReader().hasError());
}

TEST(PhysicsInputStreamTest, EmptyAndMissingFilesReadAsSizeZero)
{
    qz::test::ScratchFolder folder;
    for (const std::string& path : {folder.write("empty.cmcook", ""), folder.path("missing.cmcook"), folder.path()}) {
        InputStream input(path.c_str());
        EXPECT_EQ(input.getSize(), 0u) << path;
        char byte;
        EXPECT_EQ(input.read(&byte, 1), 0u);
    }
}

} // namespace
} // namespace qz::physics
