import QtQuick
import QtQuick.Controls
import Kestrova.Converters
import Kestrova.Themes

// A plain or cloudy border: a preview in the tool's colour and a flyout of
// the styles the tool offers, written only when one is clicked.
Item {
    id: root
    objectName: "ToolbarEditBorderStyleView"
    property var viewModel: null
    readonly property color lineColour: viewModel ? viewModel.Color : "transparent"
    implicitWidth: 260
    implicitHeight: 40

    component BorderPreview: GeometryShape {
        property int style: 0
        implicitWidth: 220
        implicitHeight: 22
        stroke: root.lineColour
        strokeThickness: 2
        geometry: Converters.convert("Converters.SStoPG", style, "214,2,0,6")
    }

    function choose(style) {
        if (root.viewModel)
            root.viewModel.BorderStyle = style
        borderStylesFlyout.close()
    }

    Button {
        id: button
        objectName: "borderStyleButton"
        Accessible.name: qsTr("Border style")
        anchors.fill: parent
        onClicked: borderStylesFlyout.open()
        Keys.onReturnPressed: borderStylesFlyout.open()
        Keys.onEnterPressed: borderStylesFlyout.open()
        contentItem: BorderPreview {
            objectName: "borderPreview"
            style: root.viewModel ? root.viewModel.BorderStyle : 0
        }
    }

    Popup {
        id: borderStylesFlyout
        objectName: "_borderStylesFlyout"
        y: root.height
        width: root.width
        padding: 4
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: borderStylesList.forceActiveFocus()
        onClosed: button.forceActiveFocus()

        ListView {
            id: borderStylesList
            objectName: "BorderStylesList"
            implicitHeight: contentHeight
            width: parent.width
            keyNavigationEnabled: true
            model: root.viewModel ? root.viewModel.BorderStyles : []
            // Shown, not written: only a click (or Enter) chooses.
            currentIndex: root.viewModel ? model.indexOf(root.viewModel.BorderStyle) : -1
            Keys.onReturnPressed: if (currentIndex >= 0) root.choose(model[currentIndex])
            Keys.onEnterPressed: if (currentIndex >= 0) root.choose(model[currentIndex])
            delegate: ItemDelegate {
                objectName: "borderStyleItem"
                required property int modelData
                Accessible.name: qsTr("Border style %1").arg(modelData + 1)
                width: borderStylesList.width
                height: 32
                highlighted: ListView.isCurrentItem
                contentItem: BorderPreview { style: modelData }
                onClicked: root.choose(modelData)
            }
        }
    }
}
