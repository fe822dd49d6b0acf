/*
 * Builds the appearances of marks that lie on text: highlight, underline, strikeout, squiggly line
 * and redaction preview. Each From takes the regions and style out of a record and calls the
 * matching Create method, which sets up a graphic on the stack and passes it to Drawn. Drawn runs
 * the graphic and keeps only its elements and bounds, so the style must be set before that call.
 * Without regions the result is null.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Geometry/Graphics/TextGraphicBase.h"
#include "Kv.Shared.Document/Geometry/Graphics/TextSquiggles.h"

namespace Kestrova::Shared::Document::Data {

using Geometry::Graphics::TextGraphicBase;
using Types::Color::ColorComponents;
using Types::Geometry::TextQuad2D;
using Types::Numerics::UFloat;

namespace {

// Expects a graphic whose colour and other style are already set. The null for an empty list means
// there is nothing to draw, so callers must test the result before using it.
std::shared_ptr<DataAppearance> Drawn(TextGraphicBase& graphic, const QList<TextQuad2D>& regions)
{
    if (regions.isEmpty())
        return nullptr;
    graphic.SetRegions(QList<TextQuad2D>(regions));
    // With the identity matrix the regions are drawn in the coordinates they came in. Regions and
    // matrix both have to be in place before Draw.
    graphic.SetMatrix(Types::Geometry::Matrix2D::Identity());
    const auto elements = graphic.Draw();
    graphic.UpdateBounds();
    return std::make_shared<DataAppearance>(graphic.ComputeBounds(regions), elements);
}

// A record whose regions are not set is treated like one with an empty list, so both end as a null
// appearance.
QList<TextQuad2D> RegionsOf(const DataTextReviewBase& record)
{
    return record.Regions().value_or(QList<TextQuad2D>());
}

} // namespace

std::shared_ptr<DataAppearance> DataAppearance::CreateTextHighlight(const QList<TextQuad2D>& regions, ColorComponents color)
{
    Geometry::Graphics::TextHighlight graphic;
    graphic.SetColor(color);
    // Multiply darkens what lies below: white paper takes the highlight colour, while black text
    // stays black and readable.
    graphic.SetBlendMode(Types::Geometry::Enumerations::BlendMode2D::Multiply);
    return Drawn(graphic, regions);
}

std::shared_ptr<DataAppearance> DataAppearance::CreateTextUnderline(const QList<TextQuad2D>& regions, ColorComponents color,
                                                                    UFloat strokeThickness)
{
    Geometry::Graphics::TextUnderline graphic;
    graphic.SetColor(color);
    graphic.SetThickness(strokeThickness);
    return Drawn(graphic, regions);
}

std::shared_ptr<DataAppearance> DataAppearance::CreateTextStrikeout(const QList<TextQuad2D>& regions, ColorComponents color,
                                                                    UFloat strokeThickness)
{
    Geometry::Graphics::TextStrikeout graphic;
    graphic.SetColor(color);
    graphic.SetThickness(strokeThickness);
    return Drawn(graphic, regions);
}

std::shared_ptr<DataAppearance> DataAppearance::CreateTextSquiggly(const QList<TextQuad2D>& regions, ColorComponents color,
                                                                   UFloat strokeThickness)
{
    Geometry::Graphics::TextSquiggles graphic;
    graphic.SetColor(color);
    graphic.SetThickness(strokeThickness);
    // The line from (0, 0) to (1, 0) points along x. It is the same for every call and is not
    // derived from the regions.
    graphic.SetSelectionLine(Types::Geometry::Line2D(0, 0, 1, 0));
    return Drawn(graphic, regions);
}

// Sets only the colour, so everything else about the look is left to the graphic.
std::shared_ptr<DataAppearance> DataAppearance::CreateTextRedactionPreview(const QList<TextQuad2D>& regions,
                                                                           ColorComponents color)
{
    Geometry::Graphics::TextRedactionPreview graphic;
    graphic.SetColor(color);
    return Drawn(graphic, regions);
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataTextHighlight& textHighlight)
{
    return CreateTextHighlight(RegionsOf(textHighlight), textHighlight.Color());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataTextUnderline& textUnderline)
{
    return CreateTextUnderline(RegionsOf(textUnderline), textUnderline.Color(), textUnderline.StrokeThickness());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataTextStrikeout& textStrikeout)
{
    return CreateTextStrikeout(RegionsOf(textStrikeout), textStrikeout.Color(), textStrikeout.StrokeThickness());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataTextSquiggly& textSquiggly)
{
    return CreateTextSquiggly(RegionsOf(textSquiggly), textSquiggly.Color(), textSquiggly.StrokeThickness());
}

std::shared_ptr<DataAppearance> DataAppearance::From(const DataTextRedactionPreview& textRedactionPreview)
{
    return CreateTextRedactionPreview(RegionsOf(textRedactionPreview), textRedactionPreview.Color());
}

} // namespace Kestrova::Shared::Document::Data
