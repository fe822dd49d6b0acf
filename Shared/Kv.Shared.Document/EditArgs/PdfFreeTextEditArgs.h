/*
 * Carries the optional new text values for a text box, on top of the identity kept by the base
 * class. The field names matter beyond this type: the Take template in TextBoxEditChanges reads
 * its arguments and writes its undo object through the same names.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <optional>

namespace Kestrova::Shared::Document::EditArgs {

// Edits a text box; null or empty FontFamily stays, and TextBounds alone
// is no change.
class PdfFreeTextEditArgs final : public AnnotationEditArgsBase
{
public:
    PdfFreeTextEditArgs(std::uint32_t pageNumber, std::int32_t index, QString id)
        : AnnotationEditArgsBase(pageNumber, index, std::move(id))
    {
    }

    std::optional<Types::Color::ColorComponents> Foreground;
    QString FontFamily;
    std::optional<double> FontSize;
    // Left out of HasChanges, so code that sets new bounds must set another value as well for the
    // argument to report a change.
    std::optional<Types::Geometry::Rectangle2D> TextBounds;
    std::optional<Types::Geometry::Enumerations::VerticalAlignment> VerticalAlignment;
    std::optional<Types::Geometry::Enumerations::HorizontalAlignment> HorizontalAlignment;
    std::optional<Types::Geometry::Enumerations::FontWeight> FontWeight;
    std::optional<Types::Geometry::Enumerations::FontStyle> FontStyle;
    std::optional<Types::Geometry::Enumerations::TextDecoration> TextDecoration;

    bool HasChanges() const override
    {
        return Foreground || !FontFamily.isEmpty() || FontSize || VerticalAlignment || HorizontalAlignment || FontWeight
            || FontStyle || TextDecoration;
    }
};

} // namespace Kestrova::Shared::Document::EditArgs
