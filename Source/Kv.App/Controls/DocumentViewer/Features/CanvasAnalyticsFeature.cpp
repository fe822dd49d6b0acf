/*
 * Turns viewer events into usage numbers: a finished input operation raises counters in the canvas
 * settings, and a page state change sends that page's annotation count to the campaign service.
 * AttachViewer subscribes both handlers through GuardedViewerHandler, so a failure in either is
 * logged and does not reach the viewer. A page is remembered only after its count was sent, so one
 * that is not ready yet gets another try at its next state change.
 */
#include "Kv.App/Controls/DocumentViewer/Features/CanvasAnalyticsFeature.h"

#include "Kv.App/Controls/DocumentViewer/Features/FeatureSupport.h"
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

using namespace FeatureSupport;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Geometry::Matrix2D;

// Required throws on a null argument while the members are being initialised, so a constructed
// feature holds three non-null services and the handlers use them unchecked.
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
    // Dropping the old subscriptions first keeps one operation from being counted twice after a
    // second attach; it also empties the reported set, so pages are reported anew.
    DetachViewer();
    _viewer = viewer;
    if (!_viewer)
        return;
    _completed = _viewer->InputOperationCompleted.Subscribe([this] {
        GuardedViewerHandler("ViewerOnInputOperationCompleted", [this] { ViewerOnInputOperationCompleted(); });
    });
    // The render mode is ignored: a change in any mode may be the one that finds the page ready.
    _pageState = _viewer->PageStateChanged.Subscribe(
        [this](const std::shared_ptr<Shared::Document::IPage>& page, Shared::Canvas::KestrovaCanvas::PageRenderMode) {
            GuardedViewerHandler("ViewerOnPageStateChanged", [&] { ViewerOnPageStateChanged(page); });
        });
}

void CanvasAnalyticsFeature::DetachViewer()
{
    if (!_viewer)
        return;
    // The set owns its pages, so clearing it also releases them.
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
    // One tool can map to several types, and each of them gets its own increment.
    for (const auto type : KvPdfToolExtensions::GetCampaignUseCountTypes(*tool).Enumerate())
        _canvasSettings->IncrementUseCountByType(type);
}

void CanvasAnalyticsFeature::ViewerOnPageStateChanged(const std::shared_ptr<Shared::Document::IPage>& page)
{
    // Pages are compared by pointer, and the owned entry keeps that address from being reused by
    // another page.
    if (!page || _reportedPages.contains(page))
        return;
    // Leaving without recording the page is what allows the later retry.
    if (!page->IsFastSearchAnnotationsAvailable())
        return;
    const std::int32_t count = page->GetAnnotationCount();
    // Zero is a valid count and is sent; a negative one is not, and the page stays open for
    // another try.
    if (count < 0)
        return;
    const auto document = _viewer ? _viewer->Document() : nullptr;
    _campaign->TrackPageAnnotationCountEvent(document ? document->UniqueDocId().toString(QUuid::WithoutBraces) : QString(),
                                             count);
    // Recorded last, so a throw from the tracking call leaves the page unreported.
    _reportedPages.insert(page);
}

} // namespace Kestrova::Controls::DocumentViewerFeatures
