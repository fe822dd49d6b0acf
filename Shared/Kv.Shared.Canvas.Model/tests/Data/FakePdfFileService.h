/*
 * Test doubles for opening documents, so that canvas model tests run without a PDF engine. The
 * service gives out FileDocument objects and holds on to them in a list guarded by a mutex, from
 * which a test can fetch the latest one or a count. A test that must configure a document before
 * the code under test uses it does so through the open callback. The online factory stands beside
 * it for the cloud path and counts its calls.
 */
#pragma once

#include "Data/FileDocument.h"

#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"

#include <QList>

#include <mutex>

namespace Kestrova::Shared::Canvas::Model::Testing {

// Opens fake PDF files as FileDocuments; what is not a fake PDF opens as a
// corrupt document, as a back-end that cannot repair it reports it.
class FakePdfFileService final : public Kestrova::Services::IPdfFileService
{
public:
    // Does nothing, so the service needs no set-up call before its first Open.
    void Initialize(const QString&) override {}
    // Takes the content itself and returns the document directly, whereas the overload below takes
    // a file and returns a task to wait for.
    std::shared_ptr<IDocument> Open(const QByteArray& stream) override;
    Types::Async::SharedTask<std::shared_ptr<IDocument>> Open(std::shared_ptr<IFile> source, bool autoFix) override;
    Types::Async::SharedTask<void> CreateThumbnails(std::shared_ptr<IFile>, int, QList<Dimensions>, ThumbnailTarget) override;
    Types::Async::SharedTask<void> CreatePdfFromImage(std::shared_ptr<IFile>, QString, QString, int,
                                                      std::shared_ptr<IFile>) override;
    Types::Async::SharedTask<void> CreatePdfFromOfficeDocument(std::shared_ptr<IFile>, QString, QString,
                                                               std::shared_ptr<IFile>) override;
    Types::Async::SharedTask<void> CreatePdf(std::shared_ptr<IFile>, QString, QString, int, Shared::Document::PaperSize,
                                             ColorComponents) override;
    Types::Async::SharedTask<void> CreatePdf(std::shared_ptr<IFile>, QString, QString, int, Shared::Document::PaperSize,
                                             Shared::Document::Enumerations::PageOverlayMode, ColorComponents) override;
    Types::Async::SharedTask<void> CreateTemplatePdf(std::shared_ptr<IFile>, QString, QString, Shared::Document::PaperSize,
                                                     std::shared_ptr<IPage>, bool) override;
    Types::Async::SharedTask<void> BuildDocument(std::shared_ptr<IFile>, QString, QString,
                                                 Shared::Document::BuildDocumentsData, std::stop_token,
                                                 std::function<void(double)>) override;
    Types::Async::SharedTask<std::shared_ptr<Shared::Document::Objects::IDocumentObject>>
    OpenAsSnapshot(std::shared_ptr<IFile>) override;
    Types::Async::SharedTask<void> SaveSnapshotAsDocument(std::shared_ptr<IFile>,
                                                          std::shared_ptr<Shared::Document::Data::DataSnapshot>) override;
    Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot>, double) override;

    // The caller shares ownership of the result, so it stays valid however long the test keeps it.
    std::shared_ptr<FileDocument> LastOpened() const;
    int OpenCount() const;
    // Given each document as it opens.
    std::function<void(FileDocument&)> onOpen;

private:
    // Mutable so that the const accessors can lock it too.
    mutable std::mutex _mutex;
    // Shared ownership keeps a document alive after the code under test has let go of it, so its
    // counters and flags can still be read.
    QList<std::shared_ptr<FileDocument>> _opened;
};

// Refuses every cloud document the way the service does for a signed-out user.
class RefusingOnlineDocumentFactory final : public Kestrova::Services::IOnlineDocumentFactory
{
public:
    Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf, QString expectedUserId) override;
    // Atomic, so that a test can read it while another thread is making calls.
    std::atomic<int> calls = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Testing
