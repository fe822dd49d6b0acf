import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.DocumentBuilder
import Kestrova.Themes

// A build's progress: the first page, the title, the page count, the bar
// and the percentage. Without a view model it shows nothing bound.
Item {
    id: root
    objectName: "BuildProgressView"
    property var viewModel: null
    readonly property bool bound: root.viewModel ? true : false
    implicitWidth: 420
    implicitHeight: layout.implicitHeight

    ColumnLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 96
            implicitHeight: 124
            color: "#FFFFFF"
            border.color: "#D0D4DA"
            PagesGridThumbnail {
                objectName: "FirstPageThumbnail"
                anchors.fill: parent
                anchors.margins: 1
                imageHandler: root.bound ? root.viewModel.CreateFirstImageHandler : undefined
            }
        }
        Text {
            objectName: "BuildTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 16
            text: root.bound ? root.viewModel.Title : ""
        }
        Text {
            objectName: "BuildPageCount"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.bound ? PagesGridFunctions.pageText(root.viewModel.TotalPageCount) : ""
        }
        ProgressBar {
            objectName: "BuildProgressBar"
            Layout.fillWidth: true
            from: 0
            to: 100
            value: root.bound ? root.viewModel.BuildProgressPercent : 0
        }
        Text {
            objectName: "BuildPercentage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            color: KvTheme.colour("Theme.Colour.Foreground")
            text: root.bound ? PagesGridFunctions.percentageString(root.viewModel.BuildProgressPercent) : ""
        }
    }
}
