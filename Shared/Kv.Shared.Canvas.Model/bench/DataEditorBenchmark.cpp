/*
 * Measures what the editor costs on top of the document it edits. Both benchmarks add the same
 * 1000 annotations, take them all away and put them back: one through DataEditor with its undo and
 * redo, the other by direct calls on a MemoryDocument. Each round starts from a new document and
 * builds its records with the timer paused, so the two figures differ by the editor's own work.
 */
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/IPage.h"

#include <benchmark/benchmark.h>

namespace data_editor_benchmark {

namespace {

namespace Doc = Kestrova::Shared::Document;
namespace Editing = Kestrova::Shared::Canvas::Model::Data::ContextDoc;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Testing::Document::MemoryDocument;

// Shared by both benchmarks; their times can be compared only while they handle the same number of
// records.
constexpr int Count = 1000;

class Settings final : public Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// Gives the editor its document and ignores its notifications, so no redraw or listener adds to
// the measured time.
class Context final : public Editing::IDataEditorDelegate
{
public:
    explicit Context(std::shared_ptr<MemoryDocument> document) : _document(std::move(document)) {}
    std::shared_ptr<Doc::IDocument> GetPdf() override { return _document; }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Doc::StructureChangedArgs&) override {}
    void DocumentDataChanged(bool) override {}
    void DataEditorCommandFailed() override {}

private:
    std::shared_ptr<MemoryDocument> _document;
};

// A page with one rectangle to copy records from.
std::shared_ptr<MemoryDocument> Seeded()
{
    const auto document = MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    auto live = Kestrova::Testing::Document::CreateMemoryAnnotation(Doc::Annotations::AnnotationType::Rectangle);
    live->SetBounds(Rectangle2D(1, 1, 2, 2));
    live->SetId(QStringLiteral("seed"));
    document->Seed(1, live);
    return document;
}

// Copies the seeded rectangle, the first annotation on page 1, and moves the copy. Both benchmarks
// call this before their first edit. The offsets wrap to stay on the 612 by 792 page: i = 650
// gives (50, 650, 60, 660), and the largest possible edges are 609 and 789.
std::shared_ptr<Doc::Data::DataMarkupBase> Record(MemoryDocument& document, int i)
{
    const auto live = document.GetPage(1)->GetAllAnnotations()[0];
    auto record = std::dynamic_pointer_cast<Doc::Data::DataMarkupBase>(Doc::Data::DataPageElementBase::CreateCopy(live));
    record->SetBounds(Rectangle2D(i % 600, i % 780, i % 600 + 10, i % 780 + 10));
    return record;
}

void ThroughTheEditor(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto document = Seeded();
        Context context(document);
        Settings settings;
        // The context and the settings are declared before the editor, so they are destroyed after
        // it.
        Editing::DataEditor editor(context, false, settings);
        QList<std::shared_ptr<Doc::Data::DataMarkupBase>> records;
        for (int i = 0; i < Count; ++i)
            records.append(Record(*document, i));
        state.ResumeTiming();
        for (const auto& record : records)
            editor.AddAnnotation(record);
        // One undo for each AddAnnotation above, then one redo for each undo.
        for (int i = 0; i < Count; ++i)
            editor.Undo();
        for (int i = 0; i < Count; ++i)
            editor.Redo();
        benchmark::DoNotOptimize(document->GetPage(1)->GetAnnotationCount());
    }
}
BENCHMARK(ThroughTheEditor)->Unit(benchmark::kMillisecond);

void StraightOnTheDocument(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto document = Seeded();
        QList<std::shared_ptr<Doc::Data::DataPageElementBase>> records;
        for (int i = 0; i < Count; ++i)
            records.append(Record(*document, i));
        QList<std::shared_ptr<Doc::Elements::IDocumentElement>> added;
        state.ResumeTiming();
        // Adds one record per call, as the editor loop does; a single call with the whole list
        // would measure something else.
        for (const auto& record : records)
            added.append(document->AddElements({record}).value(0));
        QList<std::shared_ptr<Doc::Data::DataPageElementBase>> removed;
        // Removes the newest first, which is the order of an undo.
        for (auto it = added.rbegin(); it != added.rend(); ++it)
            removed.append(document->RemoveElements({*it}).value(0));
        // The removed records lie newest first, so walking them backwards restores the first
        // order: added 0, 1, 2, removed 2, 1, 0, added again 0, 1, 2.
        for (auto it = removed.rbegin(); it != removed.rend(); ++it)
            document->AddElements({*it});
        benchmark::DoNotOptimize(document->GetPage(1)->GetAnnotationCount());
    }
}
BENCHMARK(StraightOnTheDocument)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace data_editor_benchmark
