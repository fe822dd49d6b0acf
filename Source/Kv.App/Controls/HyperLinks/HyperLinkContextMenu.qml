import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import QtQuick.Layouts

// The menu beside a link: where it leads, follow, delete, the click
// behaviour, and an edit row for the target and the look. Placed on the
// page by the selection service through menuTransform.
Item {
    id: root
    objectName: "_HyperlinkContextMenu"
    property QtObject viewModel
    property matrix4x4 menuTransform
    width: 190
    height: 40
    transform: Matrix4x4 { matrix: root.menuTransform }

    // Taps on the menu stay with it.
    TapHandler { objectName: "Self" }
    HoverHandler { cursorShape: Qt.ArrowCursor }

    Rectangle {
        id: wrapper
        objectName: "wrapper"
        anchors.fill: parent
        visible: root.viewModel ? root.viewModel.IsControlVisible : true
        radius: 6
        color: "#2b2b2b"
        border.color: "#555"

        RowLayout {
            id: mainControls
            objectName: "_MainControls"
            anchors.fill: parent
            anchors.margins: 4
            spacing: 2
            transform: Translate { id: mainShift }
            Label {
                objectName: root.viewModel && root.viewModel.IsGlobeIcon ? "_GlobeIcon" : "_DocumentIcon"
                text: root.viewModel && root.viewModel.IsGlobeIcon ? "\u{1F310}" : "\u{1F4C4}"
                color: destination.hovered ? "#FF1E5D5F" : "#FF27BC8D"
            }
            Button {
                id: destination
                objectName: "DestinationButton"
                Layout.fillWidth: true
                flat: true
                // Readable on the menu's dark face.
                palette.buttonText: "#FFFFFF"
                text: root.viewModel ? root.viewModel.LinkDestination : ""
                ToolTip.visible: hovered && text.length > 0
                ToolTip.text: text
                onClicked: root.viewModel.CommandInvokeDestination.execute()
            }
            IconButton {
                objectName: "EditButton"
                // The glyph's room: the destination takes the rest.
                Layout.preferredWidth: 32
                label: qsTr("Edit the link")
                text: "\u270E"
                onClicked: {
                    mainSlideDown.stop()
                    mainSlideOut.restart()
                    root.viewModel.CommandEdit.execute()
                }
            }
            IconButton {
                objectName: "_cogBtn"
                // The glyph's room: the destination takes the rest.
                Layout.preferredWidth: 32
                label: qsTr("Click settings")
                text: "\u2699"
                onClicked: root.viewModel.CommandToggleClickSettingsPanel.execute()
            }
        }

        RowLayout {
            id: editControls
            objectName: "_EditControls"
            anchors.fill: parent
            anchors.margins: 4
            visible: false
            spacing: 2
            transform: Translate { id: editShift }
            IconButton {
                objectName: "BackButton"
                label: qsTr("Back")
                text: "\u2190"
                onClicked: {
                    editSlideIn.stop()
                    editSlideOut.restart()
                    root.viewModel.CommandBack.execute()
                }
            }
            IconButton {
                objectName: "_EditLinkBtn"
                label: qsTr("Link target")
                text: "\u{1F517}"
                onClicked: root.viewModel.CommandEditLink.execute()
            }
            IconButton {
                objectName: "AppearanceButton"
                label: qsTr("Appearance")
                text: "\u25A7"
                onClicked: root.viewModel.CommandEditApperance.execute()
            }
            IconButton {
                objectName: "DeleteButton"
                label: qsTr("Delete the link")
                text: "\u{1F5D1}"
                onClicked: root.viewModel.CommandDelete.execute()
            }
        }

        // The rows take turns: the one on show slides out, then the other
        // slides in (the edit row) or drops back into place (the main row).
        ParallelAnimation {
            id: mainSlideOut
            NumberAnimation { target: mainShift; property: "x"; to: -200; duration: 200 }
            NumberAnimation { target: mainControls; property: "opacity"; to: 0; duration: 150 }
            onFinished: {
                mainControls.visible = false
                editControls.visible = true
                editSlideIn.restart()
            }
        }
        SequentialAnimation {
            id: editSlideIn
            PropertyAction { target: editShift; property: "x"; value: 100 }
            PropertyAction { target: editShift; property: "y"; value: 0 }
            PropertyAction { target: editControls; property: "opacity"; value: 0 }
            ParallelAnimation {
                NumberAnimation { target: editShift; property: "x"; to: 0; duration: 500 }
                NumberAnimation { target: editControls; property: "opacity"; to: 1; duration: 500 }
            }
        }
        ParallelAnimation {
            id: editSlideOut
            NumberAnimation { target: editShift; property: "x"; to: -200; duration: 200 }
            NumberAnimation { target: editControls; property: "opacity"; to: 0; duration: 150 }
            onFinished: {
                editControls.visible = false
                mainControls.visible = true
                mainSlideDown.restart()
            }
        }
        ParallelAnimation {
            id: mainSlideDown
            NumberAnimation { target: mainShift; properties: "x,y"; to: 0; duration: 200 }
            NumberAnimation { target: mainControls; property: "opacity"; to: 1; duration: 150 }
        }
    }

    // The look: line style, thickness and colour rows; hovering one opens
    // its panel beside it.
    Rectangle {
        id: stylePopup
        objectName: "_stylePopup"
        visible: root.viewModel ? root.viewModel.IsStylePopupVisible : false
        y: root.viewModel ? root.viewModel.StylePopupVerticalOffset + 20 : 46
        width: 190
        height: styleRows.implicitHeight + 8
        radius: 6
        color: "#2b2b2b"
        border.color: "#555"
        ColumnLayout {
            id: styleRows
            anchors.fill: parent
            anchors.margins: 4
            Repeater {
                model: [{"name": "LineStyle", "label": qsTr("Line style")},
                        {"name": "ThicknessStyle", "label": qsTr("Thickness")},
                        {"name": "ColourStyle", "label": qsTr("Colour")}]
                delegate: Rectangle {
                    required property var modelData
                    objectName: modelData.name
                    activeFocusOnTab: true
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: modelData.label
                    Accessible.onPressAction: root.openStyle(modelData.name)
                    Keys.onReturnPressed: root.openStyle(modelData.name)
                    Keys.onEnterPressed: root.openStyle(modelData.name)
                    Keys.onSpacePressed: root.openStyle(modelData.name)
                    border.color: "#80FFFFFF"
                    border.width: activeFocus ? 1 : 0
                    Layout.fillWidth: true
                    height: 28
                    color: hover.hovered ? "#3a3a3a" : "transparent"
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 4
                        Label { text: modelData.label; color: "white"; Layout.fillWidth: true }
                        Label {
                            visible: modelData.name === "ThicknessStyle"
                            text: root.viewModel ? root.viewModel.SelectedThicknessText : ""
                            color: "white"
                        }
                        Rectangle {
                            visible: modelData.name === "ColourStyle"
                            width: 16; height: 16
                            color: root.viewModel ? root.viewModel.SelectedColor : "transparent"
                        }
                    }
                    HoverHandler {
                        id: hover
                        onHoveredChanged: if (hovered) root.openStyle(modelData.name)
                    }
                    TapHandler { onTapped: root.openStyle(modelData.name) }
                }
            }
        }
    }

    Rectangle {
        id: styleOptionPopup
        objectName: "_StyleOptionPopup"
        visible: root.viewModel ? root.viewModel.IsStyleOptionPopupVisible : false
        x: 196
        y: root.viewModel ? root.viewModel.StyleOptionsPopupVerticalOffset + 20 : 46
        width: panelPresenter.item ? panelPresenter.item.implicitWidth + 8 : 0
        height: panelPresenter.item ? panelPresenter.item.implicitHeight + 8 : 0
        radius: 6
        color: "#2b2b2b"
        border.color: "#555"
        Loader {
            id: panelPresenter
            objectName: "_PanelPresenter"
            x: 4
            y: 4
            readonly property string kind: root.viewModel ? root.viewModel.CurrentPanelKind : ""
            source: root.viewModel ? root.viewModel.CurrentPanelTemplate : ""
            onLoaded: item.viewModel = Qt.binding(function() { return root.viewModel ? root.viewModel[kind] : null })
        }
    }

    Rectangle {
        id: linkBehaviourPopup
        objectName: "_LinkBehaviourPopup"
        visible: root.viewModel ? root.viewModel.IsLinkClickOptionPanelVisible : false
        y: root.viewModel ? root.viewModel.LinkBehaviourPopupVerticalOffset + 20 : 46
        width: 240
        height: behaviourRows.implicitHeight + 8
        radius: 6
        color: "#2b2b2b"
        border.color: "#555"
        ColumnLayout {
            id: behaviourRows
            anchors.fill: parent
            anchors.margins: 4
            RowLayout {
                Label { text: qsTr("Click"); color: "white"; Layout.fillWidth: true }
                ComboBox {
                    objectName: "ClickOption"
                    Accessible.name: qsTr("Click")
                    model: root.viewModel ? root.viewModel.HyperLinkClickOptions : []
                    currentIndex: root.viewModel ? model.indexOf(root.viewModel.SelectedClickOption) : -1
                    onActivated: root.viewModel.SelectedClickOption = currentText
                }
            }
            RowLayout {
                Label { text: qsTr("Ctrl+click"); color: "white"; Layout.fillWidth: true }
                ComboBox {
                    objectName: "CtrlClickOption"
                    Accessible.name: qsTr("Ctrl+click")
                    model: root.viewModel ? root.viewModel.HyperLinkClickOptions : []
                    currentIndex: root.viewModel ? model.indexOf(root.viewModel.SelectedCtrlClickOption) : -1
                    onActivated: root.viewModel.SelectedCtrlClickOption = currentText
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Button { objectName: "btnClose"; text: qsTr("Close"); onClicked: root.viewModel.CommandToggleClickSettingsPanel.execute() }
                Button { objectName: "SaveClickSettings"; text: qsTr("Save"); onClicked: root.viewModel.CommandSaveClickSettings.execute() }
            }
        }
    }

    Loader {
        id: hyperLinkPopup
        objectName: "_HyperLinkPopup"
        active: root.viewModel ? root.viewModel.IsHyperLinkPanelVisible : false
        x: root.viewModel ? root.viewModel.HyperLinkPanelPopupHorizontalOffset : 0
        y: root.viewModel ? root.viewModel.HyperLinkPanelPopupVerticalOffset + 20 : 46
        sourceComponent: HyperLinkPanel { viewModel: root.viewModel ? root.viewModel.HyperLinkPanelViewModel : null }
    }

    function openStyle(name) {
        root.viewModel.CommandSwitchView.execute(name)
        root.viewModel.IsStyleOptionPopupVisible = true
    }
}
