import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes
import Kestrova.Converters

// Facts about the selected document: its file, size, pages, title,
// author, dates and whether a password protects it.
Rectangle {
    id: root
    objectName: "DocumentInfo"
    Component.onCompleted: KvTheme.registerRoot()

    property var viewModel: null

    implicitWidth: rows.implicitWidth + 24
    implicitHeight: rows.implicitHeight + 24
    color: KvTheme.colour("Theme.Colour.Surface")

    function dateText(value) {
        return Converters.convert("Converters.StringFormat", value, "{0:ddd} {0:d} {0:t}") || ""
    }

    GridLayout {
        id: rows
        anchors.centerIn: parent
        columns: 2
        columnSpacing: 12
        rowSpacing: 6

        component Caption: Label {
            color: KvTheme.colour("Theme.Colour.Foreground")
            opacity: 0.7
        }
        component Value: Label {
            color: KvTheme.colour("Theme.Colour.Foreground")
            Layout.maximumWidth: 280
            elide: Text.ElideMiddle
        }

        Caption { text: qsTr("Name") }
        Value { objectName: "NameText"; text: root.viewModel ? (root.viewModel.Name || "") : "" }
        Caption { text: qsTr("Folder") }
        Value { objectName: "FolderText"; text: root.viewModel ? (root.viewModel.FileFolder || "") : "" }
        Caption { text: qsTr("Size") }
        Value {
            objectName: "SizeText"
            text: root.viewModel ? Converters.convert("Converters.FileSize", root.viewModel.FileSize) : ""
        }
        Caption { text: qsTr("Pages") }
        Value { objectName: "PageCountText"; text: root.viewModel ? String(root.viewModel.PageCount) : "" }
        Caption { text: qsTr("Title") }
        Value { objectName: "TitleText"; text: root.viewModel ? (root.viewModel.DocumentTitle || "") : "" }
        Caption { text: qsTr("Author") }
        Value { objectName: "AuthorText"; text: root.viewModel ? (root.viewModel.DocAuthor || "") : "" }
        Caption { text: qsTr("Created") }
        Value { objectName: "CreatedText"; text: root.viewModel ? root.dateText(root.viewModel.DateCreated) : "" }
        Caption { text: qsTr("Modified") }
        Value { objectName: "ModifiedText"; text: root.viewModel ? root.dateText(root.viewModel.DateModified) : "" }
        Caption { text: qsTr("Security") }
        Item {
            implicitWidth: Math.max(protectedMarker.implicitWidth, unprotectedMarker.implicitWidth)
            implicitHeight: protectedMarker.implicitHeight
            Value {
                id: protectedMarker
                objectName: "ProtectedMarker"
                text: qsTr("Password protected")
                visible: root.viewModel ? Converters.convert("Converters.Visibility", root.viewModel.IsPasswordProtected) : false
            }
            Value {
                id: unprotectedMarker
                objectName: "UnprotectedMarker"
                text: qsTr("Not password protected")
                visible: root.viewModel ? Converters.convert("Converters.Visibility.Invert", root.viewModel.IsPasswordProtected) : true
            }
        }
    }
}
