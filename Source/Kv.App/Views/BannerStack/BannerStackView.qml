import QtQuick

// The window's banners, top to bottom in the stack's order. Each fades to
// its item's opacity over the item's duration.
Column {
    id: root
    objectName: "BannerStackView"
    property var viewModel: null
    property var banners: null
    width: parent ? parent.width : 0
    spacing: 4

    Repeater {
        model: root.banners
        delegate: Item {
            id: _Banner
            required property QtObject banner
            objectName: "Banner_" + banner.BannerKey
            width: root.width
            height: _Loader.item ? _Loader.item.implicitHeight : 0
            opacity: banner.Opacity
            Behavior on opacity {
                NumberAnimation { duration: _Banner.banner.FadeDuration; easing.type: Easing.OutCubic }
            }
            Loader {
                id: _Loader
                anchors.horizontalCenter: parent.horizontalCenter
                width: item ? Math.min(item.implicitWidth, parent.width) : 0
                Component.onCompleted: setSource(_Banner.banner.ViewUrl, {"viewModel": _Banner.banner.BannerViewModel})
            }
        }
    }
}
