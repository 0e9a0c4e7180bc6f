#include "qz/sys/StatusDialog.h"

#include <atomic>

namespace qz::sys {

namespace {

std::atomic<bool> dialogCancelled{false};

} // namespace

bool StatusDialog::create(int)
{
    dialogCancelled.store(false);
    // There are no dialog templates to make the window from.
    return false;
}

void StatusDialog::setTitle(const char*) {}

void StatusDialog::setItemText(int, const char*) {}

void StatusDialog::pumpMessages() {}

void StatusDialog::destroy()
{
    dialogCancelled.store(false);
}

void StatusDialog::cancel()
{
    dialogCancelled.store(true);
}

bool isDialogCancelled()
{
    return dialogCancelled.load();
}

} // namespace qz::sys
