#pragma once

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.Portable/Services/PortableFileService.h"

namespace Kestrova::Services::PdfTron {

// The file service over the PDF kit. Office files need the office suite.
// Snapshot documents are kit documents held by their reference content.
class PdfFileService : public Portable::FileServiceOf<Shared::Document::PdfTron::PdfTronDocument>
{
public:
    // MuPDF needs no start-up; what the kit would configure is logged as
    // not applicable.
    void Initialize(const QString& resourcePath) override;
    std::shared_ptr<IDocument> Open(const QByteArray& stream) override;
    using FileServiceOf::Open;
    SharedVoid CreatePdfFromOfficeDocument(std::shared_ptr<IFile> source, QString title, QString author,
                                           std::shared_ptr<IFile> target) override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::Objects::IDocumentObject>>
    OpenAsSnapshot(std::shared_ptr<IFile> source) override;
    // Nothing is written for a snapshot without a valid reference content.
    SharedVoid SaveSnapshotAsDocument(std::shared_ptr<IFile> file,
                                      std::shared_ptr<Shared::Document::Data::DataSnapshot> dataSnapshot) override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot> dataSnapshot, double scale) override;

protected:
    std::shared_ptr<Shared::Document::PdfTron::PdfTronDocument> OpenStream(StreamContainer& read) override;
    // A page of another document fails with an argument error naming "page".
    std::shared_ptr<Shared::Document::PdfTron::PdfTronDocument>
    MakeTemplate(const QString& producer, const QString& author, const QString& title,
                 Shared::Document::PaperSize size, const std::shared_ptr<IPage>& page) override;
};

} // namespace Kestrova::Services::PdfTron
