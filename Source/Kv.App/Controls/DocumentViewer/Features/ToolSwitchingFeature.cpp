/*
 * Moves the user off certain tools once the viewer reports that an input operation has completed.
 * Attaching subscribes to that event, and its handler passes SwitchTool to the thread dispatcher
 * instead of calling it directly. SwitchTool then reads the current tool from the canvas UI model,
 * looks for a replacement in the static tool list and writes it back to the same model. Detaching
 * ends the subscription, while the three services given to the constructor remain for a later
 * attachment.
 */
#include "Kv.App/Controls/DocumentViewer/Features/ToolSwitchingFeature.h"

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
    // The old connection goes first, so a viewer that was replaced can no longer trigger a switch.
    // Passing null leaves the feature unsubscribed.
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

void ToolSwitchingFeature::SwitchTool()
{
    // This tool is read once, and every test below looks at it, even after SetCurrentTool has put
    // another one in the model.
    const auto tool = _canvasModelUI->CurrentTool();
    if (!tool)
        return;
    // A page or area pick's tool belongs to its mode, which gives the earlier
    // tool back when it ends: the operation that started the pick (a new
    // link's drag, whose panel asked for it) ends meanwhile and leaves it.
    if (tool->Type() == KvPdfToolType::PageSelection || tool->Type() == KvPdfToolType::AreaSelection)
        return;
    const auto& statics = _toolsModel->StaticTools();
    // If the static list has no rectangle selection, nothing is set here and the tool goes on to
    // the last test.
    if (tool->Type() == KvPdfToolType::ImageInsertFromFile || tool->Type() == KvPdfToolType::ImageInsertFromCamera)
        if (auto select = FirstOfType(statics, KvPdfToolType::RectangleSelect))
            _canvasModelUI->SetCurrentTool(select);
    if (tool->Type() == KvPdfToolType::Snapshot)
        if (auto pan = FirstOfType(statics, KvPdfToolType::Pan))
            _canvasModelUI->SetCurrentTool(pan);
    // Membership is decided by object identity, not by type: an unlocked tool that shares its type
    // with a static one but is a separate object still gives way to pan.
    const bool isStatic = std::find(statics.begin(), statics.end(), tool) != statics.end();
    // A locked tool stays current after the operation, so it can be used again at once.
    if (!tool->IsToolLocked() && !isStatic)
        if (auto pan = FirstOfType(statics, KvPdfToolType::Pan))
            _canvasModelUI->SetCurrentTool(pan);
}

} // namespace Kestrova::Controls::DocumentViewerFeatures
