import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Components
import Kestrova.Themes

// A drawer that opens downwards: its height runs to the contents' declared
// heights and margins, the expander's icon turns and the trailing
// separator fades. A change while it runs reverses it from where it stands.
// Other views read its timings from DrawerMetrics.
Item {
    id: root
    objectName: "OpenDownDrawerComponent"

    // Filled by the host before the drawer loads; a replaced list is shown.
    property list<Item> drawerContents
    property bool isDrawerOpen: false
    property bool showExpanderButton: true
    property bool showTrailingSeparator: true
    readonly property alias containerHeight: container.height

    signal interacted()

    implicitWidth: 40
    implicitHeight: column.implicitHeight

    function toggleNestedViewOptions() {
        isDrawerOpen = !isDrawerOpen
    }
    function targetHeight() {
        const items = []
        for (let i = 0; i < drawerContents.length; ++i)
            items.push(drawerContents[i])
        return metrics.downTargetHeight(items)
    }
    function placeContents() {
        // A replaced list shows alone: what it no longer holds leaves.
        const kept = []
        for (let i = 0; i < drawerContents.length; ++i)
            kept.push(drawerContents[i])
        const shown = contentColumn.children
        for (let j = shown.length - 1; j >= 0; --j) {
            if (kept.indexOf(shown[j]) < 0)
                shown[j].parent = null
        }
        for (let k = 0; k < kept.length; ++k)
            kept[k].parent = contentColumn
    }

    onDrawerContentsChanged: placeContents()
    Component.onCompleted: placeContents()
    onIsDrawerOpenChanged: {
        drawerAnimation.stop()
        const opening = isDrawerOpen
        sizeAnimation.to = opening ? targetHeight() : 0
        sizeAnimation.easing.type = opening ? Easing.OutQuad : Easing.OutCubic
        iconPause.duration = opening ? metrics.expanderIconBeginTime : 0
        iconAnimation.to = opening ? 90 : 270
        iconAnimation.duration = metrics.expanderIconRotationDuration
        dividerAnimation.to = opening ? 1 : 0
        drawerAnimation.start()
        interacted()
    }

    DrawerMetrics { id: metrics }

    Column {
        id: column
        width: parent.width

        IconButton {
            objectName: "ExpanderButton"
            label: qsTr("More options")
            Accessible.checkable: true
            Accessible.checked: root.isDrawerOpen
            visible: root.showExpanderButton
            width: parent.width
            onClicked: root.toggleNestedViewOptions()
            contentItem: Text {
                text: "\u276f"
                color: KvTheme.colour("Theme.Colour.ChromeForeground")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                transform: Rotation {
                    id: iconRotation
                    objectName: "DrawerExpandIconRotation"
                    origin.x: 6
                    origin.y: 10
                    angle: 270
                }
            }
        }
        Flickable {
            id: container
            objectName: "ViewDrawerContainerContainer"
            width: parent.width
            height: 0
            clip: true
            contentWidth: width
            contentHeight: contentColumn.implicitHeight
            ColumnLayout {
                id: contentColumn
                width: parent.width
                spacing: 0
                // Shut, its contents are neither on the screen, nor in the
                // Tab order, nor reported as showing to a screen reader.
                visible: root.isDrawerOpen || container.height > 0
            }
        }
        Rectangle {
            id: divider
            objectName: "ViewDrawerDivider"
            visible: root.showTrailingSeparator
            width: parent.width
            height: 1
            color: "#66ffffff"
            opacity: 0
        }
    }

    ParallelAnimation {
        id: drawerAnimation
        NumberAnimation { id: sizeAnimation; target: container; property: "height"; duration: metrics.openCloseAnimationDuration }
        SequentialAnimation {
            PauseAnimation { id: iconPause; duration: 0 }
            RotationAnimation {
                id: iconAnimation
                target: iconRotation
                property: "angle"
                direction: RotationAnimation.Numerical
                easing.type: Easing.OutQuad
            }
        }
        NumberAnimation {
            id: dividerAnimation
            target: divider
            property: "opacity"
            duration: metrics.openCloseAnimationDuration
            easing.type: Easing.OutQuad
        }
    }
}
