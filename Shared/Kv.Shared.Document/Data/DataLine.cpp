/*
 * Builds line records in two ways: as a snapshot of a live line, or new from single values. A new
 * record gets its fields first, then an appearance drawn from them, then the label read back from
 * that appearance.
 */
#include "Kv.Shared.Document/Data/DataLine.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Shared::Document::Data {

// The line must not be null, as its values are read without a check.
DataLine::DataLine(const std::shared_ptr<Markup::IDocumentLine>& line, bool populateElements)
    : DataShapeBase(line, populateElements)
    , _line(line->Line())
    , _startStyle(line->StartStyle())
    , _endStyle(line->EndStyle())
    , _linePattern(line->LinePattern())
{
}

std::shared_ptr<DataLine> DataLine::CreateNew(std::shared_ptr<IPage> page, const Types::Geometry::Line2D& line,
                                              Types::Geometry::Enumerations::LineEndStyle startStyle,
                                              Types::Geometry::Enumerations::LineEndStyle endStyle,
                                              Enumerations::LinePattern linePattern,
                                              std::optional<QList<double>> dashedPattern,
                                              Types::Numerics::UFloat strokeThickness,
                                              Types::Color::ColorComponents strokeColor,
                                              Types::Color::ColorComponents fillColor, std::optional<DataMeasure> measure)
{
    // Tested before the record exists, so a failure leaves nothing half built; the dereference
    // below relies on it. An empty list passes.
    if (!dashedPattern)
        throw Diagnostics::ArgumentNullException(QStringLiteral("dashedPattern"),
                                                 QStringLiteral("IPdfLine's DashedPattern cannot be null"));
    auto record = std::make_shared<DataLine>();
    record->SetPage(std::move(page));
    record->SetLine(line);
    record->SetStartStyle(startStyle);
    record->SetEndStyle(endStyle);
    record->SetLinePattern(linePattern);
    record->SetDashedPattern(std::move(*dashedPattern));
    record->SetStrokeThickness(strokeThickness);
    record->SetStrokeColor(strokeColor);
    record->SetFillColor(fillColor);
    record->SetMeasure(std::move(measure));
    // The drawing reads the record, so a field set after this step would be missing from it.
    record->SetAppearance(DataAppearance::From(*record));
    // Needs the appearance in place, so it comes last.
    record->TakeLabelFromAppearance();
    return record;
}

} // namespace Kestrova::Shared::Document::Data
