#include "qz/sys/StatusDialog.h"

#include "platform/sys/Dialogs.h"

#include <atomic>

namespace qz::sys {

namespace {

std::atomic<bool> dialogCancelled{false};

} // namespace

StatusDialog::StatusDialog() = default;

StatusDialog::~StatusDialog() = default;

bool StatusDialog::create(int templateId)
{
    m_window.reset();
    dialogCancelled.store(false);
    m_window = qz::platform::sys::Dialogs::current().openStatusWindow(templateId);
    return m_window != nullptr;
}

void StatusDialog::setTitle(const char* title)
{
    if (m_window != nullptr) {
        m_window->setTitle(title);
    }
}

void StatusDialog::setItemText(int itemId, const char* text)
{
    if (m_window != nullptr) {
        m_window->setItemText(itemId, text);
    }
}

void StatusDialog::pumpMessages()
{
    if (m_window != nullptr && m_window->pumpMessages()) {
        dialogCancelled.store(true);
    }
}

void StatusDialog::destroy()
{
    m_window.reset();
    dialogCancelled.store(false);
}

bool isDialogCancelled()
{
    return dialogCancelled.load();
}

} // namespace qz::sys
