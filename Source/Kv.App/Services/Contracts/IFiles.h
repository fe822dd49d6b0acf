#pragma once

#include "Kv.DataModel/Controllers/ContextResponse.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Document/BuildDocumentsData.h"
#include "Kv.Shared.Types/Collections/AsyncCollection.h"
#include "Kv.Shared.Types/Collections/Generator.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserDirectory;
class UserFile;
class UserItemBase;
} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

class IDocumentHost;

// Why a file the user gave did not open, as the message tells it.
enum class OpenFailure
{
    // Damaged, not a PDF, or unreadable.
    Unreadable,
    // A folder was given, not a file.
    Folder,
    // Nothing is there (moved, renamed or deleted).
    NotFound,
    // Encrypted for certificate holders: sound, but not for this app.
    LockedToCertificate,
};

// The one road by which a file the user chose becomes an open document, and
// the file pickers the rest of the application uses.
class IFiles
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using UserFile = Shared::Canvas::Model::Data::Storage::UserFile;
    using UserItemBase = Shared::Canvas::Model::Data::Storage::UserItemBase;
    using IFile = Shared::Services::Storage::IFile;
    using IDocument = Shared::Document::IDocument;
    using ContextDocResponse = Controllers::ContextResponseOf<std::shared_ptr<ContextDoc>>;
    using UserDirectory = Shared::Canvas::Model::Data::Storage::UserDirectory;
    using DirectoryCollection = Shared::Types::Collections::AsyncCollection<std::shared_ptr<UserDirectory>>;

    virtual ~IFiles() = default;

    virtual SharedTask<void> Initialize() = 0;
    virtual SharedTask<void> Suspend() = 0;
    virtual SharedTask<void> Reset() = 0;

    // A ready context for the file: a PDF is opened (an already loaded one
    // is reused), any other file and a PDF asNewDocument become a new
    // document. Throws ArgumentNullException for no file.
    virtual SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile> file, bool asNewDocument) = 0;
    // A cloud document's local copy stays out of the recent files.
    virtual SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile> file, QString cloudId,
                                                bool asNewDocument) = 0;
    // NotFound once the token no longer resolves.
    virtual SharedTask<Controllers::ContextResponseOf<std::shared_ptr<UserFile>>> Get(QString token) = 0;
    // The document alone: no context, lock or bookkeeping.
    virtual SharedTask<std::shared_ptr<IDocument>> OpenPdf(std::shared_ptr<IFile> file, bool autoFix) = 0;

    // Lets the user pick files of the accepted kinds and opens each, in the
    // picked order and one after another, into a tab: a file open in a tab
    // answers that tab; any other gets a placeholder tab, handed to
    // onDocumentHostCreated (may be empty) before it opens. Every tab made
    // is answered, its ContextResponseStatus telling how the open ended;
    // nothing picked is an empty list. Without a picker nothing is picked.
    virtual SharedTask<QList<std::shared_ptr<IDocumentHost>>>
    OpenFilesViaFileBrowser(std::function<void(const std::shared_ptr<IDocumentHost>&)> /*onDocumentHostCreated*/,
                            bool /*asNewDocument*/, ::Kestrova::Enumerations::AcceptedFiles /*acceptedFiles*/)
    {
        co_return QList<std::shared_ptr<IDocumentHost>>();
    }

    // Null or empty when the user cancelled.
    virtual SharedTask<std::shared_ptr<IFile>> PickFile() = 0;
    virtual SharedTask<std::vector<std::shared_ptr<IFile>>> PickFiles() = 0;
    // A copy of the picked sound in the temporary folder.
    virtual SharedTask<std::shared_ptr<IFile>> PickSoundFile() = 0;

    virtual SharedTask<void> BuildDocument(QString title, std::shared_ptr<IFile> output,
                                           Shared::Document::BuildDocumentsData buildData, std::stop_token stop,
                                           std::function<void(double)> percentComplete) = 0;

    // The user's pinned folders; always Successful.
    virtual SharedTask<Controllers::ContextResponseOf<std::shared_ptr<const DirectoryCollection>>> GetDirectories() = 0;
    // Pins a folder the user picks: Canceled without a pick, AlreadyExists
    // with the pinned record for a folder already pinned.
    virtual SharedTask<Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>> AddDirectory() = 0;
    // NotFound for a folder that is not pinned.
    virtual SharedTask<Controllers::ContextResponse> RemoveDirectory(std::shared_ptr<UserDirectory> directory) = 0;
    // The folder's PDF and image files and its folders, read as walked.
    virtual Shared::Types::Collections::Generator<std::shared_ptr<UserItemBase>>
    GetItems(std::shared_ptr<UserDirectory> directory) = 0;
    // An encoded thumbnail of the file's page; NotFound for no file.
    virtual SharedTask<Controllers::ContextResponseOf<QByteArray>> GetThumbnail(std::shared_ptr<UserFile> file,
                                                                               std::uint32_t pageNumber,
                                                                               std::uint32_t width,
                                                                               std::uint32_t height,
                                                                               std::stop_token stop) = 0;

    // Forgets the item's access token.
    virtual SharedTask<void> ClearAccessToken(std::shared_ptr<UserItemBase> item) = 0;
    // Tells the user the file of this name cannot be opened, and why; does
    // not wait for the answer.
    virtual void ShowOpenFailure(const QString& fileName, OpenFailure why) = 0;
};

} // namespace Kestrova::Services
