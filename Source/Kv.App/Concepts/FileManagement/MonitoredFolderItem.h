#pragma once

#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Concepts::FileManagement {

enum class MonitoredFolderItemType : std::int32_t {
    Folder = 0,
    File = 1,
};

// Orders two item names: negative, zero or positive.
using FolderItemNameComparer = std::function<int(const QString&, const QString&)>;

// One entry of a folder listing. Made on the thread that scans; its slow
// properties (modified time, size) are read later, off the UI thread.
// Equal items have the same name (ordinal, letter case counts) and type.
class MonitoredFolderItem final : public Shared::Foundation::NotifyBase,
                                  public std::enable_shared_from_this<MonitoredFolderItem>
{
public:
    // Throws ArgumentNullException ("folderItemNameComparer").
    MonitoredFolderItem(FolderItemNameComparer folderItemNameComparer, QFileInfo item);

    const QFileInfo& GetItem() const { return _item; }
    MonitoredFolderItemType Type() const { return _type; }
    const QString& Name() const { return _name; }
    const QDateTime& DateCreated() const { return _dateCreated; }
    const QString& ParentFolderPath() const { return _parentFolderPath; }
    // The file type's display text; empty for folders.
    const QString& DefaultAppName() const { return _defaultAppName; }
    QString Path() const { return _item.absoluteFilePath(); }

    QDateTime DateModified() const { return _dateModified; }
    std::uint64_t Size() const { return _size; }
    bool IsSlowPropertiesPopulated() const { return _isSlowPropertiesPopulated; }
    // The first page's picture of a file entry; null until one is made.
    // UI thread.
    const QImage& Thumbnail() const { return _thumbnail; }
    void SetThumbnail(const QImage& value);

    // Reads the modified time and size on the thread pool, then sets them,
    // the flag last, on the UI thread of uiThread (on the pool without
    // one). An item whose file is gone fails with FileNotFoundException and
    // stays unpopulated.
    Shared::Types::Async::SharedTask<void>
    DoPopulateSlowProperties(std::shared_ptr<Services::IUIThreadService> uiThread = nullptr);

    bool Equals(const MonitoredFolderItem* other) const;
    bool operator==(const MonitoredFolderItem& other) const { return Equals(&other); }
    std::int32_t GetHashCode() const;
    // Folders before files, then by the name comparer; after a missing item.
    int CompareTo(const MonitoredFolderItem* other) const;

private:
    void SetSlowProperties(const QDateTime& modified, std::uint64_t size);

    FolderItemNameComparer _folderItemNameComparer;
    QFileInfo _item;
    MonitoredFolderItemType _type;
    QString _name;
    QDateTime _dateCreated;
    QString _parentFolderPath;
    QString _defaultAppName;
    QDateTime _dateModified;
    std::uint64_t _size = 0;
    bool _isSlowPropertiesPopulated = false;
    QImage _thumbnail;
};

} // namespace Kestrova::Concepts::FileManagement
