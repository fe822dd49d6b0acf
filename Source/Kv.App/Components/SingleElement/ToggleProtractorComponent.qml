import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The protractor's button in the chrome; its colour says whether the
// protractor shows.
Item {
    id: root
    objectName: "ToggleProtractorComponent"
    property QtObject viewModel: null
    implicitWidth: 40
    implicitHeight: 40

    IconButton {
        id: button
        objectName: "ProtractorButton"
        label: qsTr("Protractor")
        anchors.fill: parent
        flat: true
        onClicked: if (root.viewModel) root.viewModel.ClickCommand.execute()
        contentItem: Text {
            objectName: "ProtractorGlyph"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 20
            text: "\u25d4"
            color: root.viewModel ? root.viewModel.Foreground : "#ffffff"
        }
    }
}
