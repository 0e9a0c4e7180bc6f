#include "qz/sys/file/OutputFile.h"

#include "qz/sys/file/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qz::sys::file::OutputFile;
using qz::test::ScratchFolder;

TEST(OutputFile, WritesBinaryFilesUndoHistoryIncluded)
{
    ScratchFolder scratch;
    scratch.write("undo_history/.keep", "");
    for (const std::string relative : {"plain.bin", "undo_history/step.bin"}) {
        OutputFile output;
        ASSERT_TRUE(output.openForWriting(scratch.path(relative).c_str())) << relative;
        output.write("a\r\nb", 4);
        output.close();
        EXPECT_EQ(ScratchFolder::read(scratch.path(relative)), "a\r\nb") << relative;
    }

    OutputFile output;
    EXPECT_FALSE(output.openForWriting(scratch.path("missing/x.bin").c_str()));
    output.write("ignored", 7);
    EXPECT_FALSE(output.openForWriting(scratch.path().c_str()));
}

} // namespace
