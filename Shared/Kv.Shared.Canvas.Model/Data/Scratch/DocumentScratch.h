#pragma once

#include "Kv.Shared.Canvas.Model/Data/Scratch/IDocScratch.h"

#include "Kv.Shared.Types/IDisposable.h"

#include <functional>
#include <mutex>
#include <stop_token>

namespace Kestrova::Services {
class IPdfFileService;
}
namespace Kestrova::Shared::Document {
class IDocument;
}

namespace Kestrova::Shared::Canvas::Model::Data::Scratch {

// "Document.pdf" in the document's own scratch folder: the file the open
// document reads and writes; the user's file is never opened for editing.
// A copy left by an earlier run is reused unless the user's file is newer.
//
// The copy is made without waiting for the disk (the user's file stays as
// it was, so nothing is lost while the copy is only in memory) and keeps
// the user's file's modification time. MakeDurable puts it on the disk
// before anything is written into it; until then it is untouched, and an
// untouched copy from before the system last started may have been torn by
// a power loss, so it is made again, as is an empty one or one whose size
// differs from the user's file.
class DocumentScratch final : public IDocScratch, public Types::IDisposable
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;
    using IFile = Shared::Services::Storage::IFile;
    // When the system started, on the clock of the files' dates.
    using SystemStartFunc = std::function<QDateTime()>;

    static inline const QString FileName = QStringLiteral("Document.pdf");

    DocumentScratch(std::shared_ptr<IDirectory> directory, std::shared_ptr<Kestrova::Services::IPdfFileService> pdfService,
                    SystemStartFunc systemStart = {});
    ~DocumentScratch() override;

    QString Key() const override;
    std::shared_ptr<IFile> ScratchFile() const override;
    QDateTime DateCreated() const override;
    std::shared_ptr<IDirectory> Directory() const override;

    // Adopts a "Document.pdf" already in the folder; false when there is none.
    Types::Async::SharedTask<bool> InitializeScratchFileFromScratchDir();
    // Makes the folder's copy an up-to-date, writable copy of source.
    Types::Async::SharedTask<void> Initialize(std::shared_ptr<IFile> source, std::stop_token token);
    Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>> OpenPdfFromScratch();
    Types::Async::SharedTask<void> Rename(QString newKey) override;
    // Waits until the copy is on the disk; await it before writing into the
    // copy. Only the first call after the copy was set does any work.
    Types::Async::SharedTask<void> MakeDurable();

    // Deletes the copy, blocking until it is gone; the folder stays.
    void Dispose() override;

private:
    void SetScratchFile(std::shared_ptr<IFile> file);
    Types::Async::SharedTask<bool> MustCopyAgain(std::shared_ptr<IFile> source, std::shared_ptr<IFile> copy,
                                                 std::stop_token token);

    std::shared_ptr<Kestrova::Services::IPdfFileService> _pdfService;
    SystemStartFunc _systemStart;
    mutable std::mutex _mutex;
    std::shared_ptr<IDirectory> _directory;
    std::shared_ptr<IFile> _scratchFile;
    QString _key;
    bool _unsynced = false;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::Scratch
