/*
 * Implements four optional viewer behaviours: bookmarking on a double tap, an icon that marks a
 * sound note being recorded, leaving a tool after use, and usage analytics. The features work
 * independently, but share a pattern: the constructor rejects null services, AttachViewer replaces
 * any earlier subscription, and the event handlers run guarded so that an exception ends in the
 * log. Their viewer pointers are QPointers, which turn null when the viewer is destroyed. The
 * bookmark path is a coroutine that may outlast the event that started it, so it checks the viewer
 * again before acting.
 */
#include "Kv.App/Controls/DocumentViewer/Features/ViewerFeatures.h"

#include "Kv.App/Controls/DocumentViewer/Tools/BookmarkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/GestureInputDispatcher.h"
#include "Kv.App/Extensions/KvPdfToolExtensions.h"
#include "Kv.App/Services/ISoundService.h"

#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QPainter>
#include <QQuickPaintedItem>

namespace Kestrova::Controls::DocumentViewerFeatures {

namespace {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Geometry::Matrix2D;

// Passes the pointer through, so that a constructor can check and store it in one initializer. The
// exception leaves before the constructor body runs, so no feature exists with a null service.
template <typename T>
std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(name));
    return value;
}

// A failing handler is logged with its name; the viewer goes on.
template <typename F>
void GuardedViewerHandler(const char* name, F&& body)
{
    // Catching everything here keeps a handler's exception from travelling back into the event
    // that called it.
    try {
        body();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QString::fromLatin1(name));
    }
}

// The sound note's four paths, faded, 40 × 40 inside a padding of 2.
class SoundNotePreviewIcon final : public QQuickPaintedItem
{
public:
    explicit SoundNotePreviewIcon(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent)
    {
        setObjectName(QStringLiteral("AudioRecordingPreviewIcon"));
        // 44 is the 40 of the drawing plus a padding of 2 on both sides; paint relies on the same
        // numbers.
        setSize(QSizeF(44, 44));
        setOpacity(0.5);
        for (const auto& path : Shared::Document::Data::DataRichMedia::CreateSoundIconPaths()) {
            // Entries without geometry are left out, as the conversion below dereferences the
            // data.
            if (!path || !path->Data())
                continue;
            const auto fill = path->Fill();
            _paths.append({Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*path->Data()),
                           QColor(fill.Red(), fill.Green(), fill.Blue(), fill.Alpha())});
        }
    }

    void paint(QPainter* painter) override
    {
        // The paths are measured together, so one scale and one offset apply to all of them and
        // they keep their relative places.
        QRectF bounds;
        for (const auto& [path, colour] : _paths)
            bounds = bounds.united(path.boundingRect());
        // With no paths the united rectangle is empty, and the scale below would divide by zero.
        if (bounds.isEmpty())
            return;
        painter->setRenderHint(QPainter::Antialiasing);
        // The painter applies these steps to a point in reverse: move the drawing's corner to the
        // origin, scale, then add the padding. With bounds of 80 × 20 at (10, 5) the scale is
        // min(0.5, 2) = 0.5, and the far corner (90, 25) goes to (80, 20), then (40, 10), then
        // (42, 12).
        painter->translate(2, 2);
        const double scale = std::min(40 / bounds.width(), 40 / bounds.height());
        painter->scale(scale, scale);
        painter->translate(-bounds.topLeft());
        for (const auto& [path, colour] : _paths)
            painter->fillPath(path, colour);
    }

private:
    QList<QPair<QPainterPath, QColor>> _paths;
};

// Takes the first match in list order and passes over null entries. The result is null when the
// type is absent, so callers test it before use.
std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> FirstOfType(const AppData::IToolsState::ToolList& tools,
                                                                     KvPdfToolType type)
{
    for (const auto& tool : tools)
        if (tool && tool->Type() == type)
            return tool;
    return nullptr;
}

} // namespace

// Bookmarks.

BookmarksFeature::BookmarksFeature(
    std::shared_ptr<AppData::IToolsState> toolsModel,
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandlerFactory> documentInputHandlerFactory)
    : _toolsModel(Required(std::move(toolsModel), "toolsModel")),
      _documentInputHandlerFactory(Required(std::move(documentInputHandlerFactory), "documentInputHandlerFactory"))
{
}

void BookmarksFeature::AttachViewer(DocumentViewer* viewer)
{
    _doubleTap.Disconnect();
    _viewer = viewer;
    if (_viewer)
        _doubleTap = _viewer->UnresolvedDoubleTapAction.Subscribe(
            [this](Shared::Canvas::KestrovaCanvas::UnresolvedDoubleTapEventArgs& e) {
                // The event handler cannot await, so the coroutine is started and left to finish
                // by itself, possibly after the event has returned.
                Shared::Types::Async::FireAndForget(ViewerOnUnresolvedDoubleTapAction(e),
                                                    QStringLiteral("ViewerOnUnresolvedDoubleTapAction"));
            });
}

void BookmarksFeature::DetachViewer()
{
    _doubleTap.Disconnect();
    _viewer = nullptr;
}

Shared::Types::Async::SharedTask<> BookmarksFeature::ViewerOnUnresolvedDoubleTapAction(
    Shared::Canvas::KestrovaCanvas::UnresolvedDoubleTapEventArgs& e)
{
    using Shared::Canvas::KestrovaCanvas::DoubleTapAction;
    // The whole body is guarded inside the coroutine, because exceptions thrown after the wait
    // could no longer reach the code that raised the event.
    try {
        if (e.Action() != DoubleTapAction::Bookmark)
            co_return;
        const auto tool = FirstOfType(_toolsModel->AllTools(), KvPdfToolType::Bookmark);
        if (!tool)
            co_return;
        const auto handler = _documentInputHandlerFactory->Create(tool);
        // The bookmark tool sits inside the gesture dispatcher that the factory returns. If either
        // cast fails, the double tap is left alone.
        const auto dispatcher = std::dynamic_pointer_cast<GestureInputDispatcher>(handler);
        const auto bookmark = dispatcher ? std::dynamic_pointer_cast<BookmarkTool>(dispatcher->Tool()) : nullptr;
        if (!bookmark)
            co_return;
        bookmark->SetTouchEnabledOverride(true);
        // The arguments live only while the viewer raises them: keep the input.
        const auto input = e.DocumentInput();
        // This pointer may be used only while the event is still being raised, which the
        // synchronous flag tracks. With the default delay of 125 ms the flag is false and the
        // arguments are never touched again; with a delay of 0 the tap can still be marked as
        // handled.
        auto* handled = &e;
        // A local QPointer remembers which viewer was tapped. It turns null if that viewer is
        // destroyed, and comparing it with the member later also catches a detachment or a move to
        // another viewer during the wait.
        const QPointer<DocumentViewer> viewer = _viewer;
        bool synchronous = true;
        if (_delay.count() > 0) {
            synchronous = false;
            co_await Shared::Types::Async::Delay(_delay);
        }
        // The view may have gone while we waited.
        if (!viewer || viewer != _viewer)
            co_return;
        const bool took = handler->ProcessDoubleTap(input);
        if (took && synchronous)
            handled->SetHandled(true);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("ViewerOnUnresolvedDoubleTapAction"));
    }
}

// Recording icon.

AudioRecordingUIFeature::AudioRecordingUIFeature(std::shared_ptr<AppData::UI::IAppRecordingState> appRecordingState,
                                                 std::shared_ptr<Services::ISoundService> soundService)
    : _appRecordingState(Required(std::move(appRecordingState), "appRecordingState")),
      _soundService(Required(std::move(soundService), "soundService"))
{
}

AudioRecordingUIFeature::~AudioRecordingUIFeature()
{
    // The subscription ends before the icon is removed, so no recording change can add a new one
    // during destruction.
    _recording.Disconnect();
    DetachPreviewInputOverlayLayer();
}

void AudioRecordingUIFeature::AttachViewer(DocumentViewer* viewer)
{
    _recording.Disconnect();
    // Changes can be followed only if the recording state also implements the notification
    // interface; otherwise the feature stays attached but never shows an icon.
    if (auto* notifying = dynamic_cast<Shared::Foundation::INotifyPropertyChanged*>(_appRecordingState.get()))
        _recording = notifying->PropertyChanged.Subscribe([this](const QString& name) {
            GuardedViewerHandler("AppRecordingStateOnPropertyChanged", [&] { AppRecordingStateOnPropertyChanged(name); });
        });
    _viewer = viewer;
}

void AudioRecordingUIFeature::DetachViewer()
{
    // An icon that shows stays.
    _recording.Disconnect();
    _viewer = nullptr;
}

void AudioRecordingUIFeature::AppRecordingStateOnPropertyChanged(const QString& name)
{
    // Other properties of the recording state are ignored. For this one the current value is read
    // afresh, and it decides between adding and removing the icon.
    if (name != QLatin1String("IsDocumentAudioInRecording"))
        return;
    if (_appRecordingState->IsDocumentAudioInRecording())
        AddPreviewInputOverlayLayer();
    else
        DetachPreviewInputOverlayLayer();
}

void AudioRecordingUIFeature::AddPreviewInputOverlayLayer()
{
    // Page number 0 is treated as no position. This return and the next one come before the old
    // icon is removed, so an attempt that cannot place an icon leaves an existing one as it was.
    const auto position = _soundService->GetAudioPreviewIconPosition();
    if (position.PageNumber() == 0 || !_viewer)
        return;
    const auto page = _viewer->GetPage(position.PageNumber());
    if (!page || !page->Page())
        return;
    // At most one icon is tracked, so the previous one is removed before its pointer is
    // overwritten.
    DetachPreviewInputOverlayLayer();
    auto* icon = new SoundNotePreviewIcon();
    icon->setPosition(QPointF(position.Point().X(), position.Point().Y()));
    // Upright on the page: flipped into the page's y-up units and turned
    // with the page.
    double degrees = 0;
    switch (page->Page()->Rotation()) {
    case Shared::Document::PageRotation::Clockwise90:
        degrees = 90;
        break;
    case Shared::Document::PageRotation::Clockwise180:
        degrees = 180;
        break;
    case Shared::Document::PageRotation::Clockwise270:
        degrees = 270;
        break;
    default:
        break;
    }
    // The transform must turn and flip around the item's top left corner, the point that
    // setPosition places; around the default centre the icon would shift away from it.
    icon->setTransformOrigin(QQuickItem::TopLeft);
    // The factor is π / 180, as the rotation is given in radians: 90 degrees become about 1.5708.
    Shared::Canvas::KestrovaCanvas::AffineTransform2D::Set(
        icon, Matrix2D::CreateFlipY().Multiply(Matrix2D::CreateRotation(degrees * 0.017453292519943295)));
    page->Attach(icon);
    icon->setPosition(QPointF(position.Point().X(), position.Point().Y()));
    // The page is kept with shared ownership so that it can be asked to detach the icon later,
    // even after the viewer has been detached.
    _previewPage = page;
    _previewInputElement = icon;
}

// Can be called at any time, also when no icon shows. The element is a QPointer, so an icon that
// was already destroyed elsewhere reads as null and is not deleted twice.
void AudioRecordingUIFeature::DetachPreviewInputOverlayLayer()
{
    if (_previewInputElement) {
        // A disposed page is not asked to detach; the icon is then only unparented and deleted.
        if (_previewPage && !_previewPage->IsDisposed())
            _previewPage->Detach(_previewInputElement);
        _previewInputElement->setParentItem(nullptr);
        delete _previewInputElement.data();
    }
    _previewInputElement = nullptr;
    _previewPage.reset();
}

// Tool switching.

ToolSwitchingFeature::ToolSwitchingFeature(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUi,
                                           std::shared_ptr<AppData::IToolsState> toolsModel,
                                           std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher)
    : _canvasModelUI(Required(std::move(canvasModelUi), "canvasModelUi")),
      _toolsModel(Required(std::move(toolsModel), "toolsModel")),
      _threadDispatcher(Required(std::move(threadDispatcher), "threadDispatcher"))
{
}

void ToolSwitchingFeature::AttachViewer(DocumentViewer* viewer)
{
    // Ends the former viewer's subscription before the new one is stored, so one completed
    // operation leads to one switch request.
    _completed.Disconnect();
    _viewer = viewer;
    if (_viewer)
        _completed = _viewer->InputOperationCompleted.Subscribe([this] {
            _threadDispatcher->FireOnUIAndForget(
                [this] { GuardedViewerHandler("ViewerOnInputOperationCompleted", [this] { SwitchTool(); }); },
                Shared::Services::Threading::UIPriority::Normal, true);
        });
}

void ToolSwitchingFeature::DetachViewer()
{
    _completed.Disconnect();
    _viewer = nullptr;
}

// Runs after a completed operation and may leave the tool unchanged. A snapshot tool from the
// static list goes to pan at the second test and skips the third, while an unlocked tool outside
// the list is caught by the third alone.
void ToolSwitchingFeature::SwitchTool()
{
    const auto tool = _canvasModelUI->CurrentTool();
    if (!tool)
        return;
    const auto& statics = _toolsModel->StaticTools();
    if (tool->Type() == KvPdfToolType::ImageInsertFromFile || tool->Type() == KvPdfToolType::ImageInsertFromCamera)
        if (auto select = FirstOfType(statics, KvPdfToolType::RectangleSelect))
            _canvasModelUI->SetCurrentTool(select);
    if (tool->Type() == KvPdfToolType::Snapshot)
        if (auto pan = FirstOfType(statics, KvPdfToolType::Pan))
            _canvasModelUI->SetCurrentTool(pan);
    // Shared pointers compare by address, so only the very objects in the static list count as
    // static.
    const bool isStatic = std::find(statics.begin(), statics.end(), tool) != statics.end();
    if (!tool->IsToolLocked() && !isStatic)
        if (auto pan = FirstOfType(statics, KvPdfToolType::Pan))
            _canvasModelUI->SetCurrentTool(pan);
}

// Analytics.

CanvasAnalyticsFeature::CanvasAnalyticsFeature(
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<Services::ICampaign> campaign,
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings)
    : _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI")),
      _campaign(Required(std::move(campaign), "campaign")),
      _canvasSettings(Required(std::move(canvasSettings), "canvasSettings"))
{
}

void CanvasAnalyticsFeature::AttachViewer(DocumentViewer* viewer)
{
    // When a viewer is still attached, this also empties the set of reported pages, so the new
    // attachment reports its pages afresh.
    DetachViewer();
    _viewer = viewer;
    if (!_viewer)
        return;
    // Unlike the tool switch, the counting runs directly inside the event, without going through a
    // dispatcher.
    _completed = _viewer->InputOperationCompleted.Subscribe([this] {
        GuardedViewerHandler("ViewerOnInputOperationCompleted", [this] { ViewerOnInputOperationCompleted(); });
    });
    _pageState = _viewer->PageStateChanged.Subscribe(
        [this](const std::shared_ptr<Shared::Document::IPage>& page, Shared::Canvas::KestrovaCanvas::PageRenderMode) {
            GuardedViewerHandler("ViewerOnPageStateChanged", [&] { ViewerOnPageStateChanged(page); });
        });
}

void CanvasAnalyticsFeature::DetachViewer()
{
    if (!_viewer)
        return;
    _reportedPages.clear();
    _completed.Disconnect();
    _pageState.Disconnect();
    _viewer = nullptr;
}

void CanvasAnalyticsFeature::ViewerOnInputOperationCompleted()
{
    const auto tool = _canvasModelUI->CurrentTool();
    if (!tool)
        return;
    // One tool can stand for several counters, and each of them goes up by one for the operation.
    for (const auto type : KvPdfToolExtensions::GetCampaignUseCountTypes(*tool).Enumerate())
        _canvasSettings->IncrementUseCountByType(type);
}

// Can be called repeatedly for the same page: it sends the annotation count the first time one is
// available and ignores later calls until the set is cleared.
void CanvasAnalyticsFeature::ViewerOnPageStateChanged(const std::shared_ptr<Shared::Document::IPage>& page)
{
    // Pages are recognised by object, not by number. The set holds shared pointers, so a reported
    // page stays alive until the set is cleared.
    if (!page || _reportedPages.contains(page))
        return;
    // The page is not marked as reported here, so a later state change tries again once the
    // annotations can be searched.
    if (!page->IsFastSearchAnnotationsAvailable())
        return;
    const std::int32_t count = page->GetAnnotationCount();
    // A negative count is not sent and leaves the page open for another try; a count of 0 is a
    // valid result and is reported.
    if (count < 0)
        return;
    const auto document = _viewer ? _viewer->Document() : nullptr;
    _campaign->TrackPageAnnotationCountEvent(document ? document->UniqueDocId().toString(QUuid::WithoutBraces) : QString(),
                                             count);
    // Marked only after the tracking call has returned: if that throws, the page can still be
    // reported later.
    _reportedPages.insert(page);
}

} // namespace Kestrova::Controls::DocumentViewerFeatures
