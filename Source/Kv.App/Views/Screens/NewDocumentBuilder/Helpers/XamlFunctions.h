#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Services.UI/Extensions/Enums.h"

#include <QString>

#include <optional>

namespace Kestrova::DocumentBuilder::Views {
class PagesViewDocument;
}

namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers {

// What the builder's bindings compute from view-model values: visibility
// combinators, a tile's selected state, thumbnail turns and the count and
// range texts. Pure and cheap; called on the UI thread.
class XamlFunctions
{
public:
    using Visibility = Shared::Services::Extensions::Visibility;
    using PageRotation = Shared::Document::PageRotation;
    using PagesViewDocument = DocumentBuilder::Views::PagesViewDocument;

    static Visibility InverseBool(bool a);
    static Visibility AndBool(bool a, bool b);
    static Visibility InverseAndBool(bool a, bool b);
    static Visibility OrBool(bool a, bool b);
    static Visibility InverseOrBool(bool a, bool b);
    // Collapsed only when a is false and b is true.
    static Visibility YesOrNoBool(bool a, bool b);
    static Visibility YesAndNoBool(bool a, bool b);
    // Visible when exactly one of the two holds.
    static Visibility GroupArrowContainerVisibility(bool a, bool b);
    // Visible with pages and no build running (busy is empty).
    static Visibility SwimLaneVisibility(int count, bool isBusy);

    // a itself when b is 0.
    static double Division(double a, double b);
    static double GetRotationInDegrees(PageRotation rotation);
    // How much a quarter-turned thumbnail is scaled to fill its upright
    // box: the longer side over the shorter; 1 when upright, or when a side
    // is 0.
    static double GetScaleAdjustment(PageRotation rotation, int width, int height);

    // isSelected for an expanded group; for a collapsed one true when every
    // page of the group is selected, empty when some are, false when none.
    static std::optional<bool> GetSelectedState(bool isSelected, bool isGroupCollapsed,
                                                const PagesViewDocument* document);
    static Visibility IsCheckmarkCheckedVisible(bool isSelected, bool isGroupCollapsed,
                                                const PagesViewDocument* document);
    static Visibility IsCheckmarkUncheckedVisible(bool isSelected, bool isGroupCollapsed,
                                                  const PagesViewDocument* document);
    static Visibility IsCheckmarkIntermediateVisible(bool isSelected, bool isGroupCollapsed,
                                                     const PagesViewDocument* document);
    static Visibility IsSelectedStateVisible(bool isSelected, bool isGroupCollapsed,
                                             const PagesViewDocument* document);
    static Visibility IsUnselectedStateVisible(bool isSelected, bool isGroupCollapsed,
                                               const PagesViewDocument* document);

    // "(3 pages)"; the singular word for one.
    static QString PageText(int count);
    // "Page 4" or "Pages 1 - 4".
    static QString PageRange(int first, int last);
    // "42% complete".
    static QString PercentageString(double percent);
    // "Extract 3 pages".
    static QString GetTitleText(int count);
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers
