import QtQuick
import QtQuick.Controls
import Kestrova.Themes

// The bar at the window's left edge: the side-menu buttons (three of them
// in the menu drawer), save or export, the document's actions, touch to
// annotate, the toolbar, full screen, settings, the learning hub and the
// account; a right click opens the pinning and reveal-strategy menu.
Rectangle {
    id: root
    objectName: "LeftSideBar"

    required property QtObject viewModel
    required property QtObject host
    readonly property QtObject active: viewModel ? viewModel.ActiveDocumentActionViewItem : null
    readonly property QtObject profile: viewModel ? viewModel.ProfileViewItem : null
    readonly property bool isDarkMode: host ? host.isDarkMode : true
    readonly property bool isLightMode: host ? host.isLightMode : false

    // Set once by the code-behind from the two palettes.
    property color drawerLightColour: "white"
    property color drawerDarkColour: "black"
    property color drawerLightClosedColour: "transparent"
    property color drawerDarkClosedColour: "transparent"
    property real overlayWait: 0

    // The markup's own converters.
    function opacityAsVisibility(value) { return value ? 1 : 0 }
    function isDocumentActionOpacity(value) { return value ? 1 : 0.4 }
    function uploadToCloudFill(value) { return value ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Border") }
    function pinMargin(storeAndShare) { return storeAndShare ? 8 : 2 }
    function pagesButtonMargin(standard) { return standard ? 4 : 0 }

    implicitWidth: 42
    implicitHeight: leftSideBar.implicitHeight
    color: KvTheme.colour("Theme.Colour.Surface")

    // A button that opens a menu tells screen readers whether it is open.
    component SideButton: IconButton {
        implicitWidth: 40
        implicitHeight: 40
        flat: true
        property QtObject command: null
        property bool selected: false
        property bool toggles: false
        highlighted: selected
        Accessible.checkable: toggles
        Accessible.checked: toggles && selected
        enabled: command ? command.enabled : false
        onClicked: if (command) command.execute()
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: contextMenuFlyout.popup()
    }

    Column {
        id: leftSideBar
        objectName: "leftSideBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        spacing: 2

        // Shown in a standard system only.
        Rectangle {
            objectName: "StandardSystemRule"
            width: parent.width; height: 1
            visible: root.viewModel ? root.viewModel.IsStandardSystem : false
            color: KvTheme.colour("Theme.Colour.Border")
        }
        // Documents: one button for each state.
        Item {
            width: parent.width; height: 40
            SideButton {
                objectName: "ShowOpenDocumentsButton"; label: qsTr("Open documents"); toggles: true
                text: root.viewModel ? root.viewModel.DocumentCountDisplay : ""
                visible: root.viewModel ? !root.viewModel.IsSelectedMenuDocuments : true
                Component.onCompleted: command = root.viewModel ? root.viewModel.ShowOpenDocumentsCommand : null
            }
            SideButton {
                objectName: "ShowOpenDocumentsButtonSelected"; label: qsTr("Open documents"); toggles: true
                selected: true
                text: root.viewModel ? root.viewModel.DocumentCountDisplay : ""
                visible: root.viewModel ? root.viewModel.IsSelectedMenuDocuments : false
                Component.onCompleted: command = root.viewModel ? root.viewModel.ShowOpenDocumentsCommand : null
            }
        }
        Item {
            objectName: "PagesButtonArea"
            width: parent.width; height: 40
            anchors.leftMargin: root.pagesButtonMargin(root.viewModel ? root.viewModel.IsStandardSystem : true)
            SideButton {
                objectName: "ShowPagesButton"; label: qsTr("Pages"); toggles: true
                text: "\u25a4"
                visible: root.viewModel ? !root.viewModel.IsSelectedMenuPages : true
                Component.onCompleted: command = root.viewModel ? root.viewModel.ShowPagesCommand : null
            }
            SideButton {
                objectName: "ShowPagesButtonSelected"; label: qsTr("Pages"); toggles: true
                selected: true
                text: "\u25a4"
                visible: root.viewModel ? root.viewModel.IsSelectedMenuPages : false
                Component.onCompleted: command = root.viewModel ? root.viewModel.ShowPagesCommand : null
            }
            Text {
                objectName: "PageCountText"
                anchors { right: parent.right; bottom: parent.bottom; margins: 2 }
                font.pixelSize: 9
                text: root.viewModel ? Number(root.viewModel.ActiveDocumentPageCount).toLocaleString(Qt.locale(), "f", 0) : ""
                color: KvTheme.colour("Theme.Colour.ChromeForeground")
            }
        }
        Item {
            width: parent.width; height: 40
            SideButton {
                objectName: "ShowLegacyNavigationButton"; label: qsTr("Navigation"); toggles: true
                text: "\u2630"
                visible: root.viewModel ? !root.viewModel.IsSelectedMenuLegacyNavigation : true
                Component.onCompleted: command = root.viewModel ? root.viewModel.ShowLegacyNavigationCommand : null
            }
            SideButton {
                objectName: "ShowLegacyNavigationButtonSelected"; label: qsTr("Navigation"); toggles: true
                selected: true
                text: "\u2630"
                visible: root.viewModel ? root.viewModel.IsSelectedMenuLegacyNavigation : false
                Component.onCompleted: command = root.viewModel ? root.viewModel.ShowLegacyNavigationCommand : null
            }
        }
        Item {
            width: parent.width; height: 40
            SideButton {
                objectName: "ShowOtherOptionsButton"; label: qsTr("More options"); toggles: true
                text: "\u22ef"
                visible: root.viewModel ? !root.viewModel.IsSelectedMenuOtherOptions : true
                Component.onCompleted: command = root.viewModel ? root.viewModel.ShowOtherOptionsCommand : null
            }
            SideButton {
                objectName: "ShowOtherOptionsButtonSelected"; label: qsTr("More options"); toggles: true
                selected: true
                text: "\u22ef"
                visible: root.viewModel ? root.viewModel.IsSelectedMenuOtherOptions : false
                Component.onCompleted: command = root.viewModel ? root.viewModel.ShowOtherOptionsCommand : null
            }
        }

        // The menu drawer with search, bookmarks and markup.
        Item {
            objectName: "MenuDrawerArea"
            visible: root.viewModel ? root.viewModel.IsMenuDrawerFeatureEnabled : false
            width: parent.width
            height: drawerColumn.height
            Rectangle {
                id: menuDrawerContainer
                objectName: "menuDrawerContainer"
                anchors.fill: parent
                radius: 4
                color: root.drawerDarkClosedColour
            }
            Column {
                id: drawerColumn
                width: parent.width
                SideButton {
                    objectName: "MenuDrawerToggleButton"
                    label: qsTr("Search, bookmarks and markup")
                    toggles: true
                    selected: root.viewModel ? root.viewModel.IsMenuDrawerOpen : false
                    highlighted: false
                    command: root.viewModel ? root.viewModel.ToggleMenuDrawerOpenCommand : null
                    contentItem: Item {
                        Text {
                            id: menuExpanderOpenCloseGlyph
                            objectName: "menuExpanderOpenCloseGlyph"
                            anchors.centerIn: parent
                            text: "\u203a"
                            font.pixelSize: 18
                            color: KvTheme.colour("Theme.Colour.ChromeForeground")
                            transform: Rotation {
                                id: glyphRotation
                                objectName: "glyphRotation"
                                origin.x: menuExpanderOpenCloseGlyph.width / 2
                                origin.y: menuExpanderOpenCloseGlyph.height / 2
                                angle: 0
                            }
                        }
                        // Marks a closed drawer that holds the chosen menu.
                        Rectangle {
                            id: menuDrawerClosedOverlay
                            objectName: "menuDrawerClosedOverlay"
                            anchors { right: parent.right; top: parent.top }
                            width: 8; height: 8; radius: 4
                            color: KvTheme.colour("Theme.Colour.Accent")
                            transform: Scale {
                                id: overlayScale
                                objectName: "overlayScale"
                                origin.x: 4; origin.y: 4
                                xScale: 0; yScale: 0
                            }
                        }
                    }
                }
                Column {
                    objectName: "MenuDrawerContent"
                    width: parent.width
                    visible: root.viewModel ? root.viewModel.IsMenuDrawerOpen : false
                    Item {
                        width: parent.width; height: 40
                        SideButton {
                            objectName: "ShowSearchButton"; label: qsTr("Search"); toggles: true; text: "\u2315"
                            visible: root.viewModel ? !root.viewModel.IsSelectedMenuSearch : true
                            Component.onCompleted: command = root.viewModel ? root.viewModel.ShowSearchCommand : null
                        }
                        SideButton {
                            objectName: "ShowSearchButtonSelected"; label: qsTr("Search"); toggles: true; text: "\u2315"; selected: true
                            visible: root.viewModel ? root.viewModel.IsSelectedMenuSearch : false
                            Component.onCompleted: command = root.viewModel ? root.viewModel.ShowSearchCommand : null
                        }
                    }
                    Item {
                        width: parent.width; height: 40
                        SideButton {
                            objectName: "ShowBookmarksButton"; label: qsTr("Bookmarks"); toggles: true; text: "\u2691"
                            visible: root.viewModel ? !root.viewModel.IsSelectedMenuBookmarks : true
                            Component.onCompleted: command = root.viewModel ? root.viewModel.ShowBookmarksCommand : null
                        }
                        SideButton {
                            objectName: "ShowBookmarksButtonSelected"; label: qsTr("Bookmarks"); toggles: true; text: "\u2691"; selected: true
                            visible: root.viewModel ? root.viewModel.IsSelectedMenuBookmarks : false
                            Component.onCompleted: command = root.viewModel ? root.viewModel.ShowBookmarksCommand : null
                        }
                    }
                    Item {
                        width: parent.width; height: 40
                        SideButton {
                            objectName: "ShowMarkupButton"; label: qsTr("Markup"); toggles: true; text: "\u270e"
                            visible: root.viewModel ? !root.viewModel.IsSelectedMenuMarkup : true
                            Component.onCompleted: command = root.viewModel ? root.viewModel.ShowMarkupCommand : null
                        }
                        SideButton {
                            objectName: "ShowMarkupButtonSelected"; label: qsTr("Markup"); toggles: true; text: "\u270e"; selected: true
                            visible: root.viewModel ? root.viewModel.IsSelectedMenuMarkup : false
                            Component.onCompleted: command = root.viewModel ? root.viewModel.ShowMarkupCommand : null
                        }
                    }
                }
            }
        }

        // Save a local document, export a cloud one.
        Item {
            objectName: "SaveArea"
            width: parent.width; height: 40
            visible: root.viewModel ? !root.viewModel.IsActiveDocumentOnline : true
            SideButton {
                objectName: "SaveButton"; label: qsTr("Save"); text: "\u2193"
                Component.onCompleted: command = root.viewModel ? root.viewModel.SaveDiskDocumentHostCommand : null
            }
            Rectangle {
                objectName: "UnsavedChangesMark"
                anchors { right: parent.right; top: parent.top; margins: 6 }
                width: 6; height: 6; radius: 3
                color: KvTheme.colour("Theme.Colour.Accent")
                visible: root.viewModel ? root.viewModel.IsLocalFileWithUnsavedChanges : false
            }
        }
        Item {
            objectName: "ExportArea"
            width: parent.width; height: 40
            visible: root.viewModel ? root.viewModel.IsActiveDocumentOnline : false
            SideButton {
                objectName: "ExportButton"; label: qsTr("Export"); text: "\u21e9"
                Component.onCompleted: command = root.viewModel ? root.viewModel.ExportCloudDocumentHostCommand : null
            }
        }

        // The document's cloud actions.
        Column {
            objectName: "DocumentActionsArea"
            width: parent.width
            visible: root.viewModel ? root.viewModel.IsAvailableDocumentActions : false
            // Opens the choice of a plain or a shared upload.
            SideButton {
                id: uploadButton
                objectName: "UploadButton"; label: qsTr("Upload"); text: "\u2601"
                visible: root.active ? root.active.IsDiskDocumentUploadAllowed : false
                enabled: root.active ? root.active.IsEnabledDiskDocumentCloudActions === true : false
                opacity: root.isDocumentActionOpacity(root.active ? root.active.IsEnabledDiskDocumentCloudActions : false)
                onClicked: uploadAndShareFlyout.opened ? uploadAndShareFlyout.close() : uploadAndShareFlyout.open()
            }
            SideButton {
                objectName: "ShareButton"; label: qsTr("Share"); text: "\u21aa"
                visible: root.active ? root.active.IsCloudDocumentShareAllowed : false
                command: root.active ? root.active.ShareCloudDocumentHostCommand : null
            }
            SideButton {
                id: collaboratorsButton
                objectName: "CollaboratorsButton"; label: qsTr("Collaborators")
                text: "\u263a"
                visible: root.active ? root.active.IsCloudDocument && root.active.IsCloudDocumentManageCollaboratorsAllowed : false
                command: root.active ? root.active.ManageCollaboratorsForDocumentHostCommand : null
                readonly property string firstPicture: root.active && root.active.FirstCollaborator ? root.active.FirstCollaborator : ""
                readonly property var overlayText: root.active ? root.active.CollaboratorsOverlayText : undefined
                readonly property bool hasOverlayText: overlayText !== undefined && overlayText !== null
                // The first collaborator's picture, with the count of the
                // others over it when there are any; the glyph while the
                // document has nobody to show.
                contentItem: Item {
                    implicitWidth: 30; implicitHeight: 30
                    Text {
                        anchors.centerIn: parent
                        visible: collaboratorsButton.firstPicture === ""
                        text: collaboratorsButton.text
                        color: KvTheme.colour("Theme.Colour.Foreground")
                    }
                    Item {
                        objectName: "CollaboratorsWithOverlay"
                        anchors.fill: parent
                        visible: collaboratorsButton.firstPicture !== "" && collaboratorsButton.hasOverlayText
                        Rectangle {
                            anchors.fill: parent; radius: width / 2; clip: true; color: "transparent"
                            Image {
                                objectName: "FirstCollaboratorWithOverlay"
                                anchors.fill: parent; fillMode: Image.PreserveAspectCrop
                                source: collaboratorsButton.firstPicture
                                opacity: 0.5
                            }
                        }
                        Text {
                            objectName: "CollaboratorsOverlayText"
                            anchors.centerIn: parent
                            text: collaboratorsButton.hasOverlayText ? collaboratorsButton.overlayText : ""
                            font.bold: true
                            color: KvTheme.colour("Theme.Colour.Foreground")
                        }
                    }
                    Rectangle {
                        objectName: "CollaboratorsWithoutOverlay"
                        anchors.fill: parent; radius: width / 2; clip: true; color: "transparent"
                        visible: collaboratorsButton.firstPicture !== "" && !collaboratorsButton.hasOverlayText
                        Image {
                            objectName: "FirstCollaborator"
                            anchors.fill: parent; fillMode: Image.PreserveAspectCrop
                            source: collaboratorsButton.firstPicture
                        }
                    }
                }
            }
            Rectangle {
                objectName: "CloudFillCircle"
                width: 8; height: 8; radius: 4
                anchors.horizontalCenter: parent.horizontalCenter
                color: root.uploadToCloudFill(root.active ? root.active.IsEnabledCloudDocumentCloudActions : false)
            }
        }
        SideButton {
            id: readOnlyButton
            objectName: "ReadOnlyButton"; label: qsTr("Read only"); text: "\u2298"
            visible: root.active ? root.active.IsCloudDocumentReadOnly : false
        }

        Rectangle {
            objectName: "CompactSystemRule"
            width: parent.width; height: 1
            visible: root.viewModel ? !root.viewModel.IsStandardSystem : false
            color: KvTheme.colour("Theme.Colour.Border")
        }
        // Unpinning from the bar, in the compact system.
        Item {
            objectName: "PinArea"
            width: parent.width; height: 40
            visible: root.viewModel ? root.viewModel.IsLeftSideBarPinVisible : false
            anchors.topMargin: root.pinMargin(root.profile ? root.profile.IsStoreAndShareFeatureAvailable : false)
            SideButton {
                objectName: "PinButtonUndocked"; label: root.viewModel && root.viewModel.PinUnpinTextDisplay !== "" ? root.viewModel.PinUnpinTextDisplay : qsTr("Pin"); text: "\u25cb"
                visible: root.viewModel ? !root.viewModel.IsDocked : true
                Component.onCompleted: command = root.viewModel ? root.viewModel.BarPinCommand : null
            }
            SideButton {
                objectName: "PinButtonDocked"; label: root.viewModel && root.viewModel.PinUnpinTextDisplay !== "" ? root.viewModel.PinUnpinTextDisplay : qsTr("Unpin"); text: "\u25cf"
                visible: root.viewModel ? root.viewModel.IsDocked : false
                Component.onCompleted: command = root.viewModel ? root.viewModel.BarPinCommand : null
            }
        }
        Item {
            objectName: "TouchToAnnotateArea"
            width: parent.width; height: 40
            visible: root.viewModel ? root.viewModel.IsTouchToAnnotateAvailable : false
            SideButton {
                objectName: "TouchToAnnotateOffButton"; label: qsTr("Annotate with touch"); toggles: true; text: "\u261d"
                visible: root.viewModel ? !root.viewModel.IsAnnotatingWithTouchActive : true
                Component.onCompleted: command = root.viewModel ? root.viewModel.ToggleAnnotatingWithTouchCommand : null
            }
            SideButton {
                objectName: "TouchToAnnotateOnButton"; label: qsTr("Annotate with touch"); toggles: true; text: "\u270d"; selected: true
                visible: root.viewModel ? root.viewModel.IsAnnotatingWithTouchActive : false
                Component.onCompleted: command = root.viewModel ? root.viewModel.ToggleAnnotatingWithTouchCommand : null
            }
        }
        Item {
            width: parent.width; height: 40
            SideButton {
                objectName: "ToolbarHiddenButton"; label: qsTr("Show the toolbar"); text: "\u2692"
                visible: root.viewModel ? !root.viewModel.IsToolbarVisible : true
                Component.onCompleted: command = root.viewModel ? root.viewModel.ToggleIsToolbarVisibleToggleCommand : null
            }
            SideButton {
                objectName: "ToolbarShownButton"; label: qsTr("Hide the toolbar"); text: "\u2692"; selected: true
                visible: root.viewModel ? root.viewModel.IsToolbarVisible : false
                Component.onCompleted: command = root.viewModel ? root.viewModel.ToggleIsToolbarVisibleToggleCommand : null
            }
        }
        Item {
            objectName: "FullScreenArea"
            width: parent.width; height: 40
            visible: root.viewModel ? root.viewModel.IsFullScreenToggleAvailable : false
            SideButton {
                objectName: "FullScreenWindowedButton"; label: qsTr("Full screen"); text: "\u2922"
                visible: root.viewModel ? !root.viewModel.IsFullScreenMode : true
                Component.onCompleted: command = root.viewModel ? root.viewModel.ToggleFullScreenCommand : null
            }
            SideButton {
                objectName: "FullScreenFullButton"; label: qsTr("Exit full screen"); text: "\u2921"; selected: true
                visible: root.viewModel ? root.viewModel.IsFullScreenMode : false
                Component.onCompleted: command = root.viewModel ? root.viewModel.ToggleFullScreenCommand : null
            }
        }
        SideButton {
            objectName: "NewWindowButton"; label: qsTr("New window"); text: "\u25a1"
            Component.onCompleted: command = root.viewModel ? root.viewModel.NewWindowCommand : null
        }
        SideButton {
            objectName: "SettingsButton"; label: qsTr("Settings"); text: "\u2699"
            Component.onCompleted: command = root.viewModel ? root.viewModel.ShowSettingsCommand : null
        }
        Item {
            width: parent.width; height: 40
            SideButton {
                id: learningHubButton
                objectName: "LearningHubButton"; label: qsTr("Help"); text: "?"
                enabled: true
                selected: root.viewModel ? root.viewModel.IsLearningHubOpen : false
                onClicked: learningHubFlyout.open()
            }
            Rectangle {
                objectName: "ReleaseNoteBadge"
                anchors { right: parent.right; top: parent.top; margins: 2 }
                width: 14; height: 14; radius: 7
                color: KvTheme.colour("Theme.Colour.Accent")
                visible: root.viewModel ? root.viewModel.IsReleaseNoteAvailable : false
                Text {
                    anchors.centerIn: parent
                    font.pixelSize: 9
                    text: root.viewModel ? root.viewModel.NumberOfAvailableReleaseNotes : ""
                    color: KvTheme.colour("Theme.Colour.AccentForeground")
                }
            }
        }
        // The account: sign in, or the signed-in user's initials, which
        // open the account.
        Item {
            objectName: "AccountArea"
            width: parent.width; height: 40
            SideButton {
                objectName: "AccountButton"; label: qsTr("Account")
                anchors.centerIn: parent
                visible: root.profile ? root.profile.IsKestrovaAccountLoggedIn : false
                command: root.profile ? root.profile.ManageUserProfileCommand : null
                contentItem: Rectangle {
                    objectName: "SignedInArea"
                    implicitWidth: 30; implicitHeight: 30; radius: 15
                    color: KvTheme.colour("Theme.Colour.Accent")
                    opacity: root.opacityAsVisibility(root.isDarkMode || root.isLightMode)
                    Text {
                        objectName: "ProfileInitials"
                        anchors.centerIn: parent
                        visible: !(root.profile && root.profile.ProfileAvatar)
                        text: root.profile ? root.profile.ProfileInitials : ""
                        color: KvTheme.colour("Theme.Colour.AccentForeground")
                    }
                    // The user's picture, round, over the initials' place.
                    Rectangle {
                        objectName: "ProfileAvatar"
                        anchors.fill: parent
                        radius: width / 2
                        clip: true
                        color: "transparent"
                        visible: !!(root.profile && root.profile.ProfileAvatar)
                        Image {
                            anchors.fill: parent
                            fillMode: Image.PreserveAspectCrop
                            source: root.profile && root.profile.ProfileAvatar ? root.profile.ProfileAvatar : ""
                        }
                    }
                }
            }
            SideButton {
                objectName: "SignInButton"; label: qsTr("Sign in"); text: "\u263a"
                anchors.centerIn: parent
                visible: root.profile ? root.profile.IsKestrovaAccountLoginVisible : false
                command: root.profile ? root.profile.LoginCommand : null
            }
        }
    }

    Popup {
        id: readOnlyFlyout
        objectName: "readOnlyFlyout"
        // A popup lies in the window's overlay, outside the themed views:
        // it takes the theme's colours itself, and follows a change of theme.
        palette.window: KvTheme.colour("Theme.Colour.Surface")
        palette.windowText: KvTheme.colour("Theme.Colour.Foreground")
        palette.text: KvTheme.colour("Theme.Colour.Foreground")
        palette.base: KvTheme.colour("Theme.Colour.Surface")
        palette.button: KvTheme.colour("Theme.Colour.Chrome")
        palette.buttonText: KvTheme.colour("Theme.Colour.ChromeForeground")
        palette.highlight: KvTheme.colour("Theme.Colour.Accent")
        palette.highlightedText: KvTheme.colour("Theme.Colour.AccentForeground")
        background: Rectangle {
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            radius: 4
        }
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        x: root.width; y: readOnlyButton.y
        padding: 12
        contentItem: Text {
            text: qsTr("This document is read only")
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
        onOpened: root.host.onFlyoutOpened("readOnlyFlyout")
        onClosed: root.host.onFlyoutClosed("readOnlyFlyout")
    }
    Popup {
        id: uploadAndShareFlyout
        objectName: "uploadAndShareFlyout"
        // A popup lies in the window's overlay, outside the themed views:
        // it takes the theme's colours itself, and follows a change of theme.
        palette.window: KvTheme.colour("Theme.Colour.Surface")
        palette.windowText: KvTheme.colour("Theme.Colour.Foreground")
        palette.text: KvTheme.colour("Theme.Colour.Foreground")
        palette.base: KvTheme.colour("Theme.Colour.Surface")
        palette.button: KvTheme.colour("Theme.Colour.Chrome")
        palette.buttonText: KvTheme.colour("Theme.Colour.ChromeForeground")
        palette.highlight: KvTheme.colour("Theme.Colour.Accent")
        palette.highlightedText: KvTheme.colour("Theme.Colour.AccentForeground")
        background: Rectangle {
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            radius: 4
        }
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Kept inside the window.
        margins: 4
        x: uploadButton.width + 4
        y: 0
        padding: 12
        // Its button's own click closes it.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        parent: uploadButton
        readonly property var active: root.active
        contentItem: Column {
            spacing: 8
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTr("Upload and share")
            Text {
                width: 240
                wrapMode: Text.Wrap
                text: qsTr("Keep this document in the cloud, for you alone or shared with others.")
                color: KvTheme.colour("Theme.Colour.Foreground")
            }
            Button {
                id: sideUploadOnly
                objectName: "UploadOnlyButton"
                text: qsTr("Upload")
                Accessible.name: text
                enabled: uploadAndShareFlyout.active ? uploadAndShareFlyout.active.UploadDocumentHostCommand.enabled === true : false
                onClicked: uploadAndShareFlyout.active.UploadDocumentHostCommand.execute()
            }
            Button {
                objectName: "UploadAndShareButton"
                text: qsTr("Upload and share")
                Accessible.name: text
                enabled: uploadAndShareFlyout.active ? uploadAndShareFlyout.active.ShareDiskDocumentHostCommand.enabled === true : false
                onClicked: uploadAndShareFlyout.active.ShareDiskDocumentHostCommand.execute()
            }
        }
        onOpened: {
            root.host.onFlyoutOpened("uploadAndShareFlyout")
            sideUploadOnly.forceActiveFocus(Qt.TabFocusReason)
        }
        onClosed: root.host.onFlyoutClosed("uploadAndShareFlyout")
    }
    // The learning hub: its commands are read once.
    Popup {
        id: learningHubFlyout
        objectName: "LearningHubFlyout"
        // A popup lies in the window's overlay, outside the themed views:
        // it takes the theme's colours itself, and follows a change of theme.
        palette.window: KvTheme.colour("Theme.Colour.Surface")
        palette.windowText: KvTheme.colour("Theme.Colour.Foreground")
        palette.text: KvTheme.colour("Theme.Colour.Foreground")
        palette.base: KvTheme.colour("Theme.Colour.Surface")
        palette.button: KvTheme.colour("Theme.Colour.Chrome")
        palette.buttonText: KvTheme.colour("Theme.Colour.ChromeForeground")
        palette.highlight: KvTheme.colour("Theme.Colour.Accent")
        palette.highlightedText: KvTheme.colour("Theme.Colour.AccentForeground")
        background: Rectangle {
            color: KvTheme.colour("Theme.Colour.Surface")
            border.color: KvTheme.colour("Theme.Colour.Border")
            radius: 4
        }
        // Takes the keys while open: Tab moves through it, Escape closes it.
        focus: true
        // Beside its button, kept inside the window.
        margins: 4
        parent: learningHubButton
        x: learningHubButton.width + 4
        y: 0
        padding: 8
        contentItem: Column {
            id: learningHubItems
            objectName: "LearningHubBalloon"
            spacing: 2
            Repeater {
                model: [
                    { name: "ReportIssueButton", label: qsTr("Report an issue"), command: "ReportIssueCommand" },
                    { name: "WhatsNewButton", label: qsTr("What's new"), command: "ShowWhatsNewCommand" },
                    { name: "SuggestionButton", label: qsTr("Make a suggestion"), command: "ReportSuggestionCommand" },
                    { name: "SupportCentreButton", label: qsTr("Support centre"), command: "SupportCentreCommand" },
                    { name: "KeyboardShortcutsButton", label: qsTr("Keyboard shortcuts"), command: "ShowKeyboardShortcutsCommand" }
                ]
                delegate: Button {
                    required property var modelData
                    objectName: modelData.name
                    text: modelData.label
                    flat: true
                    property QtObject command: null
                    Component.onCompleted: command = root.viewModel ? root.viewModel[modelData.command] : null
                    onClicked: if (command) command.execute()
                    Keys.onPressed: (event) => {
                        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
                            event.accepted = true
                            clicked()
                        }
                    }
                    // Up and Down walk the list as in any menu.
                    Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
        onOpened: {
            root.host.onFlyoutOpened("LearningHubFlyout")
            // Opened by keys, its first item takes them.
            if (learningHubItems.children.length > 0)
                learningHubItems.children[0].forceActiveFocus(Qt.TabFocusReason)
        }
        onClosed: root.host.onFlyoutClosed("LearningHubFlyout")
    }
    Menu {
        id: contextMenuFlyout
        objectName: "contextMenuFlyout"
        MenuItem {
            objectName: "PinUnpinItem"
            text: root.viewModel ? root.viewModel.PinUnpinTextDisplay : ""
            visible: root.viewModel ? !root.viewModel.IsStandardSystem : false
            height: visible ? implicitHeight : 0
            property QtObject command: null
            Component.onCompleted: command = root.viewModel ? root.viewModel.ContextMenuPinUnpinCommand : null
            onTriggered: if (command) command.execute()
        }
        MenuItem {
            objectName: "CompactSystemItem"
            text: qsTr("Compact") + (root.viewModel && root.viewModel.CompactSystemIcon !== "" ? " \u2713" : "")
            property QtObject command: null
            Component.onCompleted: command = root.viewModel ? root.viewModel.ContextMenuCompactSystemCommand : null
            onTriggered: if (command) command.execute()
        }
        MenuItem {
            objectName: "StandardToggleItem"
            text: qsTr("Toggle") + (root.viewModel && root.viewModel.StandardSystemToggleIcon !== "" ? " \u2713" : "")
            property QtObject command: null
            Component.onCompleted: command = root.viewModel ? root.viewModel.ContextMenuStandardSystemToggleCommand : null
            onTriggered: if (command) command.execute()
        }
        MenuItem {
            objectName: "StandardCycleItem"
            text: qsTr("Cycle") + (root.viewModel && root.viewModel.StandardSystemCycleIcon !== "" ? " \u2713" : "")
            property QtObject command: null
            Component.onCompleted: command = root.viewModel ? root.viewModel.ContextMenuStandardSystemCycleCommand : null
            onTriggered: if (command) command.execute()
        }
        onOpened: root.host.onFlyoutOpened("contextMenuFlyout")
        onClosed: root.host.onFlyoutClosed("contextMenuFlyout")
    }

    // The drawer's storyboards: the glyph turns, the background fades.
    ParallelAnimation {
        objectName: "openDrawerLightModeStoryboard"
        NumberAnimation { target: glyphRotation; property: "angle"; to: 90; duration: 100; easing.type: Easing.OutQuad }
        ColorAnimation { target: menuDrawerContainer; property: "color"; to: root.drawerLightColour; duration: 400; easing.type: Easing.OutQuad }
    }
    ParallelAnimation {
        objectName: "openDrawerDarkModeStoryboard"
        NumberAnimation { target: glyphRotation; property: "angle"; to: 90; duration: 100; easing.type: Easing.OutQuad }
        ColorAnimation { target: menuDrawerContainer; property: "color"; to: root.drawerDarkColour; duration: 400; easing.type: Easing.OutQuad }
    }
    ParallelAnimation {
        objectName: "closeDrawerLightModeStoryboard"
        NumberAnimation { target: glyphRotation; property: "angle"; to: 0; duration: 100; easing.type: Easing.OutQuad }
        ColorAnimation { target: menuDrawerContainer; property: "color"; to: root.drawerLightClosedColour; duration: 400; easing.type: Easing.OutQuad }
    }
    ParallelAnimation {
        objectName: "closeDrawerDarkModeStoryboard"
        NumberAnimation { target: glyphRotation; property: "angle"; to: 0; duration: 100; easing.type: Easing.OutQuad }
        ColorAnimation { target: menuDrawerContainer; property: "color"; to: root.drawerDarkClosedColour; duration: 400; easing.type: Easing.OutQuad }
    }
    // The overlay's: after a pause, a scale with a slight overshoot.
    SequentialAnimation {
        objectName: "hideMenuDrawerOverlayStoryboard"
        // The wait before the scale, on the animations' own clock.
        NumberAnimation { target: root; property: "overlayWait"; from: 0; to: 1; duration: 167 }
        ParallelAnimation {
            NumberAnimation { target: overlayScale; property: "xScale"; to: 0; duration: 100; easing.type: Easing.OutBack; easing.overshoot: 1.59 }
            NumberAnimation { target: overlayScale; property: "yScale"; to: 0; duration: 100; easing.type: Easing.OutBack; easing.overshoot: 1.59 }
        }
    }
    SequentialAnimation {
        objectName: "showMenuDrawerOverlayStoryboard"
        // The wait before the scale, on the animations' own clock.
        NumberAnimation { target: root; property: "overlayWait"; from: 0; to: 1; duration: 167 }
        ParallelAnimation {
            NumberAnimation { target: overlayScale; property: "xScale"; to: 1; duration: 100; easing.type: Easing.OutBack; easing.overshoot: 1.59 }
            NumberAnimation { target: overlayScale; property: "yScale"; to: 1; duration: 100; easing.type: Easing.OutBack; easing.overshoot: 1.59 }
        }
    }
}
