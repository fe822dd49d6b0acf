/*
 * Reads the X screen through one shared memory segment that the constructor attaches on both sides
 * and the server fills anew at each Grab(). Pixels() therefore points at the same memory for the
 * object's whole life, and a caller who wants to keep a screen must copy it before the next grab.
 * The same connection collects window events, which wait in its queue until TakeMapped() empties
 * it.
 */
#include "ScreenGrab.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <stdexcept>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace start_from_outside {

ScreenGrab::ScreenGrab(const std::string& display)
{
    int screenNumber = 0;
    _connection = xcb_connect(display.c_str(), &screenNumber);
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for.
    if (xcb_connection_has_error(_connection))
        throw std::runtime_error("cannot connect to the X server " + display);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(_connection));
    // Steps to the screen the display string names: ":0.1" gives number 1 and so one step.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    if (screen->root_depth != 24)
        throw std::runtime_error("the screen is not of depth 24");
    _root = screen->root;
    _width = screen->width_in_pixels;
    _height = screen->height_in_pixels;

    const auto shm = xcb_shm_query_version_reply(_connection, xcb_shm_query_version(_connection), nullptr);
    if (!shm)
        throw std::runtime_error("the X server has no shared-memory images");
    std::free(shm);
    // Four bytes a pixel: a screen of 1920 by 1080 takes 8294400 bytes.
    const std::size_t bytes = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
    _shmId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (_shmId < 0)
        throw std::runtime_error("no shared memory for the screen");
    _pixels = static_cast<std::uint32_t*>(shmat(_shmId, nullptr, 0));
    _segment = xcb_generate_id(_connection);
    // The check waits for the server's answer, so the server has attached the segment before it is
    // marked for removal below. The last argument, 0, lets the server write to it.
    xcb_generic_error_t* error =
        xcb_request_check(_connection, xcb_shm_attach_checked(_connection, _segment, static_cast<std::uint32_t>(_shmId), 0));
    // Marked for removal at once: it goes when both sides have let go.
    shmctl(_shmId, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        throw std::runtime_error("the X server cannot attach the screen's shared memory");
    }
    // Makes the server report changes to the root's direct children, the source of the map events
    // TakeMapped() looks for.
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(_connection, _root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(_connection);
}

ScreenGrab::~ScreenGrab()
{
    if (_connection) {
        xcb_shm_detach(_connection, _segment);
        xcb_disconnect(_connection);
    }
    if (_pixels)
        shmdt(_pixels);
}

void ScreenGrab::SetWallpaper(std::uint32_t rgb)
{
    xcb_change_window_attributes(_connection, _root, XCB_CW_BACK_PIXEL, &rgb);
    // A new background colour does not repaint by itself. A width and height of 0 clear through to
    // the window's far edges.
    xcb_clear_area(_connection, 0, _root, 0, 0, 0, 0);
    // A round trip: the wallpaper is on the screen when this returns.
    std::free(xcb_get_input_focus_reply(_connection, xcb_get_input_focus(_connection), nullptr));
}

bool ScreenGrab::Grab()
{
    const auto cookie = xcb_shm_get_image(_connection, _root, 0, 0, static_cast<std::uint16_t>(_width),
                                          static_cast<std::uint16_t>(_height), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                          _segment, 0);
    // The reply comes once the server has written the pixels, so they are complete when this
    // returns.
    xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(_connection, cookie, nullptr);
    if (!reply)
        return false;
    std::free(reply);
    return true;
}

bool ScreenGrab::TakeMapped()
{
    bool mapped = false;
    // Polling does not block. Other kinds of events are taken out and dropped too, and several
    // mapped windows still give a single true.
    while (xcb_generic_event_t* event = xcb_poll_for_event(_connection)) {
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
            mapped = true;
        std::free(event);
    }
    return mapped;
}

int ScreenGrab::MappedWindows()
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(_connection, xcb_query_tree(_connection, _root), nullptr);
    if (!tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    int mapped = 0;
    for (int i = 0; i < count; ++i) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(_connection, xcb_get_window_attributes(_connection, children[i]), nullptr);
        // A window can be destroyed between the tree query and this one; its reply is then null
        // and it is not counted.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            ++mapped;
        std::free(attributes);
    }
    std::free(tree);
    return mapped;
}

} // namespace start_from_outside
