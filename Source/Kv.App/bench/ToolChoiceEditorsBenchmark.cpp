// The markup library tool's editor over 200 saved markups, on screen:
// from the editor's creation to its first thumbnail drawn (goal: under
// 100 ms), and the longest the UI thread is held while the rest load (goal:
// every stall under 16 ms), measured between the beats of a 1 ms timer on
// the UI thread.
#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Toolbar/Edit/ToolChoiceEditorViews.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditMarkupLibraryViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <future>
#include <memory>

namespace tool_choice_editors_benchmark {

namespace {

using namespace Kestrova;
using Shared::Types::Async::SharedTask;
using Views::Toolbar::Edit::ToolbarEditMarkupLibraryViewModel;

// Used both to create the markups and to recognise that the last one has loaded; the two must
// agree or the wait would not end.
constexpr int kSavedMarkups = 200;

// 200 thumbnails of 300 × 200, written once.
struct BenchThumbnails
{
    // The folder and its images are deleted with this object, so it has to outlive every editor
    // that loads from it.
    QTemporaryDir folder;
    QList<std::shared_ptr<SavedMarkup>> markups;

    BenchThumbnails()
    {
        for (int i = 0; i < kSavedMarkups; ++i) {
            auto markup = std::make_shared<SavedMarkup>();
            // The index is padded to twelve decimal digits, so markup 7 ends in 000000000007 and
            // no two ids are equal.
            markup->Id = QStringLiteral("00000000-0000-0000-0000-%1").arg(i, 12, 10, QLatin1Char('0'));
            QImage image(300, 200, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // Hues advance by 37 degrees and wrap at 360: index 9 gives 333, index 10 gives 10. As
            // 37 and 360 share no factor, 200 markups get 200 different hues.
            painter.setPen(QPen(QColor::fromHsv((i * 37) % 360, 200, 200), 6));
            // The left edge moves between 20 and 59 with the index, so the drawings differ in
            // shape position as well as colour.
            painter.drawEllipse(QRectF(20 + i % 40, 20, 200, 140));
            // The painter must finish before the image is saved, or it would still be active on
            // it.
            painter.end();
            image.save(QDir(folder.path()).filePath(markup->ImageFilename()));
            markups.append(markup);
        }
    }
};

// A library held in memory: it lists the prepared markups and resolves their image paths.
// Selection, adding and removing have no effect, so the loading of thumbnails is what remains to
// be measured.
class BenchMarkupLibrary final : public Services::IMarkupLibraryService
{
public:
    BenchMarkupLibrary(QString folder, QList<MarkupPtr> markups) : _folder(std::move(folder)), _markups(std::move(markups)) {}
    const QList<MarkupPtr>& SavedMarkups() const override { return _markups; }
    MarkupPtr SelectedMarkup() const override { return nullptr; }
    void SetSelectedMarkup(MarkupPtr) override {}
    void SetSelectedMarkup(const QString&) override {}
    SharedTask<void> InitializationTask() const override { co_return; }
    SharedTask<void> Add(QList<ElementPtr>) override { co_return; }
    SharedTask<void> Remove(QString) override { co_return; }
    // Joins the file name to the folder and finishes without waiting on anything. The name is
    // taken by value, so the coroutine keeps its own copy, while the folder is read from the
    // library object, which must still exist when the body runs.
    SharedTask<Services::MarkupThumbnailUrl> GetThumbnailUrl(QString imageFilename) override
    {
        co_return Services::MarkupThumbnailUrl{QDir(_folder).filePath(imageFilename), 2.0};
    }
    SharedTask<RecordPtr> ConvertToDataAnnotation(SavedMarkupElement, std::shared_ptr<Shared::Document::IPage>) override
    {
        co_return nullptr;
    }

private:
    QString _folder;
    QList<MarkupPtr> _markups;
};

// One opening of the editor in a window, on the UI thread.
struct BenchMarkupEditor
{
    // Declared first and so destroyed last: the settings files inside it stay in place until the
    // objects that use them are gone.
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::UI::AppModelUI> ui;
    std::shared_ptr<Services::UIThreadService> uiThread;
    std::shared_ptr<ToolbarEditMarkupLibraryViewModel> editor;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> item;
    QObject* bridge = nullptr;

    // Prepares the window and the view first and then starts the caller's clock, so the measured
    // span begins with the creation of the view model.
    explicit BenchMarkupEditor(const BenchThumbnails& thumbnails, QElapsedTimer& clock)
    {
        // Both settings files lie in the temporary folder, so a run starts from fresh settings and
        // doesn't touch those of the user.
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        ui = std::make_shared<AppData::UI::AppModelUI>(
            settings, std::make_shared<AppData::UI::DocumentHostDisplay>(), std::make_shared<AppData::UI::ActiveScreenState>(),
            std::make_shared<AppData::Chrome::AppChromeState>(settings),
            std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
            std::make_shared<Services::Tools::ToolbarState>());
        uiThread = std::make_shared<Services::UIThreadService>(qApp);
        std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool;
        Services::Tools::ToolsState tools(settings);
        // Takes a duplicate of the markup library tool, so the editor works on its own copy and
        // not on the one in the local tools state. The pointer stays null if no tool has that
        // type.
        for (const auto& candidate : tools.AllTools())
            if (candidate->Type() == Shared::Canvas::Tools::Model::KvPdfToolType::MarkupLibrary)
                tool = candidate->Duplicate(false);
        window = std::make_unique<QQuickWindow>();
        window->resize(360, 480);
        window->show();
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/Edit/ToolbarEditMarkupLibraryView.qml")));
        // Created without a view model, which is set at the end of the constructor. Loading the
        // QML is thereby kept out of the measured time.
        item.reset(qobject_cast<QQuickItem*>(component.create()));
        // Without the view there is nothing to measure, so the process ends with the QML error
        // text.
        if (!item)
            qFatal("%s", qPrintable(component.errorString()));
        item->setParentItem(window->contentItem());
        item->setSize({320, 440});
        // The panel's window is already on screen when an editor opens.
        window->grabWindow();
        // Everything from here on counts: the view model's constructor, the bridge, and the
        // bindings that run when the property is set.
        clock.start();
        editor = std::make_shared<ToolbarEditMarkupLibraryViewModel>(
            tool, ui, uiThread,
            std::make_shared<BenchMarkupLibrary>(thumbnails.folder.path(), thumbnails.markups));
        bridge = new Shared::Foundation::Qml::ViewModelBridge(editor);
        item->setProperty("viewModel", QVariant::fromValue(bridge));
    }
    // The item goes before the bridge it is bound to, so no binding can read a deleted object. The
    // editor is disposed last, when nothing shows it any more.
    ~BenchMarkupEditor()
    {
        item.reset();
        delete bridge;
        editor->Dispose();
    }

    // Counts the markups whose bitmap has arrived. The timer calls it on each beat, so this walk
    // over the list is part of the load on the UI thread.
    int Loaded() const
    {
        int n = 0;
        for (const auto& markup : editor->Markups())
            n += markup->Bitmap().isNull() ? 0 : 1;
        return n;
    }
};

// Runs on a thread other than the main one. It hands the work to the main thread, waits on a
// promise for the last thumbnail, and then has everything torn down where it was made.
void BM_MarkupLibraryEditorThumbnails(benchmark::State& state)
{
    // Static, so the images are written once even if the library calls this function several
    // times.
    static const BenchThumbnails thumbnails;
    // The main thread is the UI thread, as in the application.
    QMetaObject::invokeMethod(qApp, [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Shared::Diagnostics::UIThreadRegistry::Register();
        Views::Toolbar::Edit::RegisterToolChoiceEditorViews();
    }, Qt::BlockingQueuedConnection);
    double firstTotal = 0;
    double allTotal = 0;
    double worstStall = 0;
    for (auto _ : state) {
        std::promise<void> done;
        // Minus one means not reached yet; the beat handler tests for a negative value to record
        // each moment once.
        double first = -1;
        double all = -1;
        double stall = 0;
        std::unique_ptr<BenchMarkupEditor> bench;
        std::unique_ptr<QTimer> beat;
        QElapsedTimer clock;
        QMetaObject::invokeMethod(qApp, [&] {
            bench = std::make_unique<BenchMarkupEditor>(thumbnails, clock);
            beat = std::make_unique<QTimer>();
            beat->setInterval(1);
            // Starts when the editor has been built, so the construction counts towards the first
            // thumbnail but not as a stall. It is shared with the handler because this local scope
            // ends before the first beat.
            auto last = std::make_shared<qint64>(clock.nsecsElapsed());
            QObject::connect(beat.get(), &QTimer::timeout, [&, last] {
                const qint64 now = clock.nsecsElapsed();
                // The gap between two beats includes the timer's own interval: with a 1 ms timer,
                // an idle thread shows about 1 ms, and a thread blocked for 12 ms shows 12 or
                // slightly more.
                stall = std::max(stall, static_cast<double>(now - *last) / 1e6);
                *last = now;
                const int loaded = bench->Loaded();
                if (first < 0 && loaded > 0) {
                    first = static_cast<double>(now) / 1e6;
                    // Drawn with the next frame.
                    bench->window->grabWindow();
                    // Read again after the grab, so the drawing is included: a thumbnail noticed
                    // at 40 ms and drawn in 6 ms gives 46.
                    first = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                    // The grab is the benchmark's own work, not a stall.
                    *last = clock.nsecsElapsed();
                }
                // Tested separately from the first thumbnail, since one beat may see both. The
                // check on all keeps set_value to a single call, because a second one would throw.
                if (loaded == kSavedMarkups && all < 0) {
                    all = static_cast<double>(now) / 1e6;
                    // Stopped before the promise is set, so no further beat is due when the
                    // waiting thread goes on.
                    beat->stop();
                    done.set_value();
                }
            });
            beat->start();
        }, Qt::BlockingQueuedConnection);
        // The benchmark thread sleeps here while the main thread's event loop goes on loading
        // thumbnails and serving the timer.
        done.get_future().wait();
        // Timers, windows and QML items must be destroyed on the thread they belong to. The timer
        // goes first because its handler uses the editor.
        QMetaObject::invokeMethod(qApp, [&] {
            beat.reset();
            bench.reset();
        }, Qt::BlockingQueuedConnection);
        firstTotal += first;
        allTotal += all;
        worstStall = std::max(worstStall, stall);
    }
    // The other benchmarks run as they did before this one.
    QMetaObject::invokeMethod(qApp, [] { Shared::Diagnostics::UIThreadRegistry::Unregister(); }, Qt::BlockingQueuedConnection);
    // The two load times are averaged over the iterations, while the stall stays the worst one
    // seen.
    const double n = static_cast<double>(state.iterations());
    state.counters["first_thumbnail_ms"] = firstTotal / n;
    state.counters["all_thumbnails_ms"] = allTotal / n;
    state.counters["max_ui_stall_ms"] = worstStall;
}
// The time the library prints covers setup and teardown too, as no manual time is set; the
// counters hold the figures to read.
BENCHMARK(BM_MarkupLibraryEditorThumbnails)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

} // namespace tool_choice_editors_benchmark
