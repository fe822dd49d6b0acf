import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The page-scale form: a preset, the stored default or custom values, the
// precision, and where and how the scale applies. Enter applies; Escape
// closes the modal form.
Rectangle {
    id: root
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel
    property bool isModal: false
    readonly property int presetOption: 0
    readonly property int defaultOption: 1
    readonly property int customOption: 2
    readonly property bool isCustom: viewModel ? viewModel.CalibrateOptionValue === customOption : false
    implicitWidth: 380
    implicitHeight: column.implicitHeight + 32
    radius: 6
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")
    focus: true

    function apply() {
        if (viewModel && viewModel.ApplyScaleCommand.enabled)
            viewModel.ApplyScaleCommand.execute()
    }
    Keys.onReturnPressed: apply()
    Keys.onEnterPressed: apply()
    Keys.onEscapePressed: if (isModal && viewModel) viewModel.CloseModalCommand.execute()

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 10

        Item {
            width: parent.width
            height: 28
            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                objectName: "Title"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Page scale")
                font.pixelSize: 16
                font.bold: true
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            IconButton {
                objectName: "CloseButton"
                label: qsTr("Close")
                anchors.right: parent.right
                text: "\u2715"
                flat: true
                visible: root.viewModel ? root.viewModel.HasFlyout : false
                onClicked: root.viewModel.CloseFlyoutCommand.execute()
            }
        }

        CalibrationViewFauxRadioButton {
            objectName: "PresetRow"
            text: qsTr("Preset scales")
            isSelected: root.viewModel ? root.viewModel.CalibrateOptionValue === root.presetOption : false
            command: function() { root.viewModel.SetPresetsSettingsCommand.execute() }
        }
        ComboBox {
            objectName: "PresetList"
            Accessible.name: qsTr("Preset scale")
            width: parent.width
            model: root.viewModel ? root.viewModel.PresetTitles : []
            currentIndex: root.viewModel ? root.viewModel.SelectedPresetIndex : -1
            onActivated: (index) => { root.viewModel.SelectedPresetIndex = index }
            popup.y: height - 16
        }

        CalibrationViewFauxRadioButton {
            objectName: "DefaultRow"
            text: qsTr("Default scale")
            visible: root.viewModel ? root.viewModel.HasDefault : false
            isSelected: root.viewModel ? root.viewModel.CalibrateOptionValue === root.defaultOption : false
            command: function() { root.viewModel.SetDefaultCommand.execute() }
        }
        Item {
            objectName: "DefaultDetails"
            width: parent.width
            height: 20
            visible: root.viewModel ? root.viewModel.HasDefault : false
            Text {
                objectName: "DefaultText"
                x: 26
                text: root.viewModel ? root.viewModel.DefaultText : ""
                font.pixelSize: 14
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }

        CalibrationViewFauxRadioButton {
            objectName: "CustomRow"
            text: qsTr("Custom scale")
            isSelected: root.isCustom
            command: function() { root.viewModel.SetCustomSettingsCommand.execute() }
        }
        Column {
            objectName: "CustomSettings"
            width: parent.width
            spacing: 8
            opacity: root.isCustom ? 1.0 : 0.3
            enabled: root.isCustom
            Row {
                spacing: 6
                TextField {
                    id: fromField
                    objectName: "FromValue"
                    Accessible.name: qsTr("Length on the page")
                    width: 72
                    text: root.viewModel ? root.viewModel.FromValue : ""
                    onTextEdited: root.viewModel.FromValue = text
                    onAccepted: root.apply()
                    property bool wantsFocus: root.viewModel ? root.viewModel.IsFocusFromValueTextBox : false
                    onWantsFocusChanged: if (wantsFocus) forceActiveFocus()
                }
                ComboBox {
                    objectName: "FromUnit"
                    Accessible.name: qsTr("Unit on the page")
                    width: 78
                    model: root.viewModel ? root.viewModel.FromUnitNames : []
                    currentIndex: root.viewModel ? root.viewModel.FromUnitIndex : -1
                    onActivated: (index) => { root.viewModel.FromUnitIndex = index }
                    popup.y: height - 16
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "="
                    font.pixelSize: 14
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                TextField {
                    objectName: "ToValue"
                    Accessible.name: qsTr("Length in the world")
                    width: 72
                    text: root.viewModel ? root.viewModel.ToValue : ""
                    onTextEdited: root.viewModel.ToValue = text
                    onAccepted: root.apply()
                    property bool wantsFocus: root.viewModel ? root.viewModel.IsFocusToValueTextBox : false
                    onWantsFocusChanged: if (wantsFocus) forceActiveFocus()
                }
                ComboBox {
                    objectName: "ToUnit"
                    Accessible.name: qsTr("Unit in the world")
                    width: 78
                    model: root.viewModel ? root.viewModel.ToUnitNames : []
                    currentIndex: root.viewModel ? root.viewModel.ToUnitIndex : -1
                    onActivated: (index) => { root.viewModel.ToUnitIndex = index }
                    popup.y: height - (root.isModal ? 16 : 128)
                }
            }
        }
        Row {
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Precision")
                font.pixelSize: 14
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            ComboBox {
                objectName: "Precision"
                Accessible.name: qsTr("Precision")
                width: 90
                model: root.viewModel ? root.viewModel.PrecisionNames : []
                currentIndex: root.viewModel ? root.viewModel.PrecisionIndex : -1
                enabled: root.isCustom
                onActivated: (index) => { root.viewModel.PrecisionIndex = index }
                popup.y: height - (root.isModal ? 16 : 128)
            }
            CheckBox {
                objectName: "FractionalFeetAndInches"
                text: qsTr("Fractional feet and inches")
                visible: root.viewModel ? root.viewModel.IsFractionalFeetAndInchesAllowed : false
                enabled: visible
                checked: root.viewModel ? root.viewModel.IsFractionalFeetAndInches : false
                onToggled: root.viewModel.IsFractionalFeetAndInches = checked
            }
        }
        CheckBox {
            objectName: "ApplyToAllPages"
            text: qsTr("Apply to all pages")
            checked: root.viewModel ? root.viewModel.IsApplyToAllPages : false
            onToggled: root.viewModel.IsApplyToAllPages = checked
        }
        CheckBox {
            objectName: "SetAsDefault"
            text: qsTr("Set as default")
            checked: root.viewModel ? root.viewModel.IsSetAsDefault : false
            onToggled: root.viewModel.IsSetAsDefault = checked
        }
        Loader {
            objectName: "AutoApplyLoader"
            active: root.viewModel ? root.viewModel.IsSetAsDefault : false
            sourceComponent: CheckBox {
                objectName: "_AutoApplyToDocumentCheckbox"
                leftPadding: 24
                text: qsTr("Apply automatically to new documents")
                checked: root.viewModel ? root.viewModel.IsAutoApplyToDocuments : false
                onToggled: root.viewModel.IsAutoApplyToDocuments = checked
            }
        }
        Button {
            objectName: "Apply"
            text: qsTr("Apply")
            enabled: root.viewModel ? root.viewModel.ApplyScaleCommand.enabled : false
            onClicked: root.apply()
        }
    }
}
