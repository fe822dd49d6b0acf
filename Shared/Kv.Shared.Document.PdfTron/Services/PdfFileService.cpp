/*
 * Opens, builds and converts PDF documents by wrapping bytes, streams or kit documents in
 * PdfTronDocument, and carries snapshots to and from files. OpenAsSnapshot turns a file into
 * reference content for its first page. Saving a snapshot or drawing its image goes the other way:
 * ReferenceOf digs the reference content out of the snapshot, and the document behind it does the
 * work. The methods pass nothing to each other through fields of this class.
 */
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"

#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services::PdfTron {

using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Document::PdfTron::PdfTronDocument;
using Shared::Document::PdfTron::PdfTronReferenceContent;
using Shared::Services::Storage::ByteStream;
using Shared::Types::Async::SharedTask;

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

std::shared_ptr<PdfTronDocument> PdfFileService::OpenStream(StreamContainer& read)
{
    return std::make_shared<PdfTronDocument>(read.Item(), false);
}

std::shared_ptr<PdfTronDocument> PdfFileService::MakeTemplate(const QString& producer, const QString& author,
                                                              const QString& title, Shared::Document::PaperSize size,
                                                              const std::shared_ptr<IPage>& page)
{
    // A null result is the factory's way of refusing the page; it becomes an argument error here,
    // so callers of this method never get a null document.
    auto document = PdfTronDocument::CreateNewTemplate(producer, author, title, size, page);
    if (!document)
        throw ArgumentException(QStringLiteral("The page is not a page of a kit document."), QStringLiteral("page"));
    return document;
}

SharedTask<void> PdfFileService::CreatePdfFromOfficeDocument(std::shared_ptr<IFile> source, QString title,
                                                             QString author, std::shared_ptr<IFile> target)
{
    Guard::IsNotNull(source, u"source");
    // The whole source is read into memory before the conversion starts, which works on the bytes
    // and the file's name.
    const QByteArray bytes = co_await ReadAllOf(source);
    auto document = PdfTronDocument::CreatePdfFromOfficeDocument(bytes, source->Name(), ProducerName(), author, title);
    co_await SaveAndDispose(document, target);
}

SharedTask<std::shared_ptr<Shared::Document::Objects::IDocumentObject>>
PdfFileService::OpenAsSnapshot(std::shared_ptr<IFile> source)
{
    Guard::IsNotNull(source, u"source");
    const QByteArray bytes = co_await ReadAllOf(source);
    // The returned object keeps the document it reads page 1 of.
    kit::Document document = kit::Document::open_bytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    // Checked on the bare kit document, before it is moved into the wrapper, because the reference
    // content below is always made for page 1.
    if (document.page_count() < 1)
        throw ArgumentException(QStringLiteral("The snapshot document has no page."), QStringLiteral("source"));
    const auto opened = std::make_shared<PdfTronDocument>(std::move(document));
    std::shared_ptr<Shared::Document::Objects::IDocumentObject> content = opened->GetReferenceContent(1);
    co_return content;
}

namespace {

// The one gate for both snapshot methods: it gives null for a missing snapshot, a missing
// appearance, content of another type or a reference that is no longer valid. A non-null result
// therefore also proves that the snapshot and its appearance exist.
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
    // The local pointer holds the document for as long as the save is awaited.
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
    // The document is initialised before a page is asked of it.
    document->Initialize();
    // The reference holds an index from 0 and GetPage takes a number from 1, so index 0 asks for
    // page 1. No such page gives a null image, not an error.
    std::shared_ptr<IPage> page = document->GetPage(static_cast<std::uint32_t>(reference->TemporaryTronPageIndex() + 1));
    if (!page)
        co_return nullptr;
    // Appearance needs no null check here, as ReferenceOf has already required it. Its bounds
    // limit the image to the snapshot's part of the page.
    auto rendered = page->Rasterize(dataSnapshot->Appearance()->Bounds(), scale, true, false, {});
    std::shared_ptr<Shared::Document::ImageContent> image = co_await std::move(rendered);
    co_return image;
}

} // namespace Kestrova::Services::PdfTron
