// The selection menu and its annotation editor over large selections, on
// the main thread as the window's UI thread:
// - the menu's refresh over 5,000 selected rectangles, with the editor's
//   panels built again (goal: within 16 ms of UI-thread work);
// - one colour change of 1,000 rectangles through the editor, to the
//   document, beside a bare EditAnnots of the same records (goal: at most
//   1.2 times as long; "ratio" reports it);
// - one font-size change of 500 text boxes, each box measured again
//   ("measured" counts the records that carry new text bounds).
#include "Views/Parts/ContextMenus/EditAnnotsFakes.h"
#include "Views/Parts/ContextMenus/SelectionMenuFakes.h"

#include "Kv.App/Views/Parts/ContextMenus/DataMapFactory.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizeVM.h"
#include "Kv.App/Views/Parts/ContextMenus/StyleableInterfaces.h"

#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace selection_menu_edit_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::ContextMenus;
namespace Rigs = Kestrova::Views::Parts::ContextMenus::Testing;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Rectangle2D;

// Walks the panels in list order and returns the first whose dynamic type is T or derives from it,
// null when there is none. The shared pointer keeps the panel alive while its callback runs.
template <typename T>
std::shared_ptr<T> FirstPanel(const EditAnnotsVM& vm)
{
    const auto& list = vm.EditablePropertyVMs();
    for (int i = 0; i < list.Count(); ++i) {
        if (auto typed = std::dynamic_pointer_cast<T>(list[i]))
            return typed;
    }
    return nullptr;
}

// Blocks until the editor's commits are done, then runs the events still queued for this thread.
// Both callers do this with the clock running, so the queued work counts.
void WaitForCommits(const EditAnnotsVM& vm)
{
    Shared::Types::Async::BlockingWait(vm.WhenCommitsDone());
    QCoreApplication::processEvents();
}

// Lays 8 by 8 rectangles on a grid of 50 columns and 70 rows, 11 apart. For i = 123 the column is
// 23 and the row 2, which gives (263, 32) to (271, 40). The row wraps, so from i = 3,500 on the
// places repeat.
Rectangle2D Cell(int i)
{
    const double x = 10 + (i % 50) * 11;
    const double y = 10 + (i / 50 % 70) * 11;
    return Rectangle2D(x, y, x + 8, y + 8);
}

void BM_MenuRefreshWithTheEditorOver5000Rectangles(benchmark::State& state)
{
    Rigs::EditRig edit;
    Rigs::MenuRig menu;
    SelectionElementList selection;
    for (int i = 0; i < 5000; ++i)
        selection.append(menu.Context->AddRectangle(1 + static_cast<std::uint32_t>(i % 2), Cell(i)));
    menu.Delegate->Elements = selection;
    edit.owner.Selection = selection;
    const auto editor = edit.Make();
    const auto vm = std::make_shared<SelectionMenuVM>(menu.Services(), menu.Delegate, editor);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        vm->Refresh();
        // Manual time in seconds: only Refresh is counted, not the check below. 16 ms, read as
        // 16,000,000 ns, become 0.016.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // A refresh that offers no editor or no panels does less work and would report a time that
        // means nothing, so the run ends with an error.
        if (!vm->ShowEditOption() || editor->EditablePropertyVMs().Count() == 0) {
            state.SkipWithError("the menu offers no editor");
            break;
        }
    }
    state.counters["panels"] = editor->EditablePropertyVMs().Count();
}
BENCHMARK(BM_MenuRefreshWithTheEditorOver5000Rectangles)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each round times one colour change through the panel's callback, then a bare edit of records for
// the same elements, and adds up both times for the ratio.
void BM_ColourChangeOf1000RectanglesBesideABareEdit(benchmark::State& state)
{
    Rigs::EditRig rig;
    for (int i = 0; i < 1000; ++i)
        rig.owner.Selection.append(rig.owner.Context->AddRectangle(1, Cell(i)));
    const auto vm = rig.Make();
    double throughEditor = 0;
    double bare = 0;
    bool red = false;
    for (auto _ : state) {
        red = !red;
        const auto panel = FirstPanel<ColorSwatchVM>(*vm);
        if (!panel || !panel->ColorChanged) {
            state.SkipWithError("no colour panel");
            break;
        }
        QElapsedTimer timer;
        timer.start();
        panel->ColorChanged(red ? ColorComponents(255, 0, 0) : ColorComponents(0, 0, 255));
        WaitForCommits(*vm);
        const double editorSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

        // The same records, made beforehand, handed straight to the editor.
        QList<std::shared_ptr<Shared::Document::IAnnotationEditArgs>> records;
        records.reserve(rig.owner.Selection.size());
        // Making the records stays outside both clocks: the editor's time was read above and the
        // timer restarts below. An element whose map is not strokeable adds no record.
        for (const auto& element : rig.owner.Selection) {
            const auto map = DataMapFactory::CreateFor(element);
            if (const auto* strokeable = dynamic_cast<const IStrokeable*>(map.get()))
                records.append(red ? strokeable->CreateStrokeColorChangeArgs(0, 0, 255)
                                   : strokeable->CreateStrokeColorChangeArgs(255, 0, 0));
        }
        timer.restart();
        rig.owner.Context->DataEditor().EditAnnots(records);
        const double bareSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

        throughEditor += editorSeconds;
        bare += bareSeconds;
        state.SetIterationTime(editorSeconds);
    }
    // The bare sum stays 0 when the first round already broke off, and the ratio is then left out.
    // Sums of 60 ms and 50 ms give 1.2.
    if (bare > 0)
        state.counters["ratio"] = throughEditor / bare;
    // The sum is in seconds; kAvgIterations divides it by the number of iterations, so the counter
    // shows the milliseconds of one bare edit.
    state.counters["bare_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    state.counters["edits"] = static_cast<double>(rig.owner.Editor.Edits.size());
}
BENCHMARK(BM_ColourChangeOf1000RectanglesBesideABareEdit)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FontSizeChangeOf500TextBoxes(benchmark::State& state)
{
    namespace Enums = Shared::Types::Geometry::Enumerations;
    Rigs::EditRig rig;
    const auto page = rig.owner.Context->Memory->GetPage(1);
    // Fills 20 columns of 25 boxes, each 26 wide and 28 high, with 2 left between neighbours. Box
    // 26 lands in column 1, row 1, at (38, 40).
    for (int i = 0; i < 500; ++i) {
        const double y = 10 + (i % 25) * 30;
        const double x = 10 + (i / 25) * 28;
        auto record = Shared::Document::Data::DataFreeText::CreateNew(
            page, QStringLiteral("Note %1 on the plan").arg(i), Rectangle2D(x, y, x + 26, y + 28),
            QStringLiteral("Arial"), Shared::Types::Numerics::UFloat(12.0f), ColorComponents(0, 0, 255, 255),
            ColorComponents(0u), Enums::VerticalAlignment::Top, Enums::HorizontalAlignment::Left,
            Enums::FontWeight::Normal, Enums::FontStyle::Normal, Enums::TextDecoration::None);
        rig.owner.Selection.append(rig.owner.Context->Memory->AddElements({record}).front());
    }
    std::atomic<int> measured = 0;
    // Sets the count afresh for each call instead of adding to it, so 500 is reached only when one
    // call carries all the boxes with text bounds. Records of another type do not count.
    rig.owner.Editor.BeforeEdit = [&](const QList<std::shared_ptr<Shared::Document::IAnnotationEditArgs>>& records) {
        int count = 0;
        for (const auto& record : records) {
            const auto* text = dynamic_cast<const Shared::Document::EditArgs::PdfFreeTextEditArgs*>(record.get());
            if (text && text->TextBounds)
                ++count;
        }
        measured = count;
    };
    const auto vm = rig.Make();
    // The document in memory leaves text boxes as they were, so both sizes
    // stay new to every box.
    bool larger = false;
    for (auto _ : state) {
        // 18 comes first, then 20 by turns; neither equals the 12 the boxes are made with.
        larger = !larger;
        const auto panel = FirstPanel<SizeVM>(*vm);
        if (!panel || !panel->SizeChanged) {
            state.SkipWithError("no font-size panel");
            break;
        }
        // Cleared so that a round that sends no edit cannot pass the check below with the count of
        // the round before.
        measured = 0;
        QElapsedTimer timer;
        timer.start();
        panel->SizeChanged(larger ? 18 : 20);
        WaitForCommits(*vm);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (measured != 500) {
            state.SkipWithError("not every text box was measured again");
            break;
        }
    }
    state.counters["measured"] = measured.load();
}
BENCHMARK(BM_FontSizeChangeOf500TextBoxes)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace selection_menu_edit_benchmark
