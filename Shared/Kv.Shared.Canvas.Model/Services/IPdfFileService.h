#pragma once

#include "Kv.Shared.Document/BuildDocumentsData.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Document/PaperSize.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Shared::Document {
class IDocument;
class IPage;
}
namespace Kestrova::Shared::Document::Data {
class DataSnapshot;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentObject;
}

namespace Kestrova::Services {

// The registered PDF back-end's file service: every PDF file the application
// opens or creates goes through it. Asynchronous members complete when the
// work is done; failures arrive as the task's exception.
class IPdfFileService
{
public:
    using IFile = Shared::Services::Storage::IFile;
    using IDocument = Shared::Document::IDocument;
    using IPage = Shared::Document::IPage;
    using Dimensions = Shared::Types::Geometry::Dimensions;
    using ColorComponents = Shared::Types::Color::ColorComponents;
    // Gives the file a thumbnail of the given size is written to.
    using ThumbnailTarget = std::function<Shared::Types::Async::SharedTask<std::shared_ptr<IFile>>(Dimensions)>;

    virtual ~IPdfFileService() = default;

    // Starts the back-end once; resourcePath is the folder of its resource files.
    virtual void Initialize(const QString& resourcePath) = 0;

    // Opens a PDF held in memory; no repair is tried.
    virtual std::shared_ptr<IDocument> Open(const QByteArray& stream) = 0;

    // Opens a PDF file; with autoFix a damaged file is repaired where it can
    // be. The document reads and writes that file.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<IDocument>> Open(std::shared_ptr<IFile> source,
                                                                             bool autoFix) = 0;

    // Writes one thumbnail of the page per size, each to the file the target gives.
    virtual Shared::Types::Async::SharedTask<void> CreateThumbnails(std::shared_ptr<IFile> source, int pageNumber,
                                                                   QList<Dimensions> dimensions,
                                                                   ThumbnailTarget target) = 0;

    virtual Shared::Types::Async::SharedTask<void> CreatePdfFromImage(std::shared_ptr<IFile> source, QString title,
                                                                     QString author, int pageCount,
                                                                     std::shared_ptr<IFile> target) = 0;

    virtual Shared::Types::Async::SharedTask<void> CreatePdfFromOfficeDocument(std::shared_ptr<IFile> source,
                                                                              QString title, QString author,
                                                                              std::shared_ptr<IFile> target) = 0;

    virtual Shared::Types::Async::SharedTask<void> CreatePdf(std::shared_ptr<IFile> target, QString title,
                                                            QString author, int pageCount,
                                                            Shared::Document::PaperSize size,
                                                            ColorComponents backgroundColor) = 0;

    virtual Shared::Types::Async::SharedTask<void> CreatePdf(std::shared_ptr<IFile> target, QString title,
                                                            QString author, int pageCount,
                                                            Shared::Document::PaperSize size,
                                                            Shared::Document::Enumerations::PageOverlayMode backgroundGrid,
                                                            ColorComponents backgroundColor) = 0;

    virtual Shared::Types::Async::SharedTask<void> CreateTemplatePdf(std::shared_ptr<IFile> target, QString title,
                                                                    QString author, Shared::Document::PaperSize size,
                                                                    std::shared_ptr<IPage> page,
                                                                    bool isFlattenAnnots) = 0;

    // percentComplete may be empty.
    virtual Shared::Types::Async::SharedTask<void> BuildDocument(std::shared_ptr<IFile> target, QString title,
                                                                QString author,
                                                                Shared::Document::BuildDocumentsData buildData,
                                                                std::stop_token stop,
                                                                std::function<void(double)> percentComplete) = 0;

    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::Objects::IDocumentObject>>
    OpenAsSnapshot(std::shared_ptr<IFile> source) = 0;

    virtual Shared::Types::Async::SharedTask<void>
    SaveSnapshotAsDocument(std::shared_ptr<IFile> file, std::shared_ptr<Shared::Document::Data::DataSnapshot> dataSnapshot) = 0;

    // None when the snapshot has nothing to draw.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot> dataSnapshot, double scale) = 0;
};

} // namespace Kestrova::Services
