import QtQuick

// One category's standard templates in a grid; a pick selects the
// template on the view model, which hands it on.
Item {
    id: root
    property var viewModel: null

    implicitWidth: 480
    implicitHeight: 360

    TemplateOverlaySharedResources {
        id: resources
    }

    GridView {
        id: grid
        objectName: "templates"
        signal picked(int index)

        anchors.fill: parent
        anchors.margins: 12
        clip: true
        cellWidth: resources.listImageWidth + 24
        cellHeight: resources.listImageHeight + 44
        model: root.viewModel ? root.viewModel.NotetakingsOverlayHolders : null
        currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
        highlightFollowsCurrentItem: false
        delegate: resources.standardTemplate
        onPicked: (index) => { if (root.viewModel) root.viewModel.SelectedIndex = index }
    }
}
