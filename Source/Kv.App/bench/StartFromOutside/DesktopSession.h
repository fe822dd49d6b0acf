// A desktop of the benchmark's own: an X server that picks a free display
// itself, no window manager, a session bus and the accessibility bus a
// desktop session starts (left off, as without a screen reader).
#pragma once

#include "ChildProcess.h"

#include <string>

namespace start_from_outside {

class DesktopSession
{
public:
    // folder: where the servers' logs go.
    explicit DesktopSession(const std::string& folder);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    static constexpr int Width = 1280;
    static constexpr int Height = 900;

    const std::string& Display() const { return _display; }
    const std::string& BusAddress() const { return _busAddress; }
    // The variables every program of the session gets besides its profile's.
    Environment Variables() const;

private:
    std::string _folder;
    ChildProcess _xServer;
    ChildProcess _sessionBus;
    ChildProcess _accessibilityBus;
    std::string _display;
    std::string _busAddress;
};

} // namespace start_from_outside
