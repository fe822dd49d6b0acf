import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 1280
    height: 800
    // Below this the workspace's panels no longer fit.
    minimumWidth: 500
    minimumHeight: 500
    // Shown by the application once it has its frame.
    title: "Kestrova"
}
