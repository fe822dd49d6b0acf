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

    // Longer than the screen's page area: it scrolls.
    Flickable {
        objectName: "PageScroller"
        anchors.fill: parent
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

            Caption {
                text: qsTr("Annotation")
                font.pixelSize: 22
                font.bold: true
            }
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
            Repeater {
                model: [
                    ["IsToolLockOn", qsTr("Keep the tool after use")],
                    ["UsePartialSelection", qsTr("Select annotations partly inside the lasso")],
                    ["IsAutoGroupInk", qsTr("Group ink strokes")],
                    ["IsScaleUniformByDefault", qsTr("Scale uniformly")],
                    ["IsUseAnnotationSnapping", qsTr("Snap annotations")],
                    ["EnablePressureSensitiveInk", qsTr("Pressure-sensitive ink")],
                    ["UseLegacyInk", qsTr("Earlier ink engine")],
                    ["EraserErasesAll", qsTr("The eraser erases every annotation kind")],
                    ["GlobalPartialErase", qsTr("Erase parts of strokes")],
                    ["FlattenFormFields", qsTr("Flatten form fields")],
                    ["AutoCommentTextReview", qsTr("Comment text review marks")],
                    ["AutoSelectNewShape", qsTr("Select a new shape")],
                    ["EnableAutoApplyCalibration", qsTr("Apply the default calibration")]
                ]
                delegate: Toggle {
                    required property var modelData
                    objectName: modelData[0]
                    text: modelData[1]
                    checked: root.viewModel ? root.viewModel[modelData[0]] : false
                    onToggled: root.viewModel[modelData[0]] = checked
                }
            }
        }
    }
}
