import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The closable modal frame: back and close over the visible level. It
// takes the size of its content with room for its own row of buttons.
FocusScope {
    id: root
    objectName: "ClosableModalView"
    focus: true
    implicitWidth: Math.max(360, (shown ? shown.implicitWidth : 0) + 24)
    implicitHeight: Math.max(240, (shown ? shown.implicitHeight : 0) + buttons.implicitHeight + 32)

    property QtObject host
    readonly property Item shown: host ? host.content : null
    // In the application's theme unless the content asks for one of its own;
    // named, so the frame's content takes that palette whatever lies above.
    readonly property int theme: host && host.requestedTheme !== 0 ? host.requestedTheme : (KvTheme.dark ? 2 : 1)
    // The window's own buttons stand over its top edge, this high (the
    // window frame's caption): a frame reaching up there keeps its close
    // button below them.
    readonly property real windowCaptionHeight: 32
    readonly property real topInWindow: { root.y; root.height; return root.mapToItem(null, 0, 0).y }

    // A page left behind for Back stays in the slot: hidden, so neither
    // presses nor the keyboard and screen readers reach it under the page
    // shown.
    onShownChanged: {
        for (let i = 0; i < contentSlot.children.length; ++i) {
            if (contentSlot.children[i] !== shown)
                contentSlot.children[i].visible = false
        }
        if (shown) {
            shown.parent = contentSlot
            shown.anchors.fill = contentSlot
            shown.visible = true
        }
    }

    Keys.onEscapePressed: if (host) host.close()

    Rectangle {
        objectName: "ClosableModalPanel"
        anchors.fill: parent
        // A screen reader meets it as the dialog it is.
        Accessible.role: Accessible.Dialog
        radius: 8
        // The content shown takes the panel's theme, its typed texts too.
        KvTheme.elementTheme: root.theme
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: KvTheme.colour("Theme.Colour.Border")

        // Presses on the panel stay on it.
        MouseArea {
            anchors.fill: parent
            // It only keeps presses from what lies under it.
            Accessible.ignored: true
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8

            RowLayout {
                id: buttons
                Layout.fillWidth: true
                Layout.topMargin: Math.max(0, root.windowCaptionHeight - (root.topInWindow + 12))
                Button {
                    objectName: "ModalBackButton"
                    visible: root.host ? root.host.canGoBack : false
                    text: root.host ? root.host.backText : ""
                    onClicked: root.host.goBack()
                }
                Item {
                    Layout.fillWidth: true
                }
                IconButton {
                    objectName: "ModalCloseButton"
                    label: qsTr("Close")
                    visible: root.host ? root.host.closeShown === true : false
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
