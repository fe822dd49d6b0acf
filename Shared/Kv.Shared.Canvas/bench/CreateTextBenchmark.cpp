/*
 * Times turning one 2,000-character text into wrapped glyph outlines, first through the geometry
 * service and then with Qt's layout classes directly. The second serves as a baseline: the gap
 * between the two shows what the service adds.
 */
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <benchmark/benchmark.h>

namespace create_text_benchmark {

namespace {

using Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService;
namespace Geo = Kestrova::Shared::Types::Geometry;

// The sentence is 45 characters long, so the loop stops at 45 copies, 2,025 characters, and the
// cut brings it to exactly 2,000.
QString LongText()
{
    QString text;
    while (text.size() < 2000)
        text += QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    return text.left(2000);
}

void CreateTextThroughTheService(benchmark::State& state)
{
    const Win2dGeometryService service;
    const auto text = LongText();
    for (auto _ : state)
        benchmark::DoNotOptimize(service.CreateText(
            text, QStringLiteral("Arial"), 12, Geo::Dimensions(Kestrova::Shared::Types::Numerics::UDouble(400),
                                                              Kestrova::Shared::Types::Numerics::UDouble(800)),
            Geo::Matrix2D::Identity(), Geo::Enumerations::VerticalAlignment::Top, Geo::Enumerations::HorizontalAlignment::Left,
            Geo::Enumerations::FontWeight::Normal, Geo::Enumerations::FontStyle::Normal,
            Geo::Enumerations::TextDecoration::None));
}
BENCHMARK(CreateTextThroughTheService)->Unit(benchmark::kMillisecond);

void CreateTextStraightThroughQt(benchmark::State& state)
{
    const auto text = LongText();
    // The family goes through the service's own lookup, so that both benchmarks ask for the same
    // resolved font.
    QFont font(Win2dGeometryService::ResolveFontFamily(QStringLiteral("Arial")));
    font.setPointSizeF(12);
    for (auto _ : state) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text this line takes, so it must be set before the next
            // createLine, which starts where this line ended.
            line.setLineWidth(400);
            line.setPosition(QPointF(0, y));
            // A fixed step instead of the line's own height: the third line's top is at 26.88.
            y += 13.44;
        }
        layout.endLayout();
        QPainterPath path;
        for (const auto& run : layout.glyphRuns()) {
            const auto raw = run.rawFont();
            const auto indexes = run.glyphIndexes();
            const auto positions = run.positions();
            // Indexes and positions run in parallel, one entry per glyph; each outline starts at
            // its own origin and is moved to its place.
            for (qsizetype i = 0; i < indexes.size(); ++i)
                path.addPath(raw.pathForGlyph(indexes[i]).translated(positions[i]));
        }
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(CreateTextStraightThroughQt)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace create_text_benchmark
