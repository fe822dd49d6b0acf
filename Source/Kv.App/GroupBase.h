/*
 * Pairs a heading with an observable collection, so that a grouped list can show both.
 */
#pragma once

#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <QString>

namespace Kestrova {

// A named group of items for grouped lists.
template <typename T>
class GroupBase : public Shared::Foundation::NotifyBase
{
public:
    const QString& Heading() const { return _heading; }
    void SetHeading(const QString& value) { SetProperty(_heading, value, "Heading"); }

    // The group's own collection, not a copy. Changes inside it are reported by the collection
    // itself; the group raises nothing for them.
    Shared::Types::Collections::ObservableCollectionX<T>& Items() { return _items; }
    const Shared::Types::Collections::ObservableCollectionX<T>& Items() const { return _items; }

protected:
    // Protected, so a group is created through a derived type.
    GroupBase() = default;

private:
    QString _heading;
    Shared::Types::Collections::ObservableCollectionX<T> _items;
};

} // namespace Kestrova
