import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The active tab's document, its pages and the annotations of one page.
Rectangle {
    id: root
    required property QtObject viewModel
    implicitWidth: 760
    implicitHeight: 560
    color: KvTheme.colour("Theme.Colour.Surface")

    component Caption: Label { color: KvTheme.colour("Theme.Colour.Foreground"); opacity: 0.7 }
    component Value: Label { color: KvTheme.colour("Theme.Colour.Foreground") }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        ListView {
            id: _Pages
            objectName: "lvPages"
            Layout.preferredWidth: 80
            Layout.fillHeight: true
            clip: true
            model: root.viewModel.PageNumbers
            currentIndex: root.viewModel.SelectedPageIndex
            delegate: ItemDelegate {
                required property int index
                required property string modelData
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                contentItem: Text { text: modelData; color: KvTheme.colour("Theme.Colour.Foreground") }
                onClicked: root.viewModel.SelectedPageIndex = index
            }
        }
        ListView {
            objectName: "Annotations"
            Layout.preferredWidth: 160
            Layout.fillHeight: true
            clip: true
            model: root.viewModel.AnnotationRows
            currentIndex: root.viewModel.SelectedAnnotationIndex
            delegate: ItemDelegate {
                required property int index
                required property string modelData
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                contentItem: Text { text: modelData; color: KvTheme.colour("Theme.Colour.Foreground") }
                onClicked: root.viewModel.SelectedAnnotationIndex = index
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 4

            TextArea {
                objectName: "AnnotationDto"
                Layout.fillWidth: true
                Layout.preferredHeight: 120
                readOnly: true
                visible: root.viewModel.IsOnline
                text: root.viewModel.AnnotationDtoText
            }
            Caption { text: "Appearance bounds" }
            Value { objectName: "AppearanceBounds"; text: root.viewModel.AppearanceBoundsText }
            Caption { text: "Bounds" }
            Value { objectName: "Bounds"; text: root.viewModel.BoundsText }
            Caption { text: "Title" }
            Value { objectName: "Title"; text: root.viewModel.Title }
            RowLayout {
                objectName: "PagePanel"
                visible: root.viewModel.IsOnline
                Button {
                    objectName: "CopyPageId"
                    text: "Copy page id"
                    onClicked: root.viewModel.CopyPageIdCommand.execute()
                }
                Value { objectName: "PageId"; text: root.viewModel.PageId }
            }
            ColumnLayout {
                objectName: "CloudPanel"
                visible: root.viewModel.IsOnline
                Caption { text: "Cloud page" }
            }
            RowLayout {
                Button {
                    objectName: "CopyId"
                    text: "Copy id"
                    onClicked: root.viewModel.CopyIdCommand.execute()
                }
                Value { objectName: "CloudId"; text: root.viewModel.CloudId }
            }
            Caption { text: "Annotations" }
            Value { objectName: "TotalAnnotations"; text: root.viewModel.TotalAnnotations }
            Caption { text: "Pages" }
            Value { objectName: "PageCount"; text: root.viewModel.PageCount }
            Item { Layout.fillHeight: true }
        }
    }
}
