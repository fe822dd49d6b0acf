/*
 * Keeps the protractor's state and lets a dial drive it. While a document is available a menu item
 * exists on the dial, and its events end in the same setters that other callers use: selection
 * activates, rotation turns, a press toggles precision and screen contact moves the bounds. Bounds
 * pass through the constraint before they are stored. The menu item doubles as the flag for
 * whether the dial is connected, so setting up and taking down can each be repeated without
 * effect.
 */
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"

#include "Kv.Shared.Canvas.Model/Hardware/Dial/IDialInputDeviceService.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformer.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <cmath>

namespace Kestrova::Views::Workspace {

using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Rectangle2D;

ProtractorViewModel::ProtractorViewModel(std::shared_ptr<DialService> dialInputDeviceService,
                                         std::shared_ptr<InputTransformer> inputTransformer)
    : _dialService(std::move(dialInputDeviceService)), _inputTransformer(std::move(inputTransformer))
{
    // The members are checked because the parameters have already been moved from.
    Shared::Diagnostics::Guard::IsNotNull(_inputTransformer, "inputTransformer");
    Shared::Diagnostics::Guard::IsNotNull(_dialService, "dialInputDeviceService");
}

ProtractorViewModel::~ProtractorViewModel()
{
    // The handlers capture this, so they go before the item is removed: nothing raised by the
    // removal should reach a half-destroyed object.
    _dialConnections.clear();
    if (_dialMenuItem)
        _dialService->RemoveMenuItem(_dialMenuItem);
}

SharedTask<bool> ProtractorViewModel::ActivateProtractor()
{
    // Nothing is awaited: it completes before it returns.
    _isActive->UpdateValue(true);
    co_return true;
}

void ProtractorViewModel::DeactivateProtractor()
{
    _isActive->UpdateValue(false);
}

Rectangle2D ProtractorViewModel::DoConstrainBounds(const Rectangle2D& value) const
{
    // Only the minimum corner is clamped. With a constraint of 0 to 100 on both axes, a value from
    // (150, -20) to (190, 10) has its corner moved to (100, 0) and keeps its size of 40 by 30,
    // giving (100, 0) to (140, 30).
    const Rectangle2D& c = _constrainedBounds;
    double x = value.MinX();
    if (c.MinX() > x)
        x = c.MinX();
    else if (x > c.MaxX())
        x = c.MaxX();
    double y = value.MinY();
    if (c.MinY() > y)
        y = c.MinY();
    else if (y > c.MaxY())
        y = c.MaxY();
    // An invalid rectangle counts as one of zero size; the negated comparisons below also catch
    // NaN.
    const double width = value.IsValid() ? value.MaxX() - value.MinX() : 0.0;
    const double height = value.IsValid() ? value.MaxY() - value.MinY() : 0.0;
    // Sides of a normalised rectangle are never negative, but they overflow.
    if (!(width >= 0) || !(height >= 0) || !std::isfinite(width) || !std::isfinite(height))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The size cannot be negative."),
                                                     QStringLiteral("value"));
    return Rectangle2D(x, y, x + width, y + height);
}

void ProtractorViewModel::SetBounds(const Rectangle2D& value)
{
    // The comparison uses the constrained value, so dragging further against an edge raises no
    // notification once the bounds rest there.
    const Rectangle2D constrained = DoConstrainBounds(value);
    if (constrained == _bounds)
        return;
    _bounds = constrained;
    NotifyPropertyChanged("Bounds");
}

void ProtractorViewModel::SetConstrainedBounds(const Rectangle2D& value)
{
    if (value == _constrainedBounds)
        return;
    // The constraint is stored first because SetBounds reads it. The bounds keep no memory of an
    // unconstrained place, so widening the constraint later does not move them back.
    _constrainedBounds = value;
    NotifyPropertyChanged("ConstrainedBounds");
    SetBounds(_bounds);
}

void ProtractorViewModel::EnsureProtractor()
{
    if (_dialMenuItem)
        return;
    // No dial on this system: nothing to offer.
    auto item = _dialService->AddMenuItem(DialMenuItemKind, QStringLiteral("Protractor"));
    if (!item)
        return;
    std::weak_ptr<bool> alive = _alive;
    // The handler is stored in the item's own event; a strong reference there would make the item
    // keep itself alive.
    std::weak_ptr<DialMenuItem> weakItem = item;
    _dialConnections.push_back(item->IsSelectedChanged.Subscribe([this, alive, weakItem] {
        auto selected = weakItem.lock();
        // Only becoming selected matters here; losing the selection leaves the protractor as it
        // is.
        if (selected && selected->IsSelected() && alive.lock()) {
            auto activating = ActivateProtractor();
            Shared::Types::Async::FireAndForget(std::move(activating), QStringLiteral("Unable to show the protractor"));
        }
    }));
    _dialConnections.push_back(item->Rotated.Subscribe(
        [this](DialMenuItem&, Shared::Types::Numerics::Angle delta) { OnRotated(delta.Radians()); }));
    _dialConnections.push_back(item->Actioned.Subscribe(
        [this](DialMenuItem&, Shared::Types::Geometry::Point2D) { SetIsProtractorPrecise(!IsProtractorPrecise()); }));
    // Contact reported by the dial service selects the protractor's item first, then moves the
    // protractor to the contact's rectangle.
    _dialConnections.push_back(_dialService->ScreenContactStarted.Subscribe([this](Rectangle2D r) {
        _dialService->TrySelectMenuItem(_dialMenuItem);
        SetBounds(r);
    }));
    _dialConnections.push_back(_dialService->ScreenContactContinued.Subscribe([this](Rectangle2D r) { SetBounds(r); }));
    // Stored last, since the local is needed for the subscriptions above; the contact handler
    // reads the member only when an event arrives.
    _dialMenuItem = std::move(item);
}

void ProtractorViewModel::DisableProtractor()
{
    if (!_dialMenuItem)
        return;
    // Same order as in the destructor. The reset lets the next EnsureProtractor create a new item.
    _dialConnections.clear();
    _dialService->RemoveMenuItem(_dialMenuItem);
    _dialMenuItem.reset();
    DeactivateProtractor();
}

void ProtractorViewModel::SetDocAvailability(bool isAvailable)
{
    if (isAvailable)
        EnsureProtractor();
    else
        DisableProtractor();
}

void ProtractorViewModel::OnRotated(double deltaRadians)
{
    // In precise mode a turn of 0.5 radians adds 0.05 to the angle, otherwise the full 0.5. The
    // sum is not wrapped to one turn.
    const double step = IsProtractorPrecise() ? FineRotationStep : 1.0;
    SetProtractorAngle(ProtractorAngle() + deltaRadians * step);
}

} // namespace Kestrova::Views::Workspace
