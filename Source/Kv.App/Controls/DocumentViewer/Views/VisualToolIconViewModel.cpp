/*
 * Turns the icon service's two events into changes of the view model's bound values. Each handler
 * copies what it needs out of the event while still on the raising thread, then passes an update
 * to a shared helper. The helper runs it through the UI thread service, or on the spot when there
 * is none.
 */
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <functional>

namespace Kestrova::Controls::DocViewer::Layers {

using Shared::Diagnostics::Guard;

VisualToolIconViewModel::VisualToolIconViewModel(
    std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
    std::shared_ptr<Services::IVisualToolIconService> visualToolIconService)
    : _uiThreadService(std::move(uiThreadService)),
      _applicationWindowFacade(std::move(applicationWindowFacade)),
      _visualToolIconService(std::move(visualToolIconService)),
      _alive(std::make_shared<VisualToolIconViewModel*>(this))
{
    // Throws before anything is subscribed; the subscriptions below dereference the service.
    Guard::IsNotNull(_visualToolIconService, "visualToolIconService");
    const std::weak_ptr<VisualToolIconViewModel*> alive = _alive;
    auto post = [this, alive](std::function<void(VisualToolIconViewModel&)> update) {
        // The weak pointer is locked when the update runs, not when it is posted, since the view
        // model may go away while the update waits.
        auto run = [alive, update = std::move(update)] {
            if (const auto self = alive.lock())
                update(**self);
        };
        if (_uiThreadService)
            _uiThreadService->Invoke(std::move(run), true);
        else
            run();
    };
    _subscriptions.push_back(_visualToolIconService->ToolPropertyChanged.Subscribe(
        [post](const Services::IVisualToolIconService&, const Services::VisualToolIconEventArgs& e) {
            const auto& tool = e.Tool();
            if (!tool)
                return;
            // An operating mode type wins over the tool's own type. All three values are copied
            // here, so the posted update does not keep the tool and shows it as it was at the
            // event.
            const KvPdfToolType type = tool->OperatingModeType().value_or(tool->Type());
            const ColorComponents stroke = tool->Color();
            const ColorComponents fill = tool->FillColor();
            post([type, stroke, fill](VisualToolIconViewModel& self) {
                self.SetToolType(type);
                self.SetStroke(stroke);
                self.SetFill(fill);
            });
        }));
    _subscriptions.push_back(_visualToolIconService->VisibilityChanged.Subscribe(
        [post](const Services::IVisualToolIconService&, bool visible) {
            post([visible](VisualToolIconViewModel& self) { self.SetVisible(visible); });
        }));
}

VisualToolIconViewModel::~VisualToolIconViewModel() = default;

} // namespace Kestrova::Controls::DocViewer::Layers
