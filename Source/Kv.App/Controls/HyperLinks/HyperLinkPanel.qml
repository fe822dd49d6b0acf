import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import QtQuick.Layouts

// What a link does: a web address, a page, or an area picked on the page;
// in create mode also its look.
Pane {
    id: root
    objectName: "HyperLinkPanel"
    property QtObject viewModel
    readonly property bool isWeb: viewModel ? viewModel.SelectedLinkType === viewModel.LinkTypes[0] : true
    readonly property bool isArea: viewModel ? viewModel.SelectedLinkType === viewModel.LinkTypes[2] : false
    implicitWidth: 300
    padding: 12
    background: Rectangle { color: "#2b2b2b"; radius: 4; border.color: "#444" }

    ColumnLayout {
        width: parent.width
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            ComboBox {
                id: linkTypeCbx
                objectName: "LinkTypeCbx"
                Accessible.name: qsTr("Link to")
                Layout.fillWidth: true
                model: root.viewModel ? root.viewModel.LinkTypes : []
                currentIndex: root.viewModel ? Math.max(0, model.indexOf(root.viewModel.SelectedLinkType)) : 0
                onActivated: root.viewModel.SelectedLinkType = currentText
            }
            IconButton {
                objectName: "CloseButton"
                label: qsTr("Close")
                text: "\u2715"
                onClicked: root.viewModel.CommandClose.execute()
            }
        }
        TextField {
            id: webAddress
            objectName: "_WebAddressTextBox"
            Accessible.name: qsTr("Web address")
            Layout.fillWidth: true
            visible: root.isWeb
            placeholderText: "www.example.com"
            text: root.viewModel ? root.viewModel.WebAddress : ""
            onTextEdited: root.viewModel.WebAddress = text
            onActiveFocusChanged: addressError.visible = !activeFocus && root.viewModel
                                  && !root.viewModel.CommandSave.enabled && text.length > 0
        }
        Label {
            id: addressError
            objectName: "_AddressError"
            visible: false
            text: qsTr("Enter a web address such as www.example.com")
            color: "#ff9a9a"
        }
        RowLayout {
            visible: !root.isWeb && !root.isArea
            TextField {
                id: numberBox
                objectName: "_NumberBox"
                Accessible.name: qsTr("Page number")
                Layout.preferredWidth: 60
                // Anything but digits is refused while it is typed.
                validator: RegularExpressionValidator { regularExpression: /\d*/ }
                text: root.viewModel ? root.viewModel.NumberBoxInput : "1"
                onTextEdited: {
                    root.viewModel.NumberBoxInput = text
                    const page = parseInt(text)
                    invalidPage.visible = text.length > 0 && !(page >= 1 && page <= root.viewModel.PageCount)
                }
                onEditingFinished: if (text.length === 0) text = root.viewModel.SelectedPage
            }
            IconButton { objectName: "DownArrow"; label: qsTr("Previous page"); text: "\u25BC"; onClicked: root.viewModel.CommandDecrementPage.execute() }
            IconButton { objectName: "ArrowDown"; label: qsTr("Next page"); text: "\u25B2"; onClicked: root.viewModel.CommandIncrementPage.execute() }
            Button { objectName: "SelectPageButton"; text: qsTr("Pick"); onClicked: root.viewModel.CommandSelectPage.execute() }
        }
        Label {
            id: invalidPage
            objectName: "_InvalidPageError"
            visible: false
            text: qsTr("That page is not in this document")
            color: "#ff9a9a"
        }
        Button {
            objectName: "SelectAreaButton"
            visible: root.isArea
            text: qsTr("Select the area on the page")
            onClicked: root.viewModel.CommandSelectArea.execute()
        }
        ColumnLayout {
            objectName: "AppearanceSection"
            visible: root.viewModel ? root.viewModel.IsApperanceSectionVisible : false
            RowLayout {
                Label { text: qsTr("Appearance"); color: "white" }
                Button {
                    objectName: "_AccordianIcon"
                    Accessible.name: qsTr("Appearance")
                    Accessible.checkable: true
                    Accessible.checked: root.viewModel ? root.viewModel.IsApperanceStyleSectionVisible : false
                    text: root.viewModel && root.viewModel.IsApperanceStyleSectionVisible ? "\u25B4" : "\u25BE"
                    onClicked: root.viewModel.CommandCollapsedApperanceSection.execute()
                }
            }
            RowLayout {
                visible: root.viewModel ? root.viewModel.IsApperanceStyleSectionVisible : false
                Rectangle {
                    objectName: "ColorPicker"
                    width: 24; height: 24
                    color: root.viewModel ? root.viewModel.SelectedColor : "transparent"
                }
                ComboBox {
                    objectName: "BorderStyles"
                    Accessible.name: qsTr("Border style")
                    model: ["None", "Solid", "Dashed", "Underline"]
                    currentIndex: root.viewModel ? root.viewModel.SelectedBorderStyle : 1
                    onActivated: root.viewModel.SelectedBorderStyle = currentIndex
                }
                ComboBox {
                    objectName: "BorderThickness"
                    Accessible.name: qsTr("Border thickness")
                    model: ["Thin", "Medium", "Thick"]
                    currentIndex: root.viewModel ? root.viewModel.SelectedBorderThickness - 1 : 0
                    onActivated: root.viewModel.SelectedBorderThickness = currentIndex + 1
                }
            }
        }
        Label {
            objectName: "ErrorMessage"
            visible: text.length > 0
            text: root.viewModel ? root.viewModel.ErrorMessage : ""
            color: "#ff9a9a"
        }
        Button {
            objectName: "SaveButton"
            Layout.alignment: Qt.AlignRight
            text: root.viewModel ? root.viewModel.SaveButtonText : "Update"
            enabled: root.viewModel ? root.viewModel.CommandSave.enabled : false
            onClicked: root.viewModel.CommandSave.execute()
        }
    }
}
