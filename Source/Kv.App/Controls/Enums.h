#pragma once

#include <QObject>

namespace Kestrova::Controls {

Q_NAMESPACE

// The application's icons; the numbers are stored and must not move.
enum class KestrovaIcon : int {
    Blank = 0,
    Account = 1,
    Annotation = 2,
    ArrowBack = 3,
    ArrowLeft = 4,
    ArrowRight = 5,
    Binoculars = 6,
    Bookmark = 7,
    Calendar = 8,
    Camera = 9,
    Checkmark = 10,
    ClearAnnotations = 11,
    Clockwise = 12,
    Close = 13,
    Cloud = 14,
    Collapse = 15,
    Confirm = 16,
    Copy = 17,
    CounterClockwise = 18,
    CreateNew = 19,
    // Kept free so that the stored numbers after it hold; draws nothing.
    Reserved20 = 20,
    Crop = 21,
    Document = 22,
    DocumentBuilder = 23,
    DocumentBuilderStroked = 24,
    DocumentLandscape = 25,
    DotsHorizontal = 26,
    DotsVertical = 27,
    Kestrova = 28,
    Droplet = 29,
    Edit = 30,
    Eraser = 31,
    Expand = 32,
    Export = 33,
    FavoritesAdd = 34,
    File = 35,
    Filter = 36,
    Flatten = 37,
    Folder = 38,
    FolderDocument = 39,
    FolderUpload = 40,
    FontSize = 41,
    Fullscreen = 42,
    Grid = 43,
    GridView = 44,
    Group = 45,
    Hamburger = 46,
    Help = 47,
    Hex = 48,
    History = 49,
    HistoryBack = 50,
    HistoryForward = 51,
    Import = 52,
    Info = 53,
    Insert = 54,
    Link = 55,
    Lock = 56,
    Markup = 57,
    MarkupLibrary = 58,
    Minus = 59,
    More = 60,
    Note = 61,
    Opacity = 62,
    Page = 63,
    PageManager = 64,
    PageSize = 65,
    Pages = 66,
    PatternEngineer = 67,
    PatternGridLarge = 68,
    PatternGridMedium = 69,
    PatternGridSmall = 70,
    PatternGridExtraLarge = 71,
    PatternIsometricLarge = 72,
    PatternIsometricMedium = 73,
    PatternIsometricSmall = 74,
    PatternNotebookGregg = 75,
    PatternNotebookLarge = 76,
    PatternNotebookMedium = 77,
    PatternNotebookPitman = 78,
    PatternNotebookSmall = 79,
    Pen = 80,
    Pin = 81,
    PinFilled = 82,
    Plus = 83,
    Print = 84,
    Protractor = 85,
    RealTime = 86,
    Redo = 87,
    RemoveCircle = 88,
    Rendering = 89,
    RotateClockwise = 90,
    RotateCounterClockwise = 91,
    Save = 92,
    SaveAs = 93,
    Search = 94,
    SearchSelected = 95,
    Settings = 96,
    Shapes = 97,
    Share = 98,
    Star = 99,
    Stroke = 100,
    SwapSides = 101,
    Tabs = 102,
    Team = 103,
    TextReview = 104,
    Tools = 105,
    TouchAnnotation = 106,
    Trash = 107,
    TreeAfter = 108,
    TreeBottom = 109,
    TreeChild = 110,
    TreeTop = 111,
    Undo = 112,
    Unpin = 113,
    Ungroup = 114,
    User = 115,
    ViewAndLayout = 116,
    ToolAreaPolygon = 117,
    ToolAreaRectangle = 118,
    ToolArrow = 119,
    ToolArrowSelect = 120,
    ToolCalibrate = 121,
    ToolDistance = 122,
    ToolEllipse = 123,
    ToolEraser = 124,
    ToolImage = 125,
    ToolLaserPen = 126,
    ToolLassoSelect = 127,
    ToolLine = 128,
    ToolLineSelect = 129,
    ToolNote = 130,
    ToolPan = 131,
    ToolPen = 132,
    ToolPerimeterPolygon = 133,
    ToolPerimeterRectangle = 134,
    ToolPolygon = 135,
    ToolPolyLine = 136,
    ToolRectangle = 137,
    ToolRectangleCloud = 138,
    ToolRuler = 139,
    ToolSignature = 140,
    ToolTextInsert = 141,
    ToolTextSelect = 142,
    ToolTextHighlight = 143,
    ToolTextSquiggly = 144,
    ToolTextReviewRemove = 145,
    ToolTextStrikeout = 146,
    ToolTextUnderline = 147,
    Sort = 148,
    Start = 149,
    HexRounded = 150,
    Vertex = 151,
    VertexStart = 152,
    Windows = 153,
    SoftwareUpdate = 154,
    HighlightPen = 155,
    Callout = 156,
    ReportIssue = 157,
    HelpCenter = 158,
    ToolSnapshot = 159,
    SaveAsTemplate = 160,
    ToolRedaction = 161,
    ToolTextRedaction = 162,
    Paste = 163,
};
Q_ENUM_NS(KestrovaIcon)

// The state a canvas-drawn control restyles itself by.
enum class PointerState : int {
    None = 0,
    Hover = 1,
    Pressed = 2,
    HoverPressed = 3,
};
Q_ENUM_NS(PointerState)

// How many items of a list may be selected.
enum class ListViewSelectionMode : int {
    None = 0,
    Single = 1,
    Multiple = 2,
};
Q_ENUM_NS(ListViewSelectionMode)

// Which side of an arrowed box its arrow points from.
enum class ArrowPlacement : int { Top = 0, Left = 1 };
Q_ENUM_NS(ArrowPlacement)

// How a text block lays out its lines.
enum class TextWrapping : int { NoWrap = 0, Wrap = 1, WrapWholeWords = 2 };
Q_ENUM_NS(TextWrapping)
enum class TextAlignment : int { Left = 0, Center = 1, Right = 2, Justify = 3 };
Q_ENUM_NS(TextAlignment)
// What is done with text that does not fit: Clip cuts it, the ellipses end
// the shown text with "…" after the last character or whole word that fits.
enum class TextTrimming : int { None = 0, CharacterEllipsis = 1, WordEllipsis = 2, Clip = 3 };
Q_ENUM_NS(TextTrimming)
// Which part of the first and last lines counts to the block's height.
enum class TextLineBounds : int { Full = 0, TrimToCapHeight = 1, TrimToBaseline = 2, Tight = 3 };
Q_ENUM_NS(TextLineBounds)
// How a set line height is used: at least it (MaxHeight), or exactly it.
enum class LineStackingStrategy : int { MaxHeight = 0, BlockLineHeight = 1, BaselineToBaseline = 2 };
Q_ENUM_NS(LineStackingStrategy)

} // namespace Kestrova::Controls
