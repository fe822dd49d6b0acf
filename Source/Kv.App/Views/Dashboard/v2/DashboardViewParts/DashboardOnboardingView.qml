import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The five start tiles in their order, each running its command; the
// header hides them for now or for good.
Column {
    id: root
    objectName: "DashboardOnboardingView"
    property QtObject viewModel: null
    property QtObject view: null
    spacing: 8

    Row {
        spacing: 8
        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            text: qsTr("Get started")
            font.pixelSize: 16
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        Button {
            objectName: "HideOnboardingButton"
            text: qsTr("Hide")
            flat: true
            onClicked: if (root.viewModel) root.viewModel.HideOnboardingViewCommand.execute()
        }
        Button {
            objectName: "RemoveOnboardingButton"
            text: qsTr("Don't show again")
            flat: true
            onClicked: if (root.viewModel) root.viewModel.RemoveOnboardingViewCommand.execute()
        }
    }
    // The tiles wrap in a narrow window.
    Flow {
        objectName: "OnboardingGridView"
        width: root.width
        spacing: 12
        Repeater {
            model: root.view ? root.view.onboardingItems() : []
            delegate: Button {
                required property var modelData
                required property int index
                objectName: "OnboardingTile" + index
                width: 180
                height: 72
                activeFocusOnTab: true
                Accessible.name: modelData.title
                Accessible.description: modelData.subtitle
                contentItem: Column {
                    spacing: 2
                    Text { text: modelData.title; textFormat: Text.PlainText; font.bold: true; color: KvTheme.colour("Theme.Colour.Foreground") }
                    Text { width: 160; text: modelData.subtitle; textFormat: Text.PlainText; elide: Text.ElideRight; color: KvTheme.colour("Theme.Colour.SecondaryForeground") }
                }
                onClicked: {
                    // A tile runs its command only when the command allows it.
                    const command = root.viewModel ? root.viewModel[modelData.command] : null
                    if (command && command.enabled)
                        command.execute()
                }
            }
        }
    }
}
