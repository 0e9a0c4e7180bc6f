#include "qz/sys/ProcessHelpers.h"

#include "platform/online/OnlineService.h"
#include "platform/online/Overlay.h"
#include "platform/sys/Processes.h"
#include "platform/sys/UrlOpener.h"
#include "qz/sys/Platform.h"

#include <memory>
#include <string>
#include <vector>

namespace qz::sys {

namespace {

namespace psys = qz::platform::sys;

std::vector<std::string> makeArgv(const char* program, const ProgramArguments& arguments)
{
    std::vector<std::string> argv;
    argv.reserve(arguments.size() + 1);
    argv.emplace_back(program);
    for (const qz::string::TemporaryHeapString& argument : arguments) {
        argv.emplace_back(argument.getChars(), argument.getLength());
    }
    return argv;
}

} // namespace

bool isSameExecutable(int processId, const char* executableName)
{
    psys::ProcessEntry entry;
    return executableName != nullptr && psys::Processes::current().describe(processId, entry) &&
           psys::Processes::sameExeName(entry.exeName, executableName);
}

int countProcessesNamed(const char* executableName)
{
    return psys::Processes::current().countNamed(executableName);
}

int getInstanceNumber()
{
    return psys::Processes::current().instanceNumber();
}

std::uint64_t getProcessCreationTime(int processId)
{
    psys::ProcessEntry entry;
    return psys::Processes::current().describe(processId, entry) ? entry.startTime : 0;
}

bool openWithShell(const char* pathOrAddress)
{
    psys::UrlOpener& opener = psys::UrlOpener::current();
    return psys::UrlOpener::isWebAddress(pathOrAddress) ? opener.open(pathOrAddress)
                                                        : opener.openDocument(pathOrAddress);
}

bool startProgram(const char* program, const ProgramArguments& arguments)
{
    if (program == nullptr || program[0] == '\0') {
        return false;
    }
    // Not waited for: dropping the child leaves it running and reaps it when it ends.
    return psys::Processes::current().spawn(makeArgv(program, arguments), psys::ChildOutput::Discard) != nullptr;
}

bool runCommand(const char* program, const ProgramArguments& arguments)
{
    if (program == nullptr || program[0] == '\0') {
        return false;
    }
    // The result is the program's own exit status: nothing it prints can change it.
    std::unique_ptr<psys::Child> child =
        psys::Processes::current().spawn(makeArgv(program, arguments), psys::ChildOutput::Discard);
    return child != nullptr && child->wait().succeeded();
}

void openUrl(const char* address)
{
    // The overlay takes only what the browser would: web addresses.
    qz::platform::online::Overlay* overlay =
        isSteamActive() ? qz::platform::online::OnlineService::current().overlay() : nullptr;
    if (overlay != nullptr && overlay->enabled() && psys::UrlOpener::isWebAddress(address)) {
        overlay->openWebPage(address);
        return;
    }
    psys::UrlOpener::current().open(address);
}

bool isSteamWindowOpen()
{
    return qz::platform::online::OnlineService::current().clientWindowOpen();
}

} // namespace qz::sys
