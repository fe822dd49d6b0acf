import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// Sample and custom banners pushed onto the window's stack.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 480
    implicitHeight: 520
    color: KvTheme.colour("Theme.Colour.Surface")

    component Toggle: Switch {
        id: toggle
        property string name
        objectName: name
        checked: root.viewModel[name]
        onToggled: root.viewModel[name] = checked
        contentItem: Text {
            text: toggle.text
            leftPadding: toggle.indicator.width + toggle.spacing
            verticalAlignment: Text.AlignVCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        RowLayout {
            Button {
                objectName: "AddSampleBanner"
                text: "Add banner"
                onClicked: root.viewModel.AddSampleBannerCommand.execute()
            }
            Button {
                objectName: "RemoveSampleBanner"
                text: "Remove banner"
                onClicked: root.viewModel.RemoveSampleBannerCommand.execute()
            }
        }
        TextField {
            objectName: "SampleText"
            Layout.preferredWidth: 320
            placeholderText: "Sample text"
            text: root.viewModel.SampleText
            onActiveFocusChanged: if (!activeFocus) root.viewModel.SampleText = text
        }
        Toggle { name: "IsShowSpinner"; text: "Spinner" }
        Toggle { name: "IsShowIcon"; text: "Icon" }
        Toggle { name: "IsUseBackgroundSampleColour"; text: "Background colour" }
        Toggle { name: "IsUseForegroundSampleColour"; text: "Foreground colour" }
        Toggle { name: "IsUseFontWeight"; text: "Font weight" }
        Toggle { name: "IsUseCustomBanner"; text: "Custom banner" }
        Toggle { name: "IsUseTimer"; text: "Timer" }
        Toggle { name: "IsReuseBanner"; text: "Reuse the oldest banner" }
        Item { Layout.fillHeight: true }
    }
}
