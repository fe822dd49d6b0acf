import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The first-run profile form. Page one asks for the names, then reveals the
// e-mail address and the company; page two asks for the industry. The
// code-behind runs the storyboards and moves the focus.
Rectangle {
    id: root
    objectName: "GettingStartedView"
    property QtObject viewModel
    readonly property var vm: root.viewModel
    color: KvTheme.colour("Theme.Colour.Background")

    component Caption: Text {
        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
    }
    component FormBox: TextField {
        width: 360
    }

    Column {
        objectName: "hero"
        x: 48
        y: 48
        width: 280
        spacing: 16
        Rectangle {
            objectName: "heroImage"
            width: 96
            height: 96
            radius: 20
            color: KvTheme.colour("Theme.Colour.Accent")
            Text {
                anchors.centerIn: parent
                text: "K"
                font.pixelSize: 56
                font.bold: true
                color: KvTheme.colour("Theme.Colour.AccentForeground")
            }
        }
        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            objectName: "heroText"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 26
            font.bold: true
            text: qsTr("Tell us a little about yourself")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }
    Rectangle {
        objectName: "reveal"
        x: 344
        y: 48
        width: 2
        height: parent.height - 96
        color: KvTheme.colour("Theme.Colour.Accent")
    }

    Column {
        id: page1
        objectName: "page1"
        x: 376
        y: 48
        spacing: 8
        opacity: 0

        Caption { text: qsTr("First name") }
        FormBox {
            objectName: "txtFirstName"
            Accessible.name: qsTr("First name")
            text: root.vm ? root.vm.FirstName : ""
            onTextChanged: if (root.vm && text !== root.vm.FirstName) root.vm.FirstName = text
        }
        Caption { text: qsTr("Last name") }
        FormBox {
            objectName: "txtLastName"
            Accessible.name: qsTr("Last name")
            text: root.vm ? root.vm.LastName : ""
            onTextChanged: if (root.vm && text !== root.vm.LastName) root.vm.LastName = text
        }
        Column {
            id: phaseTwo
            objectName: "page1PhaseTwo"
            spacing: 8
            visible: false
            opacity: 0

            Caption { text: qsTr("E-mail address") }
            FormBox {
                objectName: "txtEmail"
                Accessible.name: qsTr("E-mail address")
                text: root.vm ? root.vm.Email : ""
                onTextChanged: if (root.vm && text !== root.vm.Email) root.vm.Email = text
            }
            Text {
                objectName: "txtEmailError"
                visible: root.vm ? root.vm.IsInvalidEmail : false
                text: qsTr("Please enter a valid e-mail address")
                color: KvTheme.colour("Theme.Colour.Error")
            }
            Caption { text: qsTr("Company") }
            FormBox {
                objectName: "txtCompany"
                Accessible.name: qsTr("Company")
                text: root.vm ? root.vm.Company : ""
                onTextChanged: if (root.vm && text !== root.vm.Company) root.vm.Company = text
            }
            CheckBox {
                objectName: "cbRequestUpdates"
                text: qsTr("Send me product updates")
                checked: root.vm ? root.vm.RequestUpdates : false
                onToggled: root.vm.RequestUpdates = checked
            }
            Text {
                objectName: "tbStayUpToDate"
                width: 360
                wrapMode: Text.WordWrap
                text: qsTr("You can change this on the Account page of the settings.")
                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
            }
            Row {
                objectName: "sbPolicy"
                spacing: 4
                Caption { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Read our") }
                ButtonEx {
                    objectName: "btnTerms"
                    enabled: root.vm ? root.vm.CommandShowKestrovaPrivacyPolicy.enabled : false
                    content: qsTr("terms and privacy policy")
                    onClicked: root.vm.CommandShowKestrovaPrivacyPolicy.execute()
                }
            }
            Row {
                spacing: 10
                ButtonEx {
                    objectName: "btnNext"
                    enabled: root.vm ? root.vm.CommandNext.enabled : false
                    content: qsTr("Next")
                    onClicked: root.vm.CommandNext.execute()
                }
                ButtonEx {
                    objectName: "btnLater"
                    visible: root.vm ? root.vm.IsOnboardingSkipable : false
                    content: qsTr("Do this later")
                    onClicked: root.vm.CommandDoThisLater.execute()
                }
            }
        }
    }

    Column {
        id: page2
        objectName: "page2"
        x: 376
        y: 48
        spacing: 8
        visible: false
        opacity: 0

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            text: qsTr("What industry do you work in?")
            font.pixelSize: 18
            font.bold: true
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        ListView {
            id: industries
            objectName: "lvIndustries"
            width: 360
            height: contentHeight
            interactive: false
            model: root.vm ? root.vm.IndustryTexts : []
            currentIndex: root.vm ? root.vm.SelectedIndustryViewItem : -1
            delegate: ItemDelegate {
                // The entry's text is also its name, so it can be found.
                objectName: modelData
                width: industries.width
                text: modelData
                highlighted: index === industries.currentIndex
                onClicked: root.vm.SelectedIndustryViewItem = index
            }
        }
        TextField {
            objectName: "txtOther"
            Accessible.name: qsTr("Other industry")
            width: 360
            visible: root.vm ? root.vm.IsIndustryOtherRequired : false
            placeholderText: qsTr("Your industry")
            text: root.vm ? root.vm.IndustryOther : ""
            onTextChanged: if (root.vm && text !== root.vm.IndustryOther) root.vm.IndustryOther = text
        }
        Row {
            spacing: 10
            ButtonEx {
                objectName: "btnGetStarted"
                enabled: root.vm ? root.vm.CommandGetStarted.enabled : false
                content: qsTr("Get started")
                onClicked: root.vm.CommandGetStarted.execute()
            }
            ButtonEx {
                objectName: "btnLaterPageTwo"
                visible: root.vm ? root.vm.IsOnboardingSkipable : false
                content: qsTr("Do this later")
                onClicked: root.vm.CommandDoThisLater.execute()
            }
        }
    }
}
