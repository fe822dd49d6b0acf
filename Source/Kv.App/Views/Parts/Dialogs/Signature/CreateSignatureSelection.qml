import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The choice modal: three ways to make a signature, the phone's code.
Rectangle {
    id: root
    objectName: "CreateSignatureSelection"
    property QtObject viewModel: null
    implicitWidth: 760
    implicitHeight: 420
    color: KvTheme.colour("Theme.Colour.Surface")
    Component.onCompleted: KvTheme.registerRoot()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Text {
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 20
            text: qsTr("Add a signature")
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 16
            Repeater {
                model: [
                    { key: "Draw", title: qsTr("Draw"), command: "DrawSignatureCommand" },
                    { key: "Type", title: qsTr("Type"), command: "AutoGenSignatureCommand" },
                    { key: "Phone", title: qsTr("Sign on your phone"), command: "MobileSignCommand" }
                ]
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    readonly property bool available: modelData.key !== "Phone"
                                                      || (root.viewModel ? root.viewModel.IsMobileSignAvailable : false)
                    objectName: modelData.key + "Card"
                    activeFocusOnTab: card.available
                    Accessible.role: Accessible.Button
                    Accessible.name: card.modelData.title
                    Accessible.onPressAction: if (card.available) root.viewModel[card.modelData.command].execute()
                    Keys.onReturnPressed: if (card.available) root.viewModel[card.modelData.command].execute()
                    Keys.onEnterPressed: if (card.available) root.viewModel[card.modelData.command].execute()
                    Keys.onSpacePressed: if (card.available) root.viewModel[card.modelData.command].execute()
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    radius: 8
                    opacity: available ? 1 : 0.45
                    border.color: activeFocus ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Border")
                    border.width: activeFocus ? 2 : 1
                    color: cardMouse.containsMouse && available ? KvTheme.colour("Theme.Colour.Hover") : "transparent"
                    MouseArea {
                        id: cardMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: card.available
                        onClicked: root.viewModel[card.modelData.command].execute()
                    }
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        Text {
                            color: KvTheme.colour("Theme.Colour.Foreground")
                            font.bold: true
                            text: card.modelData.title
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            visible: card.modelData.key !== "Phone"
                            color: KvTheme.colour("Theme.Colour.Foreground")
                            font.pixelSize: 26
                            font.italic: card.modelData.key === "Type"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: root.viewModel ? root.viewModel.SignatureName : ""
                        }
                        Image {
                            objectName: "QrCodeImage"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            visible: card.modelData.key === "Phone" && card.available
                            fillMode: Image.PreserveAspectFit
                            smooth: false
                            cache: false
                            sourceSize: Qt.size(1024, 1024)
                            source: visible && root.viewModel ? root.viewModel.QrcodeSource : ""
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: card.modelData.key === "Phone" && !card.available
                            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                            wrapMode: Text.Wrap
                            text: qsTr("Signing on a phone is not set up.")
                        }
                    }
                }
            }
        }
    }
}
