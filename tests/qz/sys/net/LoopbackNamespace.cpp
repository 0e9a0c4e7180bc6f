#include "qz/sys/net/LoopbackNamespace.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qz::sys::net::test {

namespace {

constexpr int noNamespaceExit = 120;
constexpr int noLoopbackExit = 121;

bool enterNetworkNamespace()
{
    if (::unshare(CLONE_NEWNET) == 0) {
        return true;
    }
    // Without privileges a user namespace grants the rights over its own network
    // namespace; the forked child is single-threaded, as this requires.
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0;
}

/// Brings up lo with multicast on and routes 224.0.0.0/4 to it.
bool setUpLoopback()
{
    const int control = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (control == -1) {
        return false;
    }
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    request.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING | IFF_MULTICAST;
    bool ok = ::ioctl(control, SIOCSIFFLAGS, &request) == 0;

    rtentry route{};
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(0xE0000000u);
    sockaddr_in mask{};
    mask.sin_family = AF_INET;
    mask.sin_addr.s_addr = htonl(0xF0000000u);
    std::memcpy(&route.rt_dst, &destination, sizeof(destination));
    std::memcpy(&route.rt_genmask, &mask, sizeof(mask));
    route.rt_flags = RTF_UP;
    char device[] = "lo";
    route.rt_dev = device;
    ok = ok && ::ioctl(control, SIOCADDRT, &route) == 0;
    ::close(control);
    return ok;
}

} // namespace

IsolatedRun runInLoopbackNamespace(int (*check)(), int timeoutMs)
{
    IsolatedRun run;
    const pid_t child = ::fork();
    if (child == -1) {
        run.skipReason = "fork failed";
        return run;
    }
    if (child == 0) {
        if (!enterNetworkNamespace()) {
            ::_exit(noNamespaceExit);
        }
        if (!setUpLoopback()) {
            ::_exit(noLoopbackExit);
        }
        ::_exit(check());
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (done == -1 && errno != EINTR) {
            run.exitCode = -1;
            return run;
        }
        if (Clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.exitCode = -1;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!WIFEXITED(status)) {
        run.exitCode = -1;
    } else if (WEXITSTATUS(status) == noNamespaceExit) {
        run.skipReason = "no network namespace can be made here (needs CLONE_NEWNET or user "
                         "namespaces), so multicast cannot be kept on loopback";
    } else if (WEXITSTATUS(status) == noLoopbackExit) {
        run.skipReason = "loopback multicast route cannot be set up in the namespace";
    } else {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

bool waitReadable(int handle, int timeoutMs)
{
    pollfd entry{handle, POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) == 1;
}

} // namespace qz::sys::net::test
