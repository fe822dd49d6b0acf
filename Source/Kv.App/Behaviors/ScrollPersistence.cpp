#include "Kv.App/Behaviors/ScrollPersistence.h"

namespace Kestrova::Behaviors {

std::optional<double> ScrollPositionTable::Find(const QVariant& id) const
{
    for (const auto& [key, offset] : _entries)
        if (key.typeId() == id.typeId() && key == id)
            return offset;
    return std::nullopt;
}

void ScrollPositionTable::Store(const QVariant& id, double offset)
{
    for (auto& [key, stored] : _entries)
        if (key.typeId() == id.typeId() && key == id) {
            stored = offset;
            return;
        }
    _entries.emplace_back(id, offset);
}

ScrollPositionTable& ScrollPersistence::Positions()
{
    static ScrollPositionTable table;
    return table;
}

void ScrollPersistence::OnAttached()
{
    _loading.Start(
        AssociatedObject(), this,
        [this] {
            _scroller = Scrollers::Find(AssociatedObject());
            if (!_scroller || !_id.isValid())
                return;
            if (const auto offset = Positions().Find(_id))
                Scrollers::ChangeView(_scroller, std::nullopt, *offset, false);
        },
        [this] {
            if (_scroller && _id.isValid())
                Positions().Store(_id, Scrollers::Vertical(_scroller));
        });
}

void ScrollPersistence::OnDetaching() { _loading.Stop(); }

} // namespace Kestrova::Behaviors
