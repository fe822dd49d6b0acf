// Editing members over one page: AddElements of 100 and of 1,000 strokes in
// the same run (the larger should take at most 12 times the smaller), and
// MoveElements and TransformElements over 500 ink annotations.
#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <benchmark/benchmark.h>

namespace sdk_editing_benchmark {

namespace {

using Kestrova::Sdk::SdkDocument;
namespace Data = Kestrova::Shared::Document::Data;
namespace Doc = Kestrova::Shared::Document;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// A page without /Annots, so a benchmark starts with no annotations but its own.
QByteArray EmptyPage()
{
    return QByteArray::fromStdString(kit_test::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>",
                                                               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"}));
}

// Makes count ink records for the page, each with its path data and a ready appearance of the same
// shape, so AddElements is given both.
QList<std::shared_ptr<Data::DataPageElementBase>> Strokes(const std::shared_ptr<Doc::IPage>& page, int count)
{
    QList<std::shared_ptr<Data::DataPageElementBase>> records;
    for (int i = 0; i < count; ++i) {
        // 40 columns and 50 rows, 14 units apart, starting at 10. Stroke 41 lands at x 24, y 24;
        // after 2000 strokes the rows start over, so large counts overlap and stay on the page.
        const double x = 10 + (i % 40) * 14;
        const double y = 10 + ((i / 40) % 50) * 14;
        auto ink = std::make_shared<Data::DataPath>();
        ink->SetPage(page);
        ink->SetIndex(-1);
        ink->SetBounds(Rectangle2D(x, y, x + 12, y + 12));
        // %1 and %4 each stand twice and are replaced in both places. For x 10 and y 10 the text
        // is "M 10 10 L 22 22 L 10 22".
        const QString d = QStringLiteral("M %1 %2 L %3 %4 L %1 %4").arg(x).arg(y).arg(x + 12).arg(y + 12);
        ink->SetInkPaths(std::make_shared<PathGeometry2D>(d));
        ink->SetStrokeColor(ColorComponents(0, 0, 255, 255));
        auto path = std::make_shared<Doc::Geometry::Elements::Path2D>();
        path->SetData(std::make_shared<PathGeometry2D>(d));
        path->SetStroke(ColorComponents(0, 0, 255, 255));
        ink->SetAppearance(std::make_shared<Data::DataAppearance>(Rectangle2D(x, y, x + 12, y + 12), path));
        records.append(ink);
    }
    return records;
}

// Only AddElements is timed. Every iteration opens a new document, so the page always starts empty
// and the cost does not grow with the iterations.
void BM_AddStrokes(benchmark::State& state)
{
    const QByteArray bytes = EmptyPage();
    for (auto _ : state) {
        state.PauseTiming();
        auto document = SdkDocument::OpenBytes(bytes);
        // The records point at a page of this iteration's document, so they cannot be made once
        // before the loop.
        const auto records = Strokes(document->GetPage(1), static_cast<int>(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(document->AddElements(records));
        state.PauseTiming();
        document->Dispose();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddStrokes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The 500 strokes are placed once, before the clock starts, and the same elements are then shifted
// in each iteration by one of the two members.
void BM_MoveAndTransform(benchmark::State& state)
{
    auto document = SdkDocument::OpenBytes(EmptyPage());
    const auto placed = document->AddElements(Strokes(document->GetPage(1), 500));
    const bool move = state.range(0) == 1;
    // The shift changes sign after every iteration, so the strokes go one unit right and then
    // back. They never drift off the page, however many iterations run.
    double dx = 1;
    for (auto _ : state) {
        if (move) {
            // The requests are built anew because dx changes; this is part of the MoveElements
            // time. Each names page 1 and the element's present index.
            QList<Doc::Elements::ElementMoveRequest> requests;
            for (const auto& element : placed)
                requests.append(Doc::Elements::ElementMoveRequest(element, 1, Point2D(dx, 0),
                                                                  static_cast<float>(element->Index())));
            benchmark::DoNotOptimize(document->MoveElements(requests));
        } else {
            document->TransformElements(placed, Matrix2D::CreateTranslation(Point2D(dx, 0)));
        }
        dx = -dx;
    }
    state.SetLabel(move ? "MoveElements" : "TransformElements");
    document->Dispose();
}
BENCHMARK(BM_MoveAndTransform)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace sdk_editing_benchmark
