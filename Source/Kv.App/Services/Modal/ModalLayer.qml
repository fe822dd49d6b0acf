import QtQuick

// A window's modal layer: the closable container while one is shown.
Loader {
    id: layer
    objectName: "ModalLayer"
    anchors.fill: parent
    z: 100

    required property QtObject host

    active: host.active
    source: "qrc:/Kestrova/App/Services/Modal/ClosableModalView.qml"
    onLoaded: item.host = layer.host
}
