import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kestrova.Converters
import Kestrova.Themes
import Kestrova.Dashboard

// One strip of tag chips. The chips that do not fit hide (custom ones move
// into the more-button's flyout); which ones is the header model's
// decision over the widths the chips report here.
Item {
    id: root
    objectName: "TagsHeader"
    property QtObject viewModel: null
    property bool custom: false
    property alias collapseOnSizeChanged: header.collapseOnSizeChanged
    // The chips wrap onto a second line where they do not collapse.
    implicitHeight: Math.max(36, strip.height + 4)

    TagsHeaderModel {
        id: header
        viewModel: root.viewModel
        custom: root.custom
        onChipsChanged: Qt.callLater(root.layout)
    }
    function layout() {
        var widths = []
        for (var i = 0; i < chips.count; ++i) {
            var chip = chips.itemAt(i)
            if (chip)
                widths.push({ name: chip.name, width: chip.implicitWidth })
        }
        header.fit(root.width, moreButton.width, widths)
    }
    onWidthChanged: if (header.widthChanged(width)) layout()
    KvTheme.onDarkChanged: header.themeChanged()

    Flow {
        id: strip
        objectName: "TagsContainerList"
        width: Math.max(0, root.width - (moreButton.visible ? moreButton.width : 0))
        spacing: 0
        Repeater {
            id: chips
            model: header.chips
            delegate: Item {
                id: chip
                required property var modelData
                readonly property string name: modelData.name
                // The user's own tags take the accent as their colour when
                // chosen; the built-in filters fill with it.
                readonly property bool custom: modelData.type === 5
                readonly property bool selected: modelData.selected
                readonly property color accent: KvTheme.colour("Theme.Colour.Accent")
                readonly property color foreground: !selected ? KvTheme.colour("Theme.Colour.Foreground")
                                                    : custom ? accent : KvTheme.colour("Theme.Colour.AccentForeground")
                readonly property color iconColour: !selected ? KvTheme.colour("Theme.Colour.SecondaryForeground") : foreground
                objectName: "TagChip_" + modelData.name
                visible: modelData.visible
                // A filter a tap, Enter, Space or a screen reader turns on or off.
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: chip.modelData.name
                Accessible.checkable: true
                Accessible.checked: chip.selected
                Accessible.onPressAction: header.tap(chip.modelData.name)
                Keys.onReturnPressed: header.tap(chip.modelData.name)
                Keys.onEnterPressed: header.tap(chip.modelData.name)
                Keys.onSpacePressed: header.tap(chip.modelData.name)
                implicitWidth: content.implicitWidth + 24
                width: visible ? implicitWidth : 0
                height: 32
                Rectangle {
                    objectName: "TagChipBackground"
                    anchors { fill: parent; margins: 2 }
                    radius: height / 2
                    color: !chip.selected ? KvTheme.colour("Theme.Colour.Surface")
                           : chip.custom ? Qt.rgba(chip.accent.r, chip.accent.g, chip.accent.b, 0.16) : chip.accent
                    border.width: chip.selected || chip.activeFocus ? 2 : 1
                    border.color: chip.selected || chip.activeFocus ? chip.accent : KvTheme.colour("Theme.Colour.Border")
                }
                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6
                    Loader {
                        objectName: "TagIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        active: chip.modelData.hasIcon
                        visible: active
                        width: active ? 16 : 0
                        height: 16
                        sourceComponent: Shape {
                            // The drawings are made on a 24 x 24 box.
                            scale: 16 / 24
                            transformOrigin: Item.TopLeft
                            width: 24
                            height: 24
                            ShapePath {
                                strokeColor: chip.iconColour
                                strokeWidth: 1.8
                                fillColor: "transparent"
                                capStyle: ShapePath.RoundCap
                                joinStyle: ShapePath.RoundJoin
                                PathSvg { path: Converters.convert("Local.Converter.TagToIcon", chip.modelData.type) }
                            }
                        }
                    }
                    Text {
                        objectName: "TagName"
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.name
                        textFormat: Text.PlainText
                        color: chip.foreground
                    }
                    Text {
                        objectName: "TagCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.count
                        textFormat: Text.PlainText
                        color: chip.foreground
                        opacity: 0.8
                    }
                    // A tag no file carries yet.
                    Rectangle {
                        objectName: "ZeroCountMark"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: chip.modelData.zeroCount
                        width: 6
                        height: 6
                        radius: 3
                        color: "transparent"
                        border.width: 1
                        border.color: chip.iconColour
                    }
                }
                TapHandler { onTapped: header.tap(chip.modelData.name) }
            }
        }
    }
    IconButton {
        id: moreButton
        objectName: "ShowHiddenTagsButton"
        label: qsTr("More tags")
        x: strip.childrenRect.width
        width: 60
        height: 32
        visible: header.moreButtonVisible
        highlighted: header.anyHiddenTagSelected
        text: "\u2026"
        onClicked: hiddenFlyout.open()
        Popup {
            id: hiddenFlyout
            objectName: "HiddenTagsFlyout"
            // Takes the keys while open: Tab moves through it, Escape closes it.
            focus: true
            y: moreButton.height
            contentItem: Column {
                Repeater {
                    model: header.hiddenChips
                    delegate: ItemDelegate {
                        required property var modelData
                        text: modelData.name
                        highlighted: modelData.selected
                        onClicked: header.tap(modelData.name)
                    }
                }
                Button { objectName: "CloseHiddenTags"; text: qsTr("Close"); onClicked: hiddenFlyout.close() }
            }
        }
    }
}
