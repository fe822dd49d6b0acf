import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Converters

// The Miscellaneous page: file logging, closing a window, roaming settings,
// save-as for every save, whether reports may leave the machine, and the
// reset of every setting.
Rectangle {
    id: root
    property QtObject viewModel
    implicitWidth: 640
    implicitHeight: column.implicitHeight + 48
    color: KvTheme.colour("Theme.Colour.Surface")

    readonly property var fileLogModes: [
        { value: 0, text: qsTr("Disabled") },
        { value: 1, text: qsTr("Enabled") },
        { value: 2, text: qsTr("Detailed") }
    ]
    readonly property var closeBehaviors: [
        { value: 2, text: qsTr("Keep the open documents for the next start") },
        { value: 1, text: qsTr("Close the open documents") },
        { value: 0, text: qsTr("Ask me each time") }
    ]
    function indexOfValue(options, value) {
        for (var i = 0; i < options.length; ++i)
            if (options[i].value === value)
                return i
        return -1
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 12

        Heading { text: qsTr("Miscellaneous") }

        Heading { level: 2; text: qsTr("File logging") }
        ComboBox {
            objectName: "FileLogModeList"
            Accessible.name: qsTr("File logging")
            width: Math.min(parent.width, 360)
            model: root.fileLogModes
            textRole: "text"
            currentIndex: root.viewModel ? root.indexOfValue(root.fileLogModes, root.viewModel.SelectedFileLogMode) : -1
            onActivated: (index) => { root.viewModel.SelectedFileLogMode = root.fileLogModes[index].value }
        }
        Text {
            objectName: "FileLogModeDescription"
            width: parent.width
            wrapMode: Text.WordWrap
            text: root.viewModel ? (Converters.convert("Converters.FileLoggingModeToDescription",
                                                       root.viewModel.SelectedFileLogMode) || "") : ""
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }

        Heading { level: 2; text: qsTr("When a window closes") }
        ComboBox {
            objectName: "CloseBehaviorList"
            Accessible.name: qsTr("When a window closes")
            width: Math.min(parent.width, 360)
            model: root.closeBehaviors
            textRole: "text"
            currentIndex: root.viewModel ? root.indexOfValue(root.closeBehaviors, root.viewModel.SelectedCloseBehavior) : -1
            onActivated: (index) => { root.viewModel.SelectedCloseBehavior = root.closeBehaviors[index].value }
        }
        Text {
            objectName: "CloseBehaviorDescription"
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("What happens to the open documents when the window closes")
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }

        Switch {
            objectName: "RoamingSwitch"
            text: qsTr("Use the same settings on all my devices")
            checked: root.viewModel ? root.viewModel.UseRoamingSettings : false
            onToggled: root.viewModel.UseRoamingSettings = checked
        }
        Switch {
            objectName: "ForceSaveAsSwitch"
            text: qsTr("Always save as a new file")
            checked: root.viewModel ? root.viewModel.ForceSaveAs : false
            onToggled: root.viewModel.ForceSaveAs = checked
        }

        Rectangle {
            objectName: "EnterpriseSeparator"
            visible: root.viewModel ? Converters.convert("Converters.Visibility", root.viewModel.IsEnterprise) : false
            width: parent.width
            height: 1
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }
        Column {
            objectName: "EnterprisePanel"
            visible: root.viewModel ? Converters.convert("Converters.Visibility", root.viewModel.IsEnterprise) : false
            width: parent.width
            spacing: 6
            Heading { level: 2; text: qsTr("Managed by your organisation") }
        }

        Heading { level: 2; text: qsTr("Reporting") }
        Switch {
            objectName: "TelemetryConsentSwitch"
            text: qsTr("Send usage and error reports")
            checked: root.viewModel ? root.viewModel.IsTelemetryConsentGiven : false
            onToggled: root.viewModel.IsTelemetryConsentGiven = checked
        }
        Text {
            objectName: "TelemetryConsentDescription"
            width: parent.width
            wrapMode: Text.WordWrap
            text: root.viewModel ? root.viewModel.TelemetryConsentDescription : ""
            color: KvTheme.colour("Theme.Colour.SecondaryForeground")
        }

        ButtonEx {
            objectName: "ResetButton"
            content: qsTr("Reset all settings")
            onClicked: root.viewModel.CommandReset.execute()
        }
    }
}
