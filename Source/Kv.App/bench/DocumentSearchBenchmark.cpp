// The document menu's search over a 1,000-page text PDF with the words on
// every page: CommandSearch to the first row in the list (goal under
// 300 ms) and to LoadSuccessful, beside `pdftotext FILE - | grep -c` over
// the same file in the same run (goal: at most three times it), and the
// longest UI-thread stall while the hits stream in (goal under 8 ms). And
// the markup history of 10,000 markups on 1,000 pages: the load to
// LoadSuccessful (goal under 300 ms) and the UI thread's longest stall
// meanwhile (goal under 8 ms).
#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>

namespace document_search_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu;
using namespace Kestrova::Views::Parts::MainMenu::Testing;
using Search::DocumentSearchViewModel;

// Lets the search view model query the one open document directly. The QUuid that names a document
// is ignored, because the bench has a single document, and shared ownership keeps that document
// alive as long as the adapter.
class PdfBenchAdapter final : public Search::DocSearchModelAdapter
{
public:
    explicit PdfBenchAdapter(std::shared_ptr<Shared::Document::IDocument> document) : _document(std::move(document)) {}
    Shared::Types::LazySequence<Shared::Document::DocumentSearchResult> SearchText(QUuid, const QString& query, bool c,
                                                                                   bool w) override
    {
        return _document->SearchText(query, c, w);
    }

private:
    std::shared_ptr<Shared::Document::IDocument> _document;
};

// Runs work on the main thread, the benchmark's UI thread, and waits.
template <typename F>
void OnSearchBenchUI(F&& work)
{
    // The blocking queued call deadlocks if made on the main thread itself, so the benchmarks have
    // to run on another thread while the main thread serves its event loop. Because the caller
    // waits, work may capture the caller's locals by reference.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(work), Qt::BlockingQueuedConnection);
}

// What both searches share: a generated 1,000-page PDF, the document opened from it, and a view
// model built on the UI thread. Handlers on that thread raise the two flags and the bench thread
// polls them, hence the atomics.
struct SearchBench
{
    QTemporaryDir dir;
    std::string file;
    std::shared_ptr<Shared::Document::PdfTron::PdfTronDocument> document;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::Chrome::AppChromeState> chrome;
    std::shared_ptr<DocumentSearchViewModel> vm;
    std::atomic<bool> firstRow = false;
    std::atomic<bool> loaded = false;
    // Both connections stay empty until the constructor has a view model to subscribe to.
    std::optional<Shared::Types::Framework::EventConnection> rows;
    std::optional<Shared::Types::Framework::EventConnection> state;

    SearchBench()
    {
        // The directory is declared before the path, so it already exists when the file name is
        // formed here.
        file = dir.filePath(QStringLiteral("thousand.pdf")).toStdString();
        kit_test::write_file(file, kit_test::text_pdf(1000));
        document = std::make_shared<Shared::Document::PdfTron::PdfTronDocument>(kit::Document::open(file));
        OnSearchBenchUI([this] {
            settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("l.json")),
                                                                        dir.filePath(QStringLiteral("r.json")));
            chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
            chrome->SetLeftSideMenuState(Enumerations::ChromeItemVisualState::Docked);
            DocumentSearchViewModel::Services services;
            services.Parent = std::make_shared<FakeSearchOwner>();
            services.UIThreadService = std::make_shared<Services::UIThreadService>(QCoreApplication::instance());
            services.Display = std::make_shared<FakeSearchDisplay>();
            services.Chrome = chrome;
            services.AppSettings = std::make_shared<CountingSettings>();
            // The factory captures its own copy of the document pointer rather than this; each
            // adapter it makes wraps the same open document, so a search never pays for opening
            // the file.
            services.CreateAdapter = [doc = document] { return std::make_shared<PdfBenchAdapter>(doc); };
            vm = std::make_shared<DocumentSearchViewModel>(std::move(services));
            Shared::Types::Async::FireAndForget(vm->Load());
            // The count check matters because clearing old rows is a collection change too: a
            // change that leaves the list empty must not pass for the first row.
            rows = vm->Results().CollectionChanged.Subscribe([this](const auto&) {
                if (vm->Results().Count() > 0)
                    firstRow = true;
            });
            // Only LoadSuccessful raises the flag. Other loading states pass through this handler
            // without effect, so the benchmark keeps waiting through them.
            state = vm->PropertyChanged.Subscribe([this](const QString& name) {
                if (name == QStringLiteral("LoadingState") &&
                    vm->GetLoadingState() == Shared::Canvas::Model::Data::LoadingState::LoadSuccessful)
                    loaded = true;
            });
        });
    }
};

// Built on the first call, before the caller's timed loop, and then reused, so the pdftotext run
// reads the very file that was searched. The object is never deleted, so its destructor does not
// run at process exit.
SearchBench& TheSearchBench()
{
    static auto* bench = new SearchBench;
    return *bench;
}

void BM_CommandSearchOverThousandPages(benchmark::State& state)
{
    // Each iteration clears the flags, empties the query, starts a tick timer on the UI thread,
    // then runs the search and polls the flags. The two counters are overwritten each time round,
    // so they report the last iteration, while the manual time covers all three.
    SearchBench& bench = TheSearchBench();
    double firstRowMs = 0;
    double stallMs = 0;
    for (auto _ : state) {
        bench.firstRow = false;
        bench.loaded = false;
        // The UI thread's ticks: the longest gap is the longest stall.
        auto longest = std::make_shared<std::atomic<qint64>>(0);
        // Created and deleted inside UI-thread calls, since a QTimer has to be started and stopped
        // on the thread it belongs to. The bench thread only carries the pointer between the two.
        QTimer* ticker = nullptr;
        auto clock = std::make_shared<QElapsedTimer>();
        OnSearchBenchUI([&] {
            // Empties the query left by the previous iteration, so setting the search words below
            // is a change again.
            bench.vm->SetQuery(QString());
            ticker = new QTimer;
            ticker->setInterval(1);
            clock->start();
            QObject::connect(ticker, &QTimer::timeout, [clock, longest] {
                // restart() returns the milliseconds since the last tick. An idle thread gives
                // gaps of about 1; work that holds the thread for 12 ms delays the tick and gives
                // about 12. Only this handler writes the maximum once ticking starts, so a
                // separate load and store are enough.
                const qint64 gap = clock->restart();
                if (gap > longest->load())
                    longest->store(gap);
            });
            ticker->start();
        });
        // Started before the hand-over, so the measured times include the hop to the UI thread and
        // whatever Execute does before it returns.
        QElapsedTimer timer;
        timer.start();
        OnSearchBenchUI([&] {
            bench.vm->SetQuery(QStringLiteral("lazy dog"));
            bench.vm->CommandSearch().Execute();
        });
        // Yields instead of sleeping, so the first-row time is not rounded up by a sleep. The wait
        // for the end of the load can afford 1 ms steps.
        while (!bench.firstRow)
            QThread::yieldCurrentThread();
        firstRowMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        while (!bench.loaded)
            QThread::msleep(1);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Deleting the timer on its own thread ends the ticks; once this call returns, the maximum
        // read next is final.
        OnSearchBenchUI([&] { delete ticker; });
        stallMs = static_cast<double>(longest->load());
    }
    state.counters["first_row_ms"] = firstRowMs;
    state.counters["ui_stall_ms"] = stallMs;
}
BENCHMARK(BM_CommandSearchOverThousandPages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The same file's text through pdftotext, counted by grep.
void BM_PdftotextGrepOverThousandPages(benchmark::State& state)
{
    // The library times the whole loop body here, process start-up included. The wall-clock figure
    // is the one to set beside the search, since the child processes' work is not in this thread's
    // CPU time.
    SearchBench& bench = TheSearchBench();
    for (auto _ : state) {
        QProcess text;
        QProcess count;
        // The pipe between the two processes has to be set up before either starts.
        text.setStandardOutputProcess(&count);
        text.start(QStringLiteral("pdftotext"), {QString::fromStdString(bench.file), QStringLiteral("-")});
        // grep -c prints the number of matching lines, not of matches.
        count.start(QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("lazy dog")});
        if (!text.waitForStarted() || !count.waitForStarted()) {
            state.SkipWithError("pdftotext or grep is not available");
            return;
        }
        // -1 lifts QProcess's default limit of 30 seconds. pdftotext is awaited first: its exit
        // closes the pipe, which lets grep see the end of its input and print the count.
        text.waitForFinished(-1);
        count.waitForFinished(-1);
        benchmark::DoNotOptimize(count.readAllStandardOutput());
    }
}
BENCHMARK(BM_PdftotextGrepOverThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3);

// Serves the history from the in-memory document. The base class gets a null argument, and the
// document ids passed to the two overrides are ignored.
class MemoryHistoryAdapter final : public MarkupHistory::MarkupHistoryAdapter
{
public:
    explicit MemoryHistoryAdapter(std::shared_ptr<Shared::Document::IDocument> document)
        : MarkupHistoryAdapter(nullptr), _document(std::move(document))
    {
    }
    Shared::Types::Async::SharedTask<std::optional<Shared::Document::MarkupHistoryData>>
    GetMarkupHistory(QUuid, Shared::Document::MarkupHistoryFilters filters, std::stop_token token) override
    {
        // The filters and the token are by-value parameters held in the coroutine's own frame, so
        // they can be moved on without touching the caller's arguments.
        auto history = _document->GetMarkupHistory(std::move(filters), std::move(token));
        co_return co_await std::move(history);
    }
    // Has to match the number of pages the benchmark creates.
    std::uint32_t PageCount(QUuid) override { return 1000; }

private:
    std::shared_ptr<Shared::Document::IDocument> _document;
};

// Seeds 1,000 pages with 10 ellipses each, then loads and unloads one view model per iteration. A
// load counts as finished when Results holds 1,000 entries, which is the page count and not the
// 10,000 markups.
void BM_MarkupHistoryOfTenThousandMarkups(benchmark::State& state)
{
    QList<Shared::Types::Geometry::Rectangle2D> bounds;
    for (int i = 0; i < 1000; ++i)
        bounds.append(Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
    auto document = Kestrova::Testing::Document::MemoryDocument::Create(bounds);
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    for (std::uint32_t page = 1; page <= 1000; ++page)
        for (int i = 0; i < 10; ++i) {
            auto shape = std::make_shared<Kestrova::Testing::Document::MemoryEllipse>();
            shape->SetAuthor(i % 2 ? QStringLiteral("Amy") : QStringLiteral("Zed"));
            // Gives each markup its own time: page 1 starts at 08:01:00 and its tenth shape is at
            // 08:01:09, page 2 starts at 08:02:00, and page 1000 falls at 00:40 the next day.
            // Authors alternate, five shapes each on a page.
            shape->SetDateModified(start.addSecs(static_cast<qint64>(page) * 60 + i));
            document->Seed(page, shape);
        }
    std::shared_ptr<MarkupHistory::MarkupHistoryViewModel> vm;
    std::atomic<bool> loaded = false;
    std::optional<Shared::Types::Framework::EventConnection> watch;
    QObject* owner = nullptr;
    OnSearchBenchUI([&] {
        owner = new QObject;
        MarkupHistory::MarkupHistoryViewModel::Services services;
        services.Delegate = std::make_shared<FakeMarkupOwner>();
        services.ModalService = std::make_shared<FakeMarkupModals>();
        services.UIThreadService = std::make_shared<Services::UIThreadService>(owner);
        services.Display = std::make_shared<FakeSearchDisplay>();
        services.CreateAdapter = [document] { return std::make_shared<MemoryHistoryAdapter>(document); };
        vm = std::make_shared<MarkupHistory::MarkupHistoryViewModel>(std::move(services));
        // The handler refers to locals of this function, so it has to be disconnected before they
        // go. Results changes with another count, such as an emptied list, are ignored.
        watch = vm->PropertyChanged.Subscribe([&](const QString& name) {
            if (name == QStringLiteral("Results") && vm->Results().Count() == 1000)
                loaded = true;
        });
    });
    double stallMs = 0;
    for (auto _ : state) {
        loaded = false;
        auto longest = std::make_shared<std::atomic<qint64>>(0);
        auto clock = std::make_shared<QElapsedTimer>();
        QTimer* ticker = nullptr;
        OnSearchBenchUI([&] {
            ticker = new QTimer;
            ticker->setInterval(1);
            clock->start();
            QObject::connect(ticker, &QTimer::timeout, [clock, longest] {
                const qint64 gap = clock->restart();
                if (gap > longest->load())
                    longest->store(gap);
            });
            ticker->start();
        });
        QElapsedTimer timer;
        timer.start();
        OnSearchBenchUI([&] { Shared::Types::Async::FireAndForget(vm->Load()); });
        while (!loaded)
            QThread::msleep(1);
        // Read before the unload, so taking the list down is not timed. The polling above can add
        // about 1 ms.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        OnSearchBenchUI([&] {
            delete ticker;
            Shared::Types::Async::FireAndForget(vm->Unload());
        });
        // Keeps the worst gap over all iterations.
        stallMs = std::max(stallMs, static_cast<double>(longest->load()));
    }
    state.counters["ui_stall_ms"] = stallMs;
    // The handler goes first so that disposal cannot reach it, then the view model, and last the
    // object its UI-thread service was given. All of it happens on the UI thread.
    OnSearchBenchUI([&] {
        watch.reset();
        vm->Dispose();
        vm.reset();
        delete owner;
    });
}
BENCHMARK(BM_MarkupHistoryOfTenThousandMarkups)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

} // namespace document_search_benchmark
