import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The apply-to-pages modal: the annotations' preview, the choice of pages
// and Cancel and Apply. Everything reads through viewModel.
Item {
    id: root
    Component.onCompleted: KvTheme.registerRoot()
    objectName: "ApplyAnnotationsToPagesView"
    property var viewModel: null
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Surface")
        radius: 6
        border.color: KvTheme.colour("Theme.Colour.Border")
    }

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        Image {
            objectName: "PreviewImage"
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("The annotations to copy")
            width: parent.width
            height: 120
            fillMode: Image.PreserveAspectFit
            source: root.viewModel ? root.viewModel.PreviewImageSource : ""
        }

        ComboBox {
            objectName: "OptionsComboBox"
            width: parent.width
            Accessible.name: qsTr("Pages to apply to")
            model: root.viewModel ? root.viewModel.OptionTexts : []
            currentIndex: root.viewModel ? root.viewModel.SelectedOptionIndex : 0
            onActivated: index => { if (root.viewModel) root.viewModel.SelectedOptionIndex = index }
        }

        TextField {
            objectName: "CustomPageRangeBox"
            width: parent.width
            Accessible.name: qsTr("Page numbers, separated by commas")
            visible: root.viewModel ? root.viewModel.IsCustomSelected : false
            placeholderText: qsTr("e.g. 1,3,5")
            text: root.viewModel ? root.viewModel.CustomPageRange : ""
            onTextEdited: if (root.viewModel) root.viewModel.CustomPageRange = text
        }

        Row {
            spacing: 8
            anchors.right: parent.right
            ButtonEx {
                objectName: "CancelButton"
                content: qsTr("Cancel")
                onClicked: if (root.viewModel && root.viewModel.CancelCommand) root.viewModel.CancelCommand.execute()
            }
            ButtonEx {
                objectName: "ApplyButton"
                content: qsTr("Apply")
                enabled: root.viewModel && root.viewModel.ApplyCommand ? root.viewModel.ApplyCommand.enabled : false
                onClicked: if (enabled) root.viewModel.ApplyCommand.execute()
            }
        }
    }
}
