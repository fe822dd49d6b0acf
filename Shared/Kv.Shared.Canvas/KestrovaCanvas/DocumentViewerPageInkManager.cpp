/*
 * Turns pen input on a page into annotations in the document. Wet stroke events adjust the points
 * while the pen moves, by snapping them or by feeding the shape analyser. Collected strokes are
 * then outlined, merged into the page's picture and queued as records, which a background batch
 * adds to the document. The wet ink comes down on a later frame or when the watchdog fires, or at
 * once when smart ink is active. Posted work that uses this object first checks a weak copy of
 * _alive, which Dispose resets.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManager.h"

#include "Kv.Shared.Canvas/Inking/MicrosoftInk.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformerService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Framework/Held.h"

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using Diagnostics::ArgumentNullException;
using Diagnostics::Logging::Logger;
using Document::Data::DataPath;
using Helpers::InkDrawingAttributes;
using Helpers::InkInputDeviceTypes;
using Helpers::InkPoint;
using Types::Color::ColorComponents;
using Types::Geometry::Rectangle2D;

namespace {

// Inverts red, green and blue and takes the alpha from the caller: red 32, green 48, blue 64
// becomes 223, 207, 191. Applying it twice gives the first colour back, which OnStrokesCollected
// relies on.
ColorComponents Complement(ColorComponents c, std::uint8_t alpha)
{
    return ColorComponents(static_cast<std::uint8_t>(255 - ((c.Value() >> 16) & 0xFF)),
                           static_cast<std::uint8_t>(255 - ((c.Value() >> 8) & 0xFF)),
                           static_cast<std::uint8_t>(255 - (c.Value() & 0xFF)), alpha);
}

// Adding a half rounds to the nearest value, and the clamp keeps the cast in range: 0.5 gives 128,
// and 1 gives 255.5, which is cut to 255.
std::uint8_t AlphaOf(float opacity)
{
    return static_cast<std::uint8_t>(std::clamp(opacity * 255.0f + 0.5f, 0.0f, 255.0f));
}

} // namespace

// --- DryWatchdog ----------------------------------------------------------

DocumentViewerPageInkManager::DryWatchdog::DryWatchdog(
    std::function<void()> completedCallback, std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher)
    : _state(std::make_shared<State>())
{
    if (!threadDispatcher)
        throw ArgumentNullException(QStringLiteral("threadDispatcher"));
    _state->callback = std::move(completedCallback);
    _state->dispatcher = std::move(threadDispatcher);
}

DocumentViewerPageInkManager::DryWatchdog::~DryWatchdog()
{
    Dispose();
}

void DocumentViewerPageInkManager::DryWatchdog::Start()
{
    // A restart cancels the earlier timer, so the waiting time counts from the latest Start.
    Stop();
    // The timer holds the state weakly: if the watchdog is destroyed before the timer fires, the
    // callback finds nothing and returns.
    std::weak_ptr<State> weak = _state;
    const auto id = Types::Async::TimeSource::Current()->Schedule(Time, [weak] {
        if (auto state = weak.lock()) {
            Logger::AsInformation(QStringLiteral("Ink dry watchdog has fired")).Write();
            std::function<void()> callback;
            std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> dispatcher;
            {
                // The lock covers only the copying. The dispatcher is called without it, because
                // the callback ends up in Stop, which takes the same mutex.
                std::lock_guard lock(state->mutex);
                state->timer.reset();
                callback = state->callback;
                dispatcher = state->dispatcher;
            }
            if (callback && dispatcher)
                dispatcher->FireOnUIAndForget(
                    [weak] {
                        auto alive = weak.lock();
                        if (!alive)
                            return;
                        // The callback is read again on the UI thread, since Dispose may have
                        // cleared it after the timer fired and before this call ran.
                        std::function<void()> cb;
                        {
                            std::lock_guard lock(alive->mutex);
                            cb = alive->callback;
                        }
                        if (cb)
                            cb();
                    },
                    Shared::Services::Threading::UIPriority::Normal, false);
        }
    });
    std::lock_guard lock(_state->mutex);
    _state->timer = id;
}

void DocumentViewerPageInkManager::DryWatchdog::Stop()
{
    std::optional<Types::Async::ITimeSource::TimerId> timer;
    {
        std::lock_guard lock(_state->mutex);
        // The id is taken out under the lock but cancelled after it, so Cancel never runs while
        // holding a mutex that the timer's own callback needs. The exchange also makes a second
        // Stop find nothing to cancel.
        timer = std::exchange(_state->timer, std::nullopt);
    }
    if (timer)
        Types::Async::TimeSource::Current()->Cancel(*timer);
}

bool DocumentViewerPageInkManager::DryWatchdog::IsRunning() const
{
    std::lock_guard lock(_state->mutex);
    return _state->timer.has_value();
}

void DocumentViewerPageInkManager::DryWatchdog::Dispose()
{
    Stop();
    std::lock_guard lock(_state->mutex);
    // Stop cannot take back a call already queued for the UI thread; with the callback cleared,
    // that call finds it empty and does nothing.
    _state->callback = nullptr;
}

// --- DocumentViewerPageInkManager -----------------------------------------

namespace {
// Passes the value through, so that a null is refused in the member initialisers, before anything
// is built on it.
template <typename T>
T Required(T value, const char* name)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(name));
    return value;
}
} // namespace

// The grouper and the watchdog are built from the members _dataEditor and _threadDispatcher, not
// from the parameters, which have been moved from. Those members must therefore be declared ahead
// of them in the class. The data editor is not checked for null here; the code that adds to the
// document tests it before each use.
DocumentViewerPageInkManager::DocumentViewerPageInkManager(
    std::shared_ptr<IPageInkState> state, std::shared_ptr<Helpers::IGroupSettings> groupSettings,
    std::shared_ptr<Canvas::Services::Input::IInputTransformerService> transformer,
    std::shared_ptr<Canvas::Services::Snapping::ISnappingService> snappingService,
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> dataEditor, std::shared_ptr<IInkManagerPage> page)
    : _threadDispatcher(Required(std::move(threadDispatcher), "threadDispatcher")),
      _state(Required(std::move(state), "state")),
      _transformerService(Required(std::move(transformer), "transformer")), _dataEditor(std::move(dataEditor)),
      _page(Required(std::move(page), "page")),
      _inkStrokeAnalyserHelper(Required(std::move(snappingService), "snappingService")),
      _inkStrokesGrouper(std::make_shared<Helpers::InkStrokesGrouper>(std::move(groupSettings), _dataEditor)),
      _inkDryWatchdog([this] { EndDry(); }, _threadDispatcher),
      _backgroundList([this](std::vector<std::shared_ptr<DataPath>> batch) { DoProcessData(std::move(batch)); })
{
    _stateConnection = _state->PropertyChanged.Subscribe([this](const QString& name) { OnPropertyChanged(name); });
}

DocumentViewerPageInkManager::~DocumentViewerPageInkManager()
{
    Dispose();
}

void DocumentViewerPageInkManager::Dispose()
{
    // The destructor calls this again after an explicit Dispose, and that second call must not
    // repeat the steps below.
    if (_disposed)
        return;
    _disposed = true;
    // No batch runs once this returns, and no queued UI work finds us. The
    // strokes still queued are the user's: they go to the document now,
    // without the follow-ups a gone page cannot take.
    auto pending = _backgroundList.Close();
    // Reset before DoProcessData runs, so the weak copy it takes is already empty and the
    // follow-ups it posts do nothing.
    _alive.reset();
    DoProcessData(std::move(pending));
    _stateConnection.Disconnect();
    _inkDryWatchdog.Dispose();
    _inkStrokesGrouper->StopInkTriggerTimer();
    _inkStrokesGrouper->Dispose();
    _inkStrokeAnalyserHelper.StopInkTriggerTimer();
    _providerConnection.Disconnect();
    _inkProvider.reset();
    // _disposed is already set, so letting go of the canvas queues no new settings update.
    SetInkCanvas(nullptr);
}

// True only with a provider present, so callers may use _inkProvider without a null test of their
// own.
bool DocumentViewerPageInkManager::IsInkRecognizer() const
{
    return _inkProvider && (_inkProvider->IsInkToLine() || _inkProvider->IsInkToShape());
}

void DocumentViewerPageInkManager::SetInkCanvas(Helpers::PageInkSurface* value)
{
    // Setting the same surface again keeps the present subscriptions, so no event is handled
    // twice.
    if (value == _inkCanvas.data())
        return;
    // The old surface's handlers go before the new ones are added, or its strokes would still be
    // collected as this page's.
    _canvasConnections.clear();
    _inkCanvas = value;
    if (value) {
        _canvasConnections.push_back(value->StrokesCollected.Subscribe([this] { OnStrokesCollected(); }));
        _canvasConnections.push_back(value->PointerEntering.Subscribe([this] { _state->HideToolIcon(); }));
        _canvasConnections.push_back(value->StrokeStarted.Subscribe([this] { _state->SetInkCanvasInUse(true); }));
        _canvasConnections.push_back(value->StrokeEnded.Subscribe([this] { _state->SetInkCanvasInUse(false); }));
        _canvasConnections.push_back(value->StrokeCanceled.Subscribe([this] { _state->SetInkCanvasInUse(false); }));
        _canvasConnections.push_back(
            value->WetStrokeStarting.Subscribe([this](Helpers::WetStrokeArgs& a) { OnWetStrokeStarting(a); }));
        _canvasConnections.push_back(
            value->WetStrokeContinuing.Subscribe([this](Helpers::WetStrokeArgs& a) { OnWetStrokeContinuing(a); }));
        _canvasConnections.push_back(
            value->WetStrokeStopping.Subscribe([this](Helpers::WetStrokeArgs& a) { OnWetStrokeStopping(a); }));
        _canvasConnections.push_back(
            value->WetStrokeCompleted.Subscribe([this](Helpers::WetStrokeArgs&) { OnWetStrokeCompleted(); }));
        // A cancelled wet stroke is closed like a completed one, because the transformer's input
        // has to be ended in both cases.
        _canvasConnections.push_back(
            value->WetStrokeCanceled.Subscribe([this](Helpers::WetStrokeArgs&) { OnWetStrokeCompleted(); }));
    }
    if (!_disposed)
        UpdateCanvasSettings();
}

void DocumentViewerPageInkManager::SetInkProvider(std::shared_ptr<Helpers::IInkProvider> value)
{
    // This subscription belongs to the provider being replaced; left in place, that one could
    // still trigger updates after the switch.
    _providerConnection.Disconnect();
    _inkProvider = std::move(value);
    if (_inkProvider)
        _providerConnection = _inkProvider->Changed.Subscribe([this] { UpdateCanvasSettings(); });
    if (!_disposed)
        UpdateCanvasSettings();
}

void DocumentViewerPageInkManager::SetInvertColors(bool value)
{
    if (_invertColors == value)
        return;
    _invertColors = value;
    UpdateCanvasSettings();
}

// The settings are read inside the posted call and not here, so whatever holds when the UI thread
// gets to it is what is applied.
void DocumentViewerPageInkManager::UpdateCanvasSettings()
{
    std::weak_ptr<int> alive = _alive;
    _threadDispatcher->FireOnUIAndForget(
        [this, alive] {
            if (alive.lock())
                ApplyCanvasSettings();
        },
        Shared::Services::Threading::UIPriority::Normal, false);
}

void DocumentViewerPageInkManager::ApplyCanvasSettings()
{
    auto* canvas = _inkCanvas.data();
    if (!canvas)
        return;
    // Stays None without a provider or while a light-dismiss menu is open, so the canvas then
    // takes neither pen nor touch.
    auto devices = InkInputDeviceTypes::None;
    if (_inkProvider && !_state->IsLightDismissMenuPresent()) {
        // The sign is turned so that the page's rotation is undone in the attributes: a page at 90
        // degrees gives about -1.571 radians.
        const double radians = -_page->RotationDegrees() * std::numbers::pi / 180;
        InkDrawingAttributes attributes = _inkProvider->GetDrawingAttributes(Types::Geometry::Matrix2D::CreateRotation(radians, {}));
        devices = _state->UseTouchToAnnotate()
                      ? static_cast<InkInputDeviceTypes>(static_cast<std::uint32_t>(InkInputDeviceTypes::Pen) |
                                                         static_cast<std::uint32_t>(InkInputDeviceTypes::Touch))
                      : InkInputDeviceTypes::Pen;
        // The highlighter is not offered on an inverted page.
        if (_invertColors && attributes.DrawAsHighlighter)
            devices = InkInputDeviceTypes::None;
        // The colour's alpha is applied to the canvas as a whole. Alpha 128 gives an opacity of
        // about 0.502, which AlphaOf turns back into 128 for the inverted colour.
        const float opacity = attributes.Color.Alpha() / 255.0f;
        if (_invertColors)
            attributes.Color = Complement(attributes.Color, AlphaOf(opacity));
        canvas->SetDefaultDrawingAttributes(attributes);
        canvas->setOpacity(opacity);
        canvas->setZ(EnableInkCanvasZIndex);
    } else {
        canvas->setZ(DisableInkCanvasZIndex);
    }
    // Set on both paths, so a canvas that was taking input stops doing so when the provider goes
    // or a menu opens.
    canvas->SetInputDeviceTypes(devices);
}

// Squeezes the pressures towards 1; a smaller inkPressure leaves less variation. With 0.4, a point
// at 0.5 becomes 0.5 * 0.4 + 0.6 = 0.8, and a point at 1 stays at 1. Values of 1 and above, and of
// 0 and below, leave the points as they are.
void DocumentViewerPageInkManager::AdjustInkPressure(std::vector<InkPoint>& points, float inkPressure)
{
    if (inkPressure >= 1 || inkPressure <= 0)
        return;
    for (auto& point : points)
        point.Pressure = point.Pressure * inkPressure + (1 - inkPressure);
}

// Only the position comes from the point. The pointer type and the proportion are fixed, so the
// transformer does not see the pressure worked out by AdjustInkPressure.
Canvas::Model::UI::Pointer::PointerInput DocumentViewerPageInkManager::CreatePointerInput(std::uint32_t pointerId,
                                                                                          const InkPoint& point) const
{
    return Canvas::Model::UI::Pointer::PointerInput(pointerId, Canvas::Model::UI::Pointer::PointerType::Pen,
                                                    point.Position, Types::Numerics::ProportionF(0.5f));
}

void DocumentViewerPageInkManager::SnapInput(std::vector<InkPoint>& points, std::uint32_t pointerId)
{
    if (!_transformerService->IsTransformerSet())
        return;
    // Only the position is replaced; the pressure set by AdjustInkPressure stays with the point.
    for (auto& point : points)
        point.Position = _transformerService->Transform(CreatePointerInput(pointerId, point)).Point;
}

void DocumentViewerPageInkManager::OnWetStrokeStarting(Helpers::WetStrokeArgs& args)
{
    if (_inkProvider)
        AdjustInkPressure(args.NewInkPoints, _inkProvider->InkPressure());
    // Snapping takes precedence over shape recognition: with a transformer set, no overlay is made
    // and the analyser is not started, even if the provider asks for shapes.
    if (_transformerService->IsTransformerSet()) {
        if (!args.NewInkPoints.empty()) {
            // The order matters: the context first, then the start at the first point, and only
            // then the transforming of all points, the first included. An empty batch starts
            // nothing.
            _transformerService->SetContext(_page->Viewer(), _page->PageNumber(), true);
            _transformerService->StartInput(CreatePointerInput(args.PointerId, args.NewInkPoints.front()));
        }
        SnapInput(args.NewInkPoints, args.PointerId);
    } else if (IsInkRecognizer()) {
        const bool highlight = _inkProvider->GetDrawingAttributes({}).DrawAsHighlighter;
        _vectorOverlayManager = _page->CreateShapeOverlay(highlight);
        // The analyser is given this stroke's new overlay before StartInk. OnStrokesCollected
        // later takes the overlay out and finishes it.
        _inkStrokeAnalyserHelper.Configure(_vectorOverlayManager);
        _inkStrokeAnalyserHelper.StartInk(args.NewInkPoints);
    }
}

void DocumentViewerPageInkManager::OnWetStrokeContinuing(Helpers::WetStrokeArgs& args)
{
    if (_inkProvider)
        AdjustInkPressure(args.NewInkPoints, _inkProvider->InkPressure());
    if (_transformerService->IsTransformerSet()) {
        SnapInput(args.NewInkPoints, args.PointerId);
    } else if (IsInkRecognizer()) {
        // The wet ink is hidden while smart ink is active. This is set again after ContinueInk, in
        // case the new points changed that state.
        if (_inkCanvas)
            _inkCanvas->setVisible(!_inkStrokeAnalyserHelper.SmartInkActive());
        _inkStrokeAnalyserHelper.ContinueInk(args.NewInkPoints, _inkProvider.get());
        if (_inkCanvas)
            _inkCanvas->setVisible(!_inkStrokeAnalyserHelper.SmartInkActive());
    }
}

void DocumentViewerPageInkManager::OnWetStrokeStopping(Helpers::WetStrokeArgs& args)
{
    // Runs for each stopping stroke, snapped or not, and the provider passed may be null.
    _inkStrokeAnalyserHelper.EndInk(_inkProvider.get());
    if (_inkProvider)
        AdjustInkPressure(args.NewInkPoints, _inkProvider->InkPressure());
    if (_transformerService->IsTransformerSet())
        SnapInput(args.NewInkPoints, args.PointerId);
}

void DocumentViewerPageInkManager::OnWetStrokeCompleted()
{
    std::weak_ptr<int> alive = _alive;
    _threadDispatcher->FireOnUIAndForget(
        [this, alive] {
            if (!alive.lock())
                return;
            // Ending the input here, on the UI thread, matches the StartInput made when the stroke
            // began; it is also called for strokes that were not snapped.
            _transformerService->EndInput();
            _inkStrokesGrouper->ResetTimer();
        },
        Shared::Services::Threading::UIPriority::Normal, false);
}

void DocumentViewerPageInkManager::OnStrokesCollected()
{
    auto* canvas = _inkCanvas.data();
    if (!canvas)
        return;
    const bool smartInk = _inkStrokeAnalyserHelper.SmartInkActive();
    const auto markup = _inkStrokeAnalyserHelper.Markup();
    // When handled, the recognised shape stands in for the strokes: they are still counted and
    // still widen the redrawn region, but they are neither merged nor recorded.
    const bool handled = smartInk && markup;
    std::vector<std::shared_ptr<DataPath>> records;

    std::vector<Helpers::InkStrokeData> strokes = canvas->BeginDry();
    // Stays true until the posted part of EndDry clears it. The next frame and the watchdog may
    // both get that far, and this flag lets only the first of them end the drying on the canvas.
    _drying = true;
    // Covers the case where the awaited redraw or frame does not come, which would leave the wet
    // ink up.
    _inkDryWatchdog.Start();

    if (smartInk) {
        // With smart ink active the drying is ended here, without waiting for the page to redraw.
        EndDry();
        if (markup && _dataEditor) {
            // The worker gets its own shared copies and never touches this object, which may be
            // gone by the time it runs.
            auto editor = _dataEditor;
            auto state = _state;
            auto dispatcher = _threadDispatcher;
            // Begun before the post, so the edit already counts while it waits for a thread. The
            // worker catches every exception, so End is reached after a failure too.
            auto inFlight = std::make_shared<Types::Async::EditsInFlight::Edit>(Types::Async::EditsInFlight::Instance().Begin());
            Types::Async::ThreadPool::Instance().Post([editor, state, dispatcher, markup, inFlight] {
                try {
                    editor->AddAnnotation(markup);
                    // The count is the settings store's, which lives on the UI thread.
                    dispatcher->FireOnUIAndForget([state] { state->IncrementInkToLineUseCount(); },
                                                  Shared::Services::Threading::UIPriority::Normal, false);
                } catch (...) {
                    Logger::Write(std::current_exception(), true, QStringLiteral("Adding a smart ink shape"));
                }
                inFlight->End();
            });
        }
    }
    // The flag and the markup were copied above, because the analyser is emptied here for the next
    // stroke.
    _inkStrokeAnalyserHelper.ClearState();
    _state->AddPenInput(static_cast<int>(strokes.size()));

    const Rectangle2D pageBounds = _page->Bounds();
    // Stroke points count from the page's corner, while records use page coordinates. With bounds
    // starting at (10, 20), a point at (5, 5) is stored at (15, 25).
    const bool shifted = pageBounds.MinX() != 0 || pageBounds.MinY() != 0;
    const auto shift = Types::Geometry::Matrix2D::CreateTranslation(Types::Geometry::Point2D(pageBounds.MinX(), pageBounds.MinY()));
    Rectangle2D bounds;
    bool anyBounds = false;
    const auto page = _page->DocumentPage();
    for (auto& stroke : strokes) {
        // One stroke that fails to convert costs only that stroke.
        try {
            InkDrawingAttributes& attributes = stroke.Attributes;
            // On an inverted page the canvas was given the complement of the pen's colour.
            // Complementing it again brings back the pen's own colour for the document.
            const float opacity = attributes.Color.Alpha() / 255.0f;
            if (_invertColors)
                attributes.Color = Complement(attributes.Color, AlphaOf(opacity));
            // True for a line of even width, drawn by stroking the path at the pen's width.
            // Otherwise the path is itself the outline, and MergeInk gets a width of 0.
            const bool useStroke = attributes.IgnorePressure && !attributes.DrawAsHighlighter;
            Inking::InkStroke ink;
            for (const auto& p : stroke.Points)
                ink.Positions.emplace_back(p.Position.X(), p.Position.Y());
            ink.PenSize = attributes.Size;
            ink.Color = attributes.Color;
            // Off while the outline is made, even for a highlighter; the real flag is put back
            // before the record is created.
            ink.DrawAsHighlighter = false;
            auto path = Inking::MicrosoftInk::OutlineInk(ink, useStroke,
                                                         attributes.Size.width() == attributes.Size.height());
            if (!path)
                continue;
            if (shifted)
                path = path->Clone(shift);
            const QPainterPath painter = Services::Geometry::PainterPathConversion::ToPainterPath(*path);
            // Once: the merged ink, the invalidated region and the record share them.
            const Rectangle2D strokeBounds = Inking::MicrosoftInk::Bounds(painter, attributes.Size, useStroke);
            // The first stroke's bounds are taken alone, since a union with the default rectangle
            // could stretch the region to include it.
            bounds = anyBounds ? bounds.Union(strokeBounds) : strokeBounds;
            anyBounds = true;
            if (handled)
                continue;
            // With the pen's alpha: the merged ink must look as the wet ink did
            // and as the stored stroke will.
            const QColor color = QColor::fromRgba(attributes.Color.Value());
            _page->MergeInk(painter, color, useStroke ? attributes.Size.width() : 0, attributes.DrawAsHighlighter,
                            strokeBounds);
            ink.DrawAsHighlighter = attributes.DrawAsHighlighter;
            // The path has been shifted already, but these positions still count from the page's
            // corner. Without the same shift the record's points and its outline would disagree.
            if (shifted)
                for (auto& p : ink.Positions)
                    p += QPointF(pageBounds.MinX(), pageBounds.MinY());
            if (auto record = Inking::MicrosoftInk::CreateDataPath(page, ink, path, useStroke, strokeBounds))
                records.push_back(std::move(record));
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Collecting an ink stroke"));
        }
    }

    std::weak_ptr<int> alive = _alive;
    // With something to redraw, the drying waits until the page calls back. Without bounds there
    // is no redraw to wait for, so it goes straight to the next frame.
    if (anyBounds)
        _page->BoundsInvalidated(bounds, [this, alive] {
            if (alive.lock())
                DryOnNextRender();
        });
    else
        DryOnNextRender();
    // The overlay is moved into the call, so a stroke started meanwhile can set a new one that
    // this call will not finish. It is finished even if this object is gone; only showing the
    // canvas again, after smart ink hid it, needs the object alive.
    _threadDispatcher->FireOnUIAndForget(
        [this, alive, overlay = std::exchange(_vectorOverlayManager, nullptr)] {
            if (overlay)
                overlay->Finish();
            if (alive.lock() && _inkCanvas)
                _inkCanvas->setVisible(true);
        },
        Shared::Services::Threading::UIPriority::Normal, false);

    if (handled || records.empty())
        return;
    // Ignored here, on the UI thread, before the worker adds them.
    for (const auto& record : records)
        _page->IgnoreAnnotation(record->Id());
    // From here the records belong to the background list; if adding them fails, DoProcessData
    // takes back the ignore marks.
    _backgroundList.AddItems(std::move(records));
}

// Runs as a batch of the background list, or directly inside Dispose for what was still queued.
// Anything that touches the page or the grouper is therefore posted to the UI thread.
void DocumentViewerPageInkManager::DoProcessData(std::vector<std::shared_ptr<DataPath>> toAdd)
{
    if (toAdd.empty() || !_dataEditor)
        return;
    bool anyHighlight = false;
    QList<std::shared_ptr<Document::Data::DataMarkupBase>> records;
    for (const auto& record : toAdd) {
        // A single highlighter stroke keeps the whole batch from being grouped: three pen strokes
        // queued with one highlight are added but not collected by the grouper.
        anyHighlight = anyHighlight || record->IsHighlightMode();
        records.append(record);
    }
    std::weak_ptr<int> alive = _alive;
    Model::Data::ContextDoc::IDataEditor::MarkupList added;
    bool failed = false;
    try {
        added = _dataEditor->AddAnnotations(records);
        // A read-only document adds nothing and says so only by the count.
        if (added.size() != records.size())
            Logger::AsWarning(QStringLiteral("The document did not add every ink stroke"))
                .WithProperty(QStringLiteral("Count"), static_cast<int>(records.size()))
                .WithProperty(QStringLiteral("Added"), static_cast<int>(added.size()))
                .Write();
        // A partial result counts as failed but is still used. If 3 of 5 records are added, all 5
        // are no longer ignored and their regions are redrawn, and the 3 go on to grouping.
        failed = added.size() != records.size();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Adding ink strokes"));
        failed = true;
    }
    if (failed) {
        // The merged ink must not stay on screen when the document lacks it.
        _threadDispatcher->FireOnUIAndForget(
            [this, alive, toAdd] {
                if (!alive.lock())
                    return;
                for (const auto& record : toAdd) {
                    _page->UnignoreAnnotation(record->Id());
                    _page->InvalidateRegion(record->Bounds());
                }
            },
            Shared::Services::Threading::UIPriority::Normal, false);
        if (added.isEmpty())
            return;
    }
    if (anyHighlight || added.isEmpty())
        return;
    // The grouper gets what the editor returned, not the records that were sent, so it works on
    // strokes the document has accepted.
    _threadDispatcher->FireOnUIAndForget(
        [this, alive, added] {
            if (alive.lock())
                _inkStrokesGrouper->CollectStrokes(added);
        },
        Shared::Services::Threading::UIPriority::Normal, false);
}

void DocumentViewerPageInkManager::DryOnNextRender()
{
    // The watchdog or smart ink may have ended the drying already, and then no frame callback is
    // needed.
    if (!_drying)
        return;
    std::weak_ptr<int> alive = _alive;
    _page->OnNextFrame([this, alive] {
        if (!alive.lock())
            return;
        Logger::AsVerbose(QStringLiteral("Calling ink dry from OnRendering")).Write();
        EndDry();
    });
}

// Reached from a frame, from the watchdog and from smart ink. It tells the provider first that the
// strokes are complete, and then has the canvas drop the wet ink in a call on the UI thread.
void DocumentViewerPageInkManager::EndDry()
{
    if (!_inkProvider)
        return;
    _inkDryWatchdog.Stop();
    // The provider is the current tool's: its completion may switch tools,
    // which hands the pages the next tool's provider during this call.
    Types::Framework::Held(_inkProvider)->InkStrokesCompleted();
    std::weak_ptr<int> alive = _alive;
    _threadDispatcher->RunOnUIAsync(
        [this, alive] {
            if (!alive.lock() || !_drying)
                return;
            if (_inkCanvas)
                _inkCanvas->EndDry();
            _drying = false;
        },
        Shared::Services::Threading::UIPriority::Normal, true);
}

void DocumentViewerPageInkManager::OnPropertyChanged(const QString& name)
{
    if (name == QStringLiteral("CurrentTool")) {
        // A tool change closes the group in progress, so strokes drawn with the next tool do not
        // join it.
        _inkStrokesGrouper->FinishPendingGrouping();
    } else if (name == QStringLiteral("IsLightDismissMenuPresent") || name == QStringLiteral("UseTouchToAnnotate")) {
        // ApplyCanvasSettings reads both values: the menu decides whether the canvas takes input
        // at all, the touch setting whether fingers draw as well as the pen.
        UpdateCanvasSettings();
    }
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
