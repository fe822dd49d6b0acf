#pragma once

#include "Kv.DataModel/Controllers/ContextResponse.h"

#include "Kv.Shared.Document/BuildDocumentsData.h"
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

    // Null or empty when the user cancelled.
    virtual SharedTask<std::shared_ptr<IFile>> PickFile() = 0;
    virtual SharedTask<std::vector<std::shared_ptr<IFile>>> PickFiles() = 0;
    // A copy of the picked sound in the temporary folder.
    virtual SharedTask<std::shared_ptr<IFile>> PickSoundFile() = 0;

    virtual SharedTask<void> BuildDocument(QString title, std::shared_ptr<IFile> output,
                                           Shared::Document::BuildDocumentsData buildData, std::stop_token stop,
                                           std::function<void(double)> percentComplete) = 0;

    // Forgets the item's access token.
    virtual SharedTask<void> ClearAccessToken(std::shared_ptr<UserItemBase> item) = 0;
    // Tells the user the file cannot be opened; does not wait for the answer.
    virtual void ShowOpenFailure() = 0;
};

} // namespace Kestrova::Services
