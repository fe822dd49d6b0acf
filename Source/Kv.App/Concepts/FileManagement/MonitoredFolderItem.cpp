/*
 * Holds one listed entry, whose cheap facts are fixed in the constructor while the modified time
 * and size arrive later through DoPopulateSlowProperties. That method reads the disk again on the
 * pool and passes the values to SetSlowProperties, which notifies listeners. Equality and hash use
 * type and name, but ordering uses the type and then the given comparer, so two items may compare
 * as 0 without being equal.
 */
#include "Kv.App/Concepts/FileManagement/MonitoredFolderItem.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QMimeDatabase>

namespace Kestrova::Concepts::FileManagement {

MonitoredFolderItem::MonitoredFolderItem(FolderItemNameComparer folderItemNameComparer, QFileInfo item)
    : _folderItemNameComparer(std::move(folderItemNameComparer)), _item(std::move(item))
{
    if (!_folderItemNameComparer)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("folderItemNameComparer"));
    _type = _item.isDir() ? MonitoredFolderItemType::Folder : MonitoredFolderItemType::File;
    _name = _item.fileName();
    // Some file systems record no creation time; the metadata change time then takes its place.
    _dateCreated = _item.birthTime().isValid() ? _item.birthTime() : _item.metadataChangeTime();
    _parentFolderPath = _item.absolutePath();
    // Matching by extension alone keeps the scan from opening each file.
    if (_type == MonitoredFolderItemType::File)
        _defaultAppName = QMimeDatabase().mimeTypeForFile(_item, QMimeDatabase::MatchExtension).comment();
}

Shared::Types::Async::SharedTask<void>
MonitoredFolderItem::DoPopulateSlowProperties(std::shared_ptr<Services::IUIThreadService> uiThread)
{
    // Held while the read runs, when the item is shared.
    const auto self = weak_from_this().lock();
    co_await Shared::Types::Async::ResumeOnThreadPool();
    // A new QFileInfo is used because _item may still hold values cached during the scan.
    QFileInfo fresh(_item.absoluteFilePath());
    fresh.setCaching(false);
    if (!fresh.exists())
        throw Shared::Diagnostics::FileNotFoundException(QStringLiteral("The item is no longer there."), _name);
    const QDateTime modified = fresh.lastModified();
    const std::uint64_t size = fresh.isDir() ? 0 : static_cast<std::uint64_t>(fresh.size());
    if (uiThread) {
        auto setting = uiThread->InvokeAsync(Services::IUIThreadService::Action(
                                                 [this, modified, size] { SetSlowProperties(modified, size); }),
                                             false);
        co_await std::move(setting);
    } else {
        SetSlowProperties(modified, size);
    }
}

void MonitoredFolderItem::SetThumbnail(const QImage& value)
{
    // Copies of a QImage share a cache key until one is modified, so setting the same picture
    // again is noticed without comparing pixels.
    if (value.cacheKey() == _thumbnail.cacheKey())
        return;
    _thumbnail = value;
    NotifyPropertyChanged("Thumbnail");
}

void MonitoredFolderItem::SetSlowProperties(const QDateTime& modified, std::uint64_t size)
{
    SetProperty(_dateModified, modified, "DateModified");
    SetProperty(_size, size, "Size");
    // A listener woken by this flag finds the other two values already set.
    SetProperty(_isSlowPropertiesPopulated, true, "IsSlowPropertiesPopulated");
}

bool MonitoredFolderItem::Equals(const MonitoredFolderItem* other) const
{
    return other && other->_type == _type && other->_name == _name;
}

std::int32_t MonitoredFolderItem::GetHashCode() const
{
    const auto nameHash = static_cast<std::uint32_t>(qHash(_name));
    // A name hash of 10 gives 3970 for a folder and 3971 for a file.
    return static_cast<std::int32_t>(nameHash * 397u) ^ static_cast<std::int32_t>(_type);
}

int MonitoredFolderItem::CompareTo(const MonitoredFolderItem* other) const
{
    if (!other)
        return 1;
    if (_type != other->_type)
        return static_cast<int>(_type) < static_cast<int>(other->_type) ? -1 : 1;
    return _folderItemNameComparer(_name, other->_name);
}

} // namespace Kestrova::Concepts::FileManagement
