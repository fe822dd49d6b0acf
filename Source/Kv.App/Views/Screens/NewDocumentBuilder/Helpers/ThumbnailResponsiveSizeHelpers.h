#pragma once

#include <QMarginsF>

namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers {

// A corner radius per corner.
struct CornerRadius
{
    double TopLeft = 0;
    double TopRight = 0;
    double BottomRight = 0;
    double BottomLeft = 0;

    bool operator==(const CornerRadius&) const = default;
};

// Every size of a tile of the pages grid as a function of the grid's zoom
// (in per cent): small below 180, medium below 250, large from there.
class ThumbnailResponsiveSizeHelpers
{
public:
    static constexpr int SmallZoomBreakpoint = 180;
    static constexpr int MediumZoomBreakpoint = 250;
    // Tile sides in hundredths of the zoom.
    static constexpr int DefaultGridViewItemWidth = 91;
    static constexpr int DefaultGridViewItemHeight = 91;
    static constexpr int SmallThumbnailRadius = 4;
    static constexpr int MediumThumbnailRadius = 8;
    static constexpr int LargeThumbnailRadius = 12;

    static double GetFontSize(int zoom);
    static double GetTitleMaxHeight(int zoom);
    static double GetThumbnailRadiusXY(int zoom);
    static CornerRadius GetThumbnailRadius(int zoom);
    static double GetCollapseSize(int zoom);
    static double GetPageCountHeight(int zoom);
    static double GetSelectionTickSize(int zoom);
    static double GetPageHorizontalPadding(int zoom);
    static double GetPageVerticalPadding(int zoom);
    // Half of each inset on either side.
    static QMarginsF GetContainerPadding(int zoom);

    static double GetGridViewItemWidth(int zoom);
    static double GetGridViewItemHeight(int zoom);
    static double GetScaledSize(double size, int zoom);
    // The page fitted, keeping its shape, into the tile less its insets; 0
    // for a page without extent.
    static double GetGridViewThumbnailWidth(int zoom, int pageWidth, int pageHeight);
    static double GetGridViewThumbnailHeight(int zoom, int pageWidth, int pageHeight);

    // A group reads as one band with rounded outer ends.
    static CornerRadius GetContainerCornerRadius(int zoom, bool isBeginningOfGroup, bool isEndOfGroup,
                                                 bool isGroupCollapsed);
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers
