/*
 * Computes visibilities, selected states, thumbnail turns and localized texts from plain values.
 * The visibility functions reduce their inputs to one condition and pass it through a shared
 * helper. The checkmark and selection functions all rest on GetSelectedState, whose optional
 * result has three outcomes: true, false, or empty for a partly selected group. Texts are put
 * together from separately localized words and a fixed format.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/XamlFunctions.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewDocument.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"

#include <algorithm>

namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers {

using Shared::Services::Localization::Localizer;
using Shared::Types::Numerics::CompositeFormatter;

namespace {

XamlFunctions::Visibility VisibleWhen(bool condition)
{
    return condition ? XamlFunctions::Visibility::Visible : XamlFunctions::Visibility::Collapsed;
}

QString XamlText(const char* key) { return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key)); }

} // namespace

XamlFunctions::Visibility XamlFunctions::InverseBool(bool a) { return VisibleWhen(!a); }
XamlFunctions::Visibility XamlFunctions::AndBool(bool a, bool b) { return VisibleWhen(a && b); }
XamlFunctions::Visibility XamlFunctions::InverseAndBool(bool a, bool b) { return VisibleWhen(!(a && b)); }
XamlFunctions::Visibility XamlFunctions::OrBool(bool a, bool b) { return VisibleWhen(a || b); }
XamlFunctions::Visibility XamlFunctions::InverseOrBool(bool a, bool b) { return VisibleWhen(!a && !b); }
XamlFunctions::Visibility XamlFunctions::YesOrNoBool(bool a, bool b) { return VisibleWhen(a || !b); }
XamlFunctions::Visibility XamlFunctions::YesAndNoBool(bool a, bool b) { return VisibleWhen(a && !b); }
XamlFunctions::Visibility XamlFunctions::GroupArrowContainerVisibility(bool a, bool b) { return VisibleWhen(a != b); }
XamlFunctions::Visibility XamlFunctions::SwimLaneVisibility(int count, bool isBusy)
{
    return VisibleWhen(count > 0 && !isBusy);
}

// Only an exact zero is caught; a tiny divisor still divides.
double XamlFunctions::Division(double a, double b) { return b == 0 ? a : a / b; }

// Relies on the numeric values of the PageRotation enumerators being the degrees themselves.
double XamlFunctions::GetRotationInDegrees(PageRotation rotation) { return static_cast<double>(rotation); }

double XamlFunctions::GetScaleAdjustment(PageRotation rotation, int width, int height)
{
    // A half turn keeps width and height on their axes, so only quarter turns need scaling.
    if (rotation == PageRotation::None || rotation == PageRotation::Clockwise180)
        return 1.0;
    // Checking the shorter side covers both and keeps zero and negative sizes out of the divisor.
    // A 600 x 800 page gives 800 / 600, about 1.33, and so does an 800 x 600 one.
    const int shorter = std::min(width, height);
    if (shorter <= 0)
        return 1.0;
    return static_cast<double>(std::max(width, height)) / shorter;
}

std::optional<bool> XamlFunctions::GetSelectedState(bool isSelected, bool isGroupCollapsed,
                                                    const PagesViewDocument* document)
{
    // The document matters only for a collapsed group, where one tile stands for all its pages.
    // Without a document the tile's own flag decides.
    if (!isGroupCollapsed || !document)
        return isSelected;
    qsizetype selected = 0;
    // Counted afresh on each call, so the result follows the pages' current flags. The isSelected
    // argument plays no part here.
    for (const auto& page : document->Pages())
        if (page->IsSelected())
            ++selected;
    // Must come before the comparison with the size: in a group without pages both would match,
    // and this order makes it unselected.
    if (selected == 0)
        return false;
    if (selected == document->Pages().size())
        return true;
    return std::nullopt;
}

XamlFunctions::Visibility XamlFunctions::IsCheckmarkCheckedVisible(bool isSelected, bool isGroupCollapsed,
                                                                   const PagesViewDocument* document)
{
    // Compares with a filled optional instead of testing the optional itself, which would also be
    // true when it holds false.
    return VisibleWhen(GetSelectedState(isSelected, isGroupCollapsed, document) == std::optional<bool>(true));
}

XamlFunctions::Visibility XamlFunctions::IsCheckmarkUncheckedVisible(bool isSelected, bool isGroupCollapsed,
                                                                     const PagesViewDocument* document)
{
    return VisibleWhen(GetSelectedState(isSelected, isGroupCollapsed, document) == std::optional<bool>(false));
}

// For the same arguments exactly one of the checked, unchecked and intermediate marks is Visible,
// because each answers to a different outcome of GetSelectedState.
XamlFunctions::Visibility XamlFunctions::IsCheckmarkIntermediateVisible(bool isSelected, bool isGroupCollapsed,
                                                                        const PagesViewDocument* document)
{
    return VisibleWhen(!GetSelectedState(isSelected, isGroupCollapsed, document).has_value());
}

XamlFunctions::Visibility XamlFunctions::IsSelectedStateVisible(bool isSelected, bool isGroupCollapsed,
                                                                const PagesViewDocument* document)
{
    // An empty state differs from false, so a partly selected group shows as selected.
    // IsUnselectedStateVisible is the exact opposite.
    return VisibleWhen(GetSelectedState(isSelected, isGroupCollapsed, document) != std::optional<bool>(false));
}

XamlFunctions::Visibility XamlFunctions::IsUnselectedStateVisible(bool isSelected, bool isGroupCollapsed,
                                                                  const PagesViewDocument* document)
{
    return IsCheckmarkUncheckedVisible(isSelected, isGroupCollapsed, document);
}

QString XamlFunctions::PageText(int count)
{
    // Only 1 takes the singular, so 0 reads "(0 pages)". The words are lower-cased here because
    // the same keys start the text in PageRange.
    const QString word = XamlText(count == 1 ? "Page" : "Pages").toLower();
    return CompositeFormatter::Format(u"({0} {1})", count, word);
}

QString XamlFunctions::PageRange(int first, int last)
{
    // The order of the bounds is not checked: 4 and 1 would read "Pages 4 - 1".
    if (first == last)
        return CompositeFormatter::Format(u"{0} {1}", XamlText("Page"), first);
    return CompositeFormatter::Format(u"{0} {1} - {2}", XamlText("Pages"), first, last);
}

QString XamlFunctions::PercentageString(double percent)
{
    // Takes per cent, not a fraction: 42 stands for 42%, and the number is not scaled here.
    return CompositeFormatter::Format(u"{0}% {1}", percent, XamlText("complete"));
}

QString XamlFunctions::GetTitleText(int count)
{
    // "Extract 1 page", not "1 pages".
    const QString word = count == 1 ? XamlText("Page").toLower() : XamlText("pages");
    // Verb and noun are localized on their own, but the format fixes their order around the count
    // for every language.
    return CompositeFormatter::Format(u"{0} {1} {2}", XamlText("Extract"), count, word);
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers
