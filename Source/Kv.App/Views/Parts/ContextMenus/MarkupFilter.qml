import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The markup history's filter as it stands, and the way to change it.
Item {
    id: root
    objectName: "MarkupFilter"
    property var viewModel: null
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 4
        Text { objectName: "authorFilterLabel"; text: root.viewModel ? root.viewModel.AuthorFilterLabel : "" }
        Text { objectName: "pageFilterLabel"; text: root.viewModel ? root.viewModel.PageFilterLabel : "" }
        Text { objectName: "dateFilterLabel"; text: root.viewModel ? root.viewModel.DateFilterLabel : "" }
        Button {
            objectName: "filterButton"
            text: qsTr("Filter")
            enabled: !!(root.viewModel && root.viewModel.CommandFilterOpen.enabled)
            onClicked: root.viewModel.CommandFilterOpen.execute()
        }
    }
}
