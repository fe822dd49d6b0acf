import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Behaviors

// The rating prompt: the question, then thanks with a review offer after
// Yes, or an offer to share thoughts after No. Its canvas is placed and
// dragged by its host.
Item {
    id: form
    objectName: "InAppRatingForm"
    property QtObject viewModel
    anchors.fill: parent
    readonly property real firstWidth: form.viewModel ? form.viewModel.WidthOfFirstScreen : 300

    component PromptText: Text {
        width: parent.width
        wrapMode: Text.Wrap
        color: KvTheme.colour("Theme.Colour.Foreground")
    }
    component CloseButton: ButtonEx {
        anchors.right: parent.right
        anchors.top: parent.top
        content: "\u2715"
        toolTip: qsTr("Close")
    }

    Item {
        id: canvas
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
            width: form.firstWidth
            height: Math.max(hello.implicitHeight, positive.implicitHeight, negative.implicitHeight) + 32
            radius: 8
            opacity: 0
            visible: opacity > 0
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")

            Column {
                id: hello
                objectName: "helloScreen"
                x: 16; y: 16
                width: parent.width - 32
                spacing: 10
                opacity: 0
                visible: opacity > 0
                Item {
                    width: parent.width; height: 28
                    PromptText {
                        width: parent.width - 40
                        text: qsTr("Enjoying Kestrova?")
                        font.pixelSize: 18; font.bold: true
                    }
                    CloseButton {
                        objectName: "btnHelloAbort"
                        onClicked: form.viewModel.CommandHelloAbort.execute()
                    }
                }
                PromptText { text: qsTr("Tell us whether the app works well for you.") }
                Row {
                    spacing: 10
                    ButtonEx {
                        objectName: "btnHelloYes"
                        content: qsTr("Yes")
                        onClicked: form.viewModel.CommandHelloYes.execute()
                    }
                    ButtonEx {
                        objectName: "btnHelloNo"
                        content: qsTr("No")
                        onClicked: form.viewModel.CommandHelloNo.execute()
                    }
                }
            }

            Column {
                id: positive
                objectName: "positiveScreen"
                x: 16; y: 16
                width: parent.width - 32
                spacing: 10
                opacity: 0
                visible: opacity > 0
                Item {
                    width: parent.width; height: 28
                    PromptText {
                        width: parent.width - 40
                        text: qsTr("Great to hear!")
                        font.pixelSize: 18; font.bold: true
                    }
                    CloseButton {
                        objectName: "btnPositiveAbort"
                        onClicked: form.viewModel.CommandPositiveAbort.execute()
                    }
                }
                PromptText { text: qsTr("Would you rate the app and leave a review?") }
                ButtonEx {
                    objectName: "btnPositiveReview"
                    content: qsTr("Rate and review")
                    onClicked: form.viewModel.CommandPositiveReview.execute()
                }
            }

            Column {
                id: negative
                objectName: "negativeScreen"
                x: 16; y: 16
                width: parent.width - 32
                spacing: 10
                opacity: 0
                visible: opacity > 0
                Item {
                    width: parent.width; height: 28
                    PromptText {
                        width: parent.width - 40
                        text: qsTr("Sorry to hear that")
                        font.pixelSize: 18; font.bold: true
                    }
                    CloseButton {
                        objectName: "btnNegativeAbort"
                        onClicked: form.viewModel.CommandNegativeAbort.execute()
                    }
                }
                PromptText { text: qsTr("Would you tell us what we could do better?") }
                ButtonEx {
                    objectName: "btnShareThoughts"
                    content: qsTr("Share your thoughts")
                    onClicked: form.viewModel.CommandShareThoughts.execute()
                }
            }
        }
    }
}
