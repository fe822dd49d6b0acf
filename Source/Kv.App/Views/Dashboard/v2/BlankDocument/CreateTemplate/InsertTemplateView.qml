import QtQuick
import QtQuick.Controls

// New pages next to a chosen page: count, paper, orientation, pattern and
// colour, or copies of a custom template.
Rectangle {
    id: root
    property var viewModel: null
    readonly property bool landscape: !!root.viewModel && root.viewModel.IsLandscape

    implicitWidth: 720
    implicitHeight: 540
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
                anchors.centerIn: preview
                width: preview.width + 6
                height: preview.height + 6
                color: "#20000000"
                visible: preview.visible
            }
            Image {
                id: preview
                objectName: "PreviewPage"
                anchors.centerIn: parent
                visible: !root.viewModel || !root.viewModel.IsCustomTemplateSelected
                sourceSize.width: width
                sourceSize.height: height
                cache: false
                source: root.viewModel ? root.viewModel.PreviewPicture : ""
            }
            Image {
                objectName: "CustomTemplateImage"
                anchors.centerIn: parent
                visible: !!root.viewModel && root.viewModel.IsCustomTemplateSelected
                width: root.viewModel ? root.viewModel.PreviewPageWidth : 0
                height: root.viewModel ? root.viewModel.PreviewPageHeight : 0
                source: root.viewModel ? root.viewModel.CustomPreviewImage : ""
            }
        }

        Column {
            width: parent.width - 280 - 32
            spacing: 12

            Text { font.pixelSize: 20; font.bold: true; text: qsTr("Insert pages") }

            Button {
                id: targetButton
                objectName: "TargetPageButton"
                width: parent.width
                text: root.viewModel ? qsTr("%1, page %2").arg(root.viewModel.SelectedPageName).arg(root.viewModel.SelectedPageNumber) : ""
                onClicked: pageFlyout.open()
                Popup {
                    id: pageFlyout
                    objectName: "PageFlyout"
                    // Takes the keys while open: Tab moves through it, Escape closes it.
                    focus: true
                    y: targetButton.height
                    width: targetButton.width
                    height: Math.min(300, pageList.contentHeight + 16)
                    padding: 8
                    ListView {
                        id: pageList
                        objectName: "PageList"
                        anchors.fill: parent
                        clip: true
                        model: root.viewModel ? root.viewModel.Pages : []
                        delegate: Column {
                            required property var modelData
                            width: pageList.width
                            Text { font.bold: true; text: modelData.name }
                            Repeater {
                                model: modelData.pages
                                delegate: ItemDelegate {
                                    required property var modelData
                                    objectName: "TargetPage" + modelData.pageNumber
                                    width: pageList.width
                                    text: qsTr("Page %1").arg(modelData.pageNumber)
                                    highlighted: !!root.viewModel && root.viewModel.SelectedPage === modelData.index
                                    onClicked: {
                                        root.viewModel.SelectedPage = modelData.index
                                        pageFlyout.close()
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Row {
                spacing: 16
                RadioButton {
                    objectName: "BeforeButton"
                    text: qsTr("Before")
                    checked: !!root.viewModel && root.viewModel.IsBeforeAtPage
                    onClicked: if (root.viewModel) root.viewModel.IsBeforeAtPage = true
                }
                RadioButton {
                    objectName: "AfterButton"
                    text: qsTr("After")
                    checked: !root.viewModel || !root.viewModel.IsBeforeAtPage
                    onClicked: if (root.viewModel) root.viewModel.IsBeforeAtPage = false
                }
            }

            Row {
                spacing: 12
                Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Pages") }
                SpinBox {
                    objectName: "PagesBox"
                    Accessible.name: qsTr("Pages")
                    editable: true
                    from: root.viewModel ? root.viewModel.MinPageCount : 1
                    to: root.viewModel ? root.viewModel.MaxPageCount : 1000
                    value: root.viewModel ? root.viewModel.PageCount : 1
                    onValueModified: if (root.viewModel && !isNaN(value)) root.viewModel.PageCount = value
                }
            }

            ComboBox {
                objectName: "PaperSizeBox"
                Accessible.name: qsTr("Paper size")
                width: parent.width
                enabled: !!root.viewModel && !root.viewModel.IsCustomTemplateSelected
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
                    objectName: "TemplateButton"
                    Accessible.name: qsTr("Page template: %1").arg(root.viewModel ? root.viewModel.SelectedBackgroundPattern : "")
                    width: 180
                    height: 60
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

            Button {
                objectName: "InsertButton"
                text: qsTr("Insert")
                enabled: !!root.viewModel && root.viewModel.InsertTemplateCommand.enabled
                onClicked: root.viewModel.InsertTemplateCommand.execute()
            }
        }
    }
}
