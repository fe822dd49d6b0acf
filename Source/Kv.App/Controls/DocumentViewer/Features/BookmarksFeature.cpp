/*
 * Turns a double tap that the viewer left unresolved into a bookmark action. While a viewer is
 * attached, its event starts a coroutine that finds the bookmark tool, has the factory build an
 * input handler for it and passes the tap on, after a wait if one is set. Each tap gets its own
 * handler, so nothing but the viewer and its subscription is kept between taps.
 */
#include "Kv.App/Controls/DocumentViewer/Features/BookmarksFeature.h"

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

BookmarksFeature::BookmarksFeature(
    std::shared_ptr<AppData::IToolsState> toolsModel,
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandlerFactory> documentInputHandlerFactory)
    : _toolsModel(Required(std::move(toolsModel), "toolsModel")),
      _documentInputHandlerFactory(Required(std::move(documentInputHandlerFactory), "documentInputHandlerFactory"))
{
}

void BookmarksFeature::AttachViewer(DocumentViewer* viewer)
{
    // Drops the former viewer's subscription first, so a null viewer leaves the feature idle.
    _doubleTap.Disconnect();
    _viewer = viewer;
    if (_viewer)
        _doubleTap = _viewer->UnresolvedDoubleTapAction.Subscribe(
            [this](Shared::Canvas::KestrovaCanvas::UnresolvedDoubleTapEventArgs& e) {
                // The event cannot wait for the coroutine, which therefore catches and logs its
                // own failures.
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
    try {
        // Other double-tap actions are left untouched and unhandled.
        if (e.Action() != DoubleTapAction::Bookmark)
            co_return;
        const auto tool = FirstOfType(_toolsModel->AllTools(), KvPdfToolType::Bookmark);
        if (!tool)
            co_return;
        const auto handler = _documentInputHandlerFactory->Create(tool);
        // The tool sits inside a gesture dispatcher. A handler of another kind, or one around
        // another tool, ends the attempt without marking the tap handled.
        const auto dispatcher = std::dynamic_pointer_cast<GestureInputDispatcher>(handler);
        const auto bookmark = dispatcher ? std::dynamic_pointer_cast<BookmarkTool>(dispatcher->Tool()) : nullptr;
        if (!bookmark)
            co_return;
        // Set on the tool before the tap is processed, and only on this handler's tool.
        bookmark->SetTouchEnabledOverride(true);
        // The arguments live only while the viewer raises them: keep the input.
        const auto input = e.DocumentInput();
        auto* handled = &e;
        // A guarded copy shows two things after the wait: it is null if the viewer was destroyed,
        // and differs from _viewer if the feature was detached or moved to another viewer.
        const QPointer<DocumentViewer> viewer = _viewer;
        // Stays true only if the coroutine never suspends here. With a delay of zero it runs
        // straight on to the tap; with a longer one, the event's arguments may be gone by then.
        bool synchronous = true;
        if (_delay.count() > 0) {
            synchronous = false;
            co_await Shared::Types::Async::Delay(_delay);
        }
        // The view may have gone while we waited.
        if (!viewer || viewer != _viewer)
            co_return;
        // The local handler pointer has kept handler and tool alive through the wait.
        const bool took = handler->ProcessDoubleTap(input);
        // Short of a wait, the arguments are still valid and the viewer can learn that the tap was
        // used. After one, handled must not be followed, even if the tap was taken.
        if (took && synchronous)
            handled->SetHandled(true);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("ViewerOnUnresolvedDoubleTapAction"));
    }
}

} // namespace Kestrova::Controls::DocumentViewerFeatures
