import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What a placed sound note does: record now, attach a file, or decide
// later. The chosen tile carries a mark.
RowLayout {
    id: root
    objectName: "ToolbarEditSoundView"
    property var viewModel: null
    spacing: 8

    // A tile's tag: the option's name or number.
    function optionOf(tag) {
        const names = { "Record": 1, "Attach": 2, "DecideLater": 3 }
        const text = String(tag)
        if (names[text] !== undefined)
            return names[text]
        const number = Number(text)
        // Whole numbers go to the view model as integers.
        return Number.isInteger(number) ? (number | 0) : -1
    }
    function choose(tag) {
        const option = optionOf(tag)
        if (root.viewModel && option >= 1 && option <= 3)
            root.viewModel.AddSoundOption = option
    }

    component OptionTile: Rectangle {
        id: tile
        property string tag: ""
        property string caption: ""
        property string glyph: ""
        property bool marked: false
        property string markName: ""
        Layout.fillWidth: true
        implicitWidth: 96
        implicitHeight: 76
        radius: 6
        border.color: marked || activeFocus ? "#FF1A73E8" : "#FFDADCE0"
        border.width: activeFocus ? 2 : 1
        color: "transparent"
        activeFocusOnTab: true
        Accessible.role: Accessible.RadioButton
        Accessible.name: tile.caption
        Accessible.checked: tile.marked
        Accessible.onPressAction: root.choose(tile.tag)
        Keys.onReturnPressed: root.choose(tile.tag)
        Keys.onEnterPressed: root.choose(tile.tag)
        Keys.onSpacePressed: root.choose(tile.tag)

        ColumnLayout {
            anchors.centerIn: parent
            spacing: 4
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: tile.glyph
                font.pixelSize: 22
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: tile.caption
                font.pixelSize: 12
            }
        }
        Rectangle {
            objectName: tile.markName
            visible: tile.marked
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 4
            height: 3
            radius: 1.5
            color: "#FF1A73E8"
        }
        TapHandler { onTapped: root.choose(tile.tag) }
    }

    OptionTile {
        objectName: "recordTile"
        tag: "Record"
        caption: qsTr("Record")
        glyph: "\u25CF"
        markName: "recordMark"
        marked: !!(root.viewModel && root.viewModel.IsRecord)
    }
    OptionTile {
        objectName: "attachTile"
        tag: "Attach"
        caption: qsTr("Attach file")
        glyph: "\u2191"
        markName: "attachMark"
        marked: !!(root.viewModel && root.viewModel.IsAttach)
    }
    OptionTile {
        objectName: "decideLaterTile"
        tag: "DecideLater"
        caption: qsTr("Decide later")
        glyph: "?"
        markName: "decideLaterMark"
        marked: !!(root.viewModel && root.viewModel.IsDecideLater)
    }
}
