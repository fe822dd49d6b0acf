import QtQuick
import QtQuick.Controls
import Kestrova.Components
import Kestrova.Themes

// A search box that publishes its text as query once typing pauses, or at
// once on Enter; it never searches itself.
Item {
    id: root
    objectName: "SearchComponent"

    property alias query: searchLogic.query
    property alias delayBeforeSearchInMilliSeconds: searchLogic.delayBeforeSearchInMilliSeconds
    property bool isShowMenuButtonExternal: false
    property bool isShowMenuButtonInternal: false
    property bool isFocused: false
    // Escape closes what the box is in (escapePressed) rather than moving
    // the focus to the control before the box.
    property bool closesOnEscape: false
    signal escapePressed()
    property Popup menuButtonExternalFlyout: null
    property Popup menuButtonInternalFlyout: null
    // How a host names its box, for screen readers and for its own code.
    property string accessibleName: qsTr("Search")
    property string boxObjectName: "SearchBox"
    readonly property SearchBoxLogic logic: searchLogic

    implicitWidth: 240
    implicitHeight: searchBox.implicitHeight

    function doSetFocusOnSearchBox() {
        searchBox.forceActiveFocus(Qt.MouseFocusReason)
    }
    // Focus with the whole text selected, so typing replaces it.
    function selectAllAndFocus() {
        searchBox.selectAll()
        searchBox.forceActiveFocus()
    }
    function moveFocusToPrevious() {
        const previous = searchBox.nextItemInFocusChain(false)
        if (previous && previous !== searchBox)
            previous.forceActiveFocus(Qt.BacktabFocusReason)
        else
            searchBox.focus = false
    }

    onIsFocusedChanged: if (isFocused) doSetFocusOnSearchBox()

    SearchBoxLogic {
        id: searchLogic
        objectName: "SearchBoxLogic"
        // A query set by the host replaces the box's text.
        onQueryChanged: {
            if (searchBox.text !== query)
                searchBox.text = query
        }
    }

    Row {
        anchors.fill: parent
        spacing: 2

        ButtonEx {
            objectName: "MenuButtonExternal"
            toolTip: qsTr("Search options")
            visible: root.isShowMenuButtonExternal
            content: "\u2630"
            onClicked: if (root.menuButtonExternalFlyout) root.menuButtonExternalFlyout.open()
        }
        TextField {
            id: searchBox
            objectName: root.boxObjectName
            width: parent.width - (internalButton.visible ? internalButton.width + 2 : 0)
            placeholderText: qsTr("Search")
            Accessible.name: root.accessibleName
            Component.onCompleted: text = searchLogic.query
            onTextChanged: searchLogic.textChanged(text)
            Keys.onReturnPressed: {
                searchLogic.enter()
                root.moveFocusToPrevious()
            }
            Keys.onEnterPressed: {
                searchLogic.enter()
                root.moveFocusToPrevious()
            }
            Keys.onEscapePressed: {
                if (root.closesOnEscape)
                    root.escapePressed()
                else
                    root.moveFocusToPrevious()
            }

            // Catches the pointer while the box is unfocused.
            MouseArea {
                objectName: "HitTarget"
                anchors.fill: parent
                enabled: !searchBox.activeFocus
                onClicked: root.doSetFocusOnSearchBox()
            }
        }
        ButtonEx {
            id: internalButton
            objectName: "MenuButtonInternal"
            toolTip: qsTr("More search options")
            visible: root.isShowMenuButtonInternal
            content: "\u22ef"
            onClicked: if (root.menuButtonInternalFlyout) root.menuButtonInternalFlyout.open()
        }
    }
}
