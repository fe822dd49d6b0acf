#pragma once

#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "Kv.Shared.Foundation/Collections/DependentCollectionMultiSelect.h"
#include "Kv.Shared.Foundation/Collections/DependentCollectionSingleSelect.h"
#include "Kv.Shared.Foundation/IViewModel.h"
#include "Kv.Shared.Foundation/IViewModelPart.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/WhenAll.h"
#include "Kv.Shared.Types/Collections/RangeOf.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QAnyStringView>

#include <algorithm>
#include <concepts>
#include <memory>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Foundation {

// The activatable view model. Activate, Deactivate and DisposeAsync run one
// at a time (a call that arrives meanwhile waits, then sees the state the
// earlier one left); each reaches the dependents first, all together, and
// then the view model's own hooks:
//
//   Activate:     dependents, IsActive true, OnInitialize (first time only), OnActivate
//   Deactivate:   dependents, IsActive false, OnDeactivate
//   DisposeAsync: dependents, OnDeactivate (when active), IsActive false, OnDispose
//
// A failing dependent fails the step after all dependents have finished,
// before this view model's own part; a failing hook leaves the earlier
// parts done. A hook must not await a step of its own view model: the lock
// is not re-entrant. The view model must outlive its operations, and the
// dependents are changed on its own thread.
class ViewModelBase : public NotifyBase, public virtual IViewModel
{
public:
    ~ViewModelBase() override;

    // Fails with InvalidOperationException once disposed.
    Types::Async::SharedTask<void> Activate() final;
    // Does nothing once disposed.
    Types::Async::SharedTask<void> Deactivate() final;
    Types::Async::SharedTask<void> DisposeAsync() final;
    // Blocks until the disposal has finished and rethrows its error; on a
    // UI thread it runs the event loop meanwhile.
    void Dispose() final;

    bool IsActive() const final { return _isActive; }
    bool IsDisposed() const { return _isDisposed; }
    // The activations that got as far as setting IsActive; never lowered.
    int ActivationCount() const { return _activationCount; }

    // Not owned, and not read by the base.
    IViewModel* Parent() const { return _parent; }
    void SetParent(IViewModel* value) { _parent = value; }

    // The ViewType of view models that stand for a screen, section, menu,
    // panel or dialog; 0 (Unknown) for items.
    int Id() const override { return 0; }

protected:
    ViewModelBase() = default;

    virtual Types::Async::SharedTask<void> OnInitialize() { return ActivationSteps::Completed(); }
    virtual Types::Async::SharedTask<void> OnActivate() { return ActivationSteps::Completed(); }
    virtual Types::Async::SharedTask<void> OnDeactivate() { return ActivationSteps::Completed(); }
    virtual Types::Async::SharedTask<void> OnDispose() { return ActivationSteps::Completed(); }

    // Brings a new dependent into this view model's state (Activate when
    // active, else Deactivate) and returns that operation without awaiting
    // it; a dependent already present gives a completed operation. Throws
    // ArgumentNullException ("dependent").
    Types::Async::SharedTask<void> AddDependent(std::shared_ptr<IViewModel> dependent);
    // Removes the dependent and returns its Deactivate; a completed
    // operation when it is not a dependent.
    Types::Async::SharedTask<void> RemoveDependent(const std::shared_ptr<IViewModel>& dependent);

    // Each element in order; completes when all their operations have. An
    // absent element refuses the whole sequence before any is added:
    // ArgumentNullException ("dependent").
    template <Types::Collections::RangeOf<std::shared_ptr<IViewModel>> R>
    Types::Async::SharedTask<void> AddDependents(R&& dependents)
    {
        std::vector<std::shared_ptr<IViewModel>> all;
        for (auto&& dependent : dependents)
            all.push_back(std::forward<decltype(dependent)>(dependent));
        for (const auto& dependent : all)
            Diagnostics::Guard::IsNotNull(dependent, "dependent");
        std::vector<Types::Async::SharedTask<void>> pending;
        for (auto& dependent : all)
            pending.push_back(AddDependent(std::move(dependent)));
        return Types::Async::WhenAll(std::move(pending));
    }

    template <Types::Collections::RangeOf<std::shared_ptr<IViewModel>> R>
    Types::Async::SharedTask<void> RemoveDependents(R&& dependents)
    {
        std::vector<Types::Async::SharedTask<void>> pending;
        for (auto&& dependent : dependents)
            pending.push_back(RemoveDependent(dependent));
        return Types::Async::WhenAll(std::move(pending));
    }

    // A property that holds a child view model: on a real change the old
    // child is removed (and deactivated), the new one added (and brought
    // into this view model's state). Their operations run on unawaited;
    // failures are logged.
    template <typename T, typename... Names>
        requires std::derived_from<T, IViewModel> && (std::convertible_to<const Names&, QAnyStringView> && ...)
    bool SetDependent(std::shared_ptr<T>& backingVariable, std::shared_ptr<T> newValue, QAnyStringView propertyName,
                      const Names&... otherProperties)
    {
        std::shared_ptr<T> oldValue = backingVariable;
        if (!SetProperty(backingVariable, newValue, propertyName, otherProperties...))
            return false;
        if (oldValue)
            Types::Async::FireAndForget(RemoveDependent(oldValue),
                                        QStringLiteral("Unable to deactivate a removed dependent"));
        if (newValue)
            Types::Async::FireAndForget(AddDependent(newValue),
                                        QStringLiteral("Unable to bring an added dependent into its owner's state"));
        return true;
    }

    // A collection of child view models that follows this view model from
    // its next Activate, Deactivate or DisposeAsync on; parent is the
    // caller itself. Throws ArgumentNullException ("parent").
    template <typename TSource, typename TItem = IViewModelPart>
    std::shared_ptr<Collections::DependentCollectionSingleSelect<TSource, TItem>>
    CreateCollectionSingleSelect(TSource* parent)
    {
        auto collection = std::make_shared<Collections::DependentCollectionSingleSelect<TSource, TItem>>(parent);
        _dependents.push_back(collection);
        return collection;
    }

    template <typename TSource, typename TItem = IViewModelPart>
    std::shared_ptr<Collections::DependentCollectionMultiSelect<TSource, TItem>>
    CreateCollectionMultiSelect(TSource* parent)
    {
        auto collection = std::make_shared<Collections::DependentCollectionMultiSelect<TSource, TItem>>(parent);
        _dependents.push_back(collection);
        return collection;
    }

    // ObjectDisposedException naming the class once disposed.
    void ThrowIfDisposed() const;

private:
    void LogDestroyedWhileActive() const noexcept;

    Types::Async::AsyncLock<> _activationLock;
    bool _isActive = false;
    std::vector<std::shared_ptr<IActivatable>> _dependents;
    bool _isDisposed = false;
    IViewModel* _parent = nullptr;
    int _activationCount = 0;
};

} // namespace Kestrova::Shared::Foundation
