import QtQuick
import QtQuick.Templates as T

// The closed box with its glyph; the flyout lists the rows under it.
Item {
    id: root
    property Item control
    implicitWidth: 160
    implicitHeight: 32

    StateGroup {
        objectName: "FlyoutStates"
        states: [
            State { name: "FlyoutClosed" },
            State { name: "FlyoutOpen" }
        ]
    }

    Rectangle {
        objectName: "PART_Root"
        anchors.fill: parent
        color: "#ffffff"
        border.color: root.control && root.control.visualFocus ? "#3a7bd5" : "#8a8a8a"
        border.width: root.control && root.control.visualFocus ? 2 : 1
        // The chosen element through the base template, when there is one.
        Loader {
            id: chosen
            readonly property var element: {
                const c = root.control
                if (!c || !c.itemsSource || c.itemsSource.length === 0)
                    return null
                const i = Math.max(0, Math.min(c.selectedItemIndex, c.itemsSource.length - 1))
                return c.itemsSource[i]
            }
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            active: root.control !== null && root.control.baseItemDataTemplate !== null && element !== null
            sourceComponent: root.control ? root.control.baseItemDataTemplate : null
            onLoaded: item.dataContext = Qt.binding(function() { return chosen.element })
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "\u25be"
            color: root.control && root.control.glyphForeground.a > 0 ? root.control.glyphForeground : "#333333"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.control.ShowFlyout()
            // The control itself is the combo box a reader sees.
            Accessible.ignored: true
        }
    }

    T.Popup {
        objectName: "PART_Flyout"
        // Its list takes the keys; Escape closes it.
        focus: true
        y: root.height
        width: root.width
        height: Math.min(list.contentHeight, 320)
        background: Rectangle { color: "#ffffff"; border.color: "#8a8a8a" }
        contentItem: ListView {
            id: list
            objectName: "PART_FlyoutList"
            clip: true
            model: root.control ? root.control.items : []
            currentIndex: -1
            delegate: Item {
                required property var modelData
                required property int index
                readonly property var row: modelData
                width: ListView.view ? ListView.view.width : 0
                height: modelData.isSeparator ? 1 : Math.max(32, rowFace.item ? rowFace.item.implicitHeight : 0)
                enabled: !modelData.isSeparator
                Accessible.role: modelData.isSeparator ? Accessible.Separator : Accessible.ListItem
                Accessible.name: {
                    const item = modelData.isSeparator ? null : modelData.flyoutItem
                    return item === null || item === undefined ? "" : item.Title !== undefined ? String(item.Title) : String(item)
                }
                Accessible.selected: !modelData.isSeparator && modelData.isSelected
                Accessible.onPressAction: list.currentIndex = index
                Rectangle {
                    anchors.fill: parent
                    color: parent.modelData.isSeparator ? "#c8c8c8" : (parent.modelData.isSelected ? "#dde8f8" : "transparent")
                }
                readonly property bool templated: !modelData.isSeparator && modelData.flyoutItemDataTemplate !== null
                Text {
                    visible: !parent.modelData.isSeparator && !parent.templated
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    text: parent.modelData.isSeparator || parent.templated ? "" : String(parent.modelData.flyoutItem)
                }
                Loader {
                    id: rowFace
                    readonly property var element: parent.templated ? parent.modelData.flyoutItem : null
                    active: parent.templated
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    sourceComponent: parent.templated ? parent.modelData.flyoutItemDataTemplate : null
                    onLoaded: item.dataContext = rowFace.element
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: list.currentIndex = parent.index
                }
            }
        }
    }
}
