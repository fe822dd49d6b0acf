import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The campaign subscription id and the feature-use counters.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 480
    implicitHeight: 240
    color: KvTheme.colour("Theme.Colour.Surface")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        Button {
            objectName: "Refresh"
            text: "Refresh"
            onClicked: root.viewModel.RefreshCommand.execute()
        }
        TextField {
            objectName: "AnalyticsId"
            Layout.preferredWidth: 320
            placeholderText: "Subscription id"
            text: root.viewModel.AnalyticsId
            // Written back only when the box lets go of the focus.
            onActiveFocusChanged: if (!activeFocus) root.viewModel.AnalyticsId = text
        }
        Button {
            objectName: "SetAnalytics"
            text: "Set subscription id"
            onClicked: root.viewModel.SetAnalyticsCommand.execute()
        }
        Button {
            objectName: "ResetEventCount"
            text: "Reset feature counters"
            onClicked: root.viewModel.ResetEventCountCommand.execute()
        }
        Item { Layout.fillHeight: true }
    }
}
