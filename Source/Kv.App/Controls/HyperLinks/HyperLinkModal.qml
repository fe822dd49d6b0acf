import QtQuick

// The editing panel as a modal's content; its modal moves it up and left
// of the centre.
Item {
    id: root
    objectName: "HyperLinkModal"
    property QtObject viewModel
    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight
    HyperLinkPanel {
        id: panel
        objectName: "_PanelContent"
        viewModel: root.viewModel
    }
}
