/*
 * Holds the values that shape edits share and the default test for whether any is set. Derived
 * types add fields and may extend or replace that test.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>

#include <optional>

namespace Kestrova::Shared::Document::EditArgs {

// A shape edit; an absent value (BorderStyle Undefined) stays as it is.
class PdfShapeBaseEditArgs : public AnnotationEditArgsBase
{
public:
    std::optional<Types::Color::ColorComponents> Color;
    std::optional<double> Thickness;
    std::optional<Types::Color::ColorComponents> Fill;
    // An empty list makes the line solid.
    std::optional<QList<double>> DashedPattern;
    // Uses Undefined as its "not set" value where the other fields use an empty optional, so
    // HasChanges compares it explicitly.
    Types::Geometry::Enumerations::BorderStyle BorderStyle = Types::Geometry::Enumerations::BorderStyle::Undefined;

    // Presence counts, not the value: Thickness 0.0 or an empty DashedPattern is a change.
    bool HasChanges() const override
    {
        return Color || Thickness || Fill || DashedPattern
            || BorderStyle != Types::Geometry::Enumerations::BorderStyle::Undefined;
    }

protected:
    PdfShapeBaseEditArgs(std::uint32_t pageNumber, std::int32_t index, QString id,
                         Types::Geometry::Enumerations::BorderStyle borderStyle =
                             Types::Geometry::Enumerations::BorderStyle::Undefined)
        : AnnotationEditArgsBase(pageNumber, index, std::move(id)), BorderStyle(borderStyle)
    {
    }
};

} // namespace Kestrova::Shared::Document::EditArgs
