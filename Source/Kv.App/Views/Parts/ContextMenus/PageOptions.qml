import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controls
import Kestrova.Converters
import Kestrova.Themes

// The page menu's look: a header, the shown actions, and the insert form.
Item {
    id: root
    Component.onCompleted: KvTheme.registerRoot()
    property Item control
    implicitWidth: 240
    // By the view the state shows, not by visibility, which is false while
    // the menu's popup is closed and would size it for the other view.
    implicitHeight: (viewStates.state === "StateInserting" ? insertingView.implicitHeight : defaultView.implicitHeight)
                    + header.height + 12

    readonly property var labels: ({
        "CopyPage": qsTr("Copy page"),
        "CopySelectedPages": qsTr("Copy selected pages"),
        "PastePages": qsTr("Paste pages"),
        "InsertPages": qsTr("Insert pages"),
        "SendToDocBuilder": qsTr("Send to document builder"),
        "RotateClockwise": qsTr("Rotate clockwise"),
        "RotateCounterClockwise": qsTr("Rotate counter-clockwise"),
        "ClearAnnotations": qsTr("Clear annotations"),
        "FlattenAnnotations": qsTr("Flatten annotations"),
        "DeletePage": qsTr("Delete page"),
        "SaveAsTemplate": qsTr("Save page as template")
    })

    function run(name) {
        if (!root.control)
            return
        switch (name) {
        case "CopyPage": root.control.CopyPagesMenu_OnClick(); break
        case "CopySelectedPages": root.control.CopySelectedPagesMenu_OnClick(); break
        case "PastePages": root.control.PastePagesMenu_OnClick(); break
        case "InsertPages": root.control.InsertMenu_OnClick(); break
        case "SendToDocBuilder": root.control.SendToDocBuilder_OnClick(); break
        case "RotateClockwise": root.control.RotateCW_OnClick(); break
        case "RotateCounterClockwise": root.control.RotateCCW_OnClick(); break
        case "ClearAnnotations": root.control.Clear_OnClick(); break
        case "FlattenAnnotations": root.control.Flatten_OnClick(); break
        case "DeletePage": root.control.DeletePage_OnClick(); break
        case "SaveAsTemplate": root.control.SavePageAsTemplate_OnClick(); break
        }
    }

    readonly property color foreground: KvTheme.colour("Theme.Colour.Foreground")
    readonly property var colorOptions: root.control ? root.control.colorOptions : []
    readonly property var selectedColor: root.control && root.control.selectedColorIndex >= 0
                                         && root.control.selectedColorIndex < root.colorOptions.length
                                         ? root.colorOptions[root.control.selectedColorIndex] : null

    Rectangle {
        objectName: "Frame"
        anchors.fill: parent
        color: KvTheme.colour("Theme.Colour.Surface")
        border.color: KvTheme.colour("Theme.Colour.Border")
        radius: 4
    }

    Text {
        id: header
        objectName: "Header"
        x: 12
        y: 8
        height: 24
        text: root.control ? root.control.headerText : ""
        font.bold: true
    }

    Column {
        id: defaultView
        objectName: "DefaultView"
        x: 6
        y: header.y + header.height + 4
        width: parent.width - 12
        Repeater {
            model: root.control ? root.control.visibleActions : []
            delegate: Button {
                objectName: modelData
                width: defaultView.width
                flat: true
                text: root.labels[modelData]
                onClicked: root.run(modelData)
            }
        }
    }

    // The choices for new pages. Every box takes the keyboard: Tab moves
    // between them, the arrow keys change a choice.
    ColumnLayout {
        id: insertingView
        objectName: "InsertingView"
        x: 6
        y: defaultView.y
        width: parent.width - 12
        visible: false
        spacing: 4
        Button {
            objectName: "BackButton"
            text: qsTr("Back")
            Accessible.name: qsTr("Back")
            flat: true
            onClicked: if (root.control) root.control.InsertMenuBack_OnClick()
        }
        ChoiceLabel { text: qsTr("Pages to add") }
        KvPdfNumericTextBox {
            objectName: "_NumberToAdd"
            Accessible.name: qsTr("Pages to add")
            Layout.fillWidth: true
            minValue: 1
            maxValue: 1000
            value: root.control ? root.control.pagesToAdd : 1
            onValueChanged: if (root.control && root.control.pagesToAdd !== value) root.control.pagesToAdd = value
        }
        ChoiceLabel { text: qsTr("Orientation") }
        ComboBox {
            objectName: "OrientationBox"
            Accessible.name: qsTr("Orientation")
            Layout.fillWidth: true
            model: root.control ? root.control.orientationOptions : []
            currentIndex: root.control ? root.control.selectedOrientationIndex : -1
            onActivated: (index) => { if (root.control) root.control.selectedOrientationIndex = index }
        }
        ChoiceLabel { text: qsTr("Paper size") }
        ComboBox {
            id: sizes
            objectName: "PaperSizeBox"
            Accessible.name: qsTr("Paper size")
            Layout.fillWidth: true
            model: root.control ? root.control.pageSizeOptions : []
            currentIndex: root.control ? root.control.selectedPageSizeIndex : -1
            displayText: currentIndex >= 0 ? Converters.convert("Converters.PaperSize", model[currentIndex]) : ""
            onActivated: (index) => { if (root.control) root.control.selectedPageSizeIndex = index }
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                width: sizes.width
                highlighted: sizes.highlightedIndex === index
                text: Converters.convert("Converters.PaperSize", modelData)
                Accessible.name: text
            }
        }
        ChoiceLabel { text: qsTr("Page colour") }
        ComboBox {
            id: colours
            objectName: "ColorBox"
            Accessible.name: qsTr("Page colour")
            Layout.fillWidth: true
            model: root.colorOptions
            currentIndex: root.control ? root.control.selectedColorIndex : -1
            onActivated: (index) => { if (root.control) root.control.selectedColorIndex = index }
            contentItem: ColorItem {
                leftPadding: 8
                option: root.selectedColor
            }
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                objectName: "ColorOption" + index
                width: colours.width
                highlighted: colours.highlightedIndex === index
                Accessible.name: modelData.Name || ""
                contentItem: ColorItem { option: modelData }
            }
        }
        // Shown exactly while the colour is the user's own.
        RowLayout {
            objectName: "CustomColorPanel"
            visible: root.selectedColor ? root.selectedColor.IsCustomColor : false
            spacing: 8
            TextField {
                objectName: "CustomColorBox"
                Accessible.name: qsTr("Custom colour")
                Layout.fillWidth: true
                text: root.control ? root.control.customColorText : ""
                onTextEdited: if (root.control) root.control.customColorText = text
            }
            Rectangle {
                objectName: "CustomColorSwatch"
                width: 28
                height: 28
                border.color: KvTheme.colour("Theme.Colour.Border")
                color: root.control ? Converters.convert("Converters.Brush.Solid", root.control.customColor) : "transparent"
            }
        }
        // Shown exactly while the colour is the grid-paper entry.
        ComboBox {
            objectName: "BackgroundPatternBox"
            Accessible.name: qsTr("Background pattern")
            Layout.fillWidth: true
            visible: root.selectedColor ? root.selectedColor.IsPattern : false
            model: root.control ? root.control.backgroundPatternOptions : []
            currentIndex: root.control ? root.control.selectedBackgroundPatternIndex : -1
            onActivated: (index) => { if (root.control) root.control.selectedBackgroundPatternIndex = index }
        }
        ChoiceLabel { text: qsTr("Placement") }
        ComboBox {
            objectName: "PlacementBox"
            Accessible.name: qsTr("Placement")
            Layout.fillWidth: true
            model: root.control ? root.control.placementOptions : []
            currentIndex: root.control ? root.control.selectedPlacementIndex : -1
            onActivated: (index) => { if (root.control) root.control.selectedPlacementIndex = index }
        }
    }

    component ChoiceLabel: Label { color: root.foreground }

    // One colour choice: its name beside the mark of its kind.
    component ColorItem: RowLayout {
        property var option: null
        property int leftPadding: 0
        spacing: 8
        Item { width: parent.leftPadding; height: 1 }
        Rectangle {
            objectName: "ColorSwatch"
            visible: option ? option.IsColor : false
            width: 18
            height: 18
            border.color: KvTheme.colour("Theme.Colour.Border")
            color: option ? Converters.convert("Converters.Brush.Solid", option.Color) : "transparent"
        }
        Rectangle {
            objectName: "CustomColorMark"
            visible: option ? option.IsCustomColor : false
            width: 18
            height: 18
            border.color: KvTheme.colour("Theme.Colour.Border")
            color: root.control ? Converters.convert("Converters.Brush.Solid", root.control.customColor) : "transparent"
        }
        Item {
            objectName: "PatternMark"
            visible: option ? option.IsPattern : false
            width: 18
            height: 18
            Rectangle { anchors.fill: parent; color: "#ffffff"; border.color: KvTheme.colour("Theme.Colour.Border") }
            Repeater {
                model: 3
                Rectangle { x: 0; y: 4 + index * 5; width: 18; height: 1; color: "#7ab8e8" }
            }
            Repeater {
                model: 3
                Rectangle { y: 0; x: 4 + index * 5; width: 1; height: 18; color: "#7ab8e8" }
            }
        }
        IconPresenter {
            objectName: "CameraIcon"
            visible: option ? option.IsCamera : false
            width: 18
            height: 18
            icon: KestrovaIcon.Camera
            foreground: root.foreground
            converter: root.control ? root.control.icons : null
        }
        Label {
            text: option ? (option.Name || "") : ""
            color: root.foreground
            Layout.fillWidth: true
            elide: Text.ElideRight
        }
    }

    StateGroup {
        id: viewStates
        objectName: "TransitionGroup"
        states: [
            State { name: "StateDefault" },
            State {
                name: "StateInserting"
                PropertyChanges { target: defaultView; visible: false }
                PropertyChanges { target: insertingView; visible: true }
            }
        ]
    }
}
