import QtQuick
import QtQuick.Controls

// One row of the bookmark tree: indentation, the expand toggle, the name
// with its search match and the target page.
Item {
    id: root
    objectName: "BookmarksMenuItem"
    property QtObject viewModel: null
    // The host's text colour, for the row's state and the theme.
    property color foreground: "#ffffff"
    implicitWidth: root.viewModel ? root.viewModel.ParentWidth : 280
    implicitHeight: 36

    Rectangle {
        objectName: "Seperator"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: "#3c3c3c"
        visible: root.viewModel ? root.viewModel.IsSeparatorVisible : false
    }
    Rectangle {
        objectName: "FirstLevelParentMarker"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 3
        color: "#8ab4f8"
        visible: root.viewModel ? root.viewModel.IsFirstLevelParentVisible : false
    }
    Row {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 8 }
        spacing: 4
        Item {
            objectName: "Indentation"
            width: root.viewModel ? root.viewModel.IndentWidth : 0
            height: 1
        }
        ToolButton {
            objectName: "ExpandToggle"
            visible: root.viewModel ? root.viewModel.IsToggleVisible : false
            checkable: true
            checked: root.viewModel ? root.viewModel.IsExpanded : false
            onToggled: root.viewModel.IsExpanded = checked
            text: checked ? "\u25be" : "\u25b8"
            Accessible.name: checked ? qsTr("Collapse") : qsTr("Expand")
            width: 24
            height: 24
        }
        Text {
            objectName: "BookmarkNameTextBlock"
            width: Math.min(implicitWidth, root.viewModel ? root.viewModel.NameMaxWidth : 0)
            elide: Text.ElideRight
            textFormat: Text.StyledText
            color: root.foreground
            font.bold: root.viewModel ? !root.viewModel.IsNotFirstLevel : false
            function escaped(s) { return (s ?? "").replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }
            text: root.viewModel
                  ? escaped(root.viewModel.PreResult) + "<b><u>" + escaped(root.viewModel.Result) + "</u></b>"
                    + escaped(root.viewModel.PostResult)
                  : ""
        }
    }
    Text {
        objectName: "PageNumber"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
        color: root.foreground
        opacity: 0.75
        text: root.viewModel ? root.viewModel.PageNumberText : ""
    }
}
