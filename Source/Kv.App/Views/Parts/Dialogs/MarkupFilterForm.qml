import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The markup history's live filter: author, pages and a date range that
// applies while its switch is on; Done closes it.
Rectangle {
    id: root
    objectName: "MarkupFilterForm"
    required property QtObject viewModel
    width: 400
    height: content.implicitHeight + 40
    color: KvTheme.colour("Theme.Colour.Surface")
    radius: 4

    Component.onCompleted: KvTheme.registerRoot()

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10
        Text {
            objectName: "FormTitle"
            width: parent.width
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 18
            text: root.viewModel.Title
        }
        ComboBox {
            objectName: "AuthorChoice"
            Accessible.name: qsTr("Author")
            width: parent.width
            model: root.viewModel.Authors
            currentIndex: Math.max(0, find(root.viewModel.SelectedAuthorFilter))
            onActivated: root.viewModel.SelectedAuthorFilter = currentText
        }
        TextField {
            objectName: "PagesFilter"
            Accessible.name: qsTr("Pages")
            width: parent.width
            placeholderText: qsTr("Pages, for example 1, 3-5")
            text: root.viewModel.SelectedPagesFilter
            onTextEdited: root.viewModel.SelectedPagesFilter = text
        }
        Switch {
            objectName: "DateFilterSwitch"
            text: qsTr("Filter by date")
            checked: root.viewModel.IsDateFilterEnabled
            onToggled: root.viewModel.IsDateFilterEnabled = checked
        }
        Row {
            spacing: 8
            enabled: root.viewModel.IsDateFilterEnabled
            TextField {
                objectName: "StartDate"
                Accessible.name: qsTr("From")
                width: 160
                inputMask: "9999-99-99"
                text: root.viewModel.StartDateText
                ToolTip.text: qsTr("From %1 on").arg(root.viewModel.MinDateText)
                ToolTip.visible: hovered
                onEditingFinished: {
                    root.viewModel.StartDateText = text
                    text = Qt.binding(function() { return root.viewModel.StartDateText })
                }
            }
            TextField {
                objectName: "EndDate"
                Accessible.name: qsTr("Until")
                width: 160
                inputMask: "9999-99-99"
                text: root.viewModel.EndDateText
                onEditingFinished: {
                    root.viewModel.EndDateText = text
                    text = Qt.binding(function() { return root.viewModel.EndDateText })
                }
            }
        }
        Button {
            objectName: "DoneButton"
            enabled: root.viewModel.CommandFilterClosed.enabled
            text: root.viewModel.SubmitLabel
            onClicked: root.viewModel.CommandFilterClosed.execute()
        }
    }
    Keys.onEscapePressed: root.viewModel.CommandFilterClosed.execute()
}
