/*
 * Times a program's start from the screen alone. Measure starts the program, waits for a mapped
 * window, then grabs the screen over and over into a FrameRecord until it stands still and a page
 * is found in it. Only then is it known what the finished page looks like, so the other milestones
 * come from a second pass over the kept screens. Prime runs a program in a similar way without
 * reporting times, and WaitForBareScreen waits until no window is mapped.
 */
#include "OutsideStart.h"

#include "FrameRecord.h"
#include "PageTextPixels.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

namespace start_from_outside {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Grabs at most this often: the server and the programs keep their share.
constexpr std::chrono::microseconds GrabInterval{2000};
// A window has drawn its first frame once this share of the screen is
// neither the wallpaper nor the black of a window not drawn yet.
constexpr double DrawnShare = 0.01;
constexpr double PageBegins = 0.1;

// The top byte is masked off before comparing, so wallpaper must come without it. On a screen of
// 1280 by 900, which is 1,152,000 pixels, 11,520 drawn ones are enough.
bool FrameDrawn(const std::vector<std::uint32_t>& screen, std::uint32_t wallpaper)
{
    std::size_t drawn = 0;
    for (const std::uint32_t pixel : screen)
        if ((pixel & 0xffffff) != wallpaper && (pixel & 0xffffff) != 0)
            ++drawn;
    return static_cast<double>(drawn) >= DrawnShare * static_cast<double>(screen.size());
}

// Writes binary PPM, three bytes per pixel in the order red, green, blue, top row first; the top
// byte of each pixel is dropped.
void WritePpm(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << width << " " << height << "\n255\n";
    std::vector<char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
            row[3 * x] = static_cast<char>((pixel >> 16) & 0xff);
            row[3 * x + 1] = static_cast<char>((pixel >> 8) & 0xff);
            row[3 * x + 2] = static_cast<char>(pixel & 0xff);
        }
        file.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

} // namespace

StartTimes OutsideStart::Measure(const Launch& launch, const std::string& shots, const std::string& name)
{
    StartTimes times;
    FrameRecord frames(_screen.Width(), _screen.Height());
    _screen.TakeMapped();
    // Taken before the spawn, so the cost of starting the process counts too.
    const Clock::time_point started = Clock::now();
    ChildProcess program = ChildProcess::Start(launch.Argv, launch.Variables, launch.Log, launch.Folder);
    bool mapped = false;
    double lastChange = 0;
    double nextLook = 0;
    std::optional<PageTextPixels> page;
    while (!page) {
        // An early return from this loop also stops the program, through the destructor of
        // ChildProcess.
        if (MsSince(started) > static_cast<double>(Timeout.count())) {
            times.Failure = mapped ? "the screen showed no page that stood still" : "no window was mapped";
            return times;
        }
        if (!program.Running()) {
            times.Failure = "the program ended before its page stood still";
            return times;
        }
        if (!mapped) {
            // Nothing is on the screen before a window is mapped.
            if (!_screen.TakeMapped()) {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                continue;
            }
            mapped = true;
            times.MappedMs = MsSince(started);
        }
        // Set before the grab, so the grab's duration is part of the interval and not added to it.
        const Clock::time_point next = Clock::now() + GrabInterval;
        if (!_screen.Grab()) {
            times.Failure = "the X server refused a grab";
            return times;
        }
        const double now = MsSince(started);
        if (frames.Add(now, _screen.Pixels()))
            lastChange = now;
        // The search for the page waits until the screen has not changed for Quiet; after a search
        // that finds none, the next comes 500 ms later at the soonest.
        if (now - lastChange >= static_cast<double>(Quiet.count()) && now >= nextLook) {
            PageTextPixels found(frames.Last(), _screen.Width(), _screen.Height());
            if (found.Found())
                page.emplace(std::move(found));
            else
                nextLook = now + 500;
        }
        std::this_thread::sleep_until(next);
    }
    // The moment of the last change, not the later one when the quiet time had passed.
    times.SettledMs = lastChange;
    times.Screens = frames.Count();
    times.TextPixels = page->TextPixels();
    frames.Replay([&](double ms, const std::vector<std::uint32_t>& screen) {
        // Zero means not set yet, so the first screen that qualifies keeps its time.
        if (times.FirstFrameMs == 0 && FrameDrawn(screen, _wallpaper))
            times.FirstFrameMs = ms;
        // The paper first: a window not drawn yet is black, darker than ink.
        if (times.PageBeginsMs == 0 && page->WhiteDrawn(screen) >= PageTextPixels::Drawn &&
            page->InkReached(screen) >= PageBegins)
            times.PageBeginsMs = ms;
        if (!page->Shows(screen))
            return true;
        times.Shown = true;
        times.PageMs = ms;
        if (!shots.empty())
            WritePpm(shots + "/" + name + "-shown.ppm", screen, _screen.Width(), _screen.Height());
        return false;
    });
    if (!shots.empty())
        WritePpm(shots + "/" + name + "-settled.ppm", frames.Last(), _screen.Width(), _screen.Height());
    if (!times.Shown)
        times.Failure = "no screen showed the settled page";
    // SIGTERM is the orderly quit of both programs.
    program.Stop(QuitPatience);
    return times;
}

// Returns false when no window was mapped or the program ended by itself. A refused grab is simply
// tried again in the next round, where Measure gives up.
bool OutsideStart::Prime(const Launch& launch)
{
    _screen.TakeMapped();
    const Clock::time_point started = Clock::now();
    ChildProcess program = ChildProcess::Start(launch.Argv, launch.Variables, launch.Log, launch.Folder);
    FrameRecord frames(_screen.Width(), _screen.Height());
    bool mapped = false;
    double lastChange = 0;
    while (MsSince(started) < static_cast<double>(Timeout.count()) && program.Running()) {
        mapped = mapped || _screen.TakeMapped();
        if (mapped && _screen.Grab()) {
            const double now = MsSince(started);
            if (frames.Add(now, _screen.Pixels()))
                lastChange = now;
            else if (now - lastChange >= 1.5 * static_cast<double>(Quiet.count()))
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asked before Stop, after which Running is false in any case.
    const bool stoodStill = mapped && program.Running();
    program.Stop(QuitPatience);
    return stoodStill;
}

// Looks every 5 ms for about 10 s and returns false if windows are still mapped then.
bool OutsideStart::WaitForBareScreen()
{
    const Clock::time_point started = Clock::now();
    while (_screen.MappedWindows() > 0) {
        if (MsSince(started) > 10000)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace start_from_outside
