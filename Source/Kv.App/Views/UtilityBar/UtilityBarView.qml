import QtQuick
import QtQuick.Controls
import Kestrova.Components
import Kestrova.Themes
import "qrc:/Kestrova/App/Components"
import "qrc:/Kestrova/App/Components/SingleElement"
import "qrc:/Kestrova/App/Components/Drawers"

// The utility bar: undo and redo, the page history, the pages with the
// typed page number, the page manager, zoom, page settings, snapping,
// touch, full screen and the drawer, in one strip.
Rectangle {
    id: root
    objectName: "UtilityBarView"

    required property QtObject viewModel
    readonly property QtObject ops: viewModel ? viewModel.WorkspaceOperations : null
    readonly property QtObject workspace: viewModel ? viewModel.WorkspaceViewModel : null

    implicitWidth: strip.implicitWidth + 8
    implicitHeight: 48
    radius: 6
    color: KvTheme.colour("Theme.Colour.Surface")
    border.color: KvTheme.colour("Theme.Colour.Border")

    component BarButton: IconButton {
        implicitWidth: 36
        implicitHeight: 36
        flat: true
        property QtObject command: null
        enabled: command ? command.enabled : false
        onClicked: if (command) command.execute()
    }
    component Separator: Rectangle {
        width: 1
        height: 28
        anchors.verticalCenter: parent.verticalCenter
        color: KvTheme.colour("Theme.Colour.Border")
    }

    states: [
        State { name: "DrawerOpen"; when: root.viewModel && root.viewModel.IsDrawerOpen },
        State { name: "DrawerClosed"; when: !root.viewModel || !root.viewModel.IsDrawerOpen }
    ]

    Row {
        id: strip
        anchors.centerIn: parent
        spacing: 2

        Row {
            objectName: "undoRedoSection"
            spacing: 2
            BarButton { objectName: "UndoButton"; label: qsTr("Undo"); text: "\u21b6"; command: root.viewModel ? root.viewModel.UndoCommand : null }
            BarButton { objectName: "RedoButton"; label: qsTr("Redo"); text: "\u21b7"; command: root.viewModel ? root.viewModel.RedoCommand : null }
        }
        Separator {
            objectName: "UndoRedoSeparator"
            visible: root.viewModel ? root.viewModel.IsUndoRedoSeparatorVisible : false
        }
        Row {
            objectName: "pagesSection"
            spacing: 2
            BarButton {
                objectName: "HistoryBackButton"; label: qsTr("Back"); text: "\u2190"
                command: root.viewModel ? root.viewModel.HistoryBackCommand : null
                visible: root.ops ? root.ops.IsHistoryBackAvailable : false
            }
            BarButton {
                objectName: "PagePreviousButton"; label: qsTr("Previous page"); text: "\u2039"
                command: root.viewModel ? root.viewModel.PagePreviousCommand : null
            }
            // A tap here starts typing a page number.
            Item {
                objectName: "PageIndicator"
                // As the setting says; shown while a page number is being typed.
                visible: (root.workspace ? root.workspace.IsPageIndicatorEnabled : true)
                         || (root.viewModel ? root.viewModel.IsEditModePageIndicator : false)
                width: pageRow.implicitWidth + 8
                height: 36
                TapHandler {
                    onTapped: if (root.viewModel) root.viewModel.IsEditModePageIndicator = true
                }
                Row {
                    id: pageRow
                    anchors.centerIn: parent
                    spacing: 4
                    RangeInput {
                        id: pageInput
                        objectName: "PageNumberInput"
                        Accessible.name: qsTr("Page number")
                        width: 44
                        height: 30
                        isMaxDisplayed: false
                        max: root.ops ? Math.max(1, root.ops.PageCount) : 1
                        value: root.ops ? Math.max(1, root.ops.ActivePageNumber) : 1
                        isEditMode: root.viewModel ? root.viewModel.IsEditModePageIndicator : false
                        onIsEditModeChanged: {
                            if (root.viewModel && root.viewModel.IsEditModePageIndicator !== isEditMode)
                                root.viewModel.IsEditModePageIndicator = isEditMode
                        }
                        // Only a number the user committed moves the document.
                        onValueChanged: {
                            if (root.ops && value !== root.ops.ActivePageNumber)
                                root.ops.ActivePageNumber = value
                        }
                    }
                    Text {
                        objectName: "OfPageCountText"
                        // Read out beside the page box: how many pages there are.
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.viewModel ? root.viewModel.OfPageCountText : ""
                        color: KvTheme.colour("Theme.Colour.ChromeForeground")
                    }
                }
            }
            BarButton {
                objectName: "PageNextButton"; label: qsTr("Next page"); text: "\u203a"
                command: root.viewModel ? root.viewModel.PageNextCommand : null
            }
            BarButton {
                objectName: "HistoryForwardButton"; label: qsTr("Forward"); text: "\u2192"
                command: root.viewModel ? root.viewModel.HistoryForwardCommand : null
                visible: root.ops ? root.ops.IsHistoryForwardAvailable : false
            }
            BarButton {
                objectName: "PageManagerButton"; label: qsTr("Page manager"); text: "\u25a4"
                command: root.viewModel ? root.viewModel.ShowPageManagerCommand : null
            }
        }
        ZoomControlsComponent {
            id: zoom
            objectName: "zoomControlsSection"
            anchors.verticalCenter: parent.verticalCenter
            zoomScale: root.workspace ? root.workspace.ViewerScale : 1
            isZoomLocked: root.workspace ? root.workspace.IsZoomLocked : false
            onZoomScaleChanged: {
                if (root.workspace && zoomScale !== root.workspace.ViewerScale)
                    root.workspace.ViewerScale = zoomScale
            }
            // The zoom's edit mode is the canvas's, through the workspace;
            // only the shown zoom controls edit (the floating twin is bound
            // to the same mode).
            onIsEditingZoomLevelChanged: {
                if (visible && root.workspace && isEditingZoomLevel !== (root.workspace.IsEditZoomLevel === true))
                    root.workspace.IsEditZoomLevel = isEditingZoomLevel
            }
        }
        Binding {
            target: zoom; property: "isEditingZoomLevel"; when: zoom.visible
            value: root.workspace ? root.workspace.IsEditZoomLevel === true : false
        }
        Item {
            objectName: "expanderMenuSection"
            width: expander.width
            height: 36
            Row {
                id: expander
                BarButton {
                    objectName: "DrawerExpandButton"; label: qsTr("More view options"); text: "\u00ab"
                    command: root.viewModel ? root.viewModel.ExpandDrawerCommand : null
                    visible: root.viewModel ? !root.viewModel.IsDrawerOpen : true
                }
                BarButton {
                    objectName: "DrawerCollapseButton"; label: qsTr("Fewer view options"); text: "\u00bb"
                    command: root.viewModel ? root.viewModel.CollapseDrawerCommand : null
                    visible: root.viewModel ? root.viewModel.IsDrawerOpen : false
                }
            }
        }
        OpenLeftDrawerComponent {
            id: zoomDrawer
            objectName: "zoomDrawer"
            anchors.verticalCenter: parent.verticalCenter
            showExpanderButton: false
            drawerContents: [
                BarButton {
                    objectName: "SnappingOffButton"; label: qsTr("Snapping"); Accessible.checkable: true; Accessible.checked: false; text: "\u25a6"
                    command: root.viewModel ? root.viewModel.ToggleSnappingCommand : null
                    visible: root.viewModel ? !root.viewModel.IsSnappingEnabled : true
                },
                BarButton {
                    objectName: "SnappingOnButton"; label: qsTr("Snapping"); Accessible.checkable: true; Accessible.checked: true; text: "\u25a3"
                    command: root.viewModel ? root.viewModel.ToggleSnappingCommand : null
                    visible: root.viewModel ? root.viewModel.IsSnappingEnabled : false
                },
                ToggleAnnotationsComponent { objectName: "ToggleAnnotations" },
                // The code-behind puts the protractor's toggle here.
                Item {
                    objectName: "ProtractorToggleHolder"
                    implicitWidth: children.length > 0 ? 40 : 0
                    implicitHeight: 40
                    width: implicitWidth; height: implicitHeight
                },
                ConfigurePageSettingsComponent {
                    objectName: "PageSettings"
                    isZoomLocked: root.workspace ? root.workspace.IsZoomLocked : false
                },
                ChoosePageBackgroundComponent { objectName: "PageBackground" }
            ]
        }
        Row {
            objectName: "configurationSection"
            spacing: 2
            Item {
                objectName: "TouchOnlySection"
                visible: root.ops ? root.ops.IsTouchAvailable : false
                width: touchRow.width
                height: 36
                Row {
                    id: touchRow
                    BarButton {
                        objectName: "TouchAnnotateOffButton"; label: qsTr("Annotate with touch"); Accessible.checkable: true; Accessible.checked: false; text: "\u261d"
                        command: root.ops ? root.ops.ToggleAnnotatingWithTouchCommand : null
                        visible: root.ops ? !root.ops.IsAnnotatingWithTouchActive : true
                    }
                    BarButton {
                        objectName: "TouchAnnotateOnButton"; label: qsTr("Annotate with touch"); Accessible.checkable: true; Accessible.checked: true; text: "\u270d"
                        command: root.ops ? root.ops.ToggleAnnotatingWithTouchCommand : null
                        visible: root.ops ? root.ops.IsAnnotatingWithTouchActive : false
                    }
                }
            }
            Separator {
                objectName: "FullScreenSeparator"
                visible: root.viewModel ? root.viewModel.IsFullScreenToggleSeparatorVisible : false
            }
            Item {
                objectName: "fullScreenToggleSection"
                visible: root.viewModel ? root.viewModel.IsFullScreenToggleAvailable : false
                width: fullRow.width
                height: 36
                Row {
                    id: fullRow
                    BarButton {
                        objectName: "FullScreenEnterButton"; label: qsTr("Full screen"); text: "\u2922"
                        command: root.ops ? root.ops.ToggleFullScreenCommand : null
                        visible: root.ops ? !root.ops.IsFullScreenMode : true
                    }
                    BarButton {
                        objectName: "FullScreenExitButton"; label: qsTr("Exit full screen"); text: "\u2921"
                        command: root.ops ? root.ops.ToggleFullScreenCommand : null
                        visible: root.ops ? root.ops.IsFullScreenMode : false
                    }
                }
            }
            BarButton {
                objectName: "FloatUtilitiesButton"; label: qsTr("Float the utility bar"); text: "\u2197"
                command: root.viewModel ? root.viewModel.FloatUtilitiesCommand : null
            }
        }
    }
}
