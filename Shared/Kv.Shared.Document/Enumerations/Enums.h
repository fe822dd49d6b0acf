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

} // namespace Kestrova::Shared::Document::Enumerations
