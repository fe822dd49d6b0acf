import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The About page: the version and the identifiers support asks for.
Rectangle {
    id: root
    property QtObject viewModel
    implicitWidth: 640
    implicitHeight: column.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 14

        Heading { text: qsTr("About") }
        TextEdit {
            width: parent.width
            readOnly: true
            Accessible.name: qsTr("Version details")
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            text: root.viewModel ? root.viewModel.VersionInfo : ""
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Row {
            spacing: 10
            ButtonEx {
                content: qsTr("Copy")
                Accessible.name: qsTr("Copy the version details")
                onClicked: root.viewModel.CopyToClipboardCommand.execute()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel ? root.viewModel.IsCopied : false
                text: qsTr("Copied")
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
        }

        Heading { level: 2; text: qsTr("Licence") }
        Text {
            objectName: "LicenceSummary"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Kestrova is free software: you can redistribute it and change it under the terms of the GNU Affero General Public License, version 3. It comes with no warranty.")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        ButtonEx {
            id: licenceButton
            objectName: "ShowLicenceButton"
            property bool shown: false
            content: shown ? qsTr("Hide the licence") : qsTr("Show the licence")
            onClicked: shown = !shown
        }
        TextEdit {
            objectName: "LicenceText"
            visible: licenceButton.shown
            width: parent.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.family: "monospace"
            font.pixelSize: 11
            Accessible.name: qsTr("GNU Affero General Public License")
            text: root.viewModel ? root.viewModel.LicenceText : ""
            color: KvTheme.colour("Theme.Colour.Foreground")
        }

        Heading { level: 2; text: qsTr("Third-party software") }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Kestrova uses these libraries, each under its own licence:")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Repeater {
            objectName: "ThirdPartyNotices"
            model: root.viewModel ? root.viewModel.ThirdPartyNotices : []
            delegate: Column {
                required property var modelData
                width: column.width
                spacing: 2
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    font.bold: true
                    text: qsTr("%1 (%2)").arg(modelData.name).arg(modelData.licence)
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: modelData.notice
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
            }
        }
    }
}
