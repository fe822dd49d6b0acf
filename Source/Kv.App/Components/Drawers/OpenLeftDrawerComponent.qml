import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Components
import Kestrova.Themes

// A drawer that opens sideways: its width runs to the contents' declared
// widths and margins plus room for the drawer, the expander's icon turns
// and the trailing separator fades. A change while it runs reverses it
// from where it stands.
Item {
    id: root
    objectName: "OpenLeftDrawerComponent"

    // Filled by the host before the drawer loads; a replaced list is shown.
    property list<Item> drawerContents
    property bool isDrawerOpen: false
    property bool showExpanderButton: true
    property bool showTrailingSeparator: true
    readonly property alias containerWidth: container.width

    signal interacted()

    implicitWidth: row.implicitWidth
    implicitHeight: 40

    function toggleNestedViewOptions() {
        isDrawerOpen = !isDrawerOpen
    }
    function targetWidth() {
        const items = []
        for (let i = 0; i < drawerContents.length; ++i)
            items.push(drawerContents[i])
        return metrics.leftTargetWidth(items)
    }
    function placeContents() {
        // A replaced list shows alone: what it no longer holds leaves.
        const kept = []
        for (let i = 0; i < drawerContents.length; ++i)
            kept.push(drawerContents[i])
        const shown = contentRow.children
        for (let j = shown.length - 1; j >= 0; --j) {
            if (kept.indexOf(shown[j]) < 0)
                shown[j].parent = null
        }
        for (let k = 0; k < kept.length; ++k)
            kept[k].parent = contentRow
    }

    onDrawerContentsChanged: placeContents()
    Component.onCompleted: placeContents()
    onIsDrawerOpenChanged: {
        drawerAnimation.stop()
        const opening = isDrawerOpen
        sizeAnimation.to = opening ? targetWidth() : 0
        sizeAnimation.easing.type = opening ? Easing.OutQuad : Easing.OutCubic
        iconPause.duration = opening ? metrics.expanderIconBeginTime : 0
        iconAnimation.to = opening ? 180 : 0
        iconAnimation.duration = opening ? metrics.expanderIconRotationDuration : metrics.openCloseAnimationDuration
        dividerAnimation.to = opening ? 1 : 0
        drawerAnimation.start()
        interacted()
    }

    DrawerMetrics { id: metrics }

    Row {
        id: row
        height: parent.height

        IconButton {
            objectName: "ExpanderButton"
            label: qsTr("More options")
            Accessible.checkable: true
            Accessible.checked: root.isDrawerOpen
            visible: root.showExpanderButton
            height: parent.height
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
                    angle: 0
                }
            }
        }
        Flickable {
            id: container
            objectName: "ViewDrawerContainerContainer"
            width: 0
            height: parent.height
            clip: true
            contentWidth: contentRow.implicitWidth
            contentHeight: height
            RowLayout {
                id: contentRow
                height: parent.height
                spacing: 0
                // Shut, its contents are neither on the screen, nor in the
                // Tab order, nor reported as showing to a screen reader.
                visible: root.isDrawerOpen || container.width > 0
            }
        }
        Rectangle {
            id: divider
            objectName: "ViewDrawerDivider"
            visible: root.showTrailingSeparator
            width: 1
            height: parent.height
            color: "#66ffffff"
            opacity: 0
        }
    }

    ParallelAnimation {
        id: drawerAnimation
        NumberAnimation { id: sizeAnimation; target: container; property: "width"; duration: metrics.openCloseAnimationDuration }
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
