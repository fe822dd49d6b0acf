#pragma once

#include "Kv.App/Services/Contracts/IDocumentSaveService.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

class IDocumentHostService;
class IFileSystemService;
class IManagedDialogService;
class IPdfFileService;
class IRecentFilesService;
class IUIBannerStackService;

// Writes a window's open documents back to the user's files: the scratch
// copy is saved and copied over the target, under the document's save lock,
// with the document's saving state showing progress. Failures end as one of
// the results below; the prompts come after the silent saves.
class DocumentSaveService final : public IDocumentSaveService
{
public:
    enum class SaveResult
    {
        Success = 0,
        AccessDenied = 1,
        FileNotFound = 2,
        Temporary = 3,
        ForceSaveAs = 4,
        Failed = 5,
        // Saving over the file would break a signature it holds.
        SignatureAtStake = 6,
    };

    static constexpr const char* DocumentFileType = ".pdf";
    static constexpr const char* SaveBannerKey = "DocumentSave";

    DocumentSaveService(std::shared_ptr<IDocumentHostService> documentHostService,
                        std::shared_ptr<IFileSystemService> fileSystemService,
                        std::shared_ptr<IRecentFilesService> recentFilesService,
                        std::shared_ptr<IManagedDialogService> dialogService,
                        std::shared_ptr<IUIBannerStackService> uiBannerStackService,
                        std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                        std::shared_ptr<IPdfFileService> pdfFileService);

    const Shared::Types::Framework::Event<>& SaveAsCompleted() const override { return _saveAsCompleted; }

    Shared::Types::Async::SharedTask<bool> SaveDocumentsWithPrompt(QList<HostPtr> documentHosts,
                                                                  CustomSaveAction customSaveAction = {}) override;
    Shared::Types::Async::SharedTask<bool> SaveDocumentWithPrompt(HostPtr documentHost, QString title = {},
                                                                 QString description = {}, QString save = {},
                                                                 QString cancel = {}) override;
    Shared::Types::Async::SharedTask<bool> SaveDocumentWithDiscardPrompt(HostPtr documentHost, QString title = {},
                                                                        QString description = {},
                                                                        QString accept = {}, QString discard = {},
                                                                        QString cancel = {}) override;
    Shared::Types::Async::SharedTask<bool> SaveDocument(HostPtr documentHost) override;
    Shared::Types::Async::SharedTask<bool> SaveDocumentAs(HostPtr documentHost, SaveAsOptions saveAsOptions) override;

    Shared::Types::Async::SharedTask<SaveResult> SaveDocumentWorker(HostPtr documentHost);
    Shared::Types::Async::SharedTask<bool> HandleSaveResult(HostPtr documentHost, SaveResult saveResult);

private:
    using IFile = Shared::Services::Storage::IFile;
    using ContextDoc = IDocumentHost::ContextDoc;

    Shared::Types::Async::SharedTask<bool> SaveRetryPrompt(HostPtr documentHost);
    // Asks whether to save a copy instead; the file itself is not written.
    Shared::Types::Async::SharedTask<bool> SignedSavePrompt(HostPtr documentHost);
    // The file to write, or null when the user gave up.
    Shared::Types::Async::SharedTask<std::shared_ptr<IFile>>
    EnsureSourceFileIsValidForSaving(std::shared_ptr<ContextDoc> document, std::shared_ptr<IFile> desiredOutputFile,
                                     QString documentName);
    // The pages without annotations; none when that would be every page and
    // the user chose to keep them all. False when the user cancelled.
    Shared::Types::Async::SharedTask<bool> TrimNonAnnotatedPages(std::shared_ptr<ContextDoc> document,
                                                                QList<std::uint32_t>& pages);
    // The document without those pages, written to target through a copy.
    Shared::Types::Async::SharedTask<void> WriteTrimmedCopy(std::shared_ptr<ContextDoc> document,
                                                           QList<std::uint32_t> pages, std::shared_ptr<IFile> target,
                                                           bool optimized);
    Shared::Types::Async::SharedTask<std::shared_ptr<IFile>> BrowseForSave(QString documentName);
    Shared::Types::Async::SharedTask<void> TellSaveAsFailed(HostPtr documentHost);

    std::shared_ptr<IDocumentHostService> _documentHostService;
    std::shared_ptr<IFileSystemService> _fileSystemService;
    std::shared_ptr<IRecentFilesService> _recentFilesService;
    std::shared_ptr<IManagedDialogService> _dialogService;
    std::shared_ptr<IUIBannerStackService> _uiBannerStackService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<IPdfFileService> _pdfFileService;
    Shared::Types::Framework::Event<> _saveAsCompleted;
};

} // namespace Kestrova::Services
