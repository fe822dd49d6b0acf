/*
 * Carries the optional new values for a callout's text, colours and leader points, on top of the
 * identity kept by the base class. A creator sets just the fields to change, and HasChanges tells
 * whether there is anything to apply.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QList>

#include <optional>

namespace Kestrova::Shared::Document::EditArgs {

// Edits a callout; Vertices are the leader's start, knee and end.
class PdfFreeTextCalloutEditArgs final : public AnnotationEditArgsBase
{
public:
    PdfFreeTextCalloutEditArgs(std::uint32_t pageNumber, std::int32_t index, QString id)
        : AnnotationEditArgsBase(pageNumber, index, std::move(id))
    {
    }

    std::optional<Types::Color::ColorComponents> Background;
    std::optional<Types::Color::ColorComponents> Foreground;
    // No optional here: a null or empty name means the family stays.
    QString FontFamily;
    std::optional<double> FontSize;
    std::optional<Types::Geometry::Enumerations::VerticalAlignment> VerticalAlignment;
    std::optional<Types::Geometry::Enumerations::HorizontalAlignment> HorizontalAlignment;
    std::optional<Types::Geometry::Enumerations::FontWeight> FontWeight;
    std::optional<Types::Geometry::Enumerations::FontStyle> FontStyle;
    std::optional<Types::Geometry::Enumerations::TextDecoration> TextDecoration;
    std::optional<QList<Types::Geometry::Point2D>> Vertices;

    // Tests presence, not difference: a FontSize of 0.0 or a value equal to the current one still
    // counts, and so does a present but empty Vertices list.
    bool HasChanges() const override
    {
        return Foreground || !FontFamily.isEmpty() || FontSize || Vertices || Background || VerticalAlignment
            || HorizontalAlignment || FontWeight || FontStyle || TextDecoration;
    }
};

} // namespace Kestrova::Shared::Document::EditArgs
