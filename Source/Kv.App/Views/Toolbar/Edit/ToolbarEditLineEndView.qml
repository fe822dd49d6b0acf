import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Converters
import Kestrova.Themes

// The start, pattern and end of a line (a polyline has the pattern only),
// each a button with its preview opening a flyout of choices. A click in
// any of the lists closes every flyout of the editor.
Item {
    id: root
    objectName: "ToolbarEditLineEndView"
    property var viewModel: null
    readonly property color lineColour: viewModel ? viewModel.Color : "transparent"
    readonly property bool hasEnds: !!viewModel && viewModel.HasLineStartEndStyle
    implicitWidth: 260
    implicitHeight: 40

    function closeFlyouts() {
        startLineEndStyleFlyout.close()
        endLineEndStyleFlyout.close()
        linePatternFlyout.close()
    }

    component LineEndPreview: GeometryShape {
        property int style: 0
        property bool atStart: true
        implicitWidth: 28
        implicitHeight: 20
        stroke: root.lineColour
        strokeThickness: 3
        geometry: Converters.convert(atStart ? "Converters.SLEStoPath" : "Converters.ELEStoPath", style)
    }

    component PatternPreview: GeometryShape {
        property int pattern: 0
        property real length: 98
        property bool asListItem: false
        readonly property bool filled: Converters.convert("Converters.LinePatternFilledColor", pattern, "black").a > 0
        // Filled parts are built a hair thinner in the list, as their outline shows.
        readonly property real buildThickness: asListItem && filled ? 1.999 : 2
        implicitWidth: length + 4
        implicitHeight: 20
        stroke: root.lineColour
        strokeThickness: 2
        fill: Converters.convert("Converters.LinePatternFilledColor", pattern, root.lineColour)
        geometry: Converters.convert("Converters.LinePatternToPath", pattern, length + "," + buildThickness)
    }

    // A flyout's list: the selection is the view model's value, written
    // when it moves; a click or Enter closes the editor's flyouts.
    component ChoiceList: ListView {
        id: list
        property string valueName
        implicitHeight: Math.min(contentHeight, 320)
        clip: true
        keyNavigationEnabled: true
        model: root.viewModel ? root.viewModel[valueName + "s"] : []
        currentIndex: root.viewModel ? model.indexOf(root.viewModel[valueName]) : -1
        onCurrentIndexChanged: {
            if (activeFocus && currentIndex >= 0 && root.viewModel)
                root.viewModel[valueName] = model[currentIndex]
        }
        Keys.onReturnPressed: root.closeFlyouts()
        Keys.onEnterPressed: root.closeFlyouts()
        function choose(value) {
            if (root.viewModel)
                root.viewModel[valueName] = value
            root.closeFlyouts()
        }
    }

    component FlyoutButton: Button {
        property Popup flyout
        implicitHeight: 40
        onClicked: flyout.open()
        Keys.onReturnPressed: flyout.open()
        Keys.onEnterPressed: flyout.open()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 4

        FlyoutButton {
            id: startButton
            objectName: "startLineEndStyleButton"
            Accessible.name: qsTr("Line start")
            visible: root.hasEnds
            flyout: startLineEndStyleFlyout
            contentItem: LineEndPreview {
                objectName: "startPreview"
                style: root.viewModel ? root.viewModel.StartLineEndStyle : 0
                atStart: true
            }
        }
        FlyoutButton {
            id: patternButton
            objectName: "linePatternButton"
            Accessible.name: qsTr("Line pattern")
            Layout.fillWidth: true
            flyout: linePatternFlyout
            contentItem: PatternPreview {
                objectName: "patternPreview"
                pattern: root.viewModel ? root.viewModel.LinePattern : 0
                length: root.hasEnds ? 98 : 218
            }
        }
        FlyoutButton {
            id: endButton
            objectName: "endLineEndStyleButton"
            Accessible.name: qsTr("Line end")
            visible: root.hasEnds
            flyout: endLineEndStyleFlyout
            contentItem: LineEndPreview {
                objectName: "endPreview"
                style: root.viewModel ? root.viewModel.EndLineEndStyle : 0
                atStart: false
            }
        }
    }

    Popup {
        id: startLineEndStyleFlyout
        objectName: "_startLineEndStyleFlyout"
        y: root.height
        width: 80
        padding: 4
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: startList.forceActiveFocus()
        onClosed: startButton.forceActiveFocus()
        ChoiceList {
            id: startList
            objectName: "StartLineEndStylesList"
            width: parent.width
            valueName: "StartLineEndStyle"
            model: root.viewModel ? root.viewModel.StartLineEndStyles : []
            delegate: ItemDelegate {
                objectName: "startLineEndStyleItem"
                required property int modelData
                Accessible.name: Converters.convert("Converters.LineEndStyleToName", modelData) || qsTr("Line start %1").arg(modelData + 1)
                width: startList.width
                height: 28
                highlighted: ListView.isCurrentItem
                contentItem: LineEndPreview { style: modelData; atStart: true }
                onClicked: startList.choose(modelData)
            }
        }
    }

    Popup {
        id: endLineEndStyleFlyout
        objectName: "_endLineEndStyleFlyout"
        x: root.width - width
        y: root.height
        width: 80
        padding: 4
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: endList.forceActiveFocus()
        onClosed: endButton.forceActiveFocus()
        ChoiceList {
            id: endList
            objectName: "EndLineEndStylesList"
            width: parent.width
            valueName: "EndLineEndStyle"
            model: root.viewModel ? root.viewModel.EndLineEndStyles : []
            delegate: ItemDelegate {
                objectName: "endLineEndStyleItem"
                required property int modelData
                Accessible.name: Converters.convert("Converters.LineEndStyleToName", modelData) || qsTr("Line end %1").arg(modelData + 1)
                width: endList.width
                height: 28
                highlighted: ListView.isCurrentItem
                contentItem: LineEndPreview { style: modelData; atStart: false }
                onClicked: endList.choose(modelData)
            }
        }
    }

    Popup {
        id: linePatternFlyout
        objectName: "_linePatternFlyout"
        y: root.height
        width: 130
        padding: 4
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: patternList.forceActiveFocus()
        onClosed: patternButton.forceActiveFocus()
        ChoiceList {
            id: patternList
            objectName: "LinePatternsList"
            width: parent.width
            valueName: "LinePattern"
            delegate: ItemDelegate {
                objectName: "linePatternItem"
                required property int modelData
                Accessible.name: qsTr("Line pattern %1").arg(modelData + 1)
                width: patternList.width
                height: 28
                highlighted: ListView.isCurrentItem
                contentItem: PatternPreview { pattern: modelData; length: 98; asListItem: true }
                onClicked: patternList.choose(modelData)
            }
        }
    }
}
