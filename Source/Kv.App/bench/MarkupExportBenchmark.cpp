// The markup export modal over a 500-page document holding 5,000 notes:
// opened to its full list (goal: under 1 s), with the counter
// LongestUIStallMs, the longest gap between ticks of a 1 ms timer on the UI
// thread meanwhile (goal: under 16 ms); and 10,000 rows written as CSV
// (goal: under 200 ms). The UI runs on the main thread.
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Views/Modals/ExportUserMarkupViewModel.h"
#include "Kv.App/Views/Modals/UserMarkupExportFormats.h"
#include "Kv.App/Views/Modals/UserMarkupExportViewItem.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ITestableContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/SharedTaskWait.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace markup_export_benchmark {

using namespace Kestrova;
using Kestrova::Views::Modals::ExportUserMarkupViewModel;
using Kestrova::Views::Modals::UserMarkupExportFormats;
using Kestrova::Views::Modals::UserMarkupExportViewItem;
using Shared::Types::Async::SharedTask;
namespace Fake = Testing::Document;

namespace {

// 500 pages with 10 notes each make the 5,000 markups that OpenExportModal checks for at the end
// of each pass.
constexpr int PageCount = 500;
constexpr int MarkupsPerPage = 10;
constexpr int CsvRows = 10000;

class Settings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return {}; }
    void IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType) override {}
};

class Dialogs final : public Services::IDialogService
{
public:
    SharedTask<void> ShowMessageOkOnly(QString, QString) override { co_return; }
    SharedTask<bool> ShowYesNoConfirmation(QString, QString) override { co_return false; }
    SharedTask<bool> Show2ButtonConfirmation(QString, QString, QString, QString) override { co_return false; }
    SharedTask<std::optional<bool>> Show3ButtonConfirmation(QString, QString, QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    SharedTask<void> ShowDialogWithSelectableContent(QString, QString, QString, Command, QString, Command, QString,
                                                     Command) override
    {
        co_return;
    }
    Services::IManagedDialogService& ManagedDialogs() override { throw std::logic_error("not used"); }
};

// Presents the in-memory document as an open, readable one: not corrupt, not password protected,
// and always accessible, since SetHasAccess ignores its argument.
class Pages final : public Shared::Canvas::Model::Data::ContextDoc::ITestableContextDoc
{
public:
    explicit Pages(std::shared_ptr<Fake::MemoryDocument> document) : Document(std::move(document)) {}
    std::optional<QList<std::shared_ptr<Shared::Document::IPage>>> GetPages() override
    {
        QList<std::shared_ptr<Shared::Document::IPage>> pages;
        // Page numbers start at 1, so the loop includes PageCount itself: for 500 pages it asks
        // for 1 to 500. The list is built anew on each call.
        for (std::uint32_t i = 1; i <= Document->PageCount(); ++i)
            pages.append(Document->GetPage(i));
        return pages;
    }
    bool IsCorrupt() const override { return false; }
    bool IsPasswordProtected() const override { return false; }
    bool HasAccess() const override { return true; }
    void SetHasAccess(bool) override {}
    QList<Shared::Document::DocumentPageDetails> GetScratchPageDetails() override { return {}; }

    std::shared_ptr<Fake::MemoryDocument> Document;
};

// Stands in the screen state as the active modal view before the export model is made; it has no
// shortcuts and default properties.
class OpenModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

std::shared_ptr<Fake::MemoryDocument> FilledDocument()
{
    QList<Shared::Types::Geometry::Rectangle2D> bounds;
    for (int i = 0; i < PageCount; ++i)
        bounds.append(Shared::Types::Geometry::Rectangle2D(0, 0, 600, 800));
    auto document = Fake::MemoryDocument::Create(bounds);
    for (int page = 1; page <= PageCount; ++page) {
        for (int i = 0; i < MarkupsPerPage; ++i) {
            auto note = std::make_shared<Fake::MemoryNote>();
            note->SetContents(QStringLiteral("Note %1 of page %2, checked against the totals").arg(i).arg(page));
            // The notes form one column without overlap, each 20 units high with 40 between them.
            // Note 0 spans 10 to 30 and note 9 spans 550 to 570, well inside the page height of
            // 800.
            note->SetBounds(Shared::Types::Geometry::Rectangle2D(10, 10 + 60 * i, 30, 30 + 60 * i));
            document->Seed(static_cast<std::uint32_t>(page), note);
        }
    }
    return document;
}

void OpenExportModal(benchmark::State& state)
{
    // Registers the calling thread, which also runs the timer and the wait below, before any view
    // model is made.
    Shared::Diagnostics::UIThreadRegistry::Register();
    // Built once, outside the loop and the clock, so the time of filling 500 pages is not part of
    // the result; the iterations share it.
    const auto document = std::make_shared<Pages>(FilledDocument());
    double longestStallMs = 0;
    for (auto _ : state) {
        // A new screen state for each pass, so no modal is left over from the pass before.
        auto screen = std::make_shared<AppData::UI::ActiveScreenState>();
        (void)screen->SetActiveModalView(std::make_shared<OpenModal>());
        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        QTimer tick;
        tick.setInterval(1);
        // The handler holds references to the clock and both counters. The timer is declared after
        // them and so is destroyed before them, which means it cannot fire into variables that are
        // gone.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            // A blocked thread delivers no ticks, so the distance between two of them shows how
            // long it was busy. Ticks at 1, 2 and 14 ms leave a longest gap of 12 ms. As lastTick
            // starts at 0, the first gap counts from the start of the clock and takes in the
            // making of the model.
            longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        });
        clock.start();
        tick.start();
        auto model = std::make_shared<ExportUserMarkupViewModel>(std::make_shared<Services::NullFileSystemService>(), screen,
                                                                 std::make_shared<Settings>(), std::make_shared<Dialogs>(),
                                                                 document);
        auto loading = model->OnLoaded();
        Kestrova::Testing::WaitFor(std::move(loading));
        // Taken as soon as the wait ends, so that stopping the timer and counting the rows are not
        // part of the time.
        const qint64 elapsed = clock.nsecsElapsed();
        tick.stop();
        state.SetIterationTime(static_cast<double>(elapsed) / 1e9);
        // Nanoseconds become milliseconds, and the maximum is kept over all passes: the counter
        // reports the worst stall of the run, not an average.
        longestStallMs = std::max(longestStallMs, static_cast<double>(longestGap) / 1e6);
        // A load that ended early would look fast, so a count other than 5,000 marks the run as
        // failed instead of letting its time stand.
        if (model->AllMarkup.Count() != PageCount * MarkupsPerPage)
            state.SkipWithError("the markups were not all listed");
    }
    state.counters["LongestUIStallMs"] = benchmark::Counter(longestStallMs);
}
BENCHMARK(OpenExportModal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void WriteCsvRows(benchmark::State& state)
{
    QList<std::shared_ptr<UserMarkupExportViewItem>> items;
    for (int i = 0; i < CsvRows; ++i) {
        // A CSV field holding quotes or a comma has to be quoted and its inner quotes doubled, so
        // this text gives every row the costlier form.
        UserMarkupContextData record(QStringLiteral("Row %1, with \"quotes\" and a comma").arg(i),
                                     Shared::Types::Color::ColorComponents(0xFFFFFF00u),
                                     Shared::Canvas::Tools::Model::KvPdfToolType::TextHighlight);
        record.Author = QStringLiteral("Ada");
        // Integer division puts 20 rows on each page: rows 0 to 19 are on page 1, and row 9,999 is
        // on page 500.
        record.PageNumber = 1 + i / 20;
        // A fixed date keeps the input the same from run to run.
        record.DateCreated = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
        items.append(std::make_shared<UserMarkupExportViewItem>(record));
    }
    for (auto _ : state) {
        const QByteArray bytes = UserMarkupExportFormats::ToCsv(items);
        // Using the size keeps the compiler from dropping the conversion as work without a result.
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(WriteCsvRows)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace markup_export_benchmark
