import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The user's templates against the limit, with add, rename, delete and
// pick; a sign-in prompt for a signed-out user.
Item {
    id: root
    property var viewModel: null
    property var holderBridges: null
    property int gridViewWidth: 550

    implicitWidth: gridViewWidth + 48
    implicitHeight: 640

    Column {
        id: header
        x: 24
        y: 16
        width: root.width - 48
        spacing: 8
        visible: !!root.viewModel && root.viewModel.IsLoggedIn

        Row {
            spacing: 12
            width: parent.width
            Text {
                objectName: "count"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 14
                font.bold: !!root.viewModel && root.viewModel.IsMaxTemplateReached
                color: !!root.viewModel && root.viewModel.IsMaxTemplateReached ? "#C62828" : "#3C3C3C"
                text: root.viewModel ? qsTr("%1 of %2").arg(root.viewModel.CustomTemplatesCount).arg(root.viewModel.MaxCustomTemplateCount) : ""
            }
            ButtonEx {
                objectName: "addTemplate"
                content: qsTr("Add template")
                enabled: !!root.viewModel && root.viewModel.AddTemplateCommand.enabled && !root.viewModel.IsMaxTemplateReached
                onClicked: if (root.viewModel) root.viewModel.AddTemplateCommand.execute()
            }
        }
        Text {
            objectName: "error"
            visible: text !== ""
            color: "#C62828"
            text: root.viewModel ? root.viewModel.ErrorMessage : ""
        }
    }

    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        x: 24
        width: root.gridViewWidth
        clip: true
        contentHeight: templates.height
        visible: !!root.viewModel && root.viewModel.IsLoggedIn && root.viewModel.IsInitialized
                 && !root.viewModel.ShowAddTemplatePlaceholder

        CustomTemplateGrid {
            id: templates
            objectName: "templates"
            width: root.gridViewWidth
            height: Math.max(cellHeight, Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight)
            model: root.viewModel ? root.viewModel.CustomOverlayHolders : null
            currentIndex: root.viewModel ? root.viewModel.SelectedIndex : -1
            holderBridges: root.holderBridges
            renameCommand: root.viewModel ? root.viewModel.RenameTemplateCommand : null
            deleteCommand: root.viewModel ? root.viewModel.DeleteTemplateCommand : null
            onPicked: (index) => { if (root.viewModel) root.viewModel.SelectedIndex = index }
        }
    }

    Column {
        objectName: "placeholder"
        anchors.centerIn: parent
        spacing: 12
        visible: !!root.viewModel && root.viewModel.IsInitialized && root.viewModel.ShowAddTemplatePlaceholder
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Make a template of any PDF page and use it for new documents and pages.")
        }
        ButtonEx {
            objectName: "addFirstTemplate"
            anchors.horizontalCenter: parent.horizontalCenter
            content: qsTr("Add template")
            enabled: !!root.viewModel && root.viewModel.AddTemplateCommand.enabled && !root.viewModel.IsMaxTemplateReached
            onClicked: if (root.viewModel) root.viewModel.AddTemplateCommand.execute()
        }
    }

    Column {
        objectName: "loading"
        anchors.centerIn: parent
        spacing: 12
        visible: !!root.viewModel && root.viewModel.IsLoggedIn && !root.viewModel.IsInitialized
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible && !root.viewModel.HasLoadFailed
            visible: running
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !!root.viewModel && root.viewModel.HasLoadFailed
            text: qsTr("Your templates could not be loaded.")
        }
        ButtonEx {
            objectName: "retry"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !!root.viewModel && root.viewModel.HasLoadFailed
            content: qsTr("Try again")
            onClicked: if (root.viewModel) root.viewModel.RetryCommand.execute()
        }
    }

    Column {
        objectName: "signInPrompt"
        anchors.centerIn: parent
        spacing: 12
        visible: !!root.viewModel && !root.viewModel.IsLoggedIn
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Sign in to make and use your own templates.")
        }
        ButtonEx {
            objectName: "signIn"
            anchors.horizontalCenter: parent.horizontalCenter
            content: qsTr("Sign in")
            onClicked: if (root.viewModel) root.viewModel.LoginCommand.execute()
        }
    }
}
