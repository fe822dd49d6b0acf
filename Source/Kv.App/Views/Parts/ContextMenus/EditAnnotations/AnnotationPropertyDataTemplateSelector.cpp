/*
 * Maps a property view model to the kind of row that shows it, by trying one concrete class after
 * another. A new view model class needs a branch here, or its row ends in the exception. It also
 * needs one in EditAnnotationsView::DisplayPanel, which has its own chain of casts to choose the
 * panel.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/AnnotationPropertyDataTemplateSelector.h"

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanelViewModels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizeVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListViewModels.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace Kestrova::Views::Parts::ContextMenus {

PropertyPanelKind AnnotationPropertyDataTemplateSelector::SelectTemplateCore(const IEditablePropertyVM* item)
{
    // A null item needs no test of its own: a dynamic_cast of null gives null, so it falls through
    // every branch to the throw.
    if (dynamic_cast<const ColorSwatchVM*>(item))
        return PropertyPanelKind::Colour;
    if (dynamic_cast<const SizeVM*>(item))
        return PropertyPanelKind::Size;
    if (dynamic_cast<const FontVM*>(item))
        return PropertyPanelKind::Font;
    if (dynamic_cast<const FontStyleVM*>(item))
        return PropertyPanelKind::FontStyle;
    if (dynamic_cast<const StrokeStyleVM*>(item))
        return PropertyPanelKind::StrokeStyle;
    if (dynamic_cast<const HorizontalAlignmentVM*>(item))
        return PropertyPanelKind::HorizontalAlignment;
    if (dynamic_cast<const VerticalAlignmentVM*>(item))
        return PropertyPanelKind::VerticalAlignment;
    if (dynamic_cast<const BorderStyleVM*>(item))
        return PropertyPanelKind::BorderStyle;
    if (dynamic_cast<const LineEndStartStyleVM*>(item))
        return PropertyPanelKind::StartLineEnd;
    if (dynamic_cast<const LineEndEndStyleVM*>(item))
        return PropertyPanelKind::EndLineEnd;
    if (dynamic_cast<const LinePatternVM*>(item))
        return PropertyPanelKind::LinePattern;
    // Throwing makes an unhandled class show up at once instead of getting another property's row.
    throw Shared::Diagnostics::ArgumentException(QStringLiteral("No row template for this property"),
                                                 QStringLiteral("item"));
}

} // namespace Kestrova::Views::Parts::ContextMenus
