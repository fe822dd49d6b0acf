import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes
import Kestrova.Converters
import "qrc:/Kestrova/App/Views/Parts/ContextMenus"

// The document options panel of the main menu: the document commands, the
// information, page and annotation menus in flyouts, a cover while the
// document is locked and a notice for cloud documents.
Rectangle {
    id: root
    objectName: "OptionsView"
    // Under the classic look it is dark as the side menu around it.
    Component.onCompleted: {
        KvTheme.registerRoot(1)
        Qt.callLater(root.takeFocus)
    }
    // Opened, by keys or not, its first command takes the keys.
    onVisibleChanged: if (visible) Qt.callLater(root.takeFocus)
    function takeFocus() {
        if (root.visible && firstCommand.enabled)
            firstCommand.forceActiveFocus(Qt.TabFocusReason)
    }

    property var viewModel: null
    readonly property bool locked: viewModel ? viewModel.IsLocked : true
    readonly property bool online: viewModel ? viewModel.IsOnline : false

    implicitWidth: 280
    implicitHeight: column.implicitHeight + 24
    color: "transparent"

    function run(command) {
        if (command && command.enabled)
            command.execute()
    }
    function opened(flyout) {
        if (!viewModel)
            return
        viewModel.ActiveFlyoutBase = flyout
        viewModel.IsFlyoutOpen = true
    }
    function closed() {
        if (viewModel && viewModel.IsFlyoutOpen)
            viewModel.IsFlyoutOpen = false
    }

    component MenuButton: Button {
        property var command: null
        Layout.fillWidth: true
        enabled: command ? command.enabled : false
        onClicked: root.run(command)
    }
    component FlyoutButton: Button {
        property Popup flyout: null
        Layout.fillWidth: true
        enabled: !root.locked
        onClicked: if (flyout) flyout.open()
    }

    Rectangle {
        id: panel
        objectName: "OptionsPanel"
        anchors.fill: parent
        radius: root.viewModel && root.viewModel.IsMenuDocked ? 0 : 8
        color: KvTheme.colour("Theme.Colour.Surface")

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 12
            spacing: 6

            MenuButton {
                id: firstCommand
                objectName: "ReportIssueButton"
                text: qsTr("Report an issue")
                command: root.viewModel ? root.viewModel.CommandReportIssue : null
            }
            MenuButton {
                objectName: "HelpCenterButton"
                text: qsTr("Help centre")
                command: root.viewModel ? root.viewModel.CommandLaunchHelpCenter : null
            }
            MenuButton {
                objectName: "SaveAndCloseButton"
                text: root.viewModel ? (root.viewModel.SaveLabel || "") : ""
                command: root.viewModel ? root.viewModel.CommandSaveAndClose : null
                visible: Converters.convert("Converters.Visibility.Invert", root.online)
            }
            MenuButton {
                objectName: "SaveAsButton"
                text: qsTr("Save as")
                command: root.viewModel ? root.viewModel.CommandSaveAs : null
                visible: !root.online
            }
            MenuButton {
                objectName: "SaveAsAdvancedButton"
                text: qsTr("Save as with options")
                command: root.viewModel ? root.viewModel.CommandSaveAsAdvanced : null
                visible: !root.online
            }
            MenuButton {
                objectName: "SaveAsTemplateButton"
                text: qsTr("Save as template")
                command: root.viewModel ? root.viewModel.CommandSaveAsTemplate : null
                visible: !root.online
            }
            MenuButton {
                objectName: "PrintButton"
                text: qsTr("Print")
                command: root.viewModel ? root.viewModel.CommandPrint : null
            }
            MenuButton {
                objectName: "ShareButton"
                text: qsTr("Share")
                command: root.viewModel ? root.viewModel.CommandShare : null
            }
            FlyoutButton {
                objectName: "DocumentInfoButton"
                text: qsTr("Document information")
                flyout: documentInfoFlyout
            }
            FlyoutButton {
                objectName: "PageManipulationButton"
                text: qsTr("Pages")
                flyout: pageManipulationFlyout
                visible: !root.online
            }
            Rectangle {
                objectName: "CloudNotice"
                Layout.fillWidth: true
                implicitHeight: notice.implicitHeight + 12
                visible: Converters.convert("Converters.Visibility", root.online)
                color: "transparent"
                border.color: KvTheme.colour("Theme.Colour.Foreground")
                radius: 4
                Label {
                    id: notice
                    anchors.fill: parent
                    anchors.margins: 6
                    wrapMode: Text.WordWrap
                    color: KvTheme.colour("Theme.Colour.Foreground")
                    text: qsTr("This document is kept in the cloud: changes are saved for you.")
                }
            }
            FlyoutButton {
                objectName: "AnnotationsButton"
                text: qsTr("Annotations")
                flyout: annotationsFlyout
            }
            MenuButton {
                objectName: "ExportUserMarkupButton"
                text: qsTr("Export markup")
                command: root.viewModel ? root.viewModel.CommandExportUserMarkup : null
            }
            Item { Layout.fillHeight: true }
        }
    }

    Rectangle {
        objectName: "lockOverlay"
        anchors.fill: parent
        radius: panel.radius
        visible: root.locked
        color: KvTheme.colour("Theme.Colour.Surface")
        opacity: 0.6
        // Takes the taps meant for the panel below.
        MouseArea { anchors.fill: parent; Accessible.ignored: true }
    }

    Popup {
        id: documentInfoFlyout
        objectName: "DocumentInfoFlyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        x: root.width
        padding: 0
        onOpened: root.opened(documentInfoFlyout)
        onClosed: root.closed()
        DocumentInfo {
            viewModel: root.viewModel ? root.viewModel.DocInfoProxy : null
        }
    }
    Popup {
        id: pageManipulationFlyout
        objectName: "PageManipulationFlyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        x: root.width
        padding: 0
        onAboutToShow: pageMenus.active = true
        onOpened: root.opened(pageManipulationFlyout)
        onClosed: root.closed()
        // Made on the first opening, so the page menus start from the page
        // shown then, and kept: the ranges, size and count typed stay for the
        // next opening.
        Loader {
            id: pageMenus
            active: false
            sourceComponent: PageManipulation {
                viewModel: root.viewModel
            }
        }
    }
    Popup {
        id: annotationsFlyout
        objectName: "AnnotationsFlyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        x: root.width
        padding: 0
        onOpened: root.opened(annotationsFlyout)
        onClosed: root.closed()
        Annotations {
            viewModel: root.viewModel ? root.viewModel.AnnotationsProxy : null
        }
    }
}
