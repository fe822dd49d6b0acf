#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

namespace Kestrova::Shared::Foundation::Qml {
class ViewModelBridge;
}

namespace Kestrova::Views::Dashboard::v2::Files {

class FileViewItem;

// The bridges a file view shows its items through, one per item, each kept
// while some holder (a delegate) shows that item and dropped once none does.
// Keeping one for every file ever scrolled past made each pass of the
// script engine's collector longer, and those passes were a scroll's
// longest frames.
class HeldItemBridges final : public QObject
{
    Q_OBJECT

public:
    using Binder = std::function<Shared::Foundation::Qml::BoundViewModel(std::shared_ptr<FileViewItem>)>;

    // Bridges are made under `owner` (none: they are deleted here), over
    // what `bind` shows of an item (none: all the markup binds of it).
    explicit HeldItemBridges(QObject* owner = nullptr, Binder bind = {});
    ~HeldItemBridges() override;

    // The item's bridge, now held by `holder` in place of what it held
    // before; without a holder the bridge stays until Forget or Clear. Null
    // for no item.
    Shared::Foundation::Qml::ViewModelBridge* Hold(const std::shared_ptr<FileViewItem>& item, QObject* holder);
    // Drops the bridges of items not in `listed`.
    void Forget(const QSet<const FileViewItem*>& listed);
    // Drops the bridges of the items that left the list: no pass over the
    // list, so thousands of single removals stay cheap.
    void ForgetEach(const QList<std::shared_ptr<FileViewItem>>& removed);
    void Clear();
    int Count() const { return static_cast<int>(_bridges.size()); }

private:
    void Release(const FileViewItem* item);
    void Drop(const FileViewItem* item);

    QObject* _owner;
    Binder _bind;
    QHash<const FileViewItem*, QPointer<Shared::Foundation::Qml::ViewModelBridge>> _bridges;
    // What each holder shows, and how many hold each item.
    QHash<const QObject*, const FileViewItem*> _held;
    QHash<const FileViewItem*, int> _holders;
    QSet<const QObject*> _watched;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
