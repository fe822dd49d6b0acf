import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The Touch page: what a double tap does and what a finger may do.
Rectangle {
    id: root
    objectName: "Touch"
    property QtObject viewModel
    implicitWidth: 640
    implicitHeight: column.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")

    component Toggle: Switch {
        id: toggle
        contentItem: Text {
            text: toggle.text
            leftPadding: toggle.indicator.width + toggle.spacing
            verticalAlignment: Text.AlignVCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 10

        Heading { text: qsTr("Touch") }
        Text {
            text: qsTr("Double tap on a page")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        ComboBox {
            objectName: "DoubleTapAction"
            Accessible.name: qsTr("Double tap on a page")
            Layout.preferredWidth: 240
            model: root.viewModel ? root.viewModel.DoubleTapActionTitles : []
            currentIndex: root.viewModel ? root.viewModel.SelectedDoubleTapActionIndex : -1
            onActivated: (index) => root.viewModel.SelectedDoubleTapActionIndex = index
        }
        Toggle {
            objectName: "UseTouchToAnnotate"
            text: qsTr("Draw with touch using the current tool")
            checked: root.viewModel ? root.viewModel.UseTouchToAnnotate : false
            onToggled: root.viewModel.UseTouchToAnnotate = checked
        }
        Toggle {
            objectName: "TouchSelectsAnnotations"
            text: qsTr("Touch selects annotations")
            checked: root.viewModel ? root.viewModel.TouchSelectsAnnotations : false
            onToggled: root.viewModel.TouchSelectsAnnotations = checked
        }
        Toggle {
            objectName: "TouchSelectsText"
            text: qsTr("Touch selects text")
            checked: root.viewModel ? root.viewModel.TouchSelectsText : false
            onToggled: root.viewModel.TouchSelectsText = checked
        }
        Toggle {
            objectName: "IsInkSmoothing"
            text: qsTr("Smooth ink")
            checked: root.viewModel ? root.viewModel.IsInkSmoothing : false
            onToggled: root.viewModel.IsInkSmoothing = checked
        }
    }
}
