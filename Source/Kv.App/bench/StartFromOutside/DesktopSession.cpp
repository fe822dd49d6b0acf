/*
 * Brings up the servers of a private desktop and takes them down again. The constructor starts the
 * X server, then the session bus, then the accessibility bus, since each is given what the ones
 * before announced: the display number and the bus address come back as one line on a pipe. A
 * server that stays silent makes the constructor throw, and the members already started stop
 * themselves.
 */
#include "DesktopSession.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace start_from_outside {

namespace {

constexpr int AnnounceTimeoutMs = 60000;

// The first line a server writes to the pipe, or empty after the time-out.
std::string ReadAnnouncement(int fd)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnnounceTimeoutMs);
    while (line.empty() || line.back() != '\n') {
        // Worked out anew for each poll, so a line that comes in pieces still has one minute in
        // all.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char chunk[64];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        // Zero means that the write end was closed, as when the server ended early.
        if (got <= 0)
            return {};
        line.append(chunk, static_cast<std::size_t>(got));
    }
    line.pop_back();
    return line;
}

// A server that announces itself on a pipe whose write end it is handed,
// "@fd" in its arguments.
ChildProcess StartAnnouncing(std::vector<std::string> argv, const Environment& environment, const std::string& log,
                             std::string& announcement)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for " + argv.front());
    // With write end 7, "--print-address=@fd" becomes "--print-address=7".
    for (auto& argument : argv)
        if (const auto at = argument.find("@fd"); at != std::string::npos)
            argument.replace(at, 3, std::to_string(pipeEnds[1]));
    ChildProcess child = ChildProcess::Start(argv, environment, log, {}, pipeEnds[1]);
    // While this process held the write end too, a read could not see the end of the pipe after
    // the server died.
    close(pipeEnds[1]);
    announcement = ReadAnnouncement(pipeEnds[0]);
    close(pipeEnds[0]);
    if (announcement.empty())
        throw std::runtime_error(argv.front() + " announced nothing (see " + log + ")");
    return child;
}

// Passes on just these three variables, so the caller's own display and bus do not reach the
// servers; LANG falls back to C.UTF-8 when unset.
Environment Kept()
{
    Environment kept;
    for (const char* name : {"PATH", "LANG", "TZ"})
        if (const char* value = std::getenv(name))
            kept[name] = value;
    kept.try_emplace("LANG", "C.UTF-8");
    return kept;
}

} // namespace

DesktopSession::DesktopSession(const std::string& folder) : _folder(folder)
{
    const std::string screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
    std::string number;
    // Without -noreset the server resets when its last client leaves.
    _xServer = StartAnnouncing({"Xvfb", "-displayfd", "@fd", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                               Kept(), folder + "/x-server.log", number);
    _display = ":" + number;
    Environment withDisplay = Kept();
    withDisplay["DISPLAY"] = _display;
    _sessionBus = StartAnnouncing({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=@fd"},
                                  withDisplay, folder + "/session-bus.log", _busAddress);
    _accessibilityBus = ChildProcess::Start({"/usr/libexec/at-spi-bus-launcher"}, Variables(),
                                            folder + "/accessibility-bus.log", {});
}

DesktopSession::~DesktopSession()
{
    // The reverse of the starting order, so that no server loses one it was started against.
    _accessibilityBus.Stop(std::chrono::seconds(5));
    _sessionBus.Stop(std::chrono::seconds(5));
    _xServer.Stop(std::chrono::seconds(5));
}

Environment DesktopSession::Variables() const
{
    Environment variables = Kept();
    variables["DISPLAY"] = _display;
    variables["DBUS_SESSION_BUS_ADDRESS"] = _busAddress;
    return variables;
}

} // namespace start_from_outside
