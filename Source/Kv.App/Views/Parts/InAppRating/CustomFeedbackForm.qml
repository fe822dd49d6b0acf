import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Behaviors

// The feedback form: what to improve, other feedback in the user's words,
// and an optional request to be contacted by e-mail with consent.
Item {
    id: form
    objectName: "CustomFeedbackForm"
    property QtObject viewModel
    readonly property QtObject answers: form.viewModel ? form.viewModel.ViewModel : null
    anchors.fill: parent

    component FormCheckBox: CheckBox {
        palette.windowText: KvTheme.colour("Theme.Colour.Foreground")
    }

    Item {
        objectName: "container"
        width: background.width
        height: background.height
        Interaction.behaviors: [
            GestureTranslationBehavior {
                objectName: "gestureBehaviour"
            }
        ]

        Rectangle {
            id: background
            objectName: "formBackground"
            width: form.viewModel ? form.viewModel.WidthOfFirstScreen : 480
            height: 0
            clip: true
            radius: 8
            opacity: 0
            visible: opacity > 0
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")

            Column {
                id: body
                objectName: "feedbackBody"
                x: 24; y: 20
                width: parent.width - 48
                height: (form.viewModel ? form.viewModel.HeightOfFirstScreen : 628) - 40
                spacing: 6

                Item {
                    width: parent.width; height: 34
                    Text {
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                        objectName: "feedbackTitle"
                        text: qsTr("Help us improve")
                        font.pixelSize: 20; font.bold: true
                        color: KvTheme.colour("Theme.Colour.Foreground")
                    }
                    ButtonEx {
                        objectName: "btnFeedbackAbort"
                        toolTip: qsTr("Close")
                        anchors.right: parent.right
                        content: "\u2715"
                        onClicked: form.viewModel.CommandFeedbackAbort.execute()
                    }
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("What should we do better? Tick all that apply.")
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
                FormCheckBox {
                    objectName: "checkOption1"
                    text: form.answers ? form.answers.Option1Description : ""
                    checked: form.answers ? form.answers.IsCheckedOption1 === true : false
                    onToggled: form.answers.IsCheckedOption1 = checked
                }
                FormCheckBox {
                    objectName: "checkOption2"
                    text: form.answers ? form.answers.Option2Description : ""
                    checked: form.answers ? form.answers.IsCheckedOption2 === true : false
                    onToggled: form.answers.IsCheckedOption2 = checked
                }
                FormCheckBox {
                    objectName: "checkOption3"
                    text: form.answers ? form.answers.Option3Description : ""
                    checked: form.answers ? form.answers.IsCheckedOption3 === true : false
                    onToggled: form.answers.IsCheckedOption3 = checked
                }
                FormCheckBox {
                    objectName: "checkOtherFeedback"
                    text: qsTr("Other feedback")
                    checked: form.answers ? form.answers.IsCheckedOtherFeedback === true : false
                    onToggled: form.answers.IsCheckedOtherFeedback = checked
                }
                ScrollView {
                    width: parent.width; height: 110
                    background: Rectangle {
                        color: "transparent"
                        border.color: KvTheme.colour("Theme.Colour.Border")
                    }
                    TextArea {
                        objectName: "otherFeedbackText"
                        wrapMode: TextEdit.Wrap
                        placeholderText: qsTr("Tell us more")
                        enabled: form.answers ? form.answers.IsCheckedOtherFeedback === true : false
                        text: form.answers ? form.answers.OtherFeedbackText : ""
                        onTextChanged: if (form.answers && form.answers.OtherFeedbackText !== text) form.answers.OtherFeedbackText = text
                    }
                }
                FormCheckBox {
                    objectName: "checkContactMe"
                    text: qsTr("You may contact me about my feedback")
                    enabled: form.answers ? form.answers.IsEnabledContactMe === true : false
                    checked: form.answers ? form.answers.IsCheckedContactMe === true : false
                    onToggled: form.answers.IsCheckedContactMe = checked
                }
                TextField {
                    objectName: "emailAddress"
                    width: parent.width
                    placeholderText: qsTr("E-mail address")
                    enabled: form.answers ? form.answers.IsCheckedContactMe === true : false
                    text: form.answers ? form.answers.EmailAddress : ""
                    onTextChanged: if (form.answers && form.answers.EmailAddress !== text) form.answers.EmailAddress = text
                }
                Row {
                    spacing: 4
                    FormCheckBox {
                        objectName: "checkConsent"
                        text: qsTr("My e-mail address may be used to reply")
                        enabled: form.answers ? form.answers.IsEnabledGDPR === true : false
                        checked: form.answers ? form.answers.IsCheckedGDPR === true : false
                        onToggled: form.answers.IsCheckedGDPR = checked
                    }
                    ButtonEx {
                        objectName: "consentLink"
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: form.answers ? form.answers.IsEnabledGDPR === true : false
                        content: qsTr("Privacy")
                    }
                }
                ButtonEx {
                    objectName: "btnFeedbackSubmit"
                    content: qsTr("Submit")
                    enabled: form.answers ? form.answers.IsAllowedSubmit === true : false
                    onClicked: form.viewModel.CommandFeedbackSubmit.execute()
                }
            }

            Rectangle {
                objectName: "formMask"
                anchors.fill: parent
                radius: parent.radius
                color: KvTheme.colour("Theme.Colour.Surface")
                opacity: 0
                visible: opacity > 0
            }
        }
    }
}
