import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The theme, the feature flags, a few behaviour settings and the resets.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 640
    implicitHeight: 900
    color: KvTheme.colour("Theme.Colour.Surface")

    component Toggle: Switch {
        id: toggle
        contentItem: Text {
            text: toggle.text
            leftPadding: toggle.indicator.width + toggle.spacing
            verticalAlignment: Text.AlignVCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }

    ScrollView {
        anchors.fill: parent
        anchors.margins: 12

        ColumnLayout {
            spacing: 6

            ComboBox {
                objectName: "Theme"
                Layout.preferredWidth: 240
                model: root.viewModel.ThemeTitles
                currentIndex: root.viewModel.SelectedThemeIndex
                onActivated: (index) => root.viewModel.SelectedThemeIndex = index
            }
            Slider {
                objectName: "GroupInkStrokesTime"
                Layout.preferredWidth: 240
                from: 0; to: 5000; stepSize: 100
                value: root.viewModel.GroupInkStrokesTime
                onMoved: root.viewModel.GroupInkStrokesTime = value
            }
            Toggle {
                objectName: "IsGroupInkStrokesEnable"
                text: "Group ink strokes"
                checked: root.viewModel.IsGroupInkStrokesEnable
                onToggled: root.viewModel.IsGroupInkStrokesEnable = checked
            }
            Repeater {
                model: [
                    ["ResetFirstViewedAnalytics", "Reset first-view analytics"],
                    ["ResetSnapshotTooltipCommand", "Reset the snapshot tip"],
                    ["ResetTermsAndConditionsCommand", "Reset the terms and conditions"],
                    ["ResetWhatsNewCommand", "Reset what's new"],
                    ["ResetSoundTooltipCommand", "Reset the sound tip"],
                    ["ResetPenPressureSensitiveInkTooltipCommand", "Reset the pen pressure tip"],
                    ["ResetDashboardOnboardingViewShownCommand", "Reset the dashboard onboarding"],
                    ["ResetDefaultViewerReminderCountCommand", "Reset the default viewer reminder"]
                ]
                delegate: Button {
                    required property var modelData
                    objectName: modelData[0]
                    text: modelData[1]
                    onClicked: root.viewModel[modelData[0]].execute()
                }
            }
            Repeater {
                model: [
                    ["IsFontSelectionEnabled", "Font selection"],
                    ["IsKestrovaSDKEnabled", "Own PDF engine for local documents (restarts)"],
                    ["IsInkToShapeEnabled", "Ink to shape"],
                    ["IsMenuDrawerEnabled", "Menu drawer"],
                    ["IsSnappingToCalibratedPageEnabled", "Snap to calibrated pages"],
                    ["IsPerfWindowsEnabled", "Windows on threads of their own"],
                    ["HasSeenGettingStartedForm", "Getting started form seen"],
                    ["HasSeenGettingStartedSignupForm", "Getting started sign-up form seen"],
                    ["IsForceMandatoryOnboarding", "Force mandatory onboarding"]
                ]
                delegate: Toggle {
                    required property var modelData
                    objectName: modelData[0]
                    text: modelData[1]
                    checked: root.viewModel[modelData[0]]
                    onToggled: root.viewModel[modelData[0]] = checked
                }
            }
            Button {
                objectName: "ResetIosPromoBanner"
                text: "Reset the promotion banner"
                onClicked: root.viewModel.ResetIosPromoBanner.execute()
            }
            RowLayout {
                Button {
                    objectName: "ResetLaunchCount"
                    text: "Store the launch count"
                    onClicked: root.viewModel.ResetLaunchCount.execute()
                }
                TextField {
                    objectName: "LaunchCount"
                    Layout.preferredWidth: 120
                    text: root.viewModel.LaunchCount
                    inputMethodHints: Qt.ImhDigitsOnly
                    onEditingFinished: {
                        const number = Number(text)
                        root.viewModel.LaunchCount = isNaN(number) ? 0 : number
                    }
                }
            }
        }
    }
}
