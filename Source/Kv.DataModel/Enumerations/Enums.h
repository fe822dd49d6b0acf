#pragma once

// The shared enumerations of the data model. Settings and analytics events
// carry them by number, so every number is fixed, gaps included.

#include <QObject>

#include <cstdint>

namespace Kestrova::Enumerations {
Q_NAMESPACE

// Orientation chosen for new or inserted pages; stored in one byte.
enum class PageOrientation : std::uint8_t {
    Portrait = 0,
    Landscape = 1,
};
Q_ENUM_NS(PageOrientation)

// Where pages go relative to a reference page; there is no zero.
enum class BeforeOrAfter {
    After = 1,
    Before = 2,
};
Q_ENUM_NS(BeforeOrAfter)

// The format a document was opened from; all but PDF are converted.
enum class SourceDocumentFormatType {
    PDF = 0,
    DOC = 1,
    DOCX = 2,
    XLSX = 3,
    PPTX = 4,
};
Q_ENUM_NS(SourceDocumentFormatType)

// Upload state of a document host's cloud upload.
enum class DocumentUploadStatusType {
    Fail = 0,
    Upload = 1,
    UploadReady = 2,
};
Q_ENUM_NS(DocumentUploadStatusType)

// Compression of a payload.
enum class FileCompressionType {
    None = 0,
    GZip = 1,
};
Q_ENUM_NS(FileCompressionType)

// The file-type set a file picker offers.
enum class AcceptedFiles {
    DocumentFileType = 0,
    ImageFileTypes = 1,
    Office365FileTypes = 2,
    DocumentAndImageFileTypes = 3,
};
Q_ENUM_NS(AcceptedFiles)

// Font group filter of the font pickers.
enum class FontGroupType {
    None = 0,
    All = 1,
};
Q_ENUM_NS(FontGroupType)

// Letter case applied to a shown text.
enum class LetterCase {
    None = 0,
    Lower = 1,
    Upper = 2,
};
Q_ENUM_NS(LetterCase)

// Whether a menu entry runs its command or toggles a state.
enum class MenuMode {
    Trigger = 0,
    Toggle = 1,
};
Q_ENUM_NS(MenuMode)

// Sort order of the dashboard's lists; stored in the settings.
enum class DashboardDocumentSortOptions {
    Name = 0,
    NameReversed = 1,
    LastModified = 2,
    LastModifiedByMe = 3,
    LastOpenedByMe = 4,
    LastOpenedByMeReversed = 5,
    Location = 6,
    LocationReversed = 7,
    Author = 8,
    AuthorReversed = 9,
};
Q_ENUM_NS(DashboardDocumentSortOptions)

// The kind (and icon) of a menu command.
enum class CommandType {
    None = 0,
    Accept = 1,
    Add = 2,
    Attach = 3,
    Backward = 4,
    CallEnd = 5,
    CallStart = 6,
    Cancel = 7,
    Clear = 8,
    Combine = 9,
    Continue = 10,
    Copy = 11,
    Delete = 12,
    Disconnect = 13,
    Download = 14,
    Edit = 15,
    Favorite = 16,
    Feedback = 17,
    Filter = 18,
    Flag = 19,
    Forward = 20,
    Home = 21,
    Help = 22,
    Info = 23,
    Integrate = 24,
    Link = 25,
    More = 26,
    Paste = 27,
    Pay = 28,
    Permissions = 29,
    Pin = 30,
    Redo = 31,
    Refresh = 32,
    Remove = 33,
    Repair = 34,
    Reshare = 35,
    Save = 36,
    Search = 37,
    SelectAll = 38,
    SelectNone = 39,
    Settings = 40,
    Subscribe = 41,
    Sync = 42,
    Tag = 43,
    Undo = 44,
    Unfavorite = 45,
    Unpin = 46,
    Unsubscribe = 47,
    Upload = 48,
    VoteDown = 49,
    VoteUp = 50,
    Zoom = 51,
    ZoomIn = 52,
    ZoomOut = 53,
};
Q_ENUM_NS(CommandType)

// How the installed application was distributed.
enum class DistributionChannelType {
    Store = 0,
    Web = 1,
    Enterprise = 2,
};
Q_ENUM_NS(DistributionChannelType)

// What closing a window does with its open documents; stored under "WindowCloseAction".
enum class WindowCloseAction {
    PromptUser = 0,
    CloseDocumentHosts = 1,
    KeepDocumentHosts = 2,
};
Q_ENUM_NS(WindowCloseAction)

// Whether and how verbosely the log goes to a file.
enum class FileLoggingMode {
    Disabled = 0,
    Enabled = 1,
    Detailed = 2,
};
Q_ENUM_NS(FileLoggingMode)

// Side of the older favourite-tools bar.
enum class LegacyFavsSide {
    Left = 0,
    Right = 1,
};
Q_ENUM_NS(LegacyFavsSide)

// Kind of feedback ticket.
enum class TicketDialogType {
    Suggestion = 0,
    Issue = 1,
};
Q_ENUM_NS(TicketDialogType)

// Promotional panel of the dashboard.
enum class MarketingScreen {
    None = 0,
    MacOS = 1,
    Halvenor = 2,
    Students = 3,
};
Q_ENUM_NS(MarketingScreen)

// Category of an analytics event.
enum class AnalyticsCategory {
    App = 0,
    Navigation = 1,
    Workspace = 2,
    Document = 3,
    PROSequenceTracking = 4,
    InAppRating = 5,
    Onboarding = 6,
    MakeAppDefault = 7,
};
Q_ENUM_NS(AnalyticsCategory)

// Custom-dimension index of a value sent with analytics events.
enum class AnalyticsDimension {
    DeviceType = 1,
    ActivationType = 2,
    OsVersion = 5,
    InstallType = 7,
    ApplicationVersion = 11,
    BetaUser = 13,
    ApplicationVersion2 = 14,
    ToolMenuState = 16,
    AnonymousId = 17,
};
Q_ENUM_NS(AnalyticsDimension)

// How a file came to be opened.
enum class FileOpenMethod {
    Unknown = 0,
    Pinned = 1,
    Desktop = 2,
    ShareTarget = 3,
    PinnedFolder = 4,
    RecentFile = 5,
};
Q_ENUM_NS(FileOpenMethod)

// Switch between the bar and the radial tool menu.
enum class ToolMenuStateChange {
    BladeToRadial = 0,
    RadialToBlade = 1,
};
Q_ENUM_NS(ToolMenuStateChange)

// Which part of a banner was clicked.
enum class BannerClickType {
    LearnMore = 0,
    Dismiss = 1,
};
Q_ENUM_NS(BannerClickType)

// The save path behind a campaign save event.
enum class CampaignSaveEvent {
    Save = 0,
    SaveAs = 1,
    SaveAndClose = 2,
    SaveAsAdvanced = 3,
    SaveWhilstClosingTab = 4,
    SaveWhilstClosingAllTabs = 5,
    Export = 6,
};
Q_ENUM_NS(CampaignSaveEvent)

// Session point reported to the campaign service.
enum class CampaignSessionEventLocation {
    Start = 0,
    Suspend = 1,
};
Q_ENUM_NS(CampaignSessionEventLocation)

// Where in the user interface a campaign event happened.
enum class CampaignLocation {
    DocumentSettings = 0,
    ContextMenu = 1,
    FileExplorerInsideApp = 2,
    FileExplorerOutsideApp = 3,
    PinnedFolder = 4,
    Recents = 5,
    RecentsHome = 6,
    BlankDocument = 7,
    DocumentBuilder = 8,
    Camera = 9,
    ImageInsideApp = 10,
    ImageOutsideApp = 11,
};
Q_ENUM_NS(CampaignLocation)

// How the window chrome is revealed; stored under "ChromeItemRevealStrategy".
enum class ChromeRevealStrategy {
    Standard_Toggle = 0,
    Standard_CycleFirstTopAddLeftThenNone = 1,
    Compact = 2,
};
Q_ENUM_NS(ChromeRevealStrategy)

// How one item of the window chrome is shown.
enum class ChromeItemVisualState {
    Dismissed = 0,
    Docked = 1,
    Overlayed = 2,
};
Q_ENUM_NS(ChromeItemVisualState)

enum class SystemAppIconVisualState {
    Dismissed = 0,
    AlignedWithTitleBar = 1,
    AlignedWithLeftSideBar = 2,
};
Q_ENUM_NS(SystemAppIconVisualState)

// The side menu a window shows.
enum class LeftSideMenuType {
    None = 0,
    Documents = 1,
    Pages = 2,
    LegacyNavigation = 3,
    OtherOptions = 4,
    Bookmarks = 5,
    Markup = 6,
    Search = 7,
};
Q_ENUM_NS(LeftSideMenuType)

// Where the utility features (zoom, page indicator, ...) are shown.
enum class UtilityFeaturesDisplayLocation {
    FloatingOverlays = 0,
    UtilityBar = 1,
};
Q_ENUM_NS(UtilityFeaturesDisplayLocation)

// Where the cloud sign-in stands.
enum class UserLoginStatus {
    IsLoggedOut = 0,
    IsLoggingIn = 1,
    IsLoggedIn = 2,
    IsLoggingOut = 3,
};
Q_ENUM_NS(UserLoginStatus)

// Where the toolbar sits; stored under "ToolbarDockState".
enum class ToolbarDockState {
    FloatingLeft = 0,
    FloatingRight = 1,
    FloatingTop = 2,
    DockedRight = 3,
    DockedLeft = 4,
    DockedTop = 5,
    DockedBottom = 6,
    Dragging = 999,
    None = 1000,
};
Q_ENUM_NS(ToolbarDockState)

// Which tool menu the user picks tools from; stored under "ActiveToolSelector".
enum class ToolSelectorType {
    RadialMenu = 0,
    Toolbar = 1,
    RadialMenuAndToolbar = 2,
    None = 3,
};
Q_ENUM_NS(ToolSelectorType)

enum class ToolsDrawerState {
    Closed = 0,
    Open = 1,
};
Q_ENUM_NS(ToolsDrawerState)

enum class RecordingState {
    Recording = 0,
    StopRecording = 1,
};
Q_ENUM_NS(RecordingState)

} // namespace Kestrova::Enumerations
