#include "qz/sys/StatusDialog.h"

#include <gtest/gtest.h>

namespace {

using qz::sys::isDialogCancelled;
using qz::sys::StatusDialog;

TEST(StatusDialogTest, CancelSetsTheFlagAndCreateOrDestroyClearsIt)
{
    StatusDialog dialog;
    dialog.cancel();
    EXPECT_TRUE(isDialogCancelled());
    // No dialog templates exist, so no window is made, but the flag is cleared all the same.
    EXPECT_FALSE(dialog.create(101));
    EXPECT_FALSE(isDialogCancelled());
    dialog.cancel();
    dialog.destroy();
    EXPECT_FALSE(isDialogCancelled());
}

} // namespace
