import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import QtQuick.Layouts
import Kestrova.Controls 1.0

// The text tools' font, size, colour, opacity, weight, styles and
// alignment. In a cloud document the styles and alignment are off, the
// font button gives way to a notice, and a font the cloud cannot keep is
// marked as replaced.
ColumnLayout {
    id: root
    objectName: "ToolbarEditTextView"
    property var viewModel: null
    readonly property var fontFamily: viewModel ? viewModel.FontFamily : null
    readonly property string fontName: fontFamily && fontFamily.FontName ? fontFamily.FontName : ""
    readonly property string replacement: viewModel && viewModel.FontFamilyReplacement ? viewModel.FontFamilyReplacement : ""
    readonly property bool stylesEnabled: !!(viewModel && viewModel.IsFontStyleEnabled)
    readonly property bool alignmentEnabled: !!(viewModel && viewModel.IsAlignmentEnabled)
    readonly property real fontSizeValue: viewModel ? viewModel.FontSize : 0
    spacing: 8

    component StyleToggle: Button {
        id: toggle
        property string flag: ""
        readonly property bool bound: !!(root.viewModel && root.viewModel[flag])
        implicitWidth: 36
        checkable: true
        checked: bound
        enabled: root.stylesEnabled
        onToggled: {
            if (root.viewModel)
                root.viewModel[flag] = checked
            checked = Qt.binding(function() { return toggle.bound })
        }
    }

    component AlignButton: IconButton {
        property string alignment: ""
        property int value: 0
        property bool vertical: false
        implicitWidth: 40
        checkable: false
        enabled: root.alignmentEnabled
        checked: !!root.viewModel
                 && (vertical ? root.viewModel.VerticalAlignment : root.viewModel.HorizontalAlignment) === value
        highlighted: checked
        onClicked: {
            if (!root.viewModel)
                return
            if (vertical)
                root.viewModel.SetVerticalAlignment.execute(alignment)
            else
                root.viewModel.SetHorizontalAlignment.execute(alignment)
        }
    }

    // The family a font's name is drawn in: symbol fonts would not show it.
    function getDisplayFont(font) {
        if (!font)
            return ""
        return font.IsSymbolBased ? "Arial" : font.FontName
    }

    // A change of the list's selection: only a choice made in the open
    // flyout is taken, and it closes the flyout.
    function onSelectionChanged(added) {
        if (!pageFlyout.opened)
            return
        if (added && added.length > 0 && root.viewModel)
            root.viewModel.FontFamily = (added[0] && added[0].FontName !== undefined) ? added[0] : null
        pageFlyout.close()
    }

    function writeFontSize(value) {
        if (root.viewModel && Math.abs(value - root.viewModel.FontSize) > 1e-6)
            root.viewModel.FontSize = value
    }

    // The font list's source: the groups' fonts one after the other, each
    // row with its group's key for the headings.
    QtObject {
        id: fontListCollectionViewSource
        objectName: "_fontListCollectionViewSource"
        property var source: root.viewModel ? root.viewModel.Fonts : []
        readonly property var view: {
            const rows = []
            const groups = source || []
            for (let g = 0; g < groups.length; ++g) {
                const fonts = groups[g].Fonts || []
                for (let f = 0; f < fonts.length; ++f)
                    rows.push(fonts[f])
            }
            return rows
        }
        function indexOf(name) {
            for (let i = 0; i < view.length; ++i) {
                if (view[i].FontName === name)
                    return i
            }
            return -1
        }
    }

    ToolbarColorPicker {
        objectName: "colourPicker"
        Layout.fillWidth: true
        colours: root.viewModel ? root.viewModel.FavouriteColours : []
        implicitHeight: 44 * Math.max(1, Math.ceil(colours.length / 6))
        selectedColor: root.viewModel ? root.viewModel.Color : "transparent"
        onSelectedColorChanged: {
            if (root.viewModel && !Qt.colorEqual(selectedColor, root.viewModel.Color))
                root.viewModel.Color = selectedColor
        }
    }

    // The font: a button opening the list, or the compatibility notice.
    Button {
        id: fontButton
        objectName: "fontButton"
        Accessible.name: qsTr("Font: %1").arg(root.fontName)
        Layout.fillWidth: true
        visible: root.stylesEnabled
        onClicked: pageFlyout.open()
        contentItem: Label {
            objectName: "fontNameText"
            text: root.fontName
            font.family: root.getDisplayFont(root.fontFamily)
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }
    Rectangle {
        objectName: "compatibilityNotice"
        Layout.fillWidth: true
        visible: !root.stylesEnabled
        implicitHeight: notice.implicitHeight + 12
        radius: 4
        color: "#FFF1F3F4"
        ColumnLayout {
            id: notice
            anchors.fill: parent
            anchors.margins: 6
            spacing: 2
            Label {
                objectName: "CompatibilityModeTitle"
                text: qsTr("Compatibility mode")
                font.bold: true
            }
            RowLayout {
                spacing: 4
                Label {
                    objectName: "replacementIcon"
                    visible: !!(root.viewModel && root.viewModel.IsFontFamilyReplaced)
                    text: "\u26A0"
                    color: "#FFE37400"
                }
                Label {
                    objectName: "fontReplacementText"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    text: root.fontName + (root.replacement.length > 0 ? " " + root.replacement : "")
                }
            }
        }
    }

    Popup {
        id: pageFlyout
        objectName: "_pageFlyout"
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        y: fontButton.y + fontButton.height
        width: root.width
        height: 320
        padding: 4
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: {
            fontList.currentIndex = fontListCollectionViewSource.indexOf(root.fontName)
            fontList.positionViewAtIndex(Math.max(0, fontList.currentIndex), ListView.Center)
            fontList.forceActiveFocus()
        }

        ListView {
            id: fontList
            objectName: "fontList"
            anchors.fill: parent
            clip: true
            reuseItems: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            model: fontListCollectionViewSource.view
            // Shown, not written: only a click (or Enter) chooses.
            currentIndex: fontListCollectionViewSource.indexOf(root.fontName)
            // One heading per group; the editor offers the one of all fonts.
            header: Label {
                objectName: "fontGroupHeader"
                readonly property var groups: fontListCollectionViewSource.source || []
                text: groups.length > 0 && groups[0].Key === 1 ? qsTr("All fonts") : ""
                font.bold: true
                padding: 4
            }
            Keys.onReturnPressed: if (currentIndex >= 0) root.onSelectionChanged([model[currentIndex]])
            Keys.onEnterPressed: if (currentIndex >= 0) root.onSelectionChanged([model[currentIndex]])
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: row
                objectName: "fontRow"
                required property var modelData
                required property int index
                width: fontList.width
                height: 32
                highlighted: ListView.isCurrentItem
                ToolTip.text: modelData.FontName
                ToolTip.visible: hovered
                ToolTip.delay: 800
                contentItem: Text {
                    text: row.modelData.FontName
                    font.family: root.getDisplayFont(row.modelData)
                    font.pixelSize: 14
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.onSelectionChanged([row.modelData])
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label { text: qsTr("Size") }
        Slider {
            objectName: "fontSizeSlider"
            Accessible.name: qsTr("Font size")
            Layout.fillWidth: true
            from: 1
            to: 72
            stepSize: 1
            value: root.fontSizeValue
            onMoved: root.writeFontSize(value)
        }
        NumericUpDown {
            objectName: "fontSizeBox"
            Accessible.name: qsTr("Font size")
            implicitWidth: 72
            implicitHeight: 32
            minimum: 1
            maximum: 400
            smallChange: 1
            valueFormat: "0.#"
            value: root.fontSizeValue
            // A tool's value beyond the box's range comes back clamped: that is
            // the box's doing, not the user's, and is not written.
            onValueChanged: if (value === root.fontSizeValue || value !== Math.min(Math.max(root.fontSizeValue, minimum), maximum)) root.writeFontSize(value)
        }
    }

    ToolOpacityRow {
        viewModel: root.viewModel
        Layout.fillWidth: true
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        ComboBox {
            id: weightBox
            objectName: "fontWeightBox"
            Accessible.name: qsTr("Font weight")
            Layout.preferredWidth: 110
            enabled: root.stylesEnabled
            model: root.viewModel ? root.viewModel.FontWeights : []
            displayText: weightName(currentIndex >= 0 ? model[currentIndex] : -1)
            currentIndex: root.viewModel && root.viewModel.SelectedFontWeight !== undefined
                          && root.viewModel.SelectedFontWeight !== null
                          ? model.indexOf(root.viewModel.SelectedFontWeight) : -1
            delegate: ItemDelegate {
                required property var modelData
                width: weightBox.width
                text: weightBox.weightName(modelData)
            }
            function weightName(weight) {
                return weight === 1 ? qsTr("Bold") : weight === 0 ? qsTr("Normal") : ""
            }
            onActivated: (index) => { if (root.viewModel) root.viewModel.SelectedFontWeight = model[index] }
        }

        StyleToggle { objectName: "BoldToggleButton"; Accessible.name: qsTr("Bold"); flag: "IsBold"; text: "B"; font.bold: true }
        StyleToggle { objectName: "ItalicToggleButton"; Accessible.name: qsTr("Italic"); flag: "IsItalic"; text: "I"; font.italic: true }
        StyleToggle { objectName: "UnderlineToggleButton"; Accessible.name: qsTr("Underline"); flag: "IsUnderline"; text: "U"; font.underline: true }
        StyleToggle { objectName: "StrikethroughToggleButton"; Accessible.name: qsTr("Strikethrough"); flag: "IsStrikethrough"; text: "S"; font.strikeout: true }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        AlignButton { objectName: "LeftAlignRadioButton"; label: qsTr("Align left"); alignment: "Left"; value: 0; text: "\u21E4" }
        AlignButton { objectName: "CenterAlignRadioButton"; label: qsTr("Centre"); alignment: "Center"; value: 1; text: "\u2194" }
        AlignButton { objectName: "RightAlignRadioButton"; label: qsTr("Align right"); alignment: "Right"; value: 2; text: "\u21E5" }
        Item { implicitWidth: 8 }
        AlignButton {
            objectName: "TopAlignRadioButton"; label: qsTr("Align top"); alignment: "Top"; value: 0; vertical: true; text: "\u2912"
            visible: !!(root.viewModel && root.viewModel.IsVerticalAlignmentSupported)
        }
        AlignButton {
            objectName: "VerticalCenterAlignRadioButton"; label: qsTr("Centre vertically"); alignment: "Center"; value: 1; vertical: true; text: "\u2195"
            visible: !!(root.viewModel && root.viewModel.IsVerticalAlignmentSupported)
        }
        AlignButton {
            objectName: "BottomAlignRadioButton"; label: qsTr("Align bottom"); alignment: "Bottom"; value: 2; vertical: true; text: "\u2913"
            visible: !!(root.viewModel && root.viewModel.IsVerticalAlignmentSupported)
        }
    }
}
