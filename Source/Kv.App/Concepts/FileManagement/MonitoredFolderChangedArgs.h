#pragma once

#include <QList>

#include <memory>

namespace Kestrova::Concepts::FileManagement {

class MonitoredFolderItem;

// One batch of a folder's additions and removals; either list may be empty.
class MonitoredFolderChangedArgs
{
public:
    using Items = QList<std::shared_ptr<MonitoredFolderItem>>;

    MonitoredFolderChangedArgs(Items newItems, Items oldItems)
        : _newItems(std::move(newItems)), _oldItems(std::move(oldItems))
    {
    }

    const Items& NewItems() const { return _newItems; }
    const Items& OldItems() const { return _oldItems; }

private:
    Items _newItems;
    Items _oldItems;
};

} // namespace Kestrova::Concepts::FileManagement
