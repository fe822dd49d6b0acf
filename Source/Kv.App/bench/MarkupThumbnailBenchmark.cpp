// The markup library's thumbnail of a 100-element markup at × 2 (the
// renderer, to PNG bytes), and in the same run the same appearances painted
// straight with QPainter into an image of the same size and encoded the same
// way (the peer). Goal: at most 1.5 times the peer; ratio is the quotient.
#include "Kv.App/Services/MarkupRenderService.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace markup_thumbnail_benchmark {

namespace {

using namespace Kestrova;
using Services::MarkupRenderService;
using Shared::Canvas::Extensions::UIExtensions;
using Shared::Document::Data::DataAppearance;
using Shared::Document::Data::DataMarkupBase;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Line2D;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::UFloat;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

// Rectangles, ellipses, ink strokes and labels on a 10 × 10 grid of cells.
QList<std::shared_ptr<DataMarkupBase>> Markup()
{
    // The remainder of i by 4 chooses the kind, so the 100 records hold 25 of each, mixed across
    // the grid.
    QList<std::shared_ptr<DataMarkupBase>> records;
    for (int i = 0; i < 100; ++i) {
        // Column is i % 10 and row is i / 10, on a pitch of 60. Record 37 is in column 7, row 3,
        // and spans 420 to 470 by 180 to 220. Cells are 50 by 40, so neighbours stay apart.
        const Rectangle2D cell(60.0 * (i % 10), 60.0 * (i / 10), 60.0 * (i % 10) + 50, 60.0 * (i / 10) + 40);
        // The first component runs from 40 to 139, which fits a byte, and gives each record a
        // colour of its own.
        const ColorComponents stroke(static_cast<uint8_t>(40 + i), 60, 200, 255);
        switch (i % 4) {
        case 0:
            records.append(Shared::Document::Data::DataRectangle::CreateNew(
                nullptr, cell, UFloat(2), stroke, ColorComponents(250, 230, 120, 128), {4, 2}, GeoEnum::BorderStyle::None));
            break;
        case 1:
            records.append(Shared::Document::Data::DataEllipse::CreateFromLineDrag(
                nullptr, Line2D(cell.BottomLeft(), cell.TopRight()), UFloat(3), stroke, ColorComponents(0U), {}));
            break;
        case 2: {
            auto geometry = std::make_shared<Shared::Types::Geometry::PathGeometry2D>();
            auto figure = std::make_shared<Shared::Types::Geometry::PathFigure2D>(cell.BottomLeft());
            // The 40 points step by 1.25 and end exactly at the right edge of the cell, 50 from
            // its left. The sine moves 15 either way around the middle, so the wave stays between
            // 5 and 35 of the cell's 40.
            for (int k = 1; k <= 40; ++k)
                figure->AppendLine(cell.MinX() + k * 1.25, cell.MinY() + 20 + 15 * std::sin(k / 4.0));
            geometry->Figures().push_back(figure);
            auto ink = std::make_shared<Shared::Document::Data::DataPath>();
            ink->SetInkPaths(geometry);
            ink->SetBounds(cell);
            // The appearance gets a clone of the geometry, so that a later change to the ink paths
            // would not also change what is drawn.
            ink->SetAppearance(std::make_shared<DataAppearance>(
                cell, DataAppearance::CreateInk(geometry->Clone(), UFloat(2.5), stroke, ColorComponents(0U))));
            records.append(ink);
            break;
        }
        default: {
            auto text = std::make_shared<Shared::Document::Geometry::Elements::Text2D>();
            text->SetText(QStringLiteral("Label %1").arg(i));
            text->SetFontFamily(QStringLiteral("Liberation Sans"));
            text->SetFontSize(UFloat(12));
            text->SetLineHeight(UFloat(14));
            text->SetFill(stroke);
            text->SetTransform(Matrix2D::CreateTranslation(cell.MinX(), cell.MinY()));
            // A rectangle record serves only as the carrier here: its appearance is built from the
            // text element alone.
            auto label = std::make_shared<Shared::Document::Data::DataRectangle>();
            label->SetBounds(cell);
            label->SetAppearance(std::make_shared<DataAppearance>(cell, text));
            records.append(label);
            break;
        }
        }
    }
    return records;
}

// The same appearances without the renderer: each path and text drawn
// under its appearance matrix and the page transform.
QByteArray PaintStraight(const QList<std::shared_ptr<DataMarkupBase>>& records, const Rectangle2D& bounds, double scale)
{
    // Rounds to the nearest pixel instead of cutting off: a scaled width of 1180.8 gives 1181.
    QImage image(static_cast<int>(std::lround(static_cast<double>(bounds.Width()) * scale)),
                 static_cast<int>(std::lround(static_cast<double>(bounds.Height()) * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds whatever was in its memory, so it has to be cleared before anything is
    // blended onto it.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is encoded, so that no painter is
        // still active on it when its pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QTransform page = UIExtensions::ToWin2D(MarkupRenderService::PageToImageTransform(bounds, scale));
        for (const auto& record : records) {
            const auto& appearance = record->Appearance();
            // Qt applies the left matrix first, so a point goes through the appearance matrix and
            // then from page to image; swapping the two would misplace any appearance that has its
            // own offset. setTransform replaces the previous matrix, so nothing carries over from
            // the last record.
            painter.setTransform(UIExtensions::ToWin2D(appearance->Matrix()) * page);
            for (const auto& path : appearance->Paths())
                UIExtensions::Draw(painter, *path);
            for (const auto& text : appearance->Text())
                UIExtensions::Draw(painter, *text);
        }
    }
    // Encoding goes through the renderer's own function, so a difference in the ratio comes from
    // the drawing and not from the PNG settings.
    return MarkupRenderService::EncodePng(image);
}

void BM_MarkupThumbnail(benchmark::State& state)
{
    // The default fonts and the geometry service are set up before the first record is made, and
    // outside the timed part.
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"));
    Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    const auto records = Markup();
    Rectangle2D bounds;
    for (const auto& record : records)
        bounds = bounds.Union(record->Bounds());
    double serviceNs = 0;
    double straightNs = 0;
    // Both ways run in each iteration, one after the other, so a slow spell of the machine tends
    // to touch both. The library's own time covers their sum; the separate figures are in the
    // counters.
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(MarkupRenderService::RenderElementsToPng(records, bounds, 2.0));
        serviceNs += static_cast<double>(timer.nsecsElapsed());
        timer.restart();
        benchmark::DoNotOptimize(PaintStraight(records, bounds, 2.0));
        straightNs += static_cast<double>(timer.nsecsElapsed());
    }
    // The sums are divided by the number of iterations: 2,000,000,000 ns over 100 iterations is
    // reported as 20 ms.
    const double n = static_cast<double>(state.iterations());
    state.counters["service_ms"] = serviceNs / n / 1e6;
    state.counters["straight_ms"] = straightNs / n / 1e6;
    // The quotient of the two totals, not a mean of quotients: 30 ms against 20 ms gives 1.5, just
    // at the goal. A zero total for the peer gives 0 instead of a division by zero.
    state.counters["ratio"] = straightNs > 0 ? serviceNs / straightNs : 0;
}
BENCHMARK(BM_MarkupThumbnail)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

} // namespace markup_thumbnail_benchmark
