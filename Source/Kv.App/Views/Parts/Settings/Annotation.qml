import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The Annotation page: link clicks, selection, snapping, ink and erasing.
Rectangle {
    id: root
    objectName: "Annotation"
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
    component Caption: Text {
        color: KvTheme.colour("Theme.Colour.Foreground")
    }
    // One switch per row of a group: the setting's name, then its text.
    Component {
        id: settingToggle
        Toggle {
            required property var modelData
            objectName: modelData[0]
            text: modelData[1]
            checked: root.viewModel ? root.viewModel[modelData[0]] : false
            onToggled: root.viewModel[modelData[0]] = checked
        }
    }

    // Longer than the screen's page area: it scrolls.
    Flickable {
        objectName: "PageScroller"
        anchors.fill: parent
        // The keyboard's control scrolls into view.
        property bool scrollsToFocus: true
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 24
            y: 24
            width: root.width - 48
            spacing: 6

            Heading { text: qsTr("Annotation") }
            Heading { level: 2; text: qsTr("Links") }
            GridLayout {
                columns: 2
                columnSpacing: 12
                Caption { text: qsTr("Click on a link") }
                ComboBox {
                    objectName: "ClickOption"
                    Accessible.name: qsTr("Click on a link")
                    Layout.preferredWidth: 240
                    model: root.viewModel ? root.viewModel.HyperLinkClickOptions : []
                    currentIndex: root.viewModel ? root.viewModel.SelectedClickOptionIndex : -1
                    onActivated: (index) => root.viewModel.SelectedClickOptionIndex = index
                }
                Caption { text: qsTr("Ctrl+click on a link") }
                ComboBox {
                    objectName: "CtrlClickOption"
                    Accessible.name: qsTr("Ctrl+click on a link")
                    Layout.preferredWidth: 240
                    model: root.viewModel ? root.viewModel.HyperLinkClickOptions : []
                    currentIndex: root.viewModel ? root.viewModel.SelectedCtrlClickOptionIndex : -1
                    onActivated: (index) => root.viewModel.SelectedCtrlClickOptionIndex = index
                }
            }
            Heading { level: 2; text: qsTr("Tools") }
            Repeater {
                model: [
                    ["IsToolLockOn", qsTr("Keep the tool after use")],
                    ["UsePartialSelection", qsTr("Select annotations partly inside the lasso")],
                    ["IsAutoGroupInk", qsTr("Group ink strokes")],
                    ["IsScaleUniformByDefault", qsTr("Scale uniformly")],
                    ["AutoSelectNewShape", qsTr("Select a new shape")]
                ]
                delegate: settingToggle
            }
            Heading { level: 2; text: qsTr("Snapping") }
            Repeater {
                model: [["IsUseAnnotationSnapping", qsTr("Snap annotations")]]
                delegate: settingToggle
            }
            Caption {
                objectName: "SnappingDescription"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Annotations snap to page edges and to each other while moved")
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
            Heading { level: 2; text: qsTr("Inking") }
            Repeater {
                model: [
                    ["EnablePressureSensitiveInk", qsTr("Pressure-sensitive ink")],
                    ["UseLegacyInk", qsTr("Earlier ink engine")]
                ]
                delegate: settingToggle
            }
            Heading { level: 2; text: qsTr("General") }
            Repeater {
                model: [
                    ["EraserErasesAll", qsTr("The eraser erases every annotation kind")],
                    ["GlobalPartialErase", qsTr("Erase parts of strokes")],
                    ["FlattenFormFields", qsTr("Flatten form fields")],
                    ["AutoCommentTextReview", qsTr("Comment text review marks")],
                    ["EnableAutoApplyCalibration", qsTr("Apply the default calibration")]
                ]
                delegate: settingToggle
            }
        }
    }
}
