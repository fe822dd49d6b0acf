import QtQuick
import QtQuick.Controls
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

    Rectangle {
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

    Column {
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
            flat: true
            onClicked: if (root.control) root.control.InsertMenuBack_OnClick()
        }
        SpinBox {
            objectName: "_NumberToAdd"
            Accessible.name: qsTr("Pages to add")
            from: 1
            to: 100
            value: root.control ? root.control.pagesToAdd : 1
            onValueModified: if (root.control) root.control.pagesToAdd = value
        }
        TextField {
            objectName: "CustomColorBox"
            Accessible.name: qsTr("Custom colour")
            visible: root.control ? root.control.isCustomColorShown : false
            text: root.control ? root.control.customColorText : ""
            onTextEdited: if (root.control) root.control.customColorText = text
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
