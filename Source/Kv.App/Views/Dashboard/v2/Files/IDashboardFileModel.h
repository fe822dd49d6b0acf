#pragma once

#include "Kv.App/Views/Dashboard/v2/Tags/TagType.h"

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace Kestrova::Shared::Foundation {
class ICommand;
}

namespace Kestrova::Views::Dashboard::v2::Files {

// A local or cloud document as the dashboard lists it. Each property
// raises PropertyChanged under its own name when it changes.
class IDashboardFileModel : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    using Profiles = Shared::Types::Collections::ObservableCollection<QImage>;

    ~IDashboardFileModel() override = default;

    virtual QString Name() const = 0;
    // Empty when the document names no author.
    virtual QString Author() const = 0;
    virtual QDateTime LastModified() const = 0;
    virtual QDateTime LastModifiedByMe() const = 0;
    virtual QDateTime LastAccessed() const = 0;
    virtual QDateTime CreatedUploaded() const { return {}; }
    virtual std::int64_t FileSize() const { return 0; }
    virtual bool IsOnline() const = 0;
    virtual bool IsUploadFileAvailable() const { return false; }
    virtual bool IsRenameAllowed() const { return false; }
    virtual bool IsSharable() const { return false; }
    virtual bool IsAvailableOffline() const { return true; }
    virtual bool IsDownloaded() const { return false; }
    virtual std::int32_t UserCount() const { return 0; }
    virtual QString SharedWithDescription() const { return {}; }
    virtual bool IsDeleteAllowed() const { return false; }
    virtual bool IsOpenInProgress() const { return false; }
    virtual bool IsDownloadInProgress() const { return false; }
    virtual bool IsDeleteInProgress() const { return false; }
    virtual bool IsUploadInProgress() const { return false; }
    virtual bool IsExportInProgress() const { return false; }
    virtual QString DeleteDescription() const { return {}; }
    // A local file's future-access token, a cloud document's id.
    virtual QString Id() const { return {}; }
    // Reading one that is not there yet starts its load and answers null;
    // the property notifies when it arrives.
    virtual QImage GridThumbnail() { return {}; }
    virtual double GridThumbnailWidth() const { return 0; }
    virtual double GridThumbnailHeight() const { return 0; }
    virtual QImage ListThumbnail() { return {}; }
    virtual double ListThumbnailWidth() const { return 0; }
    virtual double ListThumbnailHeight() const { return 0; }
    virtual QImage DetailsThumbnail() { return {}; }
    virtual void SetDetailsThumbnail(const QImage&) {}
    // The pictures of the document's other users; null for a local file.
    virtual const Profiles* UserProfiles() const { return nullptr; }
    virtual QString DirectoryDisplayPath() const { return {}; }
    virtual QString DirectoryFullPath() const { return {}; }
    // The folder a local document lies in; empty for none.
    virtual QString FileLocationFolder() const = 0;
    virtual Shared::Foundation::ICommand* OpenExternallyCommand() { return nullptr; }
    virtual bool IsSelected() const { return false; }
    virtual void SetIsSelected(bool) {}
    virtual bool IsEncrypted() const { return false; }
    virtual bool IsOwnedByMe() const { return true; }
    virtual std::int32_t TagsCount() const { return 0; }
    virtual bool HasTag() const { return false; }
    virtual bool IsTagType(Tags::TagType) const { return false; }
    // Reads the dates again.
    virtual Shared::Types::Async::SharedTask<void> Refresh() { co_return; }

    // The calendar date at the value's own offset, short, in the user's
    // language: 23:30 at +00:00 on 1 March is 1 March wherever the user is.
    static QString GetShortDateString(const QDateTime& date);
    // Whether the sharing marks show.
    static bool IsShared(bool isOnline, std::int32_t userCount) { return isOnline && userCount > 0; }
    static bool IsOnlineButNotShared(bool isOnline, std::int32_t userCount) { return isOnline && userCount == 0; }
    // The image itself to fill with, or white while there is none.
    static QVariant GetFill(const QImage& image);
    // The placeholder shows while there is no picture of an open file.
    static bool ShowDefaultIcon(const QImage& image, bool isEncrypted) { return image.isNull() && !isEncrypted; }
};

} // namespace Kestrova::Views::Dashboard::v2::Files
