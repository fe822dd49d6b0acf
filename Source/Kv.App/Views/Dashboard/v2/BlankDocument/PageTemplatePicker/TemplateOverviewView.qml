import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// Every kind of template at a glance: notetaking, four grids with a link to
// all of them, music, and the user's own (up to five, or four and a link).
Flickable {
    id: root
    property var viewModel: null
    property var holderBridges: null

    implicitWidth: 600
    implicitHeight: 720
    clip: true
    contentWidth: width
    contentHeight: content.implicitHeight + 32

    TemplateOverlaySharedResources {
        id: sharedResources
    }

    component SectionHeading: Text {
        font.pixelSize: 16
        font.bold: true
    }

    component StandardGrid: GridView {
        signal picked(int index)
        interactive: false
        cellWidth: 68 + 24
        cellHeight: 86 + 44
        height: Math.max(cellHeight, Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight)
        highlightFollowsCurrentItem: false
    }

    Column {
        id: content
        x: 24
        y: 16
        width: root.width - 48
        spacing: 12

        Text {
            objectName: "error"
            visible: text !== ""
            color: "#C62828"
            text: root.viewModel ? root.viewModel.ErrorMessage : ""
        }

        SectionHeading { text: qsTr("Notetaking") }
        StandardGrid {
            objectName: "notetaking"
            width: content.width
            delegate: sharedResources.standardTemplate
            model: root.viewModel ? root.viewModel.NotetakingsOverlayHolders : null
            currentIndex: root.viewModel ? root.viewModel.NotetakingSelectedIndex : -1
            onPicked: (index) => { if (root.viewModel) root.viewModel.NotetakingSelectedIndex = index }
        }

        Row {
            spacing: 12
            SectionHeading { text: qsTr("Grids and graphs"); anchors.verticalCenter: parent.verticalCenter }
            ButtonEx {
                objectName: "viewAllGrids"
                content: qsTr("View all")
                onClicked: if (root.viewModel) root.viewModel.ViewAllGridsAndGraphsCommand.execute()
            }
        }
        StandardGrid {
            objectName: "gridsAndGraphs"
            width: content.width
            delegate: sharedResources.standardTemplate
            model: root.viewModel ? root.viewModel.GridsAndGraphsOverlayHolders : null
            currentIndex: root.viewModel ? root.viewModel.GridsAndGraphsSelectedIndex : -1
            onPicked: (index) => { if (root.viewModel) root.viewModel.GridsAndGraphsSelectedIndex = index }
        }

        SectionHeading { text: qsTr("Music") }
        StandardGrid {
            objectName: "music"
            width: content.width
            delegate: sharedResources.standardTemplate
            model: root.viewModel ? root.viewModel.MusicsOverlayHolders : null
            currentIndex: root.viewModel ? root.viewModel.MusicSelectedIndex : -1
            onPicked: (index) => { if (root.viewModel) root.viewModel.MusicSelectedIndex = index }
        }

        Row {
            spacing: 12
            visible: !!root.viewModel && root.viewModel.IsStoreAndShareAvailable
            SectionHeading {
                objectName: "customHeading"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Custom templates")
            }
            ButtonEx {
                objectName: "viewAllCustom"
                visible: !!root.viewModel && root.viewModel.IsLoggedIn && root.viewModel.IsCustomTemplatesGreaterThanMaxDisplay
                content: qsTr("View all")
                onClicked: if (root.viewModel) root.viewModel.ViewAllCustomCommand.execute()
            }
            ButtonEx {
                objectName: "addTemplate"
                visible: !!root.viewModel && root.viewModel.IsLoggedIn
                content: qsTr("Add template")
                onClicked: if (root.viewModel) root.viewModel.AddTemplateCommand.execute()
            }
        }

        Item {
            objectName: "customArea"
            width: content.width
            height: custom.visible ? custom.height : empty.height
            visible: !!root.viewModel && root.viewModel.IsStoreAndShareAvailable && root.viewModel.IsLoggedIn

            CustomTemplateGrid {
                id: custom
                objectName: "custom"
                width: parent.width
                height: Math.max(cellHeight, Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight)
                visible: !!root.viewModel && root.viewModel.HasCustomTemplates
                model: root.viewModel ? root.viewModel.CustomOverlayHolders : null
                currentIndex: root.viewModel ? root.viewModel.CustomSelectedIndex : -1
                holderBridges: root.holderBridges
                renameCommand: root.viewModel ? root.viewModel.RenameTemplateCommand : null
                deleteCommand: root.viewModel ? root.viewModel.DeleteTemplateCommand : null
                onPicked: (index) => { if (root.viewModel) root.viewModel.CustomSelectedIndex = index }
            }

            Text {
                id: empty
                objectName: "emptyCustom"
                visible: !custom.visible
                width: parent.width
                wrapMode: Text.WordWrap
                color: "#6B6B6B"
                text: qsTr("You have no templates of your own yet. Add one from any PDF page.")
            }
        }

        Column {
            objectName: "signInPrompt"
            spacing: 8
            visible: !!root.viewModel && root.viewModel.IsStoreAndShareAvailable && !root.viewModel.IsLoggedIn
            Text { text: qsTr("Sign in to make and use your own templates.") }
            ButtonEx {
                objectName: "signIn"
                content: qsTr("Sign in")
                onClicked: if (root.viewModel) root.viewModel.LoginCommand.execute()
            }
        }
    }
}
