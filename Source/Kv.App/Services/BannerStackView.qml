import QtQuick

// The window's banners over the top of the document area, newest last.
Column {
    id: root
    objectName: "BannerStackView"
    property var viewModel: null
    width: parent ? parent.width : 0

    Repeater {
        model: root.viewModel ? root.viewModel.Banners : []
        delegate: Rectangle {
            objectName: "Banner_" + modelData.Key
            width: root.width
            height: 40
            color: modelData.Background !== "" ? modelData.Background : "#2b2b2b"

            Row {
                anchors.centerIn: parent
                spacing: 8
                Text {
                    objectName: "BannerTick"
                    visible: modelData.HasTickIcon
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u2713"
                    font.pixelSize: 16
                    color: modelData.Foreground !== "" ? modelData.Foreground : "white"
                }
                Text {
                    objectName: "BannerText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.Text
                    font.pixelSize: 14
                    color: modelData.Foreground !== "" ? modelData.Foreground : "white"
                }
            }
        }
    }
}
