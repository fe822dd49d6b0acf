// Form fields over a real viewer and kit document: a page of 300 widgets
// (the corpus's f1040 first page when it is there) given its controls and
// drawn, goal under 100 ms; a newly active page of 30 widgets given its
// controls, goal under 16 ms of UI-thread work.
// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "ViewerInput/KitViewerHarness.h"

#include "Kv.App/Controls/DocumentViewer/Features/FormManager.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace form_fields_benchmark {

namespace {

namespace Viewer = Kestrova::Shared::Canvas::KestrovaCanvas;
namespace Harness = Kestrova::Shared::Canvas::Tools::Testing;
using Kestrova::Controls::DocumentViewerFeatures::FormManager;
using Kestrova::Testing::QuickWindow;

// One page of count text fields in a grid.
std::string WidgetPage(int count)
{
    // Object n of the PDF sits at index n - 1: catalogue, page tree, page, then the widgets from
    // object 4 on. The catalogue and the page are left empty for now because they list the
    // widgets, whose numbers aren't known yet.
    std::vector<std::string> objects = {"", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
    std::string refs;
    for (int i = 0; i < count; ++i) {
        // Ten fields to a row, 58 points apart and 54 wide; rows are 24 apart and 20 high. Field
        // 37 is column 7 of row 3, so x is 426, y is 688 and its Rect is [426 668 480 688]. The
        // page has room for 310 fields; further ones would run off its lower edge.
        const int x = 20 + (i % 10) * 58, y = 760 - (i / 10) * 24;
        objects.push_back("<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /T (f" + std::to_string(i) + ") /Rect [" +
                          std::to_string(x) + " " + std::to_string(y - 20) + " " + std::to_string(x + 54) + " " +
                          std::to_string(y) + "] /DA (/Helv 9 Tf 0 g) /V (" + std::to_string(i) + ") >>");
        // Read after the push, the size is the number of the object just added: the first widget
        // gives "4 0 R".
        refs += std::to_string(objects.size()) + " 0 R ";
    }
    // The same references serve as the form's fields here and as the page's annotations below,
    // since each object is a field and its widget in one.
    objects[0] = "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + refs + "] >> >>";
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + refs + "] >>";
    return kit_test::pdf_of_objects(objects);
}

// A viewer over the PDF in a window, under an item the engine made.
struct FormBench
{
    // Builds the whole chain on the calling thread and returns once page 1 is ready to draw, so
    // the benchmarks can use GetPage(1) straight away.
    explicit FormBench(const std::string& pdf)
    {
        Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
        Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        const auto path = scratch.file("form.pdf");
        kit_test::write_file(path, pdf);
        auto file = std::make_shared<Kestrova::Shared::Services::Storage::FileWrapper>(
            QString::fromStdString(path.string()), Kestrova::Shared::Services::Storage::StorageType::LocalState);
        context = std::make_shared<Harness::KitContextDoc>(
            Kestrova::Testing::WaitFor(Harness::PdfTronDocument::Open(file, false, true)));
        // An item made by the engine has a QML context, which one built with new in C++ lacks; the
        // viewer is put under it.
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem {}\n", QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        root->setSize(QSizeF(700, 900));
        root->setParentItem(window.Root());
        auto made = services.Make();
        // The form manager gets this same dispatcher, so work queued by the viewer and by the
        // manager goes through one queue.
        made.ThreadDispatcher = dispatcher;
        viewer = std::make_unique<Viewer::DocumentViewer>();
        viewer->SetViewModel(std::make_shared<Viewer::DocumentViewerViewModel>(made));
        viewer->setSize(QSizeF(700, 900));
        viewer->SetDocument(context);
        viewer->setParentItem(root.get());
        // The page object may not exist yet on the first checks, hence the null test. The wait is
        // bounded at 20 seconds.
        QuickWindow::WaitUntil([&] {
            const auto page = viewer->GetPage(1);
            return page && page->IsDrawReady();
        }, 20000);
        manager = std::make_shared<FormManager>(nullptr, dispatcher, services.Display);
        manager->AttachViewer(viewer.get());
    }
    // Taken down from the user to the used: the manager holds the viewer by plain pointer, and the
    // viewer sits under root. The events left over are then run while the window, engine and
    // document are still alive.
    ~FormBench()
    {
        manager.reset();
        viewer.reset();
        root.reset();
        QuickWindow::ProcessEvents();
    }

    // Declared first and so destroyed last, after the document that was opened from a file in it.
    kit_test::ScratchDir scratch;
    QuickWindow window{700, 900};
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    Viewer::Testing::ViewerServices services;
    std::shared_ptr<Harness::QueuedUIDispatcher> dispatcher = std::make_shared<Harness::QueuedUIDispatcher>();
    std::shared_ptr<Harness::KitContextDoc> context;
    std::unique_ptr<Viewer::DocumentViewer> viewer;
    std::shared_ptr<FormManager> manager;
};

void BM_FormsOnAPageOf300WidgetsPlacedAndDrawn(benchmark::State& state)
{
    // Without a corpus folder, or without the file in it, the benchmark falls back to a generated
    // page of 300 fields. The label says which one ran, as the two times aren't comparable.
    const auto corpus = kit_test::corpus_dir();
    const auto f1040 = corpus.empty() ? std::filesystem::path() : corpus / "forms" / "pdfjs__prefilled_f1040.pdf";
    const bool real = !f1040.empty() && std::filesystem::exists(f1040);
    FormBench bench(real ? kit_test::read_file(f1040) : WidgetPage(300));
    const auto page = bench.viewer->GetPage(1);
    std::size_t controls = 0;
    for (auto _ : state) {
        // The controls of the last iteration are removed, and the events from that handled, before
        // the timer starts. Otherwise ShowFormElements would find them already shown.
        bench.manager->HideAllForms();
        QuickWindow::ProcessEvents();
        QElapsedTimer timer;
        timer.start();
        bench.manager->ShowFormElements(page, nullptr);
        // Drawn: the window's next frame holds the controls.
        benchmark::DoNotOptimize(bench.window.Window->grabWindow());
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Looks up page 1 after the time has been taken; a page without shown forms counts as 0.
        // The counter reports the last iteration.
        const auto found = bench.manager->PagesWithShownForms().find(1);
        controls = found == bench.manager->PagesWithShownForms().end() ? 0 : found->second.FormElements.size();
    }
    state.counters["controls"] = static_cast<double>(controls);
    state.SetLabel(real ? "f1040 page 1 (goal < 100 ms)" : "300 text fields (goal < 100 ms)");
}
BENCHMARK(BM_FormsOnAPageOf300WidgetsPlacedAndDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ANewActivePageOf30WidgetsGetsItsControls(benchmark::State& state)
{
    FormBench bench(WidgetPage(30));
    const auto page = bench.viewer->GetPage(1);
    for (auto _ : state) {
        // Takes the controls off this page again, outside the timer, so that each iteration has to
        // place all 30.
        bench.manager->HideFormElements(page);
        QuickWindow::ProcessEvents();
        QElapsedTimer timer;
        timer.start();
        // The active page changes while forms show.
        bench.manager->ShowFormElements(page, nullptr);
        // No frame is grabbed here, unlike in the 300-widget benchmark: the time is that of the
        // ShowFormElements call alone.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.SetLabel("goal < 16 ms of UI-thread work");
}
BENCHMARK(BM_ANewActivePageOf30WidgetsGetsItsControls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

} // namespace form_fields_benchmark
