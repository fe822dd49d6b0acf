#include "Kv.Document.Sdk/SdkServices/SdkFileService.h"

#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkEngine.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"

namespace Kestrova::Services::Sdk {

using ::Kestrova::Sdk::SdkDocument;
using ::Kestrova::Sdk::SdkEngine;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::NotImplementedException;
using Shared::Services::Storage::ByteStream;
using Shared::Types::Async::SharedTask;

namespace {

const QString producer = QString::fromLatin1(SdkFileService::Producer);

// Writes the document into target and disposes it, also on failure.
SharedTask<void> SaveAndDispose(std::shared_ptr<SdkDocument> document, std::shared_ptr<Shared::Services::Storage::IFile> target)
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

void SdkFileService::Initialize(const QString& /*resourcePath*/) { SdkEngine::Init(); }

std::shared_ptr<IPdfFileService::IDocument> SdkFileService::Open(const QByteArray& stream)
{
    return SdkDocument::OpenBytes(stream);
}

SharedTask<std::shared_ptr<IPdfFileService::IDocument>> SdkFileService::Open(std::shared_ptr<IFile> source, bool autoFix)
{
    Guard::IsNotNull(source, u"source");
    std::shared_ptr<SdkDocument> document = co_await SdkDocument::Open(source, source->IsReadOnly(), autoFix);
    co_return document;
}

SharedTask<void> SdkFileService::CreateThumbnails(std::shared_ptr<IFile> source, int pageNumber,
                                                  QList<Dimensions> dimensions, ThumbnailTarget target)
{
    Guard::IsPositive(pageNumber, u"pageNumber");
    if (!target)
        throw ArgumentNullException(QStringLiteral("streamDelegate"));
    Guard::IsNotNull(source, u"source");
    std::shared_ptr<Shared::Services::Storage::StreamContainer> read = co_await source->OpenRead();
    std::shared_ptr<SdkDocument> document;
    std::exception_ptr failure;
    try {
        document = SdkDocument::OpenBytes(read->Item()->ReadAll());
        read->Dispose();
        if (document && !document->IsPasswordProtected()) {
            document->Initialize();
            std::shared_ptr<IPage> page = document->GetPage(static_cast<std::uint32_t>(pageNumber));
            for (qsizetype i = 0; page && i < dimensions.size(); ++i) {
                const Dimensions size = dimensions[i];
                QByteArray png = co_await page->RenderThumbnail(static_cast<std::uint32_t>(size.Width()),
                                                                static_cast<std::uint32_t>(size.Height()), true, false, {});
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

SharedTask<void> SdkFileService::CreatePdfFromImage(std::shared_ptr<IFile> source, QString title, QString author,
                                                    int pageCount, std::shared_ptr<IFile> target)
{
    Guard::IsPositive(pageCount, u"pageCount");
    std::shared_ptr<Shared::Services::Storage::StreamContainer> read = co_await source->OpenRead();
    const QByteArray bytes = read->Item()->ReadAll();
    read->Dispose();
    auto document = SdkDocument::CreateFromImage(bytes, producer, author, title, pageCount);
    co_await SaveAndDispose(document, target);
}

SharedTask<void> SdkFileService::CreatePdfFromOfficeDocument(std::shared_ptr<IFile>, QString, QString,
                                                             std::shared_ptr<IFile>)
{
    throw NotImplementedException();
    co_return;
}

SharedTask<void> SdkFileService::CreatePdf(std::shared_ptr<IFile> target, QString title, QString author, int pageCount,
                                           Shared::Document::PaperSize size, ColorComponents backgroundColor)
{
    Guard::IsPositive(pageCount, u"pageCount");
    auto document = SdkDocument::CreateNew(producer, author, title, static_cast<std::uint32_t>(pageCount), size,
                                           backgroundColor);
    co_await SaveAndDispose(document, target);
}

SharedTask<void> SdkFileService::CreatePdf(std::shared_ptr<IFile> target, QString title, QString author, int pageCount,
                                           Shared::Document::PaperSize size,
                                           Shared::Document::Enumerations::PageOverlayMode backgroundGrid,
                                           ColorComponents backgroundColor)
{
    Guard::IsPositive(pageCount, u"pageCount");
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::IVectorElement2D>> elements;
    if (auto graphic = Shared::Document::DocumentExtensions::CreateGraphic(backgroundGrid, size))
        elements = graphic->Draw();
    auto document = SdkDocument::CreateNew(producer, author, title, static_cast<std::uint32_t>(pageCount), size,
                                           elements, backgroundColor);
    co_await SaveAndDispose(document, target);
}

SharedTask<void> SdkFileService::CreateTemplatePdf(std::shared_ptr<IFile> target, QString title, QString author,
                                                   Shared::Document::PaperSize, std::shared_ptr<IPage> page,
                                                   bool isFlattenAnnots)
{
    auto document = SdkDocument::CreateNewTemplate(producer, author, title, page);
    if (!document)
        co_return;
    if (isFlattenAnnots)
        document->FlattenAnnotations(QSet<std::uint32_t>{1}, true);
    co_await SaveAndDispose(document, target);
}

SharedTask<void> SdkFileService::BuildDocument(std::shared_ptr<IFile> target, QString title, QString author,
                                               Shared::Document::BuildDocumentsData buildData, std::stop_token stop,
                                               std::function<void(double)> percentComplete)
{
    auto document = co_await SdkDocument::BuildDocument(producer, author, title, std::move(buildData), stop,
                                                        std::move(percentComplete));
    co_await SaveAndDispose(document, target);
}

SharedTask<std::shared_ptr<Shared::Document::Objects::IDocumentObject>> SdkFileService::OpenAsSnapshot(std::shared_ptr<IFile>)
{
    throw NotImplementedException();
    co_return nullptr;
}

SharedTask<void> SdkFileService::SaveSnapshotAsDocument(std::shared_ptr<IFile>,
                                                        std::shared_ptr<Shared::Document::Data::DataSnapshot>)
{
    throw NotImplementedException();
    co_return;
}

SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
SdkFileService::CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot>, double)
{
    throw NotImplementedException();
    co_return nullptr;
}

} // namespace Kestrova::Services::Sdk
