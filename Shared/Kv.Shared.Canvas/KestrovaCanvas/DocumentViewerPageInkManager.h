#pragma once

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/BackgroundList.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/IInkProvider.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkStrokeAnalyserHelper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkStrokesGrouper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QColor>
#include <QPainterPath>
#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Shared::Document::Data {
class DataPath;
}
namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}
namespace Kestrova::Shared::Canvas::Services::Input {
class IInputTransformerService;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// What the ink manager needs of its viewer page. UI thread only.
class IInkManagerPage
{
public:
    virtual ~IInkManagerPage() = default;
    virtual std::shared_ptr<Document::IPage> DocumentPage() const = 0;
    virtual double Scale() const = 0;
    // Degrees, clockwise.
    virtual double RotationDegrees() const = 0;
    // The page's box; ink is stored relative to its origin.
    virtual Types::Geometry::Rectangle2D Bounds() const = 0;
    virtual QObject* Viewer() const = 0;
    virtual std::uint32_t PageNumber() const = 0;
    // A bitmap layer of one finished stroke, merged into the tiles at once
    // and finished. strokeWidth 0 fills the path.
    virtual void MergeInk(const QPainterPath& pagePath, QColor color, double strokeWidth, bool isHighlightMode,
                          const Types::Geometry::Rectangle2D& bounds) = 0;
    // Re-renders the tiles over bounds, then calls invalidateCompleted.
    virtual void BoundsInvalidated(const Types::Geometry::Rectangle2D& bounds,
                                   std::function<void()> invalidateCompleted) = 0;
    virtual void InvalidateRegion(const Types::Geometry::Rectangle2D& bounds) = 0;
    virtual void IgnoreAnnotation(const QString& id) = 0;
    virtual void UnignoreAnnotation(const QString& id) = 0;
    virtual std::shared_ptr<Helpers::IInkShapeOverlay> CreateShapeOverlay(bool highlightMode) = 0;
    // Calls back once, on the next rendered frame.
    virtual void OnNextFrame(std::function<void()> callback) = 0;
};

// What the ink manager reads of the application's state and reports to it.
class IPageInkState
{
public:
    virtual ~IPageInkState() = default;
    virtual bool UseTouchToAnnotate() const = 0;
    virtual bool IsLightDismissMenuPresent() const = 0;
    // The edit mode while a stroke is on the canvas.
    virtual void SetInkCanvasInUse(bool value) = 0;
    // On the UI thread, once a smart-ink line or shape is in the document.
    virtual void IncrementInkToLineUseCount() = 0;
    virtual void AddPenInput(int count) = 0;
    // A pointer came over the ink surface: the floating tool icon hides
    // while the surface has the pen.
    virtual void HideToolIcon() {}

    // "CurrentTool", "IsLightDismissMenuPresent", "UseTouchToAnnotate".
    Types::Framework::Event<const QString&> PropertyChanged;
};

// Connects one viewer page to the ink surface while the platform-ink pen
// is the tool. It sets the surface up from the pen, flattens pressure and
// snaps the wet ink, drives smart ink, and when strokes are collected
// draws them into the page's tiles at once, turns them into ink records
// and hands those to a batch queue that adds them to the document in the
// background; quick strokes are grouped. The wet ink goes on the first
// frame after the tiles were re-rendered, or after 4 s at the latest.
// UI thread only, apart from the queue's worker.
class DocumentViewerPageInkManager
{
public:
    static constexpr int EnableInkCanvasZIndex = 2;
    static constexpr int DisableInkCanvasZIndex = 0;

    // Ends a dry whose frame never comes. The timer fires on the pool and
    // only hands the callback to the UI thread.
    class DryWatchdog
    {
    public:
        static constexpr std::chrono::milliseconds Time{4000};

        DryWatchdog(std::function<void()> completedCallback,
                    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher);
        ~DryWatchdog();
        DryWatchdog(const DryWatchdog&) = delete;
        DryWatchdog& operator=(const DryWatchdog&) = delete;

        void Start();
        void Stop();
        // The callback does nothing any more.
        void Dispose();
        bool IsRunning() const;

    private:
        struct State
        {
            std::mutex mutex;
            std::function<void()> callback;
            std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> dispatcher;
            std::optional<Types::Async::ITimeSource::TimerId> timer;
        };
        void OnTimerElapsed();
        std::shared_ptr<State> _state;
    };

    DocumentViewerPageInkManager(std::shared_ptr<IPageInkState> state,
                                 std::shared_ptr<Helpers::IGroupSettings> groupSettings,
                                 std::shared_ptr<Canvas::Services::Input::IInputTransformerService> transformer,
                                 std::shared_ptr<Canvas::Services::Snapping::ISnappingService> snappingService,
                                 std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                                 std::shared_ptr<Model::Data::ContextDoc::IDataEditor> dataEditor,
                                 std::shared_ptr<IInkManagerPage> page);
    ~DocumentViewerPageInkManager();
    DocumentViewerPageInkManager(const DocumentViewerPageInkManager&) = delete;
    DocumentViewerPageInkManager& operator=(const DocumentViewerPageInkManager&) = delete;

    Helpers::PageInkSurface* InkCanvas() const { return _inkCanvas; }
    void SetInkCanvas(Helpers::PageInkSurface* value);
    const std::shared_ptr<Helpers::IInkProvider>& InkProvider() const { return _inkProvider; }
    void SetInkProvider(std::shared_ptr<Helpers::IInkProvider> value);
    bool InvertColors() const { return _invertColors; }
    void SetInvertColors(bool value);
    bool IsInkRecognizer() const;
    bool IsDrying() const { return _drying; }
    Helpers::InkStrokeAnalyserHelper& Analyser() { return _inkStrokeAnalyserHelper; }
    Helpers::InkStrokesGrouper& Grouper() { return *_inkStrokesGrouper; }
    DryWatchdog& Watchdog() { return _inkDryWatchdog; }

    // The batch queue's processor: runs on its worker.
    void DoProcessData(std::vector<std::shared_ptr<Document::Data::DataPath>> toAdd);
    // Ends drying; without a provider, or when drying has ended, nothing.
    void EndDry();
    // Waits for a batch being added and adds the strokes still queued, on
    // the caller's thread; nothing runs for this manager afterwards.
    void Dispose();

    // Pressure × p + (1 − p) for 0 < p < 1; the points are left alone else.
    static void AdjustInkPressure(std::vector<Helpers::InkPoint>& points, float inkPressure);

private:
    void UpdateCanvasSettings();
    void ApplyCanvasSettings();
    void SnapInput(std::vector<Helpers::InkPoint>& points, std::uint32_t pointerId);
    void OnWetStrokeStarting(Helpers::WetStrokeArgs& args);
    void OnWetStrokeContinuing(Helpers::WetStrokeArgs& args);
    void OnWetStrokeStopping(Helpers::WetStrokeArgs& args);
    void OnWetStrokeCompleted();
    void OnStrokesCollected();
    void DryOnNextRender();
    void OnPropertyChanged(const QString& name);
    Canvas::Model::UI::Pointer::PointerInput CreatePointerInput(std::uint32_t pointerId,
                                                                 const Helpers::InkPoint& point) const;

    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    std::shared_ptr<IPageInkState> _state;
    std::shared_ptr<Canvas::Services::Input::IInputTransformerService> _transformerService;
    QPointer<Helpers::PageInkSurface> _inkCanvas;
    std::vector<Types::Framework::EventConnection> _canvasConnections;
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> _dataEditor;
    std::shared_ptr<IInkManagerPage> _page;
    std::shared_ptr<Helpers::IInkProvider> _inkProvider;
    Types::Framework::EventConnection _providerConnection;
    Types::Framework::EventConnection _stateConnection;
    bool _drying = false;
    bool _invertColors = false;
    std::shared_ptr<Helpers::IInkShapeOverlay> _vectorOverlayManager;
    Helpers::InkStrokeAnalyserHelper _inkStrokeAnalyserHelper;
    std::shared_ptr<Helpers::InkStrokesGrouper> _inkStrokesGrouper;
    DryWatchdog _inkDryWatchdog;
    // Queued UI work runs only while this lives.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _disposed = false;
    Helpers::BackgroundList<std::shared_ptr<Document::Data::DataPath>> _backgroundList;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
