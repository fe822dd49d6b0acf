import QtQuick
import QtQuick.Controls.Basic

// The box itself; the control listens to its selection and to presses on
// the items of its drop-down.
Item {
    id: root
    property Item control
    implicitWidth: box.implicitWidth
    implicitHeight: box.implicitHeight

    ComboBox {
        id: box
        objectName: "PART_ComboBox"
        // Named as the box is named where it is used.
        Accessible.name: root.control ? root.control.Accessible.name : ""
        anchors.fill: parent
        model: root.control ? root.control.model : []
        textRole: root.control ? root.control.textRole : ""
        delegate: ItemDelegate {
            objectName: "ComboBoxItem"
            required property var model
            required property var modelData
            required property int index
            width: ListView.view ? ListView.view.width : box.width
            text: box.textRole ? (Array.isArray(box.model) ? modelData[box.textRole] : model[box.textRole]) : modelData
            highlighted: box.highlightedIndex === index
            hoverEnabled: box.hoverEnabled
            onPressed: root.control.OnComboBoxItemPointerPressed()
        }
    }
}
