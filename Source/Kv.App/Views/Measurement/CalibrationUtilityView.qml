import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The window's calibration bar: the page's scale, a bar whose length the
// label states at the current zoom, and the form in a flyout.
Rectangle {
    id: root
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel
    implicitWidth: row.implicitWidth + 16
    implicitHeight: 36
    radius: 4
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        spacing: 10
        Text {
            objectName: "ScaleText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.viewModel && root.viewModel.ScaleText ? root.viewModel.ScaleText : ""
            font.pixelSize: 13
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Rectangle {
            objectName: "scale"
            anchors.verticalCenter: parent.verticalCenter
            width: root.viewModel ? root.viewModel.ScaleIndicatorWidth : 0
            height: 6
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Text {
            objectName: "MeasurementLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.viewModel && root.viewModel.MeasurementLabel ? root.viewModel.MeasurementLabel : ""
            font.pixelSize: 13
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Button {
            objectName: "OpenForm"
            text: qsTr("Scale")
            onClicked: flyout.open()
        }
    }

    Popup {
        id: flyout
        objectName: "Flyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        y: root.height + 4
        padding: 0
        // The form is made on the flyout's first opening, not with the bar
        // that every window makes while it starts.
        property bool formMade: false
        onAboutToShow: {
            formMade = true
            if (root.viewModel)
                root.viewModel.FlyoutOpeningCommand.execute(flyout)
        }
        Loader {
            objectName: "EmbeddedCalibrationViewLoader"
            active: flyout.formMade
            // The form takes the keys: Enter applies.
            focus: true
            sourceComponent: CalibrationView {
                objectName: "EmbeddedCalibrationView"
                viewModel: root.viewModel
                isModal: false
            }
        }
    }
}
