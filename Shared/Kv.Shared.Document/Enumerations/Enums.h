#pragma once

#include <QObject>

namespace Kestrova::Shared::Document::Enumerations {
Q_NAMESPACE

// The page template drawn behind a page's content.
enum class PageOverlayMode {
    None = 0,
    Notebook = 1,
    GreggRuled = 2,
    PitmanRuled = 3,
    CornellNotes = 4,
    GridEngineering = 5,
    GridLightBlueOneQuarterInch = 6,
    GridLightBlueOneEighthInch = 7,
    GridLightBlueOneCentimeter = 8,
    GridLightBlueOneHalfCentimeter = 9,
    GridLightBlueOneMillimeter = 10,
    DottedOneCentimeter = 11,
    DottedOneHalfCentimeter = 12,
    IsometricLightBlueOneHalfInch = 13,
    IsometricLightBlueOneCentimeter = 14,
    IsometricDotted = 15,
    HexagonalGridOneInch = 16,
    HexagonalGridOneHalfInch = 17,
    HexagonalGridOneQuarterInch = 18,
    HexagonalGridOneEigthInch = 19,
    PianoDoubleStaveSheet = 20,
    SixLineTabSheet = 21,
    BlankStaveSheet = 22,
};
Q_ENUM_NS(PageOverlayMode)

enum class LinkType {
    Website = 1,
    Page = 2,
    AreaInDocument = 3,
};
Q_ENUM_NS(LinkType)

// The PDF link highlighting modes.
enum class LinkHighLight {
    None = 0,
    Invert = 1,
    Outline = 2,
    Push = 3,
};
Q_ENUM_NS(LinkHighLight)

// How a bookmark's target page is fitted.
enum class PageFitMode {
    FitPage = 0,
    FitWidth = 1,
    Zoom = 2,
    FitHeight = 3,
    FitAll = 4,
};
Q_ENUM_NS(PageFitMode)

enum class PageElementAction {
    Add = 0,
    Remove = 1,
    Update = 2,
    Flatten = 3,
};
Q_ENUM_NS(PageElementAction)

enum class DocStructureAction {
    Add = 0,
    Delete = 1,
    Duplicate = 2,
    Reorder = 3,
    Rotate = 4,
    Import = 5,
};
Q_ENUM_NS(DocStructureAction)

enum class LinkAnnotationBorderStyle {
    None = 0,
    Solid = 1,
    Dashed = 2,
    Underline = 3,
};
Q_ENUM_NS(LinkAnnotationBorderStyle)

// What the sound tool does when it is tapped.
enum class AddSoundOption {
    Record = 1,
    Attach = 2,
    DecideLater = 3,
};
Q_ENUM_NS(AddSoundOption)

// Decoration repeated along a line; the values are stored in files.
enum class LinePattern {
    None = 0,
    LinePerpendicular = 1,
    LineRotatedClockwise = 2,
    LineRotatedCounterClockwise = 3,
    ArrowUpClosed = 4,
    ArrowDownClosed = 5,
    ArrowLeftClosed = 6,
    ArrowRightClosed = 7,
    ArrowLeft = 8,
    ArrowRight = 9,
    RectangleUp = 10,
    RectangleDown = 11,
    RectangleCenterOpen = 12,
    RectangleCenterClosed = 13,
    DiamondOpen = 14,
    DiamondClosed = 15,
    CircleMiddleOpen = 16,
    CircleMiddleClosed = 17,
    SemiCircleUpClosed = 18,
    SemiCircleDownClosed = 19,
    ArcLeft = 20,
    ArcRight = 21,
    StarClosed = 22,
};
Q_ENUM_NS(LinePattern)

// How the viewer lays out pages: one, pairs, or the cover alone then
// pairs; the continuous kinds scroll through all pages.
enum class DocLayoutMode {
    Undefined = 0,
    Single = 1,
    SingleContinuous = 2,
    Double = 3,
    DoubleContinuous = 4,
    Cover = 5,
    CoverContinuous = 6,
};
Q_ENUM_NS(DocLayoutMode)

// The menu groups of the page templates.
enum class OverlayCategoryType {
    Notetaking = 0,
    GridsAndGraphs = 1,
    Music = 2,
};
Q_ENUM_NS(OverlayCategoryType)

} // namespace Kestrova::Shared::Document::Enumerations
