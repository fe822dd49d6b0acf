import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// A tip while the application starts: its number when it has one.
Column {
    id: root
    objectName: "TipsAndTricks"
    required property QtObject viewModel
    spacing: 6
    width: 460

    Label {
        objectName: "TipNumberText"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.viewModel.IsTipNumberValid
        text: qsTr("Tip %1").arg(root.viewModel.TipNumber)
        font.pixelSize: 13
        font.bold: true
        color: "#9FB4C8"
    }
    Label {
        objectName: "TipsTextBlock"
        width: root.width
        visible: root.viewModel.IsTipValid
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.viewModel.Tip
        font.pixelSize: 15
        color: "white"
    }
}
