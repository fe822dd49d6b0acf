#pragma once

#include "Kv.DataModel/Controllers/ContextResponse.h"
#include "Kv.DataModel/Controllers/ControllerBase.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDocStub.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserPdfFile;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
} // namespace Kestrova::Shared::Services::Storage
namespace Kestrova::Services {
class IAnalytics;
class IDocumentHostService;
class IDocumentHostQueryService;
class ITabPersistenceService;
class IFileSystemService;
class IPdfFileService;
} // namespace Kestrova::Services

namespace Kestrova::Controllers {

// The one place where open-document contexts are made: for a user's file,
// for the previous run's tabs; and where they are unlocked, copied out and
// closed with a single-use permit. Lives as long as its window scope and
// keeps no reference to the contexts it makes.
class DocumentsController final : public ControllerBase,
                                  public Services::IDocumentsController,
                                  public Services::IDocumentsReadOnly
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using ContextDocStub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;
    using UserPdfFile = Shared::Canvas::Model::Data::Storage::UserPdfFile;
    using IFile = Shared::Services::Storage::IFile;
    using IDirectory = Shared::Services::Storage::IDirectory;
    // A new context for the user's file (null when there is none, as for a
    // tab restored from scratch data) whose scratch folder is not yet set up.
    using ContextDocFactory =
        std::function<std::shared_ptr<ContextDoc>(std::shared_ptr<UserPdfFile>, const ContextDocStub&)>;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    Task Initialize() override { return ControllerBase::Initialize(); }
    Task Suspend() override { return ControllerBase::Suspend(); }
    Task Reset() override { return ControllerBase::Reset(); }

    // A close attempted without a valid permit.
    class UnsanctionedHitException : public Shared::Diagnostics::Exception
    {
    public:
        UnsanctionedHitException() = default;
    };

    // Every argument is required (ArgumentNullException naming it).
    DocumentsController(std::shared_ptr<Services::IDocumentHostService> documentHostService,
                        std::shared_ptr<Services::IDocumentHostQueryService> documentHostQueryService,
                        std::shared_ptr<Services::ITabPersistenceService> tabPersistenceService,
                        std::shared_ptr<Services::IFileSystemService> fileSystemService,
                        std::shared_ptr<Services::IPdfFileService> pdfFileService,
                        std::shared_ptr<const Shared::Canvas::Model::Services::Settings::ICanvasSettings> appSettings,
                        ContextDocFactory contextDocFactory);

    // Unauthorized, NotFound or Failed (logged) instead of throwing.
    SharedTask<ContextResponseOf<std::shared_ptr<ContextDoc>>> CreateContextDoc(std::shared_ptr<UserPdfFile> file,
                                                                               ContextDocStub stub) override;
    // A context for a PDF held in a temporary file, which is deleted once its
    // content is in the scratch copy: a new, modified document with no user
    // file behind it, shown as title + ".pdf". A file that does not open as
    // a PDF fails the task; a context that cannot be made is answered with
    // that response and the file is kept.
    SharedTask<ContextResponseOf<std::shared_ptr<ContextDoc>>> CreateTemporaryDoc(std::shared_ptr<IFile> file,
                                                                                 QString title) override;
    // A new document made from source: a PDF is copied, an Office file
    // (by extension) and any other file (taken as an image) are converted.
    // Shown under the source's own name. A failed conversion is Failed
    // (logged); its file in NewFiles stays.
    SharedTask<ContextResponseOf<std::shared_ptr<ContextDoc>>>
    CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount, std::shared_ptr<IFile> source) override;
    // New blank documents, shown as title + ".pdf": pageCount pages (at
    // least one) of the size in the page colour, plain or with the pattern.
    SharedTask<ContextResponseOf<std::shared_ptr<ContextDoc>>>
    CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount, Shared::Document::PaperSize size,
                              Shared::Types::Color::ColorComponents backgroundColor) override;
    SharedTask<ContextResponseOf<std::shared_ptr<ContextDoc>>>
    CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount, Shared::Document::PaperSize size,
                              Shared::Document::Enumerations::PageOverlayMode backgroundPattern,
                              Shared::Types::Color::ColorComponents backgroundColor) override;
    // A new document whose pages are the template's first page repeated
    // pageCount times (once for 0 or 1) after the template's own pages,
    // carrying the title and the current author.
    SharedTask<ContextResponseOf<std::shared_ptr<ContextDoc>>>
    CreateNewPdfAndContextDoc(std::shared_ptr<IFile> file, QString title, std::uint32_t pageCount,
                              Shared::Document::PaperSize size,
                              Shared::Document::Enumerations::PageOverlayMode backgroundPattern) override;
    // Usage events of new documents ("Create.Blank", "Create.FromPdf",
    // "Create.FromOffice", "Create.FromImage"); none are recorded without.
    void SetAnalytics(std::shared_ptr<Services::IAnalytics> analytics);
    // Throws ArgumentNullException for no document and ArgumentException
    // ("Document is already unlocked.") when no password is wanted; a wrong
    // password answers Unauthorized and leaves PasswordRequired.
    SharedTask<ContextResponse> UnlockDocument(std::shared_ptr<ContextDoc> document, QString password) override;
    QUuid GetLicenseToKill(QUuid docId) override;
    // Throws UnsanctionedHitException unless the permit was issued for docId
    // and not used yet; then waits for the document's saves and removes it.
    SharedTask<void> KillContextDoc(QUuid docId, QUuid licenseToKill) override;
    // The title (the display name when empty) plus ".pdf" unless it ends so,
    // replacing a file of that name in the temporary folder. Failed for a
    // name that is not a plain file name.
    SharedTask<ContextResponseOf<std::shared_ptr<IFile>>> CloneDocScratchToTempFile(std::shared_ptr<ContextDoc> document,
                                                                                   QString title) override;

    std::shared_ptr<ContextDoc> GetDocById(QUuid docId) const override;

    // What printing and sharing need of the window. Confirm asks with texts
    // already localised and answers true for the confirming button.
    struct PrintAndShareServices
    {
        using IDocument = Shared::Document::IDocument;
        std::function<SharedTask<bool>(QString title, QString message, QString confirm, QString cancel)> Confirm;
        std::function<QString(const QString& key)> Localize;
        // The document's own print dialog when not given.
        std::function<SharedTask<void>(std::shared_ptr<IDocument>)> PrintDocument;
        std::function<SharedTask<void>(std::shared_ptr<IFile>)> ShareFile;
    };
    void SetPrintAndShareServices(PrintAndShareServices services);
    // Throws ArgumentException ("docId") for a document that is not open.
    SharedTask<bool> Print(QUuid docId, bool annotatedPagesOnly) override;
    SharedTask<void> Share(QUuid docId) override;

    // The name CloneDocScratchToTempFile gives the copy.
    static QString CloneFileName(const QString& title, const QString& displayName);
    static const QString UnavailableDisplayName;

protected:
    Task OnInitialize() override;
    Task OnSuspend() override;

    static const QString NewFilesFolderName;
    static const QString NewDocumentFileTitle;

private:
    // "NewFiles/<title>.pdf" in the temporary folder, under a unique name.
    // Throws ArgumentException ("title") unless that is a plain file name.
    SharedTask<std::shared_ptr<IFile>> CreateTemporaryFile(QString title);
    // Print's work; its failures reach Print, which logs them.
    SharedTask<bool> PrintLoaded(QUuid docId, bool annotatedPagesOnly);
    SharedTask<ContextResponseOf<std::shared_ptr<ContextDoc>>>
    CreateContextDocFromTempFileThenDeleteTempFile(std::shared_ptr<IFile> tempSource, QString name);
    Task LoadDocumentsFromPersistedState();
    void LoadDocumentsFromStubs(const QList<ContextDocStub>& stubs);
    SharedTask<std::shared_ptr<ContextDoc>> LoadContextDocFromStub(ContextDocStub stub);
    void TrackCreated(const QString& action, const std::optional<QString>& label) const;

    std::shared_ptr<Services::IDocumentHostService> _documentHostService;
    std::shared_ptr<Services::IDocumentHostQueryService> _documentHostQueryService;
    std::shared_ptr<Services::ITabPersistenceService> _tabPersistenceService;
    std::shared_ptr<Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Services::IPdfFileService> _pdfFileService;
    std::shared_ptr<const Shared::Canvas::Model::Services::Settings::ICanvasSettings> _appSettings;
    std::shared_ptr<Services::IAnalytics> _analytics;
    ContextDocFactory _contextDocFactory;
    std::shared_ptr<IDirectory> _scratchDirectory;
    Shared::Types::Async::AsyncLock<> _activeDocsCacheLocker;
    PrintAndShareServices _printAndShare;
    QHash<QUuid, QUuid> _hitList;
    mutable std::mutex _hitListLock;
};

} // namespace Kestrova::Controllers
