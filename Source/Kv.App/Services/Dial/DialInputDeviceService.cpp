/*
 * Connects the dial's events to the menu entries that features add. Selection arrives from the
 * controller gaining control, from an entry being invoked or from TrySelectMenuItem, and in each
 * case ends in MakeSelected, which sets the flags of the held entries and then the selected item.
 * Rotation and clicks go to the first held entry whose flag is set; screen contact is passed on
 * unchanged. Device items are matched to held entries by their tag.
 */
#include "Kv.App/Services/Dial/DialInputDeviceService.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <numbers>

namespace Kestrova::Services {

using Dial::DialInputDeviceMenuItem;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::Angle;

namespace {

// What a kind of menu entry is created with: its icon, the rotation step in degrees and whether
// the dial gives feedback.
struct Kind
{
    const char16_t* icon;
    double resolutionDegrees;
    bool useFeedback;
};

const Kind* KindOf(int type)
{
    static const Kind kinds[] = {
        {u"Protractor", 1, false}, {u"Opacity", 5, true}, {u"Thickness", 5, true},
        {u"Grid", 20, true},       {u"Rotate", 5, true},
    };
    // Kinds count from 1 while the table counts from 0: type 3 gives kinds[2], Thickness with 5
    // degrees and feedback. Types outside 1 to 5 give null, which AddMenuItem turns into an
    // exception.
    if (type < 1 || type > 5)
        return nullptr;
    return &kinds[type - 1];
}

} // namespace

DialInputDeviceService::DialInputDeviceService(std::shared_ptr<IUIThreadService> uiThreadService,
                                               std::shared_ptr<Dial::IRadialControllerSource> controller)
    : _uiThreadService(std::move(uiThreadService)), _controller(std::move(controller))
{
    if (!_uiThreadService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("uiThreadService"));
    if (!_controller)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("controller"));

    _hooks.push_back(_controller->ControlAcquired.Subscribe([this] {
        const auto platformItem = _controller->SelectedMenuItem();
        // A device item without a tag, or with one that matches no held entry, is not ours, so our
        // entries all lose their selection.
        auto ours = platformItem ? FindByTag(platformItem->Tag()) : nullptr;
        if (ours)
            MakeSelected(std::move(ours));
        else
            UnselectAll();
    }));
    _hooks.push_back(_controller->RotationChanged.Subscribe([this](double degrees) {
        // Converts degrees to radians and reverses the direction: 90 from the controller reaches
        // the entry as about -1.57.
        if (const auto item = FirstSelected())
            item->NotifyRotation(Angle(degrees * -std::numbers::pi / 180.0));
    }));
    _hooks.push_back(_controller->ButtonClicked.Subscribe([this](const std::optional<Point2D>& position) {
        if (const auto item = FirstSelected())
            item->NotifyClicked(position.value_or(Point2D(0, 0)));
    }));
    _hooks.push_back(_controller->ScreenContactStarted.Subscribe(
        [this](const Rectangle2D& bounds) { ScreenContactStarted.Raise(bounds); }));
    _hooks.push_back(_controller->ScreenContactContinued.Subscribe(
        [this](const Rectangle2D& bounds) { ScreenContactContinued.Raise(bounds); }));
    _hooks.push_back(_controller->ScreenContactEnded.Subscribe([this] { ScreenContactEnded.Raise(); }));
}

// Selections still waiting for the UI thread look at this flag before touching the service, so
// they do nothing once it is gone.
DialInputDeviceService::~DialInputDeviceService()
{
    *_alive = false;
}

std::shared_ptr<DialInputDeviceService::IMenuItem> DialInputDeviceService::AddMenuItem(int type, const QString& label)
{
    const Kind* kind = KindOf(type);
    if (!kind)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"), type,
                                                               QStringLiteral("Unknown dial menu item kind."));
    auto item = std::make_shared<DialInputDeviceMenuItem>(label, QString::fromUtf16(kind->icon),
                                                          Angle::FromDegrees(kind->resolutionDegrees),
                                                          kind->useFeedback);
    // The subscription is stored beside its entry, so the two leave the list together on removal.
    Active active{item, item->WrappedMenuItem()->Invoked.Subscribe([this](Dial::RadialControllerMenuItem& invoked) {
                      auto ours = FindByTag(invoked.Tag());
                      if (ours)
                          MakeSelected(std::move(ours));
                      else
                          UnselectAll();
                  })};
    _controller->AddMenuItem(item->WrappedMenuItem());
    _activeMenuItems.push_back(std::move(active));
    return item;
}

void DialInputDeviceService::RemoveMenuItem(const std::shared_ptr<IMenuItem>& item)
{
    const auto ours = Find(item.get());
    if (!ours)
        return;
    _controller->RemoveMenuItem(ours->WrappedMenuItem());
    // Must come before FirstSelected below, which would otherwise be able to return the entry
    // being removed.
    std::erase_if(_activeMenuItems, [&](const Active& a) { return a.item == ours; });
    if (_selectedMenuItem == ours) {
        ours->NotifySelectionChanged(false);
        SetSelected(FirstSelected());
    }
}

void DialInputDeviceService::TrySelectMenuItem(const std::shared_ptr<IMenuItem>& item)
{
    auto ours = Find(item.get());
    if (!ours)
        return;
    // The device must both accept the request and report the item as selected; otherwise the
    // present selection stays as it is.
    if (_controller->TrySelectMenuItem(ours->WrappedMenuItem())
        && _controller->SelectedMenuItem() == ours->WrappedMenuItem())
        MakeSelected(std::move(ours));
}

std::shared_ptr<DialInputDeviceMenuItem> DialInputDeviceService::Find(const IMenuItem* item) const
{
    for (const auto& a : _activeMenuItems)
        if (a.item.get() == item)
            return a.item;
    return nullptr;
}

// Compares addresses only and never follows the tag, so a tag left from a removed entry cannot be
// dereferenced here.
std::shared_ptr<DialInputDeviceMenuItem> DialInputDeviceService::FindByTag(const void* tag) const
{
    if (!tag)
        return nullptr;
    for (const auto& a : _activeMenuItems)
        if (static_cast<const void*>(a.item.get()) == tag)
            return a.item;
    return nullptr;
}

std::shared_ptr<DialInputDeviceMenuItem> DialInputDeviceService::FirstSelected() const
{
    for (const auto& a : _activeMenuItems)
        if (a.item->IsSelected())
            return a.item;
    return nullptr;
}

void DialInputDeviceService::MakeSelected(std::shared_ptr<DialInputDeviceMenuItem> item)
{
    // Off the UI thread the call is handed over and runs again from the start there. The lambda
    // holds the entry itself, but only a weak hold on the flag that tells whether the service
    // still exists.
    if (!_uiThreadService->IsUIThread()) {
        std::weak_ptr<bool> alive = _alive;
        _uiThreadService->Invoke([this, alive, item] {
            if (const auto a = alive.lock(); a && *a)
                MakeSelected(item);
        });
        return;
    }
    // The item may have been removed while the selection was on its way.
    if (!Find(item.get()))
        return;
    // The others are deselected before the new entry is selected, so its handlers do not find two
    // entries selected.
    for (const auto& a : _activeMenuItems)
        if (a.item != item)
            a.item->NotifySelectionChanged(false);
    item->NotifySelectionChanged(true);
    SetSelected(std::move(item));
}

void DialInputDeviceService::UnselectAll()
{
    for (const auto& a : _activeMenuItems)
        a.item->NotifySelectionChanged(false);
    SetSelected(nullptr);
}

// Raises the change only when the entry differs, so selecting the same one twice notifies once.
// The flags of the entries are already up to date when the callers get here.
void DialInputDeviceService::SetSelected(std::shared_ptr<DialInputDeviceMenuItem> item)
{
    if (_selectedMenuItem == item)
        return;
    _selectedMenuItem = std::move(item);
    SelectedMenuItemChanged.Raise();
}

} // namespace Kestrova::Services
