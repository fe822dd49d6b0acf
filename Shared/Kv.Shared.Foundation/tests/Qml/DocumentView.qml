import QtQuick
import QtQuick.Controls

Item {
    id: root

    property var viewModel

    function rename(name) { root.viewModel.Title = name }
    function writePageCount(count) { root.viewModel.PageCount = count }
    function goTo(page) { root.viewModel.GoToCommand.execute(page) }
    function selectToolbar(unused) { root.viewModel.SelectCommand.execute(root.viewModel.Toolbar) }
    function rotate(angle) { root.viewModel.Rotation.Value = angle }
    function pageName(index) { return pages.itemAt(index).name }
    function openPage(index) { root.viewModel.OpenCommand.execute(pages.itemAt(index).item) }
    function canGoTo(page) { return root.viewModel.GoToCommand.canExecute(page) }

    Text {
        objectName: "title"
        text: root.viewModel.Title
    }

    Text {
        objectName: "mode"
        text: root.viewModel.Mode === 2 ? "third" : "other"
    }

    Text {
        objectName: "tool"
        text: root.viewModel.Toolbar ? root.viewModel.Toolbar.Tool : ""
    }

    Text {
        objectName: "zoom"
        text: String(root.viewModel.Zoom.Value)
    }

    Text {
        objectName: "rotation"
        text: String(root.viewModel.Rotation.Value)
    }

    Repeater {
        id: pages
        objectName: "pages"
        model: root.viewModel.Pages

        Item {
            required property string name
            required property var item
        }
    }

    Button {
        objectName: "save"
        text: "Save"
        enabled: root.viewModel.SaveCommand.enabled
        onClicked: root.viewModel.SaveCommand.execute(root.viewModel.PageCount)
    }
}
