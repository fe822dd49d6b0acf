#pragma once

#include "Kv.App/Components/SingleElement/IProtractor.h"

#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::Hardware::Dial {
class IDialInputDeviceMenuItem;
class IDialInputDeviceService;
} // namespace Kestrova::Shared::Canvas::Model::Hardware::Dial
namespace Kestrova::Shared::Canvas::Services::Input {
class IInputTransformer;
}

namespace Kestrova::Views::Workspace {

// The window's protractor: shown or not, its angle, its fine rotation and
// its place. The dial, when there is one, offers it as a menu item while a
// document is open. UI thread only.
class ProtractorViewModel final : public Shared::Foundation::ViewModelBase, public Components::IProtractor
{
public:
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    using DialService = ::Kestrova::Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceService;
    using DialMenuItem = ::Kestrova::Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceMenuItem;
    using InputTransformer = ::Kestrova::Shared::Canvas::Services::Input::IInputTransformer;

    // The dial's menu kind of the protractor item (1-degree steps).
    static constexpr int DialMenuItemKind = 1;
    static constexpr double FineRotationStep = 0.1;

    // Throws ArgumentNullException ("inputTransformer", then "dialInputDeviceService").
    ProtractorViewModel(std::shared_ptr<DialService> dialInputDeviceService,
                        std::shared_ptr<InputTransformer> inputTransformer);
    ~ProtractorViewModel() override;

    const std::shared_ptr<DialService>& DialInputDeviceService() const { return _dialService; }
    ActiveObservable& IsProtactorActive() override { return _isActiveView; }
    bool IsProtractorPrecise() const override { return _isPrecise.Value(); }
    double ProtractorAngle() const override { return _angle.Value(); }
    Shared::Foundation::Observable<bool>& IsProtractorPreciseObservable() { return _isPrecise; }
    Shared::Foundation::Observable<double>& ProtractorAngleObservable() { return _angle; }
    void SetIsProtractorPrecise(bool value) { _isPrecise.UpdateValue(value); }
    void SetProtractorAngle(double value) { _angle.UpdateValue(value); }

    Shared::Types::Async::SharedTask<bool> ActivateProtractor() override;
    void DeactivateProtractor() override;

    const Rectangle2D& Bounds() const { return _bounds; }
    // Stores the value moved inside the constraint.
    void SetBounds(const Rectangle2D& value);
    const Rectangle2D& ConstrainedBounds() const { return _constrainedBounds; }
    // A changed constraint is applied to the current bounds at once.
    void SetConstrainedBounds(const Rectangle2D& value);
    // The rectangle moved so that its minimum corner lies inside the
    // constraint, size kept (so it may reach beyond it). Throws
    // ArgumentException ("value") for a negative or endless size.
    Rectangle2D DoConstrainBounds(const Rectangle2D& value) const;

    // The transformer the protractor control bends pen input with.
    const std::shared_ptr<InputTransformer>& InputTransformer_() const { return _inputTransformer; }
    bool HasDialMenuItem() const { return _dialMenuItem != nullptr; }

    // The dial's item while a document is open.
    void EnsureProtractor();
    // Also hides the protractor; nothing without the item.
    void DisableProtractor();
    void SetDocAvailability(bool isAvailable);

private:
    void OnRotated(double deltaRadians);

    std::shared_ptr<DialService> _dialService;
    std::shared_ptr<InputTransformer> _inputTransformer;
    std::shared_ptr<Shared::Foundation::Observable<Components::IProtractor*, bool>> _isActive;
    ActiveObservable _isActiveView{this, _isActive, false};
    Shared::Foundation::Observable<bool> _isPrecise{false};
    Shared::Foundation::Observable<double> _angle{0.0};
    Rectangle2D _bounds;
    Rectangle2D _constrainedBounds;
    std::shared_ptr<DialMenuItem> _dialMenuItem;
    std::vector<Shared::Types::Framework::EventConnection> _dialConnections;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Workspace
