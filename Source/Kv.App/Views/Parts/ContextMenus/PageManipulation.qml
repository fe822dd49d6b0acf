import QtQuick
import QtQuick.Layouts
import Kestrova.Themes

// The page menus of the document options side by side: delete, rotate and
// insert, each over its own view model from the owner, which keeps them, so
// what was chosen stays between openings.
Rectangle {
    id: root
    objectName: "PageManipulation"
    Component.onCompleted: KvTheme.registerRoot()

    property var viewModel: null

    implicitWidth: pages.implicitWidth
    implicitHeight: pages.implicitHeight
    color: KvTheme.colour("Theme.Colour.Surface")

    RowLayout {
        id: pages
        spacing: 1
        DeletePageOptions {
            Layout.alignment: Qt.AlignTop
            viewModel: root.viewModel ? root.viewModel.DeletePageOptionsProxy : null
        }
        RotatePageOptions {
            Layout.alignment: Qt.AlignTop
            viewModel: root.viewModel ? root.viewModel.RotatePageOptionsProxy : null
        }
        InsertPageOptions {
            Layout.alignment: Qt.AlignTop
            viewModel: root.viewModel ? root.viewModel.InsertPageOptionsProxy : null
        }
    }
}
