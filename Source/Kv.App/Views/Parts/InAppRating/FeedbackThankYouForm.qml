import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Behaviors

// The thank-you note after the feedback form; it grows in and stays until
// its button is pressed.
Item {
    id: form
    objectName: "FeedbackThankYouForm"
    property QtObject viewModel
    anchors.fill: parent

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
            width: form.viewModel ? form.viewModel.WidthOfFirstScreen : 432
            height: 0
            clip: true
            radius: 8
            opacity: 0
            visible: opacity > 0
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")

            Column {
                x: 24; y: 24
                width: parent.width - 48
                spacing: 12
                Text {
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    objectName: "thanksTitle"
                    text: qsTr("Thank you!")
                    font.pixelSize: 20; font.bold: true
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("Your feedback reached us.")
                    color: KvTheme.colour("Theme.Colour.Foreground")
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("We read every answer and use it to decide what to improve next.")
                    color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                }
                ButtonEx {
                    objectName: "btnThanksFinish"
                    content: qsTr("Close")
                    onClicked: form.viewModel.CommandThanksFinish.execute()
                }
            }
        }
    }
}
