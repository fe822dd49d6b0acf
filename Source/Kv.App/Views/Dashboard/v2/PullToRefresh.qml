import QtQuick
import QtQuick.Controls

// Pulling the grid down past its top asks the view to refresh; the
// indicator stays until the refresh ends.
Item {
    id: root
    property Flickable flickable: null
    property QtObject view: null
    property bool refreshing: false
    // How far past the top a pull must go.
    property real threshold: 80
    anchors { left: parent ? parent.left : undefined; right: parent ? parent.right : undefined; top: parent ? parent.top : undefined }
    height: 40
    z: 10

    BusyIndicator {
        objectName: "RefreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        running: root.refreshing
        visible: root.refreshing || (root.flickable !== null && root.flickable.verticalOvershoot < -8)
    }
    Connections {
        target: root.flickable
        function onDraggingChanged() {
            if (!root.flickable.dragging && !root.refreshing && root.flickable.verticalOvershoot <= -root.threshold)
                root.request()
        }
    }
    Connections {
        target: root.view
        function onRefreshFinished() { root.refreshing = false }
    }
    function request() {
        if (!root.view || root.refreshing)
            return
        root.refreshing = true
        root.view.refreshRequested()
    }
}
