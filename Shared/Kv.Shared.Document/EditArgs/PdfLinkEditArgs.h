/*
 * Carries optional new border values for a link annotation, without the shape base and its fill.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsBase.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QList>

#include <optional>

namespace Kestrova::Shared::Document::EditArgs {

class PdfLinkEditArgs final : public AnnotationEditArgsBase
{
public:
    PdfLinkEditArgs(std::uint32_t pageNumber, std::int32_t index, QString id)
        : AnnotationEditArgsBase(pageNumber, index, std::move(id))
    {
    }

    std::optional<Types::Color::ColorComponents> Color;
    std::optional<double> Thickness;
    std::optional<QList<double>> DashedPattern;
    // Absence is an empty optional here, so any value set counts as a change, even one named
    // Undefined in other styles.
    std::optional<Enumerations::LinkAnnotationBorderStyle> BorderStyle;

    bool HasChanges() const override { return Color || Thickness || BorderStyle || DashedPattern; }
};

} // namespace Kestrova::Shared::Document::EditArgs
