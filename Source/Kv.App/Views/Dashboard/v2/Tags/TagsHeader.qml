import QtQuick
import QtQuick.Controls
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
    implicitHeight: 36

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

    Row {
        id: strip
        objectName: "TagsContainerList"
        spacing: 0
        Repeater {
            id: chips
            model: header.chips
            delegate: Item {
                required property var modelData
                readonly property string name: modelData.name
                objectName: "TagChip_" + modelData.name
                visible: modelData.visible
                implicitWidth: label.implicitWidth + 24
                width: visible ? implicitWidth : 0
                height: 32
                Rectangle {
                    anchors { fill: parent; margins: 2 }
                    radius: height / 2
                    color: modelData.selected ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Surface")
                    border.color: KvTheme.colour("Theme.Colour.Border")
                }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: modelData.name
                    textFormat: Text.PlainText
                    color: modelData.selected ? KvTheme.colour("Theme.Colour.AccentForeground") : KvTheme.colour("Theme.Colour.Foreground")
                }
                TapHandler { onTapped: header.tap(modelData.name) }
            }
        }
    }
    Button {
        id: moreButton
        objectName: "ShowHiddenTagsButton"
        anchors.left: strip.right
        width: 60
        height: 32
        visible: header.moreButtonVisible
        highlighted: header.anyHiddenTagSelected
        text: "\u2026"
        onClicked: hiddenFlyout.open()
        Popup {
            id: hiddenFlyout
            objectName: "HiddenTagsFlyout"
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
