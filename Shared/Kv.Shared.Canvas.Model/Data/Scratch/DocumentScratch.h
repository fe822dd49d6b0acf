#pragma once

#include "Kv.Shared.Canvas.Model/Data/Scratch/IDocScratch.h"

#include "Kv.Shared.Types/IDisposable.h"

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
class DocumentScratch final : public IDocScratch, public Types::IDisposable
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;
    using IFile = Shared::Services::Storage::IFile;

    static inline const QString FileName = QStringLiteral("Document.pdf");

    DocumentScratch(std::shared_ptr<IDirectory> directory, std::shared_ptr<Kestrova::Services::IPdfFileService> pdfService);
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

    // Deletes the copy, blocking until it is gone; the folder stays.
    void Dispose() override;

private:
    void SetScratchFile(std::shared_ptr<IFile> file);

    std::shared_ptr<Kestrova::Services::IPdfFileService> _pdfService;
    mutable std::mutex _mutex;
    std::shared_ptr<IDirectory> _directory;
    std::shared_ptr<IFile> _scratchFile;
    QString _key;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::Scratch
