import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Kestrova.Themes

// The phone-signature modal: waiting, then the received drawing to accept.
Rectangle {
    id: root
    objectName: "CreateSignatureFromWeb"
    property QtObject viewModel: null
    readonly property bool received: viewModel ? viewModel.HasSignature : false
    implicitWidth: 640
    implicitHeight: 420
    color: KvTheme.colour("Theme.Colour.Surface")
    Component.onCompleted: KvTheme.registerRoot()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        Text {
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 20
            text: qsTr("Signature from your phone")
        }
        Text {
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: qsTr("Connected %1").arg(root.viewModel ? root.viewModel.ConnectedTime : "")
        }
        Text {
            objectName: "WaitingText"
            visible: !root.received
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: qsTr("Waiting for the signature…")
        }
        Text {
            visible: root.received
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            text: qsTr("Received %1").arg(root.viewModel ? root.viewModel.ReceivedTime : "")
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.received
            color: "white"
            border.color: KvTheme.colour("Theme.Colour.Border")
            Shape {
                objectName: "WebPreview"
                anchors.fill: parent
                ShapePath {
                    fillColor: root.viewModel ? root.viewModel.Fill : "transparent"
                    strokeColor: root.viewModel ? root.viewModel.Stroke : "transparent"
                    strokeWidth: root.viewModel ? root.viewModel.StrokeThickness : 0
                    PathSvg { path: root.viewModel ? root.viewModel.SignaturePath : "" }
                }
            }
        }
        TextField {
            objectName: "TitleBox"
            Layout.fillWidth: true
            placeholderText: qsTr("Signature name")
            text: root.viewModel ? root.viewModel.Title : ""
            onTextEdited: root.viewModel.Title = text
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "BackButton"
                text: qsTr("Back")
                onClicked: root.viewModel.CancelCommand.execute()
            }
            Button {
                objectName: "AcceptButton"
                visible: root.received
                text: qsTr("Accept")
                enabled: root.viewModel ? root.viewModel.AcceptCommand.enabled : false
                onClicked: root.viewModel.AcceptCommand.execute()
            }
        }
    }
}
