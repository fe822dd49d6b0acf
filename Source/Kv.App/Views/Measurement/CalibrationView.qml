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
    readonly property bool isCustom: viewModel ? viewModel.calibrateOption === customOption : false
    implicitWidth: 380
    implicitHeight: column.implicitHeight + 32
    radius: 6
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")
    focus: true

    function apply() {
        if (viewModel && viewModel.canApplyScale)
            viewModel.applyScale()
    }
    Keys.onReturnPressed: apply()
    Keys.onEnterPressed: apply()
    Keys.onEscapePressed: if (isModal && viewModel) viewModel.closeModal()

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
                objectName: "Title"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Page scale")
                font.pixelSize: 16
                font.bold: true
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Button {
                objectName: "CloseButton"
                anchors.right: parent.right
                text: "\u2715"
                flat: true
                visible: root.viewModel ? root.viewModel.hasFlyout : false
                onClicked: root.viewModel.closeFlyout()
            }
        }

        CalibrationViewFauxRadioButton {
            objectName: "PresetRow"
            text: qsTr("Preset scales")
            isSelected: root.viewModel ? root.viewModel.calibrateOption === root.presetOption : false
            command: function() { root.viewModel.usePresets() }
        }
        ComboBox {
            objectName: "PresetList"
            width: parent.width
            model: root.viewModel ? root.viewModel.presetTitles : []
            currentIndex: root.viewModel ? root.viewModel.selectedPresetIndex : -1
            onActivated: (index) => { root.viewModel.selectedPresetIndex = index }
            popup.y: height - 16
        }

        CalibrationViewFauxRadioButton {
            objectName: "DefaultRow"
            text: qsTr("Default scale")
            visible: root.viewModel ? root.viewModel.hasDefault : false
            isSelected: root.viewModel ? root.viewModel.calibrateOption === root.defaultOption : false
            command: function() { root.viewModel.useDefault() }
        }
        Item {
            objectName: "DefaultDetails"
            width: parent.width
            height: 20
            visible: root.viewModel ? root.viewModel.hasDefault : false
            Text {
                objectName: "DefaultText"
                x: 26
                text: root.viewModel ? root.viewModel.defaultText : ""
                font.pixelSize: 14
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }

        CalibrationViewFauxRadioButton {
            objectName: "CustomRow"
            text: qsTr("Custom scale")
            isSelected: root.isCustom
            command: function() { root.viewModel.useCustom() }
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
                    width: 80
                    text: root.viewModel ? root.viewModel.fromValue : ""
                    onTextEdited: root.viewModel.fromValue = text
                    onAccepted: root.apply()
                    property bool wantsFocus: root.viewModel ? root.viewModel.isFocusFromValueTextBox : false
                    onWantsFocusChanged: if (wantsFocus) forceActiveFocus()
                }
                ComboBox {
                    objectName: "FromUnit"
                    width: 84
                    model: root.viewModel ? root.viewModel.fromUnitNames : []
                    currentIndex: root.viewModel ? root.viewModel.fromUnitIndex : -1
                    onActivated: (index) => { root.viewModel.fromUnitIndex = index }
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
                    width: 80
                    text: root.viewModel ? root.viewModel.toValue : ""
                    onTextEdited: root.viewModel.toValue = text
                    onAccepted: root.apply()
                    property bool wantsFocus: root.viewModel ? root.viewModel.isFocusToValueTextBox : false
                    onWantsFocusChanged: if (wantsFocus) forceActiveFocus()
                }
                ComboBox {
                    objectName: "ToUnit"
                    width: 84
                    model: root.viewModel ? root.viewModel.toUnitNames : []
                    currentIndex: root.viewModel ? root.viewModel.toUnitIndex : -1
                    onActivated: (index) => { root.viewModel.toUnitIndex = index }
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
                width: 90
                model: root.viewModel ? root.viewModel.precisionNames : []
                currentIndex: root.viewModel ? root.viewModel.precisionIndex : -1
                enabled: root.isCustom
                onActivated: (index) => { root.viewModel.precisionIndex = index }
                popup.y: height - (root.isModal ? 16 : 128)
            }
            CheckBox {
                objectName: "FractionalFeetAndInches"
                text: qsTr("Fractional feet and inches")
                visible: root.viewModel ? root.viewModel.isFractionalFeetAndInchesAllowed : false
                enabled: visible
                checked: root.viewModel ? root.viewModel.isFractionalFeetAndInches : false
                onToggled: root.viewModel.isFractionalFeetAndInches = checked
            }
        }
        CheckBox {
            objectName: "ApplyToAllPages"
            text: qsTr("Apply to all pages")
            checked: root.viewModel ? root.viewModel.isApplyToAllPages : false
            onToggled: root.viewModel.isApplyToAllPages = checked
        }
        CheckBox {
            objectName: "SetAsDefault"
            text: qsTr("Set as default")
            checked: root.viewModel ? root.viewModel.isSetAsDefault : false
            onToggled: root.viewModel.isSetAsDefault = checked
        }
        Loader {
            objectName: "AutoApplyLoader"
            active: root.viewModel ? root.viewModel.isSetAsDefault : false
            sourceComponent: CheckBox {
                objectName: "_AutoApplyToDocumentCheckbox"
                leftPadding: 24
                text: qsTr("Apply automatically to new documents")
                checked: root.viewModel ? root.viewModel.isAutoApplyToDocuments : false
                onToggled: root.viewModel.isAutoApplyToDocuments = checked
            }
        }
        Button {
            objectName: "Apply"
            text: qsTr("Apply")
            enabled: root.viewModel ? root.viewModel.canApplyScale : false
            onClicked: root.apply()
        }
    }
}
