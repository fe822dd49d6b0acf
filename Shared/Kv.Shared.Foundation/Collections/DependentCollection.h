#pragma once

#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "Kv.Shared.Foundation/IViewModel.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/WhenAll.h"
#include "Kv.Shared.Types/Collections/AsyncCollection.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QList>

#include <concepts>
#include <exception>
#include <memory>
#include <utility>

namespace Kestrova::Shared::Foundation::Collections {

// Child view models that follow their parent: an item that joins is
// activated when the parent is active and deactivated otherwise, an item
// that leaves is deactivated, and the parent's Activate, Deactivate and
// DisposeAsync reach every item (under the read lock, so membership does
// not change meanwhile). Made by the view-model base, which enters it in
// its dependents.
//
// The parent owns the collection and outlives it. An item's own steps must
// not change the same collection: that waits for a lock its caller holds.
template <typename T>
    requires std::derived_from<T, IViewModel>
class DependentCollection : public Types::Collections::AsyncCollection<std::shared_ptr<T>>, public IActivatable
{
public:
    using ItemPointer = std::shared_ptr<T>;

    Types::Async::SharedTask<void> Activate() override { return ForEachItem(&IActivatable::Activate); }
    Types::Async::SharedTask<void> Deactivate() override { return ForEachItem(&IActivatable::Deactivate); }
    // Disposes the items and keeps them.
    Types::Async::SharedTask<void> DisposeAsync() override { return ForEachItem(&IActivatable::DisposeAsync); }

    // Empties the collection (one reset, every item deactivated) and then,
    // outside the lock, disposes the former items. They are disposed also
    // when a deactivation failed; the first error then fails the operation.
    Types::Async::SharedTask<void> ClearAndDisposeAll()
    {
        std::exception_ptr error;
        QList<ItemPointer> removed;
        {
            auto hold = co_await this->InternalLocker.LockWrite();
            removed = this->ToList();
            try {
                auto clearing = this->ClearUnlocked();
                co_await std::move(clearing);
            } catch (...) {
                error = std::current_exception();
            }
        }
        try {
            auto disposing = ActivationSteps::RunAll(std::move(removed), &IActivatable::DisposeAsync);
            co_await std::move(disposing);
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
        if (error)
            std::rethrow_exception(error);
    }

protected:
    // Throws ArgumentNullException ("parent").
    explicit DependentCollection(const IViewModel* parent) : _parent(parent)
    {
        Diagnostics::Guard::IsNotNull(parent, "parent");
    }

    // An absent item never enters: ArgumentNullException ("item").
    void OnItemAdding(const ItemPointer& item) override { Diagnostics::Guard::IsNotNull(item, "item"); }

    Types::Async::SharedTask<void> OnItemAdded(ItemPointer item) override
    {
        Diagnostics::Guard::IsNotNull(item, "item");
        return _parent->IsActive() ? item->Activate() : item->Deactivate();
    }

    Types::Async::SharedTask<void> OnItemRemoved(ItemPointer item) override { return item->Deactivate(); }

private:
    Types::Async::SharedTask<void> ForEachItem(ActivationSteps::Step step)
    {
        auto hold = co_await this->InternalLocker.LockRead();
        auto running = ActivationSteps::RunAll(this->ToList(), step);
        co_await std::move(running);
    }

    const IViewModel* _parent;
};

} // namespace Kestrova::Shared::Foundation::Collections
