/*
 * Turns calls from the grid's markup into calls on the static size, visibility, text and colour
 * functions, and their results into types QML can read. Visibility becomes a bool, corner radii
 * become a list of four numbers, and the optional selected state becomes one of three ints.
 * Numbers that stand for enums in the markup are converted back before the call. Nothing is
 * cached, so a value on screen changes only when its binding calls again.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/PagesGridBindings.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/DBColors/DocBuilderThemeBrushes.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/DragState.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/ThumbnailResponsiveSizeHelpers.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/XamlFunctions.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewDocument.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers {

namespace {

using Sizes = ThumbnailResponsiveSizeHelpers;
using Visibility = XamlFunctions::Visibility;
using PageRotation = XamlFunctions::PageRotation;

// The markup gets a plain flag, so every value other than Visible reads as false.
bool IsVisible(Visibility visibility) { return visibility == Visibility::Visible; }

// Matches exact values only and does not reduce modulo 360: 90 gives Clockwise90, while 0, 450 and
// -90 all give None.
PageRotation RotationOf(int degrees)
{
    switch (degrees) {
    case 90: return PageRotation::Clockwise90;
    case 180: return PageRotation::Clockwise180;
    case 270: return PageRotation::Clockwise270;
    default: return PageRotation::None;
    }
}

} // namespace

double PagesGridBindings::itemWidth(int zoom) const { return Sizes::GetGridViewItemWidth(zoom); }
double PagesGridBindings::itemHeight(int zoom) const { return Sizes::GetGridViewItemHeight(zoom); }
// The left margin speaks for the right one too, and in verticalPadding the top for the bottom,
// because GetContainerPadding builds symmetric margins. At zoom 100 they are 15 and 7.5.
double PagesGridBindings::horizontalPadding(int zoom) const { return Sizes::GetContainerPadding(zoom).left(); }
double PagesGridBindings::verticalPadding(int zoom) const { return Sizes::GetContainerPadding(zoom).top(); }
// One corner is enough, since GetThumbnailRadius sets all four to the same value.
double PagesGridBindings::thumbnailRadius(int zoom) const { return Sizes::GetThumbnailRadius(zoom).TopLeft; }
double PagesGridBindings::thumbnailWidth(int zoom, int pageWidth, int pageHeight) const
{
    return Sizes::GetGridViewThumbnailWidth(zoom, pageWidth, pageHeight);
}
double PagesGridBindings::thumbnailHeight(int zoom, int pageWidth, int pageHeight) const
{
    return Sizes::GetGridViewThumbnailHeight(zoom, pageWidth, pageHeight);
}
double PagesGridBindings::fontSize(int zoom) const { return Sizes::GetFontSize(zoom); }
double PagesGridBindings::titleMaxHeight(int zoom) const { return Sizes::GetTitleMaxHeight(zoom); }
double PagesGridBindings::selectionTickSize(int zoom) const { return Sizes::GetSelectionTickSize(zoom); }
double PagesGridBindings::collapseSize(int zoom) const { return Sizes::GetCollapseSize(zoom); }
double PagesGridBindings::pageCountHeight(int zoom) const { return Sizes::GetPageCountHeight(zoom); }

QVariantList PagesGridBindings::containerCornerRadius(int zoom, bool isBeginningOfGroup, bool isEndOfGroup,
                                                      bool isGroupCollapsed) const
{
    const auto r = Sizes::GetContainerCornerRadius(zoom, isBeginningOfGroup, isEndOfGroup, isGroupCollapsed);
    // The markup can tell these numbers apart only by position, so a changed order would round the
    // wrong corners without any error.
    return {r.TopLeft, r.TopRight, r.BottomRight, r.BottomLeft};
}

double PagesGridBindings::opacity(bool isDragging) const { return DragState::GetOpacity(isDragging); }

// Goes through RotationOf just as scaleAdjustment does, so an angle that is no quarter turn counts
// as None in both and turn and scale stay in step.
double PagesGridBindings::rotationInDegrees(int rotation) const
{
    return XamlFunctions::GetRotationInDegrees(RotationOf(rotation));
}

double PagesGridBindings::scaleAdjustment(int rotation, int width, int height) const
{
    return XamlFunctions::GetScaleAdjustment(RotationOf(rotation), width, height);
}

bool PagesGridBindings::inverseBool(bool a) const { return IsVisible(XamlFunctions::InverseBool(a)); }
bool PagesGridBindings::andBool(bool a, bool b) const { return IsVisible(XamlFunctions::AndBool(a, b)); }
bool PagesGridBindings::yesOrNoBool(bool a, bool b) const { return IsVisible(XamlFunctions::YesOrNoBool(a, b)); }
bool PagesGridBindings::groupArrowContainerVisibility(bool a, bool b) const
{
    return IsVisible(XamlFunctions::GroupArrowContainerVisibility(a, b));
}

int PagesGridBindings::selectedState(const QVariant& page, bool isSelected, bool isGroupCollapsed, int) const
{
    using DocumentBuilder::Views::PagesViewPage;
    // The tile arrives as its bridge inside a QVariant; the view model has to be taken out before
    // its type can be tested.
    const QVariant unwrapped = Shared::Foundation::Qml::ViewModelBridge::Unwrap(page);
    // The type must match exactly. An empty variant or one holding something else gives a null
    // tile instead of an attempted conversion.
    const auto tile = unwrapped.metaType() == QMetaType::fromType<std::shared_ptr<PagesViewPage>>()
                          ? unwrapped.value<std::shared_ptr<PagesViewPage>>()
                          : nullptr;
    // Without a tile or a document, GetSelectedState falls back to isSelected alone. The local
    // keeps hold of the document while its raw pointer is in use.
    const auto document = tile ? tile->Document() : nullptr;
    const auto state = XamlFunctions::GetSelectedState(isSelected, isGroupCollapsed, document.get());
    // An empty optional means that some but not all pages of a collapsed group are selected. It
    // has to be tested before the dereference below, which is undefined on an empty optional.
    if (!state)
        return PartlySelected;
    return *state ? Selected : Unselected;
}

QColor PagesGridBindings::brush(const QString& key, int colorTheme, bool isShowingColors) const
{
    // The theme comes as a number and the cast does not check its range, so the markup must pass
    // the value of a DocBuilderColorTheme member.
    return DBColors::DocBuilderThemeBrushes::Brush(
        key, DBColors::DocBuilderColors(static_cast<DBColors::DocBuilderColorTheme>(colorTheme), isShowingColors));
}

QString PagesGridBindings::pageText(int count) const { return XamlFunctions::PageText(count); }
QString PagesGridBindings::percentageString(double percent) const { return XamlFunctions::PercentageString(percent); }
QString PagesGridBindings::titleText(int count) const { return XamlFunctions::GetTitleText(count); }

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers
