import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The inspector's two-column grid; the rows come from its code-behind.
GridLayout {
    id: _content
    objectName: "_content"
    columns: 2
    columnSpacing: 12
    rowSpacing: 4

    signal choiceMade(int row, int choice)

    Component {
        id: _label
        Label { color: KvTheme.colour("Theme.Colour.Foreground") }
    }
    Component {
        id: _choice
        ComboBox {
            property int row: 0
            currentIndex: -1
            onActivated: (index) => _content.choiceMade(row, index)
        }
    }

    function clear() {
        for (let i = children.length - 1; i >= 0; --i) {
            const child = children[i]
            child.visible = false
            child.destroy()
        }
    }
    function addTextRow(row, name, text) {
        _label.createObject(_content, { text: name, "Layout.row": row, "Layout.column": 0 })
        _label.createObject(_content, { text: text, objectName: name, "Layout.row": row, "Layout.column": 1 })
    }
    function addChoiceRow(row, name, choices) {
        _label.createObject(_content, { text: name, "Layout.row": row, "Layout.column": 0 })
        _choice.createObject(_content, { model: choices, row: row, "Layout.row": row, "Layout.column": 1 })
    }
    function setValueText(name, text) {
        for (let i = 0; i < children.length; ++i) {
            if (children[i].objectName === name && children[i].text !== undefined) {
                children[i].text = text
                return
            }
        }
    }
}
