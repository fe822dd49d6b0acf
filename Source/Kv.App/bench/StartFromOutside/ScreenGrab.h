// The X screen as a user sees it: the root window's pixels, grabbed
// through shared memory as fast as the server hands them over, and the
// top-level windows that are mapped on it.
#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace start_from_outside {

class ScreenGrab
{
public:
    explicit ScreenGrab(const std::string& display);
    ~ScreenGrab();
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The pixels of the last grab, 0x00RRGGBB, row after row.
    const std::uint32_t* Pixels() const { return _pixels; }

    // The root window's own colour where no window covers it: a wallpaper
    // no page's text or background matches.
    void SetWallpaper(std::uint32_t rgb);
    // Grabs the whole screen into Pixels(); false when the server failed.
    bool Grab();
    // True once a top-level window was mapped since the last call.
    bool TakeMapped();
    // The number of top-level windows mapped now.
    int MappedWindows();

private:
    xcb_connection_t* _connection = nullptr;
    std::uint32_t _root = 0;
    int _width = 0;
    int _height = 0;
    std::uint32_t _segment = 0;
    int _shmId = -1;
    std::uint32_t* _pixels = nullptr;
};

} // namespace start_from_outside
