#include "platform/sys/RecordingDialogs.h"

#include <mutex>

namespace qz::platform::sys {

/// Shared by the recorder and its windows, so a window may outlive the recorder.
struct RecordingDialogs::Journal
{
    std::mutex mutex;
    std::vector<Shown> shown;
    std::vector<std::string> log;
    bool windowsAvailable = true;
    /// The newest window still open, 0 when none is.
    int openWindow = 0;
    int lastWindow = 0;
    bool cancelPending = false;
};

namespace {

class RecordingStatusWindow : public StatusWindow
{
public:
    RecordingStatusWindow(std::shared_ptr<RecordingDialogs::Journal> journal, int id)
        : m_journal(std::move(journal)), m_id(id)
    {
    }

    ~RecordingStatusWindow() override
    {
        std::lock_guard<std::mutex> lock(m_journal->mutex);
        m_journal->log.push_back("StatusWindow::close - ");
        if (m_journal->openWindow == m_id) {
            m_journal->openWindow = 0;
            m_journal->cancelPending = false;
        }
    }

    RecordingStatusWindow(const RecordingStatusWindow&) = delete;
    RecordingStatusWindow& operator=(const RecordingStatusWindow&) = delete;

    void setTitle(const char* title) override
    {
        std::lock_guard<std::mutex> lock(m_journal->mutex);
        m_journal->log.push_back(std::string("StatusWindow::setTitle - ") + (title != nullptr ? title : ""));
    }

    void setItemText(int itemId, const char* text) override
    {
        std::lock_guard<std::mutex> lock(m_journal->mutex);
        m_journal->log.push_back("StatusWindow::setItemText - " + std::to_string(itemId) + " " +
                                 (text != nullptr ? text : ""));
    }

    bool pumpMessages() override
    {
        std::lock_guard<std::mutex> lock(m_journal->mutex);
        const bool cancelled = m_journal->openWindow == m_id && m_journal->cancelPending;
        m_journal->cancelPending = m_journal->cancelPending && !cancelled;
        m_journal->log.push_back(std::string("StatusWindow::pumpMessages - ") + (cancelled ? "Cancel" : ""));
        return cancelled;
    }

private:
    std::shared_ptr<RecordingDialogs::Journal> m_journal;
    int m_id;
};

} // namespace

RecordingDialogs::RecordingDialogs() : m_journal(std::make_shared<Journal>()) {}

void RecordingDialogs::show(const char* text, const char* caption, DialogIcon icon)
{
    std::lock_guard<std::mutex> lock(m_journal->mutex);
    m_journal->shown.push_back(Shown{text != nullptr ? text : "", caption != nullptr ? caption : "", icon});
    m_journal->log.push_back("Dialogs::show - " + m_journal->shown.back().caption + ": " +
                             m_journal->shown.back().text);
}

std::unique_ptr<StatusWindow> RecordingDialogs::openStatusWindow(int templateId)
{
    std::lock_guard<std::mutex> lock(m_journal->mutex);
    m_journal->log.push_back("Dialogs::openStatusWindow - " + std::to_string(templateId));
    if (!m_journal->windowsAvailable) {
        return nullptr;
    }
    const int id = ++m_journal->lastWindow;
    m_journal->openWindow = id;
    m_journal->cancelPending = false;
    return std::make_unique<RecordingStatusWindow>(m_journal, id);
}

void RecordingDialogs::setStatusWindowsAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(m_journal->mutex);
    m_journal->windowsAvailable = available;
}

bool RecordingDialogs::pressCancel()
{
    std::lock_guard<std::mutex> lock(m_journal->mutex);
    m_journal->cancelPending = m_journal->openWindow != 0;
    return m_journal->cancelPending;
}

bool RecordingDialogs::statusWindowOpen() const
{
    std::lock_guard<std::mutex> lock(m_journal->mutex);
    return m_journal->openWindow != 0;
}

std::vector<RecordingDialogs::Shown> RecordingDialogs::shown() const
{
    std::lock_guard<std::mutex> lock(m_journal->mutex);
    return m_journal->shown;
}

std::vector<std::string> RecordingDialogs::log() const
{
    std::lock_guard<std::mutex> lock(m_journal->mutex);
    return m_journal->log;
}

} // namespace qz::platform::sys
