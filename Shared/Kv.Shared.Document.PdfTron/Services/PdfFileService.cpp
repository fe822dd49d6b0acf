#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"

#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"

#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"

namespace Kestrova::Services::PdfTron {

using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Document::PdfTron::PdfTronDocument;
using Shared::Document::PdfTron::PdfTronReferenceContent;
using Shared::Services::Storage::ByteStream;
using Shared::Types::Async::SharedTask;

namespace {

const QString producer = QString::fromLatin1(PdfFileService::Producer);

SharedTask<QByteArray> ReadAllOf(std::shared_ptr<Shared::Services::Storage::IFile> source)
{
    std::shared_ptr<Shared::Services::Storage::StreamContainer> read = co_await source->OpenRead();
    QByteArray bytes;
    std::exception_ptr failure;
    try {
        bytes = read->Item()->ReadAll();
    } catch (...) {
        failure = std::current_exception();
    }
    read->Dispose();
    if (failure)
        std::rethrow_exception(failure);
    co_return bytes;
}

// Writes the document into target and disposes it, also on failure.
SharedTask<void> SaveAndDispose(std::shared_ptr<PdfTronDocument> document,
                                std::shared_ptr<Shared::Services::Storage::IFile> target)
{
    std::exception_ptr failure;
    try {
        co_await document->SaveAs(target);
    } catch (...) {
        failure = std::current_exception();
    }
    document->Dispose();
    if (failure)
        std::rethrow_exception(failure);
}


} // namespace

void PdfFileService::Initialize(const QString& resourcePath)
{
    // Debian's MuPDF is built without ICC support and reads no resource
    // files: nothing of either is set.
    Logger::Write(SeverityLevel::Information, QStringLiteral("PDF kit colour management: not applicable (no ICC support)"));
    Logger::Write(SeverityLevel::Information,
                  QStringLiteral("PDF kit resource path %1: not applicable (no resource files)").arg(resourcePath));
}

std::shared_ptr<IPdfFileService::IDocument> PdfFileService::Open(const QByteArray& stream)
{
    return std::make_shared<PdfTronDocument>(ByteStream::FromBytes(stream), false);
}

SharedTask<std::shared_ptr<IPdfFileService::IDocument>> PdfFileService::Open(std::shared_ptr<IFile> source,
                                                                            bool autoFix)
{
    Guard::IsNotNull(source, u"source");
    std::shared_ptr<PdfTronDocument> document = co_await PdfTronDocument::Open(source, source->IsReadOnly(), autoFix);
    co_return document;
}

SharedTask<void> PdfFileService::CreateThumbnails(std::shared_ptr<IFile> source, int pageNumber,
                                                  QList<Dimensions> dimensions, ThumbnailTarget target)
{
    Guard::IsPositive(pageNumber, u"pageNumber");
    if (!target)
        throw ArgumentNullException(QStringLiteral("streamDelegate"));
    Guard::IsNotNull(source, u"source");
    std::shared_ptr<Shared::Services::Storage::StreamContainer> read = co_await source->OpenRead();
    std::shared_ptr<PdfTronDocument> document;
    std::exception_ptr failure;
    try {
        document = std::make_shared<PdfTronDocument>(read->Item(), false);
        if (!document->IsPasswordProtected()) {
            document->Initialize();
            std::shared_ptr<IPage> page = document->GetPage(static_cast<std::uint32_t>(pageNumber));
            for (qsizetype i = 0; page && i < dimensions.size(); ++i) {
                const Dimensions size = dimensions[i];
                QByteArray png = co_await page->RenderThumbnail(static_cast<std::uint32_t>(size.Width()),
                                                                static_cast<std::uint32_t>(size.Height()), true,
                                                                false, {});
                std::shared_ptr<IFile> file = co_await target(size);
                co_await file->CopyFrom(ByteStream::FromBytes(png));
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (document)
        document->Dispose();
    read->Dispose();
    if (failure)
        std::rethrow_exception(failure);
}

SharedTask<void> PdfFileService::CreatePdfFromImage(std::shared_ptr<IFile> source, QString title, QString author,
                                                    int pageCount, std::shared_ptr<IFile> target)
{
    Guard::IsPositive(pageCount, u"pageCount");
    Guard::IsNotNull(source, u"source");
    const QByteArray bytes = co_await ReadAllOf(source);
    auto document = PdfTronDocument::CreateFromImage(bytes, producer, author, title, pageCount);
    co_await SaveAndDispose(document, target);
}

SharedTask<void> PdfFileService::CreatePdfFromOfficeDocument(std::shared_ptr<IFile> source, QString title,
                                                             QString author, std::shared_ptr<IFile> target)
{
    Guard::IsNotNull(source, u"source");
    const QByteArray bytes = co_await ReadAllOf(source);
    auto document = PdfTronDocument::CreatePdfFromOfficeDocument(bytes, source->Name(), producer, author, title);
    co_await SaveAndDispose(document, target);
}

SharedTask<void> PdfFileService::CreatePdf(std::shared_ptr<IFile> target, QString title, QString author, int pageCount,
                                           Shared::Document::PaperSize size, ColorComponents backgroundColor)
{
    Guard::IsPositive(pageCount, u"pageCount");
    auto document = PdfTronDocument::CreateNew(producer, author, title, static_cast<std::uint32_t>(pageCount), size,
                                               backgroundColor);
    co_await SaveAndDispose(document, target);
}

SharedTask<void> PdfFileService::CreatePdf(std::shared_ptr<IFile> target, QString title, QString author, int pageCount,
                                           Shared::Document::PaperSize size,
                                           Shared::Document::Enumerations::PageOverlayMode backgroundGrid,
                                           ColorComponents backgroundColor)
{
    Guard::IsPositive(pageCount, u"pageCount");
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::IVectorElement2D>> elements;
    if (auto graphic = Shared::Document::DocumentExtensions::CreateGraphic(backgroundGrid, size))
        elements = graphic->Draw();
    auto document = PdfTronDocument::CreateNew(producer, author, title, static_cast<std::uint32_t>(pageCount), size,
                                               elements, backgroundColor);
    co_await SaveAndDispose(document, target);
}

SharedTask<void> PdfFileService::CreateTemplatePdf(std::shared_ptr<IFile> target, QString title, QString author,
                                                   Shared::Document::PaperSize size, std::shared_ptr<IPage> page,
                                                   bool isFlattenAnnots)
{
    auto document = PdfTronDocument::CreateNewTemplate(producer, author, title, size, page);
    if (!document)
        throw ArgumentException(QStringLiteral("The page is not a page of a kit document."), QStringLiteral("page"));
    if (isFlattenAnnots)
        document->FlattenAnnotations(QSet<std::uint32_t>{1}, true);
    co_await SaveAndDispose(document, target);
}

SharedTask<void> PdfFileService::BuildDocument(std::shared_ptr<IFile> target, QString title, QString author,
                                               Shared::Document::BuildDocumentsData buildData, std::stop_token stop,
                                               std::function<void(double)> percentComplete)
{
    auto built = PdfTronDocument::BuildDocument(producer, author, title, std::move(buildData), stop,
                                                std::move(percentComplete));
    std::shared_ptr<PdfTronDocument> document = co_await std::move(built);
    co_await SaveAndDispose(document, target);
}

SharedTask<std::shared_ptr<Shared::Document::Objects::IDocumentObject>>
PdfFileService::OpenAsSnapshot(std::shared_ptr<IFile> source)
{
    Guard::IsNotNull(source, u"source");
    const QByteArray bytes = co_await ReadAllOf(source);
    // The returned object keeps the document it reads page 1 of.
    kit::Document document = kit::Document::open_bytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    if (document.page_count() < 1)
        throw ArgumentException(QStringLiteral("The snapshot document has no page."), QStringLiteral("source"));
    const auto opened = std::make_shared<PdfTronDocument>(std::move(document));
    std::shared_ptr<Shared::Document::Objects::IDocumentObject> content = opened->GetReferenceContent(1);
    co_return content;
}

namespace {

std::shared_ptr<PdfTronReferenceContent>
ReferenceOf(const std::shared_ptr<Shared::Document::Data::DataSnapshot>& snapshot)
{
    if (!snapshot || !snapshot->Appearance())
        return nullptr;
    auto reference = std::dynamic_pointer_cast<PdfTronReferenceContent>(snapshot->Appearance()->PdfReferenceContent());
    return reference && reference->IsValid() ? reference : nullptr;
}

} // namespace

SharedTask<void> PdfFileService::SaveSnapshotAsDocument(std::shared_ptr<IFile> file,
                                                        std::shared_ptr<Shared::Document::Data::DataSnapshot> dataSnapshot)
{
    const auto reference = ReferenceOf(dataSnapshot);
    if (!reference)
        co_return;
    std::shared_ptr<IDocument> document = reference->Document();
    co_await document->SaveAs(file);
}

SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
PdfFileService::CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot> dataSnapshot, double scale)
{
    const auto reference = ReferenceOf(dataSnapshot);
    if (!reference)
        co_return nullptr;
    std::shared_ptr<IDocument> document = reference->Document();
    document->Initialize();
    std::shared_ptr<IPage> page = document->GetPage(static_cast<std::uint32_t>(reference->TemporaryTronPageIndex() + 1));
    if (!page)
        co_return nullptr;
    auto rendered = page->Rasterize(dataSnapshot->Appearance()->Bounds(), scale, true, false, {});
    std::shared_ptr<Shared::Document::ImageContent> image = co_await std::move(rendered);
    co_return image;
}

} // namespace Kestrova::Services::PdfTron
