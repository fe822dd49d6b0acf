import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The profile fields of the Account page; they take input only while
// canEdit holds.
Column {
    id: details
    objectName: "UserDetails"
    property QtObject viewModel
    property bool canEdit: true
    property alias title: heading.text
    spacing: 8

    Text {
        Accessible.role: Accessible.Heading
        Accessible.name: text
        id: heading
        objectName: "UserDetailsTitle"
        font.pixelSize: 16
        font.bold: true
        color: KvTheme.colour("Theme.Colour.Foreground")
    }

    component FieldCaption: Text {
        color: KvTheme.colour("Theme.Colour.SecondaryForeground")
    }

    Row {
        spacing: 12
        Column {
            spacing: 4
            FieldCaption { text: qsTr("First name") }
            TextField {
                objectName: "FirstNameBox"
                Accessible.name: qsTr("First name")
                width: 220
                readOnly: !details.canEdit
                text: details.viewModel ? details.viewModel.FirstName : ""
                onTextEdited: details.viewModel.FirstName = text
            }
        }
        Column {
            spacing: 4
            FieldCaption { text: qsTr("Last name") }
            TextField {
                objectName: "LastNameBox"
                Accessible.name: qsTr("Last name")
                width: 220
                readOnly: !details.canEdit
                text: details.viewModel ? details.viewModel.LastName : ""
                onTextEdited: details.viewModel.LastName = text
            }
        }
    }
    FieldCaption { text: qsTr("E-mail address") }
    TextField {
        objectName: "EmailBox"
        Accessible.name: qsTr("E-mail address")
        width: 452
        readOnly: !details.canEdit
        text: details.viewModel ? details.viewModel.Email : ""
        onTextEdited: details.viewModel.Email = text
    }
    FieldCaption { text: qsTr("Company") }
    TextField {
        objectName: "CompanyBox"
        Accessible.name: qsTr("Company")
        width: 452
        readOnly: !details.canEdit
        text: details.viewModel ? details.viewModel.Company : ""
        onTextEdited: details.viewModel.Company = text
    }
    FieldCaption { text: qsTr("Industry") }
    ComboBox {
        objectName: "IndustryList"
        Accessible.name: qsTr("Industry")
        width: 452
        enabled: details.canEdit
        model: details.viewModel ? details.viewModel.IndustryDisplayStrings : []
        currentIndex: details.viewModel ? details.viewModel.SelectedIndustry : -1
        displayText: currentIndex < 0 ? qsTr("Choose your industry") : currentText
        onActivated: (index) => { details.viewModel.SelectedIndustry = index }
    }
}
