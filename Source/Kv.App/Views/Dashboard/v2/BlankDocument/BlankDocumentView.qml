import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// A new document of blank pages: its title, count, paper, orientation,
// template and colour, with a preview page drawn as the pages will be.
Rectangle {
    id: root
    property var viewModel: null
    readonly property bool landscape: !!root.viewModel && root.viewModel.IsLandscape

    implicitWidth: 720
    implicitHeight: 520
    color: "white"
    state: root.landscape ? "Landscape" : "Portrait"
    states: [
        State { name: "Portrait"; PropertyChanges { target: preview; width: 185; height: 262 } },
        State { name: "Landscape"; PropertyChanges { target: preview; width: 260; height: 184 } }
    ]

    Row {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 32

        Item {
            width: 280
            height: parent.height
            Rectangle {
                id: shadow
                anchors.centerIn: preview
                width: preview.width + 6
                height: preview.height + 6
                color: "#20000000"
                radius: 3
                visible: !customPreview.visible
            }
            Image {
                id: preview
                objectName: "PreviewPage"
                anchors.centerIn: parent
                visible: !customPreview.visible
                sourceSize.width: width
                sourceSize.height: height
                cache: false
                source: root.viewModel ? root.viewModel.PreviewPicture : ""
            }
            Image {
                id: customPreview
                objectName: "CustomTemplatePreview"
                anchors.centerIn: parent
                visible: !!root.viewModel && root.viewModel.IsCustomTemplateSelected
                width: root.viewModel ? root.viewModel.PreviewPageCustomWidth : 0
                height: root.viewModel ? root.viewModel.PreviewPageCustomHeight : 0
                source: root.viewModel ? root.viewModel.CustomPreviewImage : ""
            }
        }

        Column {
            width: parent.width - 280 - 32
            spacing: 12

            Text { font.pixelSize: 20; font.bold: true; text: qsTr("New document") }

            Text { text: qsTr("Title") }
            TextField {
                id: docTitle
                objectName: "DocTitle"
                Accessible.name: qsTr("Title")
                width: parent.width
                text: root.viewModel ? root.viewModel.Title : ""
                onTextEdited: if (root.viewModel) root.viewModel.Title = text
            }

            Row {
                spacing: 12
                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Pages") }
                SpinBox {
                    id: pagesBox
                    objectName: "PagesBox"
                    Accessible.name: qsTr("Pages")
                    editable: true
                    from: root.viewModel ? root.viewModel.MinPageCount : 1
                    to: root.viewModel ? root.viewModel.MaxPageCount : 1000
                    value: root.viewModel ? root.viewModel.PageCount : 1
                    onValueModified: if (root.viewModel) root.viewModel.PageCount = value
                }
            }

            ComboBox {
                id: paperSize
                objectName: "PaperSizeBox"
                Accessible.name: qsTr("Paper size")
                width: parent.width
                model: root.viewModel ? root.viewModel.PageSizeNames : []
                currentIndex: root.viewModel ? root.viewModel.SelectedPageSize : -1
                onActivated: function(index) { if (root.viewModel) root.viewModel.SelectedPageSize = index }
            }

            Row {
                spacing: 16
                RadioButton {
                    objectName: "PortraitButton"
                    text: qsTr("Portrait")
                    checked: !root.landscape
                    onClicked: if (root.viewModel) root.viewModel.IsLandscape = false
                }
                RadioButton {
                    objectName: "LandscapeButton"
                    text: qsTr("Landscape")
                    checked: root.landscape
                    onClicked: if (root.viewModel) root.viewModel.IsLandscape = true
                }
            }

            Row {
                spacing: 12
                Button {
                    id: templateButton
                    objectName: "TemplateButton"
                    Accessible.name: qsTr("Page template: %1").arg(root.viewModel ? root.viewModel.SelectedBackgroundPattern : "")
                    width: 180
                    height: 60
                    enabled: !!root.viewModel && root.viewModel.SelectPageTemplateCommand.enabled
                    onClicked: root.viewModel.SelectPageTemplateCommand.execute()
                    background: Rectangle {
                        border.width: 2
                        border.color: root.viewModel && root.viewModel.IsPattern ? "#2a6fdb" : "#c8c8c8"
                        radius: 4
                    }
                    contentItem: Row {
                        spacing: 8
                        Image {
                            width: 34; height: 43
                            sourceSize.width: 34; sourceSize.height: 43
                            source: root.viewModel ? root.viewModel.TemplateImage : ""
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 120
                            elide: Text.ElideRight
                            text: root.viewModel ? root.viewModel.SelectedBackgroundPattern : ""
                        }
                    }
                }
                Button {
                    id: colourButton
                    objectName: "ColourButton"
                    Accessible.name: qsTr("Page colour: %1").arg(root.viewModel ? root.viewModel.SelectedColorOption : "")
                    width: 180
                    height: 60
                    enabled: !!root.viewModel && !root.viewModel.IsCustomTemplateSelected
                    onClicked: root.viewModel.SelectBackgroundColorCommand.execute()
                    background: Rectangle {
                        border.width: 2
                        border.color: root.viewModel && !root.viewModel.IsPattern ? "#2a6fdb" : "#c8c8c8"
                        radius: 4
                    }
                    contentItem: Row {
                        spacing: 8
                        Rectangle {
                            width: 34; height: 43
                            border.color: "#c8c8c8"
                            color: root.viewModel ? root.viewModel.PageColor : "white"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 120
                            elide: Text.ElideRight
                            text: root.viewModel ? root.viewModel.SelectedColorOption : ""
                        }
                    }
                }
            }

            Row {
                spacing: 12
                Button {
                    objectName: "SaveDefaultsButton"
                    text: qsTr("Save as default")
                    onClicked: root.viewModel.CommandSaveDefaults.execute()
                }
                Button {
                    objectName: "CreateButton"
                    text: root.viewModel && root.viewModel.IsCreating ? qsTr("Creating…") : qsTr("Create")
                    enabled: !!root.viewModel && root.viewModel.CommandCreate.enabled
                    onClicked: root.viewModel.CommandCreate.execute()
                }
            }
        }
    }
}
