// 1,000 cloud annotations of mixed kinds on one 512-pixel tile at scale 2
// (goal: under 50 ms a render on one thread). Every tenth annotation is an
// image whose bitmap is missing: each render asks for each of them once.
#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/OnlineAnnotationRenderer.h"
#include "Kv.Cloud/Services/IResourceService.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace cloud_annotation_renderer_bench {

namespace {

namespace Geo = Kestrova::Shared::Types::Geometry;
using Kestrova::Cloud::Data::AnnotationDto;
using Kestrova::Cloud::Enumerations::CloudAnnotationType;
using Kestrova::Shared::Types::Color::ColorComponents;

// Renders one fixed set of annotations again and again over a white tile and reports how often
// images were asked for. MixedRecord makes each record from its number alone, ToAnnotation turns
// the records into document annotations, and the renderer draws that list with MissingImages as
// its source of bitmaps. Since that source stores nothing, an image is as absent in the tenth
// render as in the first. The default text styles and the geometry service are set up before the
// records are converted, outside the timed loop.
class MissingImages final : public Kestrova::Cloud::Services::IResourceService
{
public:
    // A null QImage for whatever id is asked for.
    QImage GetImage(const QString&) const override { return {}; }
    Kestrova::Shared::Types::Async::SharedTask<void> EnsureImageResource(QString, QString) override
    {
        // Counts the request and stores nothing, so a later GetImage still comes back null.
        ++Fetches;
        co_return;
    }
    Kestrova::Shared::Types::Async::SharedTask<void> SetResource(QString, std::shared_ptr<Kestrova::Shared::Services::Storage::ByteStream>) override
    {
        co_return;
    }
    void RemoveResource(const QString&) override {}
    void Dispose() override {}

    // A total over the whole run. Numbers ending in 0 are images, 100 of the 1,000, so ten renders
    // asking once for each make 1,000.
    std::int64_t Fetches = 0;
};

// The last digit of the number picks the kind and the rest is arithmetic, so each run draws the
// same picture. Number 25 is a line from x 179, y 109.
AnnotationDto MixedRecord(int number)
{
    AnnotationDto record;
    record.AnnotationId = QStringLiteral("%1").arg(number, 32, 16, QLatin1Char('0'));
    record.StrokeThickness = 2;
    // The cast keeps the low eight bits, so red varies from record to record: number 7 gives 259,
    // which becomes 3.
    record.StrokeColor = ColorComponents(static_cast<std::uint8_t>(number * 37), 40, 160);
    record.Opacity = 1;
    // Starting points lie between 4 and 223 on both axes. A highlight is 40 wide and can reach x
    // 263, so some shapes cross the edge of the 256-unit area drawn.
    const double x = 4 + (number * 7) % 220;
    const double y = 4 + (number * 13) % 220;
    switch (number % 10) {
    case 0:
        record.Type = CloudAnnotationType::Image;
        record.Vertices = {{x, y}, {x + 20, y + 15}};
        // Each image record has an id of its own, such as missing-30, so no two records can share
        // one request.
        record.ResourceReferences = {QStringLiteral("missing-%1").arg(number)};
        break;
    case 1:
    case 2: {
        record.Type = CloudAnnotationType::Ink;
        // A start point and twelve segments, with y stepping through offsets 4, 8 and 0. Ink goes
        // into InkVertices as a path, where the other kinds fill Vertices.
        auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(x, y));
        for (int i = 1; i <= 12; ++i)
            figure->AppendLine(Geo::Point2D(x + i * 2, y + (i % 3) * 4));
        record.InkVertices = std::make_shared<Geo::PathGeometry2D>(figure);
        break;
    }
    case 3:
        record.Type = CloudAnnotationType::Rectangle;
        record.Vertices = {{x, y}, {x + 24, y + 16}};
        record.FillColor = ColorComponents(0, 0, 255, 60);
        break;
    case 4:
        record.Type = CloudAnnotationType::Ellipse;
        record.Vertices = {{x, y}, {x + 20, y + 20}};
        break;
    case 5:
        record.Type = CloudAnnotationType::Line;
        record.Vertices = {{x, y}, {x + 30, y + 10}};
        break;
    case 6:
        record.Type = CloudAnnotationType::Polygon;
        record.Vertices = {{x, y}, {x + 20, y}, {x + 10, y + 18}};
        record.FillColor = ColorComponents(0, 200, 0, 90);
        break;
    case 7:
        record.Type = CloudAnnotationType::TextHighlight;
        // All four corners are given, where the rectangle and the ellipse above give two opposite
        // ones.
        record.Vertices = {{x, y}, {x + 40, y}, {x + 40, y + 8}, {x, y + 8}};
        record.FillColor = ColorComponents(255, 230, 0);
        record.BlendMode = Kestrova::Cloud::Enumerations::CloudBlendMode::Multiply;
        break;
    case 8:
        record.Type = CloudAnnotationType::PolyLine;
        record.Vertices = {{x, y}, {x + 8, y + 10}, {x + 16, y}, {x + 24, y + 10}};
        break;
    default:
        record.Type = CloudAnnotationType::TextInsert;
        record.Vertices = {{x, y}, {x + 40, y + 14}};
        record.Content = QStringLiteral("Note %1").arg(number);
        // Replaces the 2 set for all kinds at the top.
        record.StrokeThickness = 9;
        break;
    }
    return record;
}

void BM_RenderThousandCloudAnnotations(benchmark::State& state)
{
    Kestrova::Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"));
    Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    QList<std::shared_ptr<Kestrova::Shared::Document::Annotations::IDocumentAnnotation>> annotations;
    // A record that converts to null is left out, and the annotations counter then shows fewer
    // than 1,000.
    for (int i = 0; i < 1000; ++i)
        if (auto object = Kestrova::Cloud::Data::AnnotationDtoExtensions::ToAnnotation(MixedRecord(i), nullptr, QStringLiteral("d")))
            annotations.append(object);
    auto images = std::make_shared<MissingImages>();
    Kestrova::Cloud::Model::OnlineAnnotationRenderer renderer(images);
    QImage tile(512, 512, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::white);
    // The byte array copies the tile's pixels: 512 rows of 2,048 bytes, four bytes a pixel. Each
    // render is given this same content.
    const Kestrova::Shared::Document::ImageContent content(
        QByteArray(reinterpret_cast<const char*>(tile.constBits()), tile.sizeInBytes()), 512, 512, 4,
        static_cast<std::uint32_t>(tile.bytesPerLine()));
    for (auto _ : state) {
        // An area of 256 by 256 units at scale 2 covers the tile's 512 by 512 pixels exactly.
        auto drawn = renderer.RenderAnnotations(annotations, content, Geo::Rectangle2D(0, 0, 256, 256), 2, nullptr);
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["annotations"] = static_cast<double>(annotations.size());
    // Divides the total by the renders done, so 100 means one request for each image in each
    // render.
    state.counters["fetches_per_render"] =
        benchmark::Counter(static_cast<double>(images->Fetches) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderThousandCloudAnnotations)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

} // namespace cloud_annotation_renderer_bench
