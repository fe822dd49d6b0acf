/*
 * Keeps the displayed view in step with the current view model. A change deactivates the old view
 * model, waits for that to finish, then applies the new template and, if the region is loaded,
 * activates the new pair. These steps are coroutines started without waiting, so each one checks
 * after a wait whether the region still exists. Steps that have a view also share one lock, which
 * stops an activation and a deactivation from overlapping.
 */
#include "Kv.App/Controls/ViewRegion.h"

#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/WhenAll.h"

#include <QQuickWindow>

#include <vector>

namespace Kestrova::Controls {

namespace {

const QString kViewRegionActivated = QStringLiteral("Activated");
const QString kViewRegionDeactivated = QStringLiteral("Deactivated");

QObject* ViewRegionStateGroup(const QQuickItem* view)
{
    // The search covers all QObject descendants and matches objectName, so a QML id alone does not
    // make the group findable.
    return view ? view->findChild<QObject*>(QStringLiteral("ActivationStates")) : nullptr;
}

} // namespace

ViewRegion::ViewRegion(QQuickItem* parent) : AdaptiveContentBase(parent) {}

ViewRegion::~ViewRegion()
{
    *_alive = false;
}

ViewMappingCollection& ViewRegion::Map()
{
    if (!_map)
        _map.emplace();
    return *_map;
}

void ViewRegion::SetMap(ViewMappingCollection value)
{
    _map = std::move(value);
    UpdateTemplate(_viewModel);
}

void ViewRegion::SetViewModel(std::shared_ptr<IViewModel> value)
{
    if (value == _viewModel)
        return;
    // The member already holds the new view model when the change starts, which lets
    // ChangeViewModel notice a later one. If B is replaced by C while A is still deactivating, the
    // step for B finds C and stops.
    auto old = std::exchange(_viewModel, std::move(value));
    Shared::Types::Async::FireAndForget(ChangeViewModel(std::move(old), _viewModel),
                                        QStringLiteral("ViewRegion: unable to change the view model"));
}

ViewRegion::Task ViewRegion::ChangeViewModel(std::shared_ptr<IViewModel> old, std::shared_ptr<IViewModel> value)
{
    // A null on either side, or no view yet, takes the full path below. Recycling calls neither
    // Activate nor Deactivate.
    if (_isRecyclingEnabled && old && value && (old->Id() == value->Id() || Map().isEmpty()) && Content()) {
        Content()->setProperty("dataContext", QVariant::fromValue(dynamic_cast<QObject*>(value.get())));
        co_return;
    }
    const auto alive = _alive;
    // The view model leaving is the one deactivated, before its view goes.
    auto deactivation = DeactivateItems(old, Content());
    co_await std::move(deactivation);
    // The flag must be tested first, since reading _viewModel needs a living region.
    if (!*alive || _viewModel != value)
        co_return;
    UpdateTemplate(value);
}

void ViewRegion::OnApplyTemplate()
{
    if (!_viewModel)
        UpdateTemplate(nullptr);
}

void ViewRegion::UpdateTemplate(const std::shared_ptr<IViewModel>& vm)
{
    if (!vm) {
        Apply(_emptyTemplate, nullptr);
        return;
    }
    std::shared_ptr<ViewMappingBase> mapping;
    for (const auto& candidate : Map()) {
        if (candidate && candidate->Id() == vm->Id()) {
            mapping = candidate;
            break;
        }
    }
    // A mapping without a template falls back to the fallback template, yet its own data-bound
    // flag still decides how that template is applied.
    QQmlComponent* chosen = mapping && mapping->Template() ? mapping->Template() : _fallbackTemplate.data();
    const bool isDataBound = mapping ? mapping->IsDataBound() : _isFallbackDataBound;
    if (!isDataBound) {
        Apply(chosen, nullptr);
        return;
    }
    Apply(chosen, dynamic_cast<QObject*>(vm.get()));
    // Starting from the deactivated state makes the later activation a real change of state, which
    // a transition in the view can respond to.
    if (auto* view = Content())
        GoToActivationState(view, kViewRegionDeactivated);
    if (IsLoaded())
        Shared::Types::Async::FireAndForget(ActivateItems(vm, Content()),
                                            QStringLiteral("ViewRegion: unable to activate the view"));
}

ViewRegion::Task ViewRegion::ActivateItems(std::shared_ptr<IViewModel> vm, QPointer<QQuickItem> control)
{
    return RunActivation(std::move(vm), std::move(control), true);
}

ViewRegion::Task ViewRegion::DeactivateItems(std::shared_ptr<IViewModel> vm, QPointer<QQuickItem> control)
{
    return RunActivation(std::move(vm), std::move(control), false);
}

ViewRegion::Task ViewRegion::RunActivation(std::shared_ptr<IViewModel> vm, QPointer<QQuickItem> control,
                                           bool activate)
{
    // Without a view there is no state to set, so the view model is driven alone and the lock is
    // not taken.
    if (!control) {
        if (vm) {
            auto step = activate ? vm->Activate() : vm->Deactivate();
            co_await std::move(step);
        }
        co_return;
    }
    const auto alive = _alive;
    const auto lock = _activationLock;
    // The releaser lives until the coroutine ends, so the lock also covers the wait for the view
    // model's own step.
    auto releaser = co_await lock->Lock();
    if (!*alive)
        co_return;
    auto step = vm ? (activate ? vm->Activate() : vm->Deactivate()) : Shared::Foundation::ActivationSteps::Completed();
    // The view may have been destroyed during the wait for the lock, in which case the QPointer is
    // now null.
    if (control)
        GoToActivationState(control, activate ? kViewRegionActivated : kViewRegionDeactivated);
    co_await std::move(step);
}

void ViewRegion::OnActivate()
{
    Shared::Types::Async::FireAndForget(ActivateItems(_viewModel, Content()),
                                        QStringLiteral("ViewRegion: unable to activate the view"));
}

void ViewRegion::OnDeactivate()
{
    Shared::Types::Async::FireAndForget(DeactivateItems(_viewModel, Content()),
                                        QStringLiteral("ViewRegion: unable to deactivate the view"));
}

QString ViewRegion::ActivationState(const QQuickItem* view)
{
    const auto* group = ViewRegionStateGroup(view);
    return group ? group->property("state").toString() : QString();
}

void ViewRegion::GoToActivationState(QQuickItem* view, const QString& state)
{
    if (auto* group = ViewRegionStateGroup(view))
        group->setProperty("state", state);
}

} // namespace Kestrova::Controls
