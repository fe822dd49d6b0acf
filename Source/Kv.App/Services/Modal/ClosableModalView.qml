import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The closable modal container: back and close over the visible level.
FocusScope {
    id: root
    objectName: "ClosableModalView"
    focus: true

    property QtObject host
    readonly property Item shown: host ? host.content : null
    // Dialogs are drawn light on dark unless the content asks for light.
    readonly property bool light: host ? host.requestedTheme === 1 : false

    onShownChanged: {
        if (shown) {
            shown.parent = contentSlot
            shown.anchors.fill = contentSlot
        }
    }

    Keys.onEscapePressed: if (host) host.close()

    Rectangle {
        anchors.fill: parent
        color: "#99000000"
        MouseArea {
            anchors.fill: parent
        }
    }

    Rectangle {
        objectName: "ClosableModalPanel"
        anchors.fill: parent
        anchors.margins: 32
        radius: 8
        // The content shown takes the panel's theme, its typed texts too.
        KvTheme.elementTheme: root.light ? 1 : 2
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: KvTheme.colour("Theme.Colour.Border")

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                Button {
                    objectName: "ModalBackButton"
                    visible: root.host ? root.host.canGoBack : false
                    text: root.host ? root.host.backText : ""
                    onClicked: root.host.goBack()
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "ModalCloseButton"
                    visible: root.host ? root.host.closeEnabled : false
                    text: "\u2715"
                    onClicked: root.host.close()
                }
            }
            Item {
                id: contentSlot
                objectName: "ModalContent"
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }
}
