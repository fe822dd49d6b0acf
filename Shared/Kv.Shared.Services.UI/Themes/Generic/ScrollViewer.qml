import QtQuick

// The scroll viewer's default look: the control keeps the view; the
// Flickable shows it and reports the user's flicks back.
Item {
    id: root
    property Item control
    clip: true

    Flickable {
        id: flickable
        objectName: "PART_Flickable"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        interactive: root.control ? (root.control.horizontalScrollEnabled || root.control.verticalScrollEnabled) : false
        contentWidth: root.control ? root.control.extentWidth : 0
        contentHeight: root.control ? root.control.extentHeight : 0

        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            target: null
            onWheel: (event) => {
                const factor = event.angleDelta.y > 0 ? 1.1 : 1 / 1.1
                // The handler sits in the content: its point is in content units.
                root.control.zoomAt(factor, point.position.x - flickable.contentX, point.position.y - flickable.contentY, false)
            }
        }
        WheelHandler {
            acceptedModifiers: Qt.NoModifier
            target: null
            onWheel: (event) => {
                root.control.scrollBy(-event.angleDelta.x / 120 * 48, -event.angleDelta.y / 120 * 48)
            }
        }
    }

    PinchHandler {
        target: null
        property real lastScale: 1
        onActiveChanged: {
            lastScale = 1
            if (!active)
                root.control.endInteraction()
        }
        onScaleChanged: {
            if (!active || lastScale === 0)
                return
            root.control.zoomAt(scale / lastScale, centroid.position.x, centroid.position.y, true)
            lastScale = scale
        }
    }
}
