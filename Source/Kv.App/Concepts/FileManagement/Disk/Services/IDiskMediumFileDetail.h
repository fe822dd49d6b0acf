/*
 * Describes one file or folder through getters that answer at once, with Refresh as the one
 * asynchronous call.
 */
#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Kestrova::FileManagement {

// The numbers are spelled out, so reordering the names leaves them unchanged.
enum class IStorageMediumItemType : int32_t { Folder = 0, File = 1 };

// What the views show of a document's source file.
class IDiskMediumFileDetail
{
public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~IDiskMediumFileDetail() = default;

    virtual IStorageMediumItemType ItemType() const = 0;
    virtual QString Name() const = 0;
    virtual QString Path() const = 0;
    virtual QString ParentFolderPath() const = 0;
    virtual QDateTime DateTimeCreated() const = 0;
    virtual QString DefaultAppName() const = 0;
    virtual QDateTime DateTimeModified() const = 0;
    virtual uint64_t Size() const = 0;
    virtual bool IsSlowPropertiesPopulated() const = 0;
    virtual Shared::Types::Async::SharedTask<void> Refresh() = 0;
};

} // namespace Kestrova::FileManagement
