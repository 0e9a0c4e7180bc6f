#include "qz/sys/StatusDialog.h"

#include "platform/sys/RecordingDialogs.h"
#include "platform/sys/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qz::platform::sys::Dialogs;
using qz::platform::sys::RecordingDialogs;
using qz::platform::sys::test::ScopedBackEnd;
using qz::sys::isDialogCancelled;
using qz::sys::StatusDialog;

TEST(StatusDialogTest, CancelInTheWindowSetsTheFlagAndCreateOrDestroyClearsIt)
{
    RecordingDialogs dialogs;
    ScopedBackEnd<Dialogs> installed(dialogs);
    StatusDialog dialog;
    ASSERT_TRUE(dialog.create(101));
    dialog.setTitle("Uploading");
    dialog.setItemText(1000, "12 of 40 files");
    dialog.pumpMessages();
    EXPECT_FALSE(isDialogCancelled());

    // The Cancel command arrives with the dialog's messages.
    ASSERT_TRUE(dialogs.pressCancel());
    EXPECT_FALSE(isDialogCancelled());
    dialog.pumpMessages();
    EXPECT_TRUE(isDialogCancelled());
    dialog.pumpMessages();
    EXPECT_TRUE(isDialogCancelled()) << "the flag stays until the dialog is made or closed";

    // A new dialog starts uncancelled and replaces the old window.
    ASSERT_TRUE(dialog.create(102));
    EXPECT_FALSE(isDialogCancelled());
    ASSERT_TRUE(dialogs.pressCancel());
    dialog.pumpMessages();
    EXPECT_TRUE(isDialogCancelled());
    dialog.destroy();
    EXPECT_FALSE(isDialogCancelled());
    EXPECT_FALSE(dialogs.statusWindowOpen());
    EXPECT_FALSE(dialogs.pressCancel()) << "no window is open to cancel";

    const std::vector<std::string> expected = {
        "Dialogs::openStatusWindow - 101",
        "StatusWindow::setTitle - Uploading",
        "StatusWindow::setItemText - 1000 12 of 40 files",
        "StatusWindow::pumpMessages - ",
        "StatusWindow::pumpMessages - Cancel",
        "StatusWindow::pumpMessages - ",
        "StatusWindow::close - ",
        "Dialogs::openStatusWindow - 102",
        "StatusWindow::pumpMessages - Cancel",
        "StatusWindow::close - ",
    };
    EXPECT_EQ(dialogs.log(), expected);
}

TEST(StatusDialogTest, WithoutAWindowNothingHappens)
{
    RecordingDialogs dialogs;
    ScopedBackEnd<Dialogs> installed(dialogs);
    dialogs.setStatusWindowsAvailable(false);
    StatusDialog dialog;
    EXPECT_FALSE(dialog.create(101));
    dialog.setTitle("Uploading");
    dialog.pumpMessages();
    EXPECT_FALSE(isDialogCancelled());
    EXPECT_EQ(dialogs.log(), std::vector<std::string>{"Dialogs::openStatusWindow - 101"});
}

} // namespace
