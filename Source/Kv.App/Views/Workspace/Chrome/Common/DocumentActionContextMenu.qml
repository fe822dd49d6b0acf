import QtQuick
import QtQuick.Controls

// The context menu of one open document. The element it opens for gives its
// data context (a tab or a documents-menu row); the menu tells that context
// when it opens and closes, if the context carries the two members, and its
// entries run the context's document actions.
Menu {
    id: root
    objectName: "DocumentActionContextMenu"

    // The element's model; set before the menu opens.
    property var dataContext: null
    readonly property var actions: dataContext && dataContext.DocumentActionViewItem !== undefined
                                   ? dataContext.DocumentActionViewItem : null
    readonly property bool isCloud: actions ? actions.IsCloudDocument === true : false

    function report(isOpen) {
        const handler = root.dataContext
        if (!handler || handler.IsContextMenuOpen === undefined || handler.ActiveFlyoutBase === undefined)
            return
        handler.ActiveFlyoutBase = root
        handler.IsContextMenuOpen = isOpen
    }
    function run(name) {
        if (root.actions && root.actions[name])
            root.actions[name].execute()
    }
    function can(name) {
        return root.actions && root.actions[name] ? root.actions[name].enabled : false
    }

    onOpened: report(true)
    onClosed: report(false)

    MenuItem {
        id: menuItemCopyDocument
        objectName: "menuItemCopyDocument"
        text: qsTr("Copy")
        enabled: root.can("CopyDocumentCommand")
        onTriggered: root.run("CopyDocumentCommand")
    }
    MenuItem {
        id: menuItemSaveDocument
        objectName: "menuItemSaveDocument"
        text: qsTr("Save")
        enabled: root.can("SaveDocumentHostCommand")
        onTriggered: root.run("SaveDocumentHostCommand")
    }
    MenuSeparator {}
    MenuItem {
        objectName: "menuItemClose"
        text: qsTr("Close")
        enabled: root.can("CloseDocumentHostCommand")
        onTriggered: root.run("CloseDocumentHostCommand")
    }
    MenuItem {
        objectName: "menuItemCloseOthers"
        text: qsTr("Close others")
        enabled: root.can("CloseAllOtherDocumentHostsCommand")
        onTriggered: root.run("CloseAllOtherDocumentHostsCommand")
    }
    MenuItem {
        objectName: "menuItemCloseAll"
        text: qsTr("Close all")
        enabled: root.can("CloseAllDocumentHostsCommand")
        onTriggered: root.run("CloseAllDocumentHostsCommand")
    }
    MenuItem {
        objectName: "menuItemReopenLast"
        text: qsTr("Reopen last closed")
        enabled: root.can("ReopenLastDocumentHostCommand")
        onTriggered: root.run("ReopenLastDocumentHostCommand")
    }
    MenuSeparator {}
    MenuItem {
        objectName: "menuItemOpenInNewWindow"
        text: qsTr("Open in new window")
        enabled: root.can("OpenInNewWindowCommand")
        onTriggered: root.run("OpenInNewWindowCommand")
    }
    MenuItem {
        objectName: "menuItemSendToDocumentBuilder"
        text: qsTr("Send to document builder")
        enabled: root.can("SendDocumentHostToDocumentBuilderCommand")
        onTriggered: root.run("SendDocumentHostToDocumentBuilderCommand")
    }
    MenuItem {
        objectName: "menuItemShowInFileManager"
        text: qsTr("Show in folder")
        visible: !root.isCloud
        height: visible ? implicitHeight : 0
        enabled: root.can("ShowDiskDocumentHostInFileExplorerCommand")
        onTriggered: root.run("ShowDiskDocumentHostInFileExplorerCommand")
    }
    MenuItem {
        objectName: "menuItemShowInWebBrowser"
        text: qsTr("Show on the web")
        visible: root.isCloud
        height: visible ? implicitHeight : 0
        enabled: root.can("ShowCloudDocumentHostInWebBrowserCommand")
        onTriggered: root.run("ShowCloudDocumentHostInWebBrowserCommand")
    }
    MenuSeparator {}
    MenuItem {
        objectName: "menuItemReport"
        text: qsTr("Report a problem")
        enabled: root.can("ReportDocumentHostCommand")
        onTriggered: root.run("ReportDocumentHostCommand")
    }
}
