// Dragging a selection of 500 ink marks: TransformElements and MoveElements
// over all of them in one call (each should stay under 100 ms).
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace pdf_tron_update_benchmark {

namespace {

using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Document::PdfTron::PdfTronDocument;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Clock = std::chrono::steady_clock;

// Builds a page of 500 ink marks and times two calls on the whole selection, a transform and then
// a move. Each benchmark pass gets a document of its own from PageOfInk, so no pass starts from
// marks that an earlier one shifted. The building is left out of the figures: the loop reads a
// steady clock around the two calls and hands their sum to the benchmark. The split between the
// two calls is summed across passes and reported as two counters.
constexpr int kSelected = 500;

std::shared_ptr<PdfTronDocument> PageOfInk()
{
    // One page without annotations; the marks are added through AddElements below, not written as
    // PDF objects.
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(
        kit_test::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"}))));
    const auto page = document->GetPage(1);
    QList<std::shared_ptr<Data::DataPageElementBase>> records;
    for (int i = 0; i < kSelected; ++i) {
        // Lays the marks out in 20 rows of 25, 24 points apart. Mark 30 starts at x = 5 * 24 = 120
        // and y = 1 * 24 = 24, and the last one at 576, 456, inside the 612 by 792 page.
        const double x = (i % 25) * 24.0, y = (i / 25) * 24.0;
        QString text = QStringLiteral("M %1 %2").arg(x).arg(y);
        // Nineteen line segments make a zigzag of 20 points. It strays at most 9 points from its
        // start in x and in y, so neighbouring paths do not overlap at a spacing of 24.
        for (int p = 1; p < 20; ++p)
            text += QStringLiteral(" L %1 %2").arg(x + p % 10).arg(y + p / 2);
        auto paths = std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(text);
        auto ink = std::make_shared<Data::DataPath>();
        ink->SetPage(page);
        ink->SetId(QStringLiteral("ink%1").arg(i));
        ink->SetInkPaths(paths);
        ink->SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(2.0f));
        ink->SetStrokeColor(Kestrova::Shared::Types::Color::ColorComponents(0, 0, 255, 255));
        const auto element = Data::DataAppearance::CreateInk(paths, ink->StrokeThickness(), ink->StrokeColor(), {});
        // The appearance and the bounds come from the same element, so the record's box agrees
        // with what it draws.
        ink->SetAppearance(std::make_shared<Data::DataAppearance>(element->ComputeBounds(), element));
        ink->SetBounds(element->ComputeBounds());
        records.append(ink);
    }
    // One call for the whole list, after every record is complete.
    document->AddElements(records);
    return document;
}

void BM_TransformAndMoveSelectedInk(benchmark::State& state)
{
    // Done once before the loop, so the fake services are in place when the first document is
    // built.
    Services::ServiceLocator::CanvasServiceLocator::Initialise(
        std::make_shared<Kestrova::Testing::Document::FakeCanvasServiceLocator>());
    double transformed = 0, moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto document = PageOfInk();
        QList<std::shared_ptr<Elements::IDocumentElement>> selection;
        for (const auto& annotation : document->GetPage(1)->GetAllAnnotations())
            selection.append(annotation);
        QList<Elements::ElementMoveRequest> requests;
        // The requests read the elements' indexes here, before the clock starts and before the
        // transform runs.
        for (const auto& element : selection)
            requests.append(Elements::ElementMoveRequest(element, 1, Point2D(3, 4), static_cast<float>(element->Index())));
        state.ResumeTiming();
        const auto start = Clock::now();
        // The transform comes first, so the move works on marks already shifted by 5 in x.
        document->TransformElements(selection, Matrix2D::CreateTranslation(5, 0));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(document->MoveElements(requests));
        const auto end = Clock::now();
        transformed += std::chrono::duration<double>(middle - start).count();
        moved += std::chrono::duration<double>(end - middle).count();
        // UseManualTime below makes this the reported time; the two parts go into the counters.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double n = static_cast<double>(state.iterations());
    // Mean milliseconds per pass: 0.15 s summed over 3 passes gives 0.15 * 1000 / 3 = 50.
    state.counters["transform_ms"] = transformed * 1000 / n;
    state.counters["move_ms"] = moved * 1000 / n;
}
BENCHMARK(BM_TransformAndMoveSelectedInk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace pdf_tron_update_benchmark
