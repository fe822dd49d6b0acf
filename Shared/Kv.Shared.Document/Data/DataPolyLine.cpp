/*
 * Builds polyline records, either from a live polyline or from drawing parameters. A new record is
 * first filled with its geometry, style and measure, then its appearance is generated from those
 * values, and last its text is taken from the labels in that appearance.
 */
#include "Kv.Shared.Document/Data/DataPolyLine.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"

namespace Kestrova::Shared::Document::Data {

// polyLine must not be null, since its members are read without a check.
DataPolyLine::DataPolyLine(const std::shared_ptr<Markup::IDocumentPolyline>& polyLine, bool populateElements)
    : DataShapeBase(polyLine, populateElements)
    , _vertices(polyLine->Vertices())
    , _showTotalLength(polyLine->ShowTotalLength())
    , _showSegmentLengths(polyLine->ShowSegmentLengths())
    , _linePattern(polyLine->LinePattern())
{
}

std::shared_ptr<DataPolyLine> DataPolyLine::CreateNew(std::shared_ptr<IPage> page, QList<Types::Geometry::Point2D> vertices,
                                                      Types::Numerics::UFloat strokeThickness,
                                                      Types::Color::ColorComponents strokeColor,
                                                      Types::Color::ColorComponents fillColor,
                                                      std::optional<DataMeasure> measure, bool showTotalLength,
                                                      bool showSegmentLengths, QList<double> dashedPattern,
                                                      Enumerations::LinePattern linePattern)
{
    auto record = std::make_shared<DataPolyLine>();
    record->SetPage(std::move(page));
    record->SetVertices(std::move(vertices));
    record->SetStrokeThickness(strokeThickness);
    record->SetStrokeColor(strokeColor);
    record->SetFillColor(fillColor);
    record->SetMeasure(std::move(measure));
    record->SetShowTotalLength(showTotalLength);
    record->SetShowSegmentLengths(showSegmentLengths);
    record->SetDashedPattern(std::move(dashedPattern));
    record->SetLinePattern(linePattern);
    // From reads the record, so each value that affects the drawing must be set before this line.
    record->SetAppearance(DataAppearance::From(*record));
    record->TakeLabelFromAppearance();
    // A measured polyline's value is its total, the last label drawn; the
    // segments' own labels beside it are not the value to keep as its text.
    const auto& appearance = record->Appearance();
    // Two vertices make one segment, so a separate total needs at least three. With three vertices
    // and both kinds of label shown, the labels are two segment lengths and then the total, and
    // the third becomes Contents. The isEmpty test must precede back(), which is undefined on an
    // empty list.
    if (appearance && record->Contents().isEmpty() && showTotalLength && record->Measure() &&
        record->Vertices().size() > 2 && !appearance->Text().isEmpty() && appearance->Text().back())
        record->SetContents(appearance->Text().back()->Text());
    return record;
}

} // namespace Kestrova::Shared::Document::Data
