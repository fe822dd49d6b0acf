/*
 * Holds the tool type, two colours and visibility that the pointer's tool icon is drawn from, each
 * with a setter that goes through the base class's SetValue under the property's name. The
 * constructor subscribes to the icon service and its updates call these same setters, so service
 * events and direct callers take one path.
 */
#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::Services {
class IUIThreadService;
class IVisualToolIconService;
} // namespace Kestrova::Services
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}

namespace Kestrova::Controls::DocViewer::Layers {

// What the tool icon by the pointer draws. The service may raise from any
// thread; every update is posted to the window's UI thread.
class VisualToolIconViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    using ColorComponents = Shared::Types::Color::ColorComponents;

    // Throws ArgumentNullException ("visualToolIconService").
    VisualToolIconViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                            std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
                            std::shared_ptr<Services::IVisualToolIconService> visualToolIconService);
    ~VisualToolIconViewModel() override;

    const std::shared_ptr<Services::IUIThreadService>& UIThreadService() const { return _uiThreadService; }
    const std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade>& ApplicationWindowFacade() const
    {
        return _applicationWindowFacade;
    }
    const std::shared_ptr<Services::IVisualToolIconService>& VisualToolIconService() const
    {
        return _visualToolIconService;
    }

    KvPdfToolType ToolType() const { return _toolType; }
    // The string is the name the change goes out under; listeners that pick properties by name
    // depend on it, so rename both together.
    void SetToolType(KvPdfToolType value) { SetValue(_toolType, value, "ToolType"); }
    ColorComponents Stroke() const { return _stroke; }
    void SetStroke(ColorComponents value) { SetValue(_stroke, value, "Stroke"); }
    ColorComponents Fill() const { return _fill; }
    void SetFill(ColorComponents value) { SetValue(_fill, value, "Fill"); }
    bool Visible() const { return _visible; }
    void SetVisible(bool value) { SetValue(_visible, value, "Visible"); }

private:
    // May be null; updates then run directly on the thread that raised the event.
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _applicationWindowFacade;
    // Not null once construction has succeeded, because the constructor throws otherwise.
    std::shared_ptr<Services::IVisualToolIconService> _visualToolIconService;
    // These starting values stand until the first tool event. The icon starts hidden, so they are
    // not shown before the service or a caller sets Visible.
    KvPdfToolType _toolType = KvPdfToolType::Signature;
    ColorComponents _stroke{0u};
    ColorComponents _fill{0u};
    bool _visible = false;
    // Posted updates hold this, not the view model: one that arrives after
    // the view model is gone does nothing.
    std::shared_ptr<VisualToolIconViewModel*> _alive;
    // Declared last and so destroyed first: the connections go while the service and the liveness
    // pointer above still exist. Keep new members above it.
    std::vector<Shared::Types::Framework::EventConnection> _subscriptions;
};

} // namespace Kestrova::Controls::DocViewer::Layers
