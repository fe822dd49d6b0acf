/*
 * Forwards the circular protractor control's reads and writes to the shared view model and raises
 * the view model's changes again under the names the control's interface uses. It keeps no copy of
 * a value, so a read gives what the view model holds at that moment. Only the angle changes type
 * on the way, between Angle and a plain number of radians.
 */
#include "Kv.App/Views/Workspace/ProtractorCircularModel.h"

#include "Kv.App/Views/Workspace/ProtractorViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

ProtractorCircularModel::ProtractorCircularModel(std::shared_ptr<ProtractorViewModel> protractor)
    : _protractor(std::move(protractor))
{
    Shared::Diagnostics::Guard::IsNotNull(_protractor, "protractor");
    // Only the two bounds names pass here; the precise flag and the angle have observables of
    // their own, turned into names below.
    _connections.push_back(_protractor->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("Bounds") || name == QLatin1String("ConstrainedBounds"))
            PropertyChanged.Raise(name);
    }));
    _connections.push_back(_protractor->IsProtractorPreciseObservable().Changed.Subscribe(
        [this](const auto&) { PropertyChanged.Raise(QStringLiteral("IsProtractorPrecise")); }));
    _connections.push_back(_protractor->ProtractorAngleObservable().Changed.Subscribe(
        [this](const auto&) { PropertyChanged.Raise(QStringLiteral("ProtractorAngle")); }));
}

ProtractorCircularModel::~ProtractorCircularModel()
{
    // The callbacks capture this, so they are let go before the view model reference is.
    _connections.clear();
}

Shared::Types::Geometry::Rectangle2D ProtractorCircularModel::Bounds() const
{
    return _protractor->Bounds();
}

void ProtractorCircularModel::SetBounds(const Rectangle2D& value)
{
    _protractor->SetBounds(value);
}

Shared::Types::Geometry::Rectangle2D ProtractorCircularModel::ConstrainedBounds() const
{
    return _protractor->ConstrainedBounds();
}

void ProtractorCircularModel::SetConstrainedBounds(const Rectangle2D& value)
{
    _protractor->SetConstrainedBounds(value);
}

Shared::Types::Geometry::Rectangle2D ProtractorCircularModel::DoConstrainBounds(const Rectangle2D& value) const
{
    return _protractor->DoConstrainBounds(value);
}

bool ProtractorCircularModel::IsProtractorPrecise() const
{
    return _protractor->IsProtractorPrecise();
}

void ProtractorCircularModel::SetIsProtractorPrecise(bool value)
{
    _protractor->SetIsProtractorPrecise(value);
}

Shared::Types::Numerics::Angle ProtractorCircularModel::ProtractorAngle() const
{
    return Angle(_protractor->ProtractorAngle());
}

void ProtractorCircularModel::SetProtractorAngle(Angle value)
{
    // The view model takes radians: an Angle of 90 degrees arrives as about 1.5708.
    _protractor->SetProtractorAngle(value.Radians());
}

void ProtractorCircularModel::SetIsProtractorActive(bool value)
{
    if (!value) {
        // Deactivating is a plain call, while activating returns an operation that is not awaited:
        // the setter can return before the protractor shows, and the text goes along for a
        // failure.
        _protractor->DeactivateProtractor();
        return;
    }
    auto activating = _protractor->ActivateProtractor();
    Shared::Types::Async::FireAndForget(std::move(activating), QStringLiteral("Unable to show the protractor"));
}

std::shared_ptr<Shared::Canvas::Services::Input::IInputTransformer> ProtractorCircularModel::InputTransformer() const
{
    return _protractor->InputTransformer_();
}

} // namespace Kestrova::Views::Workspace
