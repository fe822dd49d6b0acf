/*
 * Turns the debugging service's events into bound properties and a list of named values. Both
 * subscriptions pass through one helper, which hands the update to the UI-thread service if there
 * is one and otherwise runs it directly; Apply or ClearDisplayList then changes the state. A weak
 * token is checked when the update runs, so one that was queued before the view model's
 * destruction does nothing afterwards.
 */
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Canvas/Services/VisualDebugging/IVisualDebuggingToolService.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <functional>

namespace Kestrova::Controls::DocViewer::Layers {

using Shared::Canvas::Services::VisualDebugging::VisualDebuggingToolEventArgs;
using Shared::Canvas::Services::VisualDebugging::VisualDebuggingToolTarget;
using Shared::Canvas::Services::VisualDebugging::VisualDebuggingToolTrackerKey;
using Shared::Diagnostics::Guard;

VisualDebuggingToolViewModel::VisualDebuggingToolViewModel(
    std::shared_ptr<IVisualDebuggingToolService> vdtService,
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
    std::shared_ptr<Services::IUIThreadService> uiThreadService)
    : _vdtService(std::move(vdtService)),
      _applicationWindowFacade(std::move(applicationWindowFacade)),
      _uiThreadService(std::move(uiThreadService)),
      _alive(std::make_shared<VisualDebuggingToolViewModel*>(this))
{
    Guard::IsNotNull(_vdtService, "vdtService");
    // Updates capture this weak pointer and not _alive itself: a strong copy would keep the token
    // alive and lead a late update to a destroyed object.
    const std::weak_ptr<VisualDebuggingToolViewModel*> alive = _alive;
    // Runs at once on the UI thread, so the layer's own reports show in the
    // same pointer move; posted from any other thread.
    auto onUI = [this, alive](std::function<void(VisualDebuggingToolViewModel&)> update) {
        auto run = [alive, update = std::move(update)] {
            if (const auto self = alive.lock())
                update(**self);
        };
        if (_uiThreadService)
            _uiThreadService->Invoke(std::move(run), false);
        else
            run();
    };
    _subscriptions.push_back(_vdtService->PropertyChanged.Subscribe(
        [onUI](const IVisualDebuggingToolService&, const VisualDebuggingToolEventArgs& e) {
            // The event is captured by value, because the update may run after the service's call
            // has returned.
            onUI([e](VisualDebuggingToolViewModel& self) { self.Apply(e); });
        }));
    _subscriptions.push_back(_vdtService->DisplayListCleared.Subscribe(
        [onUI] { onUI([](VisualDebuggingToolViewModel& self) { self.ClearDisplayList(); }); }));
}

VisualDebuggingToolViewModel::~VisualDebuggingToolViewModel() = default;

void VisualDebuggingToolViewModel::Apply(const VisualDebuggingToolEventArgs& e)
{
    switch (e.Target) {
    case VisualDebuggingToolTarget::Tracker:
        switch (e.Key) {
        case VisualDebuggingToolTrackerKey::CoreWindowCoordinate:
            SetCoreWindowCoordinate(e.Value);
            break;
        case VisualDebuggingToolTrackerKey::DocViewerCoordinate:
            SetDocViewerCoordinate(e.Value);
            break;
        case VisualDebuggingToolTrackerKey::IsOverPage:
            // The flag is the reverse of the report: "True" or "true" gives false, and any other
            // text, an empty one included, gives true.
            SetIsNotOverPageSpace(e.Value.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0);
            break;
        case VisualDebuggingToolTrackerKey::PageNumber:
            SetPageNumber(e.Value);
            break;
        case VisualDebuggingToolTrackerKey::PageCoordinate:
            SetPageCoordinate(e.Value);
            break;
        }
        break;
    case VisualDebuggingToolTarget::DisplayList: {
        // Apply keeps one entry per name, compared case-sensitively. The reports a=1, b=2, a=3
        // leave a=3 followed by b=2, since a known name keeps its place and a new one goes to the
        // end.
        for (const auto& item : _displayList) {
            if (item->Name() == e.Name) {
                item->SetValue(e.Value);
                // Has to return: a break would only leave the loop and then add the name a second
                // time.
                return;
            }
        }
        _displayList.Add(std::make_shared<VisualDebuggingToolDisplayItem>(e.Name, e.Value));
        break;
    }
    }
}

void VisualDebuggingToolViewModel::ClearDisplayList()
{
    // Drops the named values only; the pointer texts and the page flag stay as they are.
    _displayList.Clear();
}

} // namespace Kestrova::Controls::DocViewer::Layers
