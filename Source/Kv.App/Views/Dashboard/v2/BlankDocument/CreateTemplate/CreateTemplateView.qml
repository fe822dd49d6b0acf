import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// Making a template of one page: the preview on the left; on the right the
// drop zone until a PDF is given, then the source, the page, the name, the
// flatten choice and the create button. Covered while the template uploads.
Rectangle {
    id: root
    property var viewModel: null
    property var dropTarget: null

    implicitWidth: 720
    implicitHeight: 460
    color: "white"

    Text {
        Accessible.role: Accessible.Heading
        Accessible.name: text
        id: heading
        x: 24
        y: 20
        font.pixelSize: 20
        font.bold: true
        text: qsTr("Create a custom template")
    }

    Item {
        id: previewArea
        x: 24
        anchors.top: heading.bottom
        anchors.topMargin: 20
        width: 260
        height: 300

        Rectangle {
            objectName: "previewFrame"
            anchors.centerIn: parent
            width: root.viewModel ? root.viewModel.PreviewPageWidth : 168
            height: root.viewModel ? root.viewModel.PreviewPageHeight : 215
            color: "white"
            border.color: "#D0D0D0"

            Rectangle {
                objectName: "previewPlaceholder"
                anchors.fill: parent
                visible: !root.viewModel || String(root.viewModel.PreviewPage) === ""
                color: "#F2F2F2"
            }
            Image {
                objectName: "preview"
                anchors.fill: parent
                anchors.margins: 1
                visible: !!root.viewModel && String(root.viewModel.PreviewPage) !== ""
                source: root.viewModel ? root.viewModel.PreviewPage : ""
                fillMode: Image.PreserveAspectFit
            }
        }

        Text {
            objectName: "pageCaption"
            anchors.top: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !!root.viewModel && !root.viewModel.ShowFilePicker
            text: root.viewModel ? qsTr("Page %1 of %2").arg(root.viewModel.SelectedPageNumber).arg(root.viewModel.PageCount) : ""
        }
    }

    Item {
        id: side
        anchors.left: previewArea.right
        anchors.leftMargin: 24
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.top: previewArea.top
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24

        Rectangle {
            id: dropZone
            objectName: "dropZone"
            anchors.left: parent.left
            anchors.right: parent.right
            height: 180
            visible: !!root.viewModel && root.viewModel.ShowFilePicker
            radius: 6
            color: dropArea.containsDrag ? "#E8F0FD" : "#FAFAFA"
            border.color: dropArea.containsDrag ? "#3B76EC" : "#C8C8C8"
            border.width: 1

            Column {
                anchors.centerIn: parent
                spacing: 10
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Drop a PDF file here")
                }
                ButtonEx {
                    objectName: "addFile"
                    anchors.horizontalCenter: parent.horizontalCenter
                    content: qsTr("Choose a file")
                    onClicked: if (root.viewModel) root.viewModel.AddFileCommand.execute()
                }
            }

            DropArea {
                id: dropArea
                objectName: "dropArea"
                anchors.fill: parent
                keys: ["text/uri-list"]
                enabled: root.dropTarget !== null
                onEntered: (drag) => {
                    if (root.dropTarget.acceptsDrag(drag.urls))
                        drag.accept(Qt.CopyAction)
                    else
                        drag.accepted = false
                }
                onDropped: (drop) => {
                    if (root.dropTarget.drop(drop.urls))
                        drop.accept(Qt.CopyAction)
                }
            }
        }

        Column {
            id: source
            objectName: "sourcePanel"
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 10
            visible: !!root.viewModel && !root.viewModel.ShowFilePicker

            Row {
                spacing: 8
                width: parent.width
                Text {
                    objectName: "documentName"
                    width: parent.width - (removeFile.visible ? removeFile.width + 8 : 0)
                    elide: Text.ElideMiddle
                    font.bold: true
                    text: root.viewModel ? root.viewModel.DocumentName : ""
                }
                ButtonEx {
                    id: removeFile
                    objectName: "removeFile"
                    visible: !!root.viewModel && root.viewModel.IsCreateWithFilePicker
                    content: qsTr("Remove")
                    onClicked: if (root.viewModel) root.viewModel.DeleteSelectedFileCommand.execute()
                }
            }
            Text {
                objectName: "paperSize"
                color: "#6B6B6B"
                text: root.viewModel ? root.viewModel.SelectedPagePaperSize : ""
            }
            Row {
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Page")
                }
                SpinBox {
                    objectName: "pageNumber"
                    Accessible.name: qsTr("Page")
                    from: 1
                    to: root.viewModel ? Math.max(1, root.viewModel.PageCount) : 1
                    value: root.viewModel ? root.viewModel.SelectedPageNumber : 1
                    editable: true
                    onValueModified: if (root.viewModel) root.viewModel.SelectedPageNumber = Math.floor(value)
                }
            }
        }

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 10

            Text {
                text: qsTr("Template name")
            }
            TextField {
                objectName: "templateName"
                Accessible.name: qsTr("Template name")
                width: parent.width
                maximumLength: root.viewModel ? root.viewModel.MaxTemplateNameLength : 150
                text: root.viewModel ? root.viewModel.TemplateName : ""
                onTextEdited: if (root.viewModel) root.viewModel.TemplateName = text
            }
            Text {
                objectName: "nameCounter"
                anchors.right: parent.right
                color: "#6B6B6B"
                text: root.viewModel ? root.viewModel.TemplateNameLength + " / " + root.viewModel.MaxTemplateNameLength : ""
            }
            CheckBox {
                objectName: "flatten"
                text: qsTr("Include the page's annotations")
                checked: !!root.viewModel && root.viewModel.IsFlattenAnnotations
                onToggled: if (root.viewModel) root.viewModel.IsFlattenAnnotations = checked
            }
            ButtonEx {
                objectName: "create"
                content: qsTr("Create template")
                enabled: !!root.viewModel && root.viewModel.CreateTemplateCommand.enabled
                onClicked: if (root.viewModel) root.viewModel.CreateTemplateCommand.execute()
            }
        }
    }

    Rectangle {
        objectName: "signInPanel"
        anchors.fill: parent
        visible: !!root.viewModel && !root.viewModel.IsLoggedIn
        color: "#E6FFFFFF"
        Column {
            anchors.centerIn: parent
            spacing: 12
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Sign in to keep your own templates in your account.")
            }
            ButtonEx {
                objectName: "signIn"
                anchors.horizontalCenter: parent.horizontalCenter
                content: qsTr("Sign in")
                onClicked: if (root.viewModel) root.viewModel.LoginCommand.execute()
            }
        }
    }

    Rectangle {
        objectName: "busyOverlay"
        anchors.fill: parent
        visible: !!root.viewModel && root.viewModel.IsUploading
        color: "#99FFFFFF"
        MouseArea {
            anchors.fill: parent
            // It only keeps presses from what lies under it.
            Accessible.ignored: true
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
    }
}
