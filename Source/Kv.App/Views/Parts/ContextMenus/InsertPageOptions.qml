import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls
import Kestrova.Converters
import Kestrova.Themes

// The insert-pages menu: how many blank pages, next to which page and on
// which side, their size, orientation and background. Resets the choices to
// the active page when it loads; Enter inserts.
Rectangle {
    id: root
    objectName: "InsertPageOptions"
    Component.onCompleted: KvTheme.registerRoot()

    property var viewModel: null
    onViewModelChanged: if (viewModel) viewModel.CommandReset.execute()

    readonly property var selectedColor: viewModel ? viewModel.SelectedColor : null
    readonly property color foreground: KvTheme.colour("Theme.Colour.Foreground")

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 24
    color: KvTheme.colour("Theme.Colour.Surface")
    focus: true

    function run() {
        const command = viewModel ? viewModel.CommandInsert : null
        if (command && command.enabled)
            command.execute()
    }
    function signed(value) { return Converters.convert("Converters.UInt32ToInt32", value) }
    function unsigned(value) { return Converters.convertBack("Converters.UInt32ToInt32", value) }

    // Handled even while an insert runs, so that Enter reaches nothing else.
    Keys.onReleased: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            root.run()
            event.accepted = true
        }
    }

    component ChoiceLabel: Label { color: root.foreground }

    ColumnLayout {
        id: content
        anchors.centerIn: parent
        spacing: 8

        Label {
            text: qsTr("Insert pages")
            font.bold: true
            color: root.foreground
        }
        GridLayout {
            columns: 2
            columnSpacing: 8
            rowSpacing: 6

            ChoiceLabel { text: qsTr("Pages") }
            KvPdfNumericTextBox {
                objectName: "PagesToAdd"
                Accessible.name: qsTr("Pages")
                minValue: 1
                maxValue: root.viewModel ? root.viewModel.MaximumPagesToAdd : 1
                value: root.viewModel ? root.signed(root.viewModel.PagesToAdd) : 1
                onValueChanged: {
                    if (root.viewModel && root.signed(root.viewModel.PagesToAdd) !== value)
                        root.viewModel.PagesToAdd = root.unsigned(value)
                }
            }
            ChoiceLabel { text: qsTr("Placement") }
            ComboBox {
                objectName: "PlacementOptions"
                Accessible.name: qsTr("Placement")
                Layout.fillWidth: true
                model: root.viewModel ? root.viewModel.PlacementOptions : []
                currentIndex: root.viewModel ? root.viewModel.SelectedPlacement : -1
                onActivated: (index) => { if (root.viewModel) root.viewModel.SelectedPlacement = index }
            }
            ChoiceLabel { text: qsTr("Page") }
            KvPdfNumericTextBox {
                objectName: "InsertPagePosition"
                Accessible.name: qsTr("Page")
                minValue: 1
                maxValue: root.viewModel ? root.signed(root.viewModel.PageCount) : 1
                value: root.viewModel ? root.signed(root.viewModel.InsertPagePosition) : 1
                onValueChanged: {
                    if (root.viewModel && root.signed(root.viewModel.InsertPagePosition) !== value)
                        root.viewModel.InsertPagePosition = root.unsigned(value)
                }
            }
            ChoiceLabel { text: qsTr("Size") }
            ComboBox {
                objectName: "PageSizeOptions"
                Accessible.name: qsTr("Size")
                Layout.fillWidth: true
                model: root.viewModel ? root.viewModel.PageSizeOptions : null
                textRole: "text"
                readonly property int chosen: root.viewModel ? root.viewModel.SelectedPageSize : -1
                onChosenChanged: currentIndex = chosen
                onCountChanged: Qt.callLater(() => { currentIndex = chosen })
                onActivated: (index) => { if (root.viewModel) root.viewModel.SelectedPageSize = index }
            }
            ChoiceLabel { text: qsTr("Orientation") }
            ComboBox {
                objectName: "PageOrientionOptions"
                Accessible.name: qsTr("Orientation")
                Layout.fillWidth: true
                model: root.viewModel ? root.viewModel.PageOrientionOptions : []
                currentIndex: root.viewModel ? root.viewModel.SelectedOrientation : -1
                onActivated: (index) => { if (root.viewModel) root.viewModel.SelectedOrientation = index }
            }
            ChoiceLabel { text: qsTr("Background") }
            ComboBox {
                id: colours
                objectName: "ColorOptions"
                Accessible.name: qsTr("Background")
                Layout.fillWidth: true
                Layout.preferredWidth: 200
                model: root.viewModel ? root.viewModel.ColorOptions : null
                textRole: "Name"
                // Set again after the rows arrive: a filled list resets the index.
                readonly property int chosen: root.selectedColor ? root.selectedColor.Index : -1
                onChosenChanged: currentIndex = chosen
                onCountChanged: Qt.callLater(() => { currentIndex = chosen })
                onActivated: (index) => { if (root.viewModel) root.viewModel.SelectedColor = index }
                contentItem: ColorItem {
                    leftPadding: 8
                    name: root.selectedColor ? (root.selectedColor.Name || "") : ""
                    swatch: root.selectedColor ? root.selectedColor.Color : undefined
                    isColor: root.selectedColor ? root.selectedColor.IsColor : false
                    isCustomColor: root.selectedColor ? root.selectedColor.IsCustomColor : false
                    isPattern: root.selectedColor ? root.selectedColor.IsPattern : false
                    isCamera: root.selectedColor ? root.selectedColor.IsCamera : false
                }
                // Role names start upper case, so the roles are read through model.
                delegate: ItemDelegate {
                    width: colours.width
                    highlighted: colours.highlightedIndex === index
                    Accessible.name: model.Name || ""
                    contentItem: ColorItem {
                        name: model.Name || ""
                        swatch: model.Color
                        isColor: model.IsColor
                        isCustomColor: model.IsCustomColor
                        isPattern: model.IsPattern
                        isCamera: model.IsCamera
                    }
                }
            }
        }
        // Shown exactly while the background is the user's own colour.
        RowLayout {
            objectName: "CustomColorPanel"
            visible: root.selectedColor ? root.selectedColor.IsCustomColor : false
            spacing: 8
            Rectangle {
                objectName: "CustomColorSwatch"
                width: 28; height: 28
                border.color: "#8a8a8a"
                color: root.viewModel ? Converters.convert("Converters.Brush.Solid", root.viewModel.CustomColor) : "transparent"
            }
            TextField {
                objectName: "CustomColorText"
                Accessible.name: qsTr("Custom colour")
                Layout.fillWidth: true
                text: parent.visible ? root.customColorText() : ""
                onEditingFinished: if (root.viewModel) root.viewModel.CustomColor = text
            }
        }
        // Shown exactly while the background is a pattern.
        ComboBox {
            objectName: "BackgroundPattern"
            Accessible.name: qsTr("Pattern")
            Layout.fillWidth: true
            visible: root.selectedColor ? root.selectedColor.IsPattern : false
            model: root.viewModel ? root.viewModel.BackgroundPattern : []
            currentIndex: root.viewModel ? root.viewModel.SelectedBackgroundPattern : -1
            onActivated: (index) => { if (root.viewModel) root.viewModel.SelectedBackgroundPattern = index }
            delegate: ItemDelegate {
                required property int index
                required property string modelData
                width: ListView.view ? ListView.view.width : implicitWidth
                text: modelData
            }
        }
        Button {
            objectName: "InsertButton"
            Layout.fillWidth: true
            text: qsTr("Insert")
            enabled: root.viewModel ? root.viewModel.CommandInsert.enabled : false
            onClicked: root.run()
        }
    }

    function customColorText() {
        if (!viewModel)
            return ""
        const colour = Converters.convert("Converters.Brush.Solid", viewModel.CustomColor)
        return colour.toString().toUpperCase()
    }

    // One background choice: its name beside exactly one mark.
    component ColorItem: RowLayout {
        property string name
        property var swatch
        property bool isColor
        property bool isCustomColor
        property bool isPattern
        property bool isCamera
        property int leftPadding: 0
        spacing: 8
        Item { width: parent.leftPadding; height: 1 }
        Rectangle {
            objectName: "ColorSwatch"
            visible: isColor
            width: 18; height: 18
            border.color: "#8a8a8a"
            color: Converters.convert("Converters.Brush.Solid", swatch)
        }
        Rectangle {
            objectName: "CustomColorMark"
            visible: isCustomColor
            width: 18; height: 18
            border.color: "#8a8a8a"
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#e53935" }
                GradientStop { position: 0.5; color: "#43a047" }
                GradientStop { position: 1.0; color: "#1e88e5" }
            }
        }
        Item {
            objectName: "PatternMark"
            visible: isPattern
            width: 18; height: 18
            Rectangle { anchors.fill: parent; color: "#ffffff"; border.color: "#8a8a8a" }
            Repeater {
                model: 3
                Rectangle { x: 0; y: 4 + index * 5; width: 18; height: 1; color: "#7ab8e8" }
            }
            Repeater {
                model: 3
                Rectangle { y: 0; x: 4 + index * 5; width: 1; height: 18; color: "#7ab8e8" }
            }
        }
        Label {
            objectName: "CameraIcon"
            visible: isCamera
            text: "\uD83D\uDCF7"
        }
        Label {
            text: name
            color: root.foreground
            Layout.fillWidth: true
            elide: Text.ElideRight
        }
    }
}
