/*
 * Answers the file detail interface from values held in memory: the name and time are fixed at
 * construction, the paths are empty, and only the size can change later.
 */
#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskMediumFileDetail.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

namespace Kestrova::FileManagement {

// The details of a new document that has no file yet.
class TemporaryFileDetail final : public Shared::Foundation::NotifyBase2, public IDiskMediumFileDetail
{
public:
    // The default argument is a null QString, which selects the default name.
    explicit TemporaryFileDetail(const QString& fileName = {});

    IStorageMediumItemType ItemType() const override { return IStorageMediumItemType::File; }
    QString Name() const override { return _name; }
    QString Path() const override { return {}; }
    QString ParentFolderPath() const override { return {}; }
    QDateTime DateTimeCreated() const override { return _created; }
    QString DefaultAppName() const override { return QStringLiteral("Kestrova PDF"); }
    // Equal to the creation time, even after SetSize.
    QDateTime DateTimeModified() const override { return _created; }
    uint64_t Size() const override { return _size; }
    // Goes through the base class with the property's name instead of assigning the field
    // directly.
    void SetSize(uint64_t value) { SetValue(_size, value, "Size"); }
    // True from the start, because no property is loaded later.
    bool IsSlowPropertiesPopulated() const override { return true; }
    Shared::Types::Async::SharedTask<void> Refresh() override;

private:
    QString _name;
    QDateTime _created;
    uint64_t _size = 0;
};

} // namespace Kestrova::FileManagement
