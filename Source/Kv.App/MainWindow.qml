import QtQuick
import QtQuick.Controls
import QtQuick.Window

ApplicationWindow {
    // Never larger than the screen it opens on: a desktop at twice the
    // scale has half the room.
    width: fitted(1280, Screen.desktopAvailableWidth)
    height: fitted(800, Screen.desktopAvailableHeight)
    // Below this the workspace's panels no longer fit, unless the screen
    // itself is smaller.
    minimumWidth: fitted(500, Screen.desktopAvailableWidth)
    minimumHeight: fitted(500, Screen.desktopAvailableHeight)

    // A screen not known yet (no size) leaves the size as it is.
    function fitted(size, room) { return room > 0 ? Math.min(size, room) : size }
    // Shown by the application once it has its frame.
    title: "Kestrova"
}
