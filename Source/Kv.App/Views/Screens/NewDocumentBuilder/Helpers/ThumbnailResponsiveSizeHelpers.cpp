/*
 * Derives tile measures from the zoom in two ways: text, radii and insets step between three
 * bands, while the tile's sides grow in proportion. Thumbnail sizes combine both, fitting the page
 * into the proportional side less the stepped inset. A thumbnail can therefore jump at a band's
 * edge although the tile itself grows evenly. Results depend on the arguments alone.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/ThumbnailResponsiveSizeHelpers.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers {

namespace {

using Sizes = ThumbnailResponsiveSizeHelpers;

// A breakpoint belongs to the band above it: 179 is small, 180 and 249 are medium, 250 is large.
double ByZoomBand(int zoom, double small, double medium, double large)
{
    if (zoom < Sizes::SmallZoomBreakpoint)
        return small;
    return zoom < Sizes::MediumZoomBreakpoint ? medium : large;
}

// The scale that fits the page into the tile less its insets; 0 when the
// page has no extent.
double ThumbnailScale(int zoom, int pageWidth, int pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return 0;
    // The tile's width serves both axes, which holds because the two default sides are equal.
    // Changing only one of them would fit pages to the wrong height.
    const double item = Sizes::GetGridViewItemWidth(zoom);
    const double byWidth = (item - Sizes::GetPageHorizontalPadding(zoom)) / pageWidth;
    const double byHeight = (item - Sizes::GetPageVerticalPadding(zoom)) / pageHeight;
    // The smaller ratio makes both sides fit. At zoom 100 a 600 x 800 page has 61 / 600 and 76 /
    // 800 to choose from; 0.095 wins and the thumbnail is 57 x 76. At very low zooms the inset
    // exceeds the tile, as at 30, where 27.3 - 30 is negative, and the scale stops at 0.
    return std::max(0.0, std::min(byWidth, byHeight));
}

} // namespace

double ThumbnailResponsiveSizeHelpers::GetFontSize(int zoom) { return ByZoomBand(zoom, 9, 12, 15); }
double ThumbnailResponsiveSizeHelpers::GetTitleMaxHeight(int zoom) { return ByZoomBand(zoom, 42, 50, 60); }
double ThumbnailResponsiveSizeHelpers::GetThumbnailRadiusXY(int zoom)
{
    return ByZoomBand(zoom, SmallThumbnailRadius, MediumThumbnailRadius, LargeThumbnailRadius);
}
CornerRadius ThumbnailResponsiveSizeHelpers::GetThumbnailRadius(int zoom)
{
    const double r = GetThumbnailRadiusXY(zoom);
    return {r, r, r, r};
}
double ThumbnailResponsiveSizeHelpers::GetCollapseSize(int zoom) { return ByZoomBand(zoom, 15, 20, 25); }
double ThumbnailResponsiveSizeHelpers::GetPageCountHeight(int zoom) { return ByZoomBand(zoom, 17, 23, 29); }
double ThumbnailResponsiveSizeHelpers::GetSelectionTickSize(int zoom) { return ByZoomBand(zoom, 21, 29, 29); }
double ThumbnailResponsiveSizeHelpers::GetPageHorizontalPadding(int zoom) { return ByZoomBand(zoom, 30, 40, 40); }
double ThumbnailResponsiveSizeHelpers::GetPageVerticalPadding(int zoom) { return ByZoomBand(zoom, 15, 30, 30); }

QMarginsF ThumbnailResponsiveSizeHelpers::GetContainerPadding(int zoom)
{
    // The paddings are totals for two opposite sides, hence the halves: at zoom 200, 40 and 30
    // become 20 and 15 per side.
    const double horizontal = GetPageHorizontalPadding(zoom) / 2;
    const double vertical = GetPageVerticalPadding(zoom) / 2;
    return QMarginsF(horizontal, vertical, horizontal, vertical);
}

double ThumbnailResponsiveSizeHelpers::GetGridViewItemWidth(int zoom)
{
    // The cast keeps the fraction that integer division would drop: zoom 150 gives 136.5, not 136.
    return zoom * static_cast<double>(DefaultGridViewItemWidth) / 100;
}

double ThumbnailResponsiveSizeHelpers::GetGridViewItemHeight(int zoom)
{
    return zoom * static_cast<double>(DefaultGridViewItemHeight) / 100;
}

double ThumbnailResponsiveSizeHelpers::GetScaledSize(double size, int zoom) { return zoom * size / 100; }

double ThumbnailResponsiveSizeHelpers::GetGridViewThumbnailWidth(int zoom, int pageWidth, int pageHeight)
{
    return pageWidth * ThumbnailScale(zoom, pageWidth, pageHeight);
}

double ThumbnailResponsiveSizeHelpers::GetGridViewThumbnailHeight(int zoom, int pageWidth, int pageHeight)
{
    return pageHeight * ThumbnailScale(zoom, pageWidth, pageHeight);
}

CornerRadius ThumbnailResponsiveSizeHelpers::GetContainerCornerRadius(int zoom, bool isBeginningOfGroup,
                                                                      bool isEndOfGroup, bool isGroupCollapsed)
{
    const double r = ByZoomBand(zoom, 6, 8, 10);
    // This test has to come first. A collapsed group's head is also the beginning of its group and
    // would otherwise get only its left corners rounded.
    if (isGroupCollapsed || (isBeginningOfGroup && isEndOfGroup))
        return {r, r, r, r};
    // Corners run clockwise from the top left, so the first tile rounds its two left corners and
    // the last tile its two right ones.
    if (isBeginningOfGroup)
        return {r, 0, 0, r};
    if (isEndOfGroup)
        return {0, r, r, 0};
    // A tile inside the group has square corners and joins its neighbours on both sides.
    return {};
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers
