import QtQuick
import QtQuick.Controls.Basic

// The box itself; the control listens to its selection and activations.
Item {
    id: root
    property Item control
    implicitWidth: box.implicitWidth
    implicitHeight: box.implicitHeight

    ComboBox {
        id: box
        objectName: "PART_ComboBox"
        anchors.fill: parent
        model: root.control ? root.control.model : []
        textRole: root.control ? root.control.textRole : ""
    }
}
