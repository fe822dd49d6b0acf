import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// Shows or hides the active document's annotations; one icon per state.
Item {
    id: root
    objectName: "ToggleAnnotationsComponent"

    property bool annotationsVisible: true
    property color iconBrush: KvTheme.colour("Theme.Colour.ChromeForeground")

    // Only after a click, not when the host changes annotationsVisible.
    signal interacted()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    function toggleAnnotationVisibility() {
        annotationsVisible = !annotationsVisible
        interacted()
    }
    function updateVisibility() {
        visibleIcon.visible = annotationsVisible
        hiddenIcon.visible = !annotationsVisible
    }

    onAnnotationsVisibleChanged: updateVisibility()
    Component.onCompleted: updateVisibility()

    IconButton {
        id: button
        objectName: "ToggleAnnotationsButton"
        label: qsTr("Show annotations")
        Accessible.checkable: true
        Accessible.checked: root.annotationsVisible
        onClicked: root.toggleAnnotationVisibility()
        contentItem: Item {
            implicitWidth: 20
            implicitHeight: 20
            Text {
                id: visibleIcon
                objectName: "AnnotationIconsVisible"
                anchors.centerIn: parent
                color: root.iconBrush
                text: "\u25c9"
            }
            Text {
                id: hiddenIcon
                objectName: "AnnotationIconsHidden"
                anchors.centerIn: parent
                color: root.iconBrush
                text: "\u25cb"
            }
        }
    }
}
