import QtQuick
import Kestrova.Themes

// The walkthrough's frame: a rounded card around one presented element.
Rectangle {
    objectName: "SurfaceFace"
    radius: 8
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.SecondaryForeground")
    border.width: 1

    Item {
        objectName: "ContentPresenter"
        anchors.fill: parent
        anchors.margins: 12
    }
}
