#include "qz/sys/FatalDataError.h"

#include "platform/sys/Dialogs.h"
#include "platform/sys/Processes.h"
#include "qz/string/TemporaryHeapString.h"
#include "qz/sys/GameWindow.h"

#include <thread>

namespace qz::sys {

void showFatalDataError(const char* name)
{
    destroyGameWindow();
    qz::string::TemporaryHeapString message("Data in ");
    message.appendText(name);
    message.appendText(" is corrupted. Reinstall the game.");

    const auto showMessage = [&message] {
        platform::sys::Dialogs::current().show(message.getChars(), "Fatal error", platform::sys::DialogIcon::Error);
    };
    // The box runs on a thread of its own, on a fresh stack, while this one waits for it.
    try {
        std::thread box(showMessage);
        box.join();
    } catch (...) {
        showMessage();
    }
    // A run ended by broken data is a failed run.
    platform::sys::exitNow(fatalDataErrorExitCode);
}

} // namespace qz::sys
