import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Components
import Kestrova.Converters
import Kestrova.Themes

// The annotation property editor: one row per property the selection
// shares, and beside them the panel of the chosen row. Pointing at a row or
// clicking it opens its panel; the arrow keys move along the rows, Enter
// opens the focused one and Escape closes the editor. The panels are made
// once and rebound for each row; the rules sit in `logic`. A focus scope:
// given the focus, it hands it to the rows.
FocusScope {
    id: root
    objectName: "EditAnnotationsView"

    // The editor's bridge (the selection menu's EditAnnotationsVM).
    property alias viewModel: logic.viewModel
    readonly property EditAnnotationsViewLogic logic: logic

    implicitWidth: rowList.width + panelContainer.width + 8
    implicitHeight: Math.max(rowList.contentHeight, panelContainer.height, 40)

    EditAnnotationsViewLogic {
        id: logic
        objectName: "EditAnnotationsViewLogic"
        strokeColorSwatchPanel: strokeSwatch.panel
        highlightStrokeColorSwatchPanel: highlightSwatch.panel
        fillColorSwatchPanel: fillSwatch.panel
        sizePanel: sizePanel.panel
        fontPanel: fontPanel.panel
        fontStylePanel: fontStylePanel.panel
        strokeStylePanel: strokeStylePanel.panel
        borderStylePanel: borderStylePanel.panel
        horizontalAlignmentPanel: horizontalAlignmentPanel.panel
        verticalAlignmentPanel: verticalAlignmentPanel.panel
        lineEndStartStylePanel: lineEndStartStylePanel.panel
        lineEndEndStylePanel: lineEndEndStylePanel.panel
        linePatternStylePanel: linePatternStylePanel.panel
    }

    // The keyboard to the rows, as the popup that holds the editor opens.
    function takeKeyboard() {
        if (rowList.currentIndex < 0 && rowList.count > 0)
            rowList.currentIndex = 0
        rowList.forceActiveFocus(Qt.PopupFocusReason)
    }

    Component.onCompleted: logic.OnLoaded()
    Component.onDestruction: logic.OnUnloaded()

    // The two panel states; a switch reports reaching the collapsed one.
    Item {
        id: panelStates
        objectName: "PanelStates"
        state: logic.panelState
        states: [
            State { name: "PanelVisible" },
            State { name: "PanelCollapsed" }
        ]
        onStateChanged: logic.OnPanelStateChanged(state)
    }

    // The mixed-size row text.
    readonly property string mixedText: "-"

    component RowBase: Item {
        id: rowBase
        property string title
        default property alias preview: previewSlot.data
        implicitWidth: 200
        implicitHeight: 32
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 8
            Text {
                objectName: "RowTitle"
                text: rowBase.title
                Layout.fillWidth: true
                elide: Text.ElideRight
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Item {
                id: previewSlot
                Layout.preferredWidth: 40
                Layout.preferredHeight: 20
            }
        }
    }

    Component {
        id: colourRow
        RowBase {
            title: row.title
            Rectangle {
                objectName: "MixedColoursMark"
                anchors.fill: parent
                visible: row.isMultiColor
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#e53935" }
                    GradientStop { position: 0.5; color: "#43a047" }
                    GradientStop { position: 1; color: "#1e88e5" }
                }
            }
            Rectangle {
                objectName: "ColourPreview"
                anchors.fill: parent
                visible: !row.isMultiColor && !row.isTransparent
                color: row.selectedColor
                opacity: row.selectedOpacity
                border.color: KvTheme.colour("Theme.Colour.Border")
            }
            Item {
                objectName: "TransparentMark"
                anchors.fill: parent
                visible: !row.isMultiColor && row.isTransparent
                Rectangle { anchors.fill: parent; color: "white"; border.color: KvTheme.colour("Theme.Colour.Border") }
                Rectangle { anchors.centerIn: parent; width: parent.width * 1.05; height: 2; rotation: -26; color: "#e53935" }
            }
        }
    }
    Component {
        id: sizeRow
        RowBase {
            title: row.title
            Text {
                objectName: "SizePreview"
                anchors.fill: parent
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                text: row.isMultiSize ? root.mixedText : Number(row.size).toLocaleString(Qt.locale(), "f", 1)
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
        }
    }
    Component {
        id: plainRow
        RowBase { title: row.title }
    }
    Component {
        id: strokeStyleRow
        RowBase {
            title: row.title
            Row {
                objectName: "DashPreview"
                anchors.verticalCenter: parent.verticalCenter
                spacing: row.value > 0 ? 3 : 0
                Repeater {
                    model: row.value > 0 ? 6 : 1
                    Rectangle {
                        width: row.value > 0 ? 4 : 40
                        height: 2
                        color: KvTheme.colour("Theme.Colour.Foreground")
                    }
                }
            }
        }
    }
    Component {
        id: lineEndRow
        RowBase {
            title: row.title
            GeometryShape {
                objectName: "LineEndPreview"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 40
                height: 20
                stroke: KvTheme.colour("Theme.Colour.Foreground")
                strokeThickness: 3
                origin: Qt.point(8, 10)
                geometry: Converters.convert(row.kind === 5 ? "Converters.SLEStoPath" : "Converters.ELEStoPath", row.value)
            }
        }
    }
    Component {
        id: linePatternRow
        RowBase {
            title: row.title
            GeometryShape {
                objectName: "LinePatternPreview"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 52
                height: 20
                stroke: KvTheme.colour("Theme.Colour.Foreground")
                strokeThickness: 1.4
                origin: Qt.point(2, 10)
                fill: Converters.convert("Converters.LinePatternFilledColor", row.value, "white")
                geometry: Converters.convert("Converters.LinePatternToPath", row.value, "48,1.4")
            }
        }
    }
    // Three bars set as the text is: left, centre or right for a horizontal
    // alignment (kind 9), top, centre or bottom for a vertical one.
    Component {
        id: alignmentRow
        RowBase {
            title: row.title
            Item {
                objectName: "AlignmentPreview"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 20
                height: 18
                readonly property bool horizontal: row.kind === 9
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        readonly property real barWidth: parent.horizontal ? (index === 1 ? 12 : 20) : 20
                        width: barWidth
                        height: 2
                        color: KvTheme.colour("Theme.Colour.Foreground")
                        x: !parent.horizontal || row.value === 0 ? 0 : row.value === 1 ? (20 - barWidth) / 2 : 20 - barWidth
                        y: parent.horizontal ? 2 + index * 6
                                             : (row.value === 0 ? 0 : row.value === 1 ? 5 : 10) + index * 4
                    }
                }
            }
        }
    }
    Component {
        id: emptyRow
        Item { objectName: "EmptyRow"; implicitWidth: 200; implicitHeight: 0 }
    }

    // Row templates in the order of PropertyPanelKind.
    function rowTemplate(kind) {
        switch (kind) {
        case 0: return colourRow
        case 1: return sizeRow
        case 4: return strokeStyleRow
        case 5: case 6: return lineEndRow
        case 8: return linePatternRow
        case 9: case 10: return alignmentRow
        case 2: case 3: case 7: return plainRow
        default: return emptyRow
        }
    }

    ListView {
        id: rowList
        objectName: "_PanelSelector"
        // The arrows, Enter and Escape are the rows', not the window's shortcuts.
        property bool keepsArrowKeys: true
        width: 200
        height: root.height
        anchors.left: parent.left
        anchors.top: parent.top
        interactive: false
        focus: true
        keyNavigationEnabled: true
        model: logic.rows
        currentIndex: logic.selectedIndex
        highlightFollowsCurrentItem: false
        Keys.onReturnPressed: logic.UpdatePanelStates(rowList.currentIndex)
        Keys.onEnterPressed: logic.UpdatePanelStates(rowList.currentIndex)
        Keys.onEscapePressed: logic.StopEditing()
        Keys.onUpPressed: rowList.currentIndex = Math.max(0, rowList.currentIndex - 1)
        Keys.onDownPressed: rowList.currentIndex = Math.min(rowList.count - 1, rowList.currentIndex + 1)
        delegate: Rectangle {
            id: rowItem
            objectName: "Row" + index
            required property int index
            required property var model
            width: rowList.width
            height: rowLoader.item ? rowLoader.item.implicitHeight : 0
            // A row opens its panel; the list takes the arrows and Enter.
            Accessible.role: Accessible.MenuItem
            Accessible.name: rowItem.model.title !== undefined ? String(rowItem.model.title) : ""
            Accessible.onPressAction: {
                rowList.currentIndex = rowItem.index
                logic.UpdatePanelStates(rowItem.index)
            }
            color: index === logic.selectedIndex ? KvTheme.colour("Theme.Colour.Accent")
                   : (rowList.activeFocus && index === rowList.currentIndex) || hover.hovered
                     ? KvTheme.colour("Theme.Colour.Border") : "transparent"
            Loader {
                id: rowLoader
                objectName: "RowLoader"
                anchors.fill: parent
                readonly property var row: rowItem.model
                sourceComponent: root.rowTemplate(rowItem.model.kind)
            }
            HoverHandler {
                id: hover
                onHoveredChanged: if (hovered) logic.UpdatePanelStates(rowItem.index)
            }
            TapHandler {
                onTapped: {
                    rowList.forceActiveFocus()
                    rowList.currentIndex = rowItem.index
                    logic.UpdatePanelStates(rowItem.index)
                }
            }
        }
    }

    Item {
        id: panelContainer
        objectName: "_PanelContainer"
        anchors.left: rowList.right
        anchors.leftMargin: 8
        anchors.top: parent.top
        readonly property bool showing: logic.panelState === "PanelVisible" && shownPanel !== null
        readonly property Item shownPanel: {
            const name = logic.displayedPanel
            for (let i = 0; i < panelPresenter.children.length; ++i) {
                if (panelPresenter.children[i].objectName === name)
                    return panelPresenter.children[i]
            }
            return null
        }
        width: showing ? shownPanel.implicitWidth : 0
        height: showing ? shownPanel.implicitHeight : 0

        Item {
            id: panelPresenter
            objectName: "_PanelPresenter"
            function shows(name) { return panelContainer.showing && logic.displayedPanel === name }
            ColorSwatchPanel { id: strokeSwatch; objectName: "_strokeColorSwatchPanel"; useHighlightColors: false; visible: panelPresenter.shows(objectName) }
            ColorSwatchPanel { id: highlightSwatch; objectName: "_highlightStrokeColorSwatchPanel"; useHighlightColors: true; visible: panelPresenter.shows(objectName) }
            ColorSwatchPanel { id: fillSwatch; objectName: "_fillColorSwatchPanel"; useHighlightColors: false; visible: panelPresenter.shows(objectName) }
            SizePanel { id: sizePanel; objectName: "_sizePanel"; visible: panelPresenter.shows(objectName) }
            FontPanel { id: fontPanel; objectName: "_fontPanel"; visible: panelPresenter.shows(objectName) }
            FontStylePanel { id: fontStylePanel; objectName: "_fontStylePanel"; visible: panelPresenter.shows(objectName) }
            StrokeStylePanel { id: strokeStylePanel; objectName: "_strokeStylePanel"; visible: panelPresenter.shows(objectName) }
            BorderStylePanel { id: borderStylePanel; objectName: "_borderStylePanel"; visible: panelPresenter.shows(objectName) }
            HorizontalAlignmentPanel { id: horizontalAlignmentPanel; objectName: "_horizontalAlignmentPanel"; visible: panelPresenter.shows(objectName) }
            VerticalAlignmentPanel { id: verticalAlignmentPanel; objectName: "_verticalAlignmentPanel"; visible: panelPresenter.shows(objectName) }
            LineEndStartStylePanel { id: lineEndStartStylePanel; objectName: "_lineEndStartStylePanel"; visible: panelPresenter.shows(objectName) }
            LineEndEndStylePanel { id: lineEndEndStylePanel; objectName: "_lineEndEndStylePanel"; visible: panelPresenter.shows(objectName) }
            LinePatternStylePanel { id: linePatternStylePanel; objectName: "_linePatternStylePanel"; visible: panelPresenter.shows(objectName) }
        }
    }
}
