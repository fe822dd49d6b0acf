#pragma once

#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"

namespace Kestrova::Services::PdfTron {

// The file service over the PDF kit. New documents are made by the kit
// document's factories and saved to their target; Office files need the
// office suite. Snapshot documents are kit documents held by their
// reference content.
class PdfFileService : public IPdfFileService
{
public:
    static constexpr const char* Producer = "Kestrova PDF";

    // MuPDF needs no start-up; what the kit would configure is logged as
    // not applicable.
    void Initialize(const QString& resourcePath) override;
    std::shared_ptr<IDocument> Open(const QByteArray& stream) override;
    // Read-only files are never repaired on disk, whatever autoFix says.
    Shared::Types::Async::SharedTask<std::shared_ptr<IDocument>> Open(std::shared_ptr<IFile> source,
                                                                     bool autoFix) override;
    // pageNumber must be above 0 and target given; a protected file asks
    // for no target.
    Shared::Types::Async::SharedTask<void> CreateThumbnails(std::shared_ptr<IFile> source, int pageNumber,
                                                           QList<Dimensions> dimensions,
                                                           ThumbnailTarget target) override;
    Shared::Types::Async::SharedTask<void> CreatePdfFromImage(std::shared_ptr<IFile> source, QString title,
                                                             QString author, int pageCount,
                                                             std::shared_ptr<IFile> target) override;
    Shared::Types::Async::SharedTask<void> CreatePdfFromOfficeDocument(std::shared_ptr<IFile> source, QString title,
                                                                      QString author,
                                                                      std::shared_ptr<IFile> target) override;
    Shared::Types::Async::SharedTask<void> CreatePdf(std::shared_ptr<IFile> target, QString title, QString author,
                                                    int pageCount, Shared::Document::PaperSize size,
                                                    ColorComponents backgroundColor) override;
    Shared::Types::Async::SharedTask<void> CreatePdf(std::shared_ptr<IFile> target, QString title, QString author,
                                                    int pageCount, Shared::Document::PaperSize size,
                                                    Shared::Document::Enumerations::PageOverlayMode backgroundGrid,
                                                    ColorComponents backgroundColor) override;
    Shared::Types::Async::SharedTask<void> CreateTemplatePdf(std::shared_ptr<IFile> target, QString title,
                                                            QString author, Shared::Document::PaperSize size,
                                                            std::shared_ptr<IPage> page, bool isFlattenAnnots) override;
    Shared::Types::Async::SharedTask<void> BuildDocument(std::shared_ptr<IFile> target, QString title, QString author,
                                                        Shared::Document::BuildDocumentsData buildData,
                                                        std::stop_token stop,
                                                        std::function<void(double)> percentComplete) override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::Objects::IDocumentObject>>
    OpenAsSnapshot(std::shared_ptr<IFile> source) override;
    Shared::Types::Async::SharedTask<void>
    SaveSnapshotAsDocument(std::shared_ptr<IFile> file,
                           std::shared_ptr<Shared::Document::Data::DataSnapshot> dataSnapshot) override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot> dataSnapshot, double scale) override;
};

} // namespace Kestrova::Services::PdfTron
