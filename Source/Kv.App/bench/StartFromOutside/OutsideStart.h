// One start of a program, timed as its user sees it: from the moment
// before it is started to the first screen grab that shows the page of its
// settled screen. The screen is grabbed over and over from the first
// window's mapping until it has stood still for a while with a page on it.
#pragma once

#include "ChildProcess.h"
#include "ScreenGrab.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace start_from_outside {

struct Launch
{
    std::vector<std::string> Argv;
    Environment Variables;
    std::string Folder;
    std::string Log;
};

struct StartTimes
{
    bool Shown = false;
    std::string Failure;
    // Milliseconds from before the start: the first window mapped, its
    // first frame drawn, the page's text under way (a tenth of its ink), the
    // page shown, the screen last changed.
    double MappedMs = 0;
    double FirstFrameMs = 0;
    double PageBeginsMs = 0;
    double PageMs = 0;
    double SettledMs = 0;
    int Screens = 0;
    std::size_t TextPixels = 0;
};

class OutsideStart
{
public:
    OutsideStart(ScreenGrab& screen, std::uint32_t wallpaper) : _screen(screen), _wallpaper(wallpaper) {}

    // shots: a folder for the shown and settled screens (PPM), or empty.
    StartTimes Measure(const Launch& launch, const std::string& shots, const std::string& name);
    // Starts the program and ends it in order once its window has stood
    // still: the files a user's own start leaves in the profile.
    bool Prime(const Launch& launch);
    // Waits until no window of an ended start is left on the screen.
    bool WaitForBareScreen();

    static constexpr std::chrono::milliseconds Quiet{1000};
    static constexpr std::chrono::milliseconds Timeout{60000};
    static constexpr std::chrono::milliseconds QuitPatience{20000};

private:
    ScreenGrab& _screen;
    std::uint32_t _wallpaper;
};

} // namespace start_from_outside
