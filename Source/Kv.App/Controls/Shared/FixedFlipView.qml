import QtQuick

// A flip view: one page at a time, side by side. isFlipTouchInitiated turns
// true when a drag starts a flip; its owner reads and resets it.
ListView {
    id: root
    objectName: "FixedFlipView"

    property bool isFlipTouchInitiated: false
    // The scrolling host is the view itself.
    readonly property Flickable scrollViewer: root

    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    onDragStarted: isFlipTouchInitiated = true
}
