/*
 * Hands out one bridge per file item and counts the delegates that show it. Hold finds or makes
 * the bridge and moves a holder off its previous item; Release lowers the count and, at zero, Drop
 * removes the bridge. _held (holder to item) and _holders (item to count) have to change together,
 * or a bridge would go too early or stay too long. Items that leave the list go through Forget or
 * ForgetEach, which drop bridges whatever the count.
 */
#include "Kv.App/Views/Dashboard/v2/Files/HeldItemBridges.h"

#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlEngine>

#include <iterator>
#include <utility>

namespace Kestrova::Views::Dashboard::v2::Files {

using Shared::Foundation::Qml::ViewModelBridge;

HeldItemBridges::HeldItemBridges(QObject* owner, Binder bind) : _owner(owner), _bind(std::move(bind))
{
    if (!_bind)
        _bind = [](std::shared_ptr<FileViewItem> item) { return DashboardBindings::Bind(std::move(item)); };
}

// A bridge already deleted elsewhere reads as null through its QPointer, and deleting null does
// nothing.
HeldItemBridges::~HeldItemBridges()
{
    // Nothing reads them any more: they go with their items' last owner.
    for (const auto& bridge : std::as_const(_bridges))
        delete bridge.data();
}

ViewModelBridge* HeldItemBridges::Hold(const std::shared_ptr<FileViewItem>& item, QObject* holder)
{
    if (holder) {
        const auto held = _held.find(holder);
        if (held != _held.end() && item && held.value() == item.get() && _bridges.value(item.get()))
            return _bridges.value(item.get());
        if (held != _held.end()) {
            // A reused delegate lets its last item go.
            const FileViewItem* previous = held.value();
            _held.erase(held);
            Release(previous);
        }
        // A holder is connected once, however many items it shows in turn; otherwise its end would
        // run the handler several times.
        if (!_watched.contains(holder)) {
            _watched.insert(holder);
            connect(holder, &QObject::destroyed, this, [this, holder] {
                _watched.remove(holder);
                if (const FileViewItem* previous = _held.take(holder))
                    Release(previous);
            });
        }
    }
    if (!item)
        return nullptr;
    auto& bridge = _bridges[item.get()];
    // Null for a new entry, and also when the bridge was deleted elsewhere, since QPointer then
    // clears itself.
    if (!bridge) {
        bridge = new ViewModelBridge(_bind(item), _owner);
        // Without this the script engine could take the bridge over and collect it while this
        // table still hands it out.
        QQmlEngine::setObjectOwnership(bridge, QQmlEngine::CppOwnership);
    }
    if (holder) {
        _held.insert(holder, item.get());
        ++_holders[item.get()];
    }
    return bridge;
}

void HeldItemBridges::Forget(const QSet<const FileViewItem*>& listed)
{
    // Gathered first, because Drop takes entries out of _bridges and would upset a loop still
    // running over it.
    QList<const FileViewItem*> gone;
    for (auto it = _bridges.cbegin(); it != _bridges.cend(); ++it)
        if (!listed.contains(it.key()))
            gone.append(it.key());
    for (const FileViewItem* item : gone)
        Drop(item);
    // Holders of removed items hold nothing: a new item at the same address
    // starts afresh.
    for (auto it = _held.begin(); it != _held.end();)
        it = listed.contains(it.value()) ? std::next(it) : _held.erase(it);
}

void HeldItemBridges::ForgetEach(const QList<std::shared_ptr<FileViewItem>>& removed)
{
    for (const auto& item : removed) {
        const FileViewItem* gone = item.get();
        Drop(gone);
        for (auto it = _held.begin(); it != _held.end();)
            it = it.value() == gone ? _held.erase(it) : std::next(it);
    }
}

void HeldItemBridges::Clear()
{
    const auto items = _bridges.keys();
    for (const FileViewItem* item : items)
        Drop(item);
    _held.clear();
}

void HeldItemBridges::Release(const FileViewItem* item)
{
    // With two holders the first release leaves 1 and the bridge stays; the second reaches 0 and
    // drops it.
    const auto count = _holders.find(item);
    if (count == _holders.end() || --count.value() > 0)
        return;
    Drop(item);
}

void HeldItemBridges::Drop(const FileViewItem* item)
{
    _holders.remove(item);
    // Late: a binding may still read it in this turn.
    if (auto bridge = _bridges.take(item))
        bridge->deleteLater();
}

} // namespace Kestrova::Views::Dashboard::v2::Files
