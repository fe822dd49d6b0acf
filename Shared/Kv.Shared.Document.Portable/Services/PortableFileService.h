/*
 * Carries out the PDF file operations as coroutines over a document class given as a template
 * parameter. Arguments are checked first, then a document is opened or made, and the creating
 * methods all end in SaveAndDispose. Where a stream or document must be disposed, a failure is
 * held as an exception_ptr, the cleanup runs once for both outcomes, and the failure is then
 * thrown again. The service has no fields of its own, so calls share nothing through it.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QSet>

#include <exception>
#include <memory>
#include <utility>

namespace Kestrova::Services::Portable {

// The file service over a back-end's document class. New documents come
// from its factories (CreateNew, CreateFromImage, BuildDocument) and are
// written to their target whole and disposed, also on failure. The
// back-end says how it opens bytes and a stream, and makes template
// documents; snapshots and office conversion are not offered unless it
// says otherwise.
template <class Document>
class FileServiceOf : public IPdfFileService
{
public:
    using SharedVoid = Shared::Types::Async::SharedTask<void>;
    using StreamContainer = Shared::Services::Storage::StreamContainer;

    // Given to each document factory and to MakeTemplate as the producer.
    static constexpr const char* Producer = "Kestrova PDF";

    // Read-only files are never rewritten, whatever autoFix says.
    Shared::Types::Async::SharedTask<std::shared_ptr<IDocument>> Open(std::shared_ptr<IFile> source,
                                                                     bool autoFix) override
    {
        // Has to come before the next line, which calls IsReadOnly on the source.
        Shared::Diagnostics::Guard::IsNotNull(source, u"source");
        std::shared_ptr<Document> document = co_await Document::Open(source, source->IsReadOnly(), autoFix);
        co_return document;
    }
    using IPdfFileService::Open;

    // pageNumber must be above 0 and target given; a protected file asks
    // for no target and writes nothing.
    SharedVoid CreateThumbnails(std::shared_ptr<IFile> source, int pageNumber, QList<Dimensions> dimensions,
                                ThumbnailTarget target) override
    {
        // The arguments are checked before the source is opened, so a refused call leaves no
        // stream behind.
        Shared::Diagnostics::Guard::IsPositive(pageNumber, u"pageNumber");
        if (!target)
            throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("streamDelegate"));
        Shared::Diagnostics::Guard::IsNotNull(source, u"source");
        std::shared_ptr<StreamContainer> read = co_await source->OpenRead();
        std::shared_ptr<Document> document;
        // Declared outside the try so that the cleanup below runs in one place, whether or not
        // something was thrown.
        std::exception_ptr failure;
        try {
            // Inside the try, so the stream is disposed even when opening the document throws.
            document = OpenStream(*read);
            // A stream that gives no document and a protected document both end quietly, without
            // an error to the caller.
            if (document && !document->IsPasswordProtected()) {
                document->Initialize();
                std::shared_ptr<IPage> page = document->GetPage(static_cast<std::uint32_t>(pageNumber));
                // A page that does not exist makes the loop run zero times, which is also how an
                // empty list of dimensions ends.
                for (qsizetype i = 0; page && i < dimensions.size(); ++i) {
                    const Dimensions size = dimensions[i];
                    // Rendered before the target is asked for, so a size that fails to render
                    // requests no file. Files of earlier sizes stay written.
                    QByteArray png = co_await page->RenderThumbnail(static_cast<std::uint32_t>(size.Width()),
                                                                    static_cast<std::uint32_t>(size.Height()), true,
                                                                    false, {});
                    std::shared_ptr<IFile> file = co_await target(size);
                    co_await file->CopyFrom(Shared::Services::Storage::ByteStream::FromBytes(png));
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // The document goes before the stream it was opened on.
        if (document)
            document->Dispose();
        read->Dispose();
        // Only after both are disposed; thrown earlier, it would skip the cleanup.
        if (failure)
            std::rethrow_exception(failure);
    }

    // One page whatever pageCount says; pageCount must be above 0.
    SharedVoid CreatePdfFromImage(std::shared_ptr<IFile> source, QString title, QString author, int pageCount,
                                  std::shared_ptr<IFile> target) override
    {
        Shared::Diagnostics::Guard::IsPositive(pageCount, u"pageCount");
        Shared::Diagnostics::Guard::IsNotNull(source, u"source");
        // The factory takes bytes, so the whole image is held in memory. The source is already
        // closed when the target is written.
        const QByteArray bytes = co_await ReadAllOf(source);
        auto document = Document::CreateFromImage(bytes, ProducerName(), author, title, pageCount);
        co_await SaveAndDispose(document, target);
    }

    SharedVoid CreatePdfFromOfficeDocument(std::shared_ptr<IFile>, QString, QString, std::shared_ptr<IFile>) override
    {
        // The co_return below is never reached, but its presence makes this a coroutine, so the
        // exception goes to the task's promise instead of leaving like that of an ordinary
        // function.
        throw Shared::Diagnostics::NotImplementedException();
        co_return;
    }

    SharedVoid CreatePdf(std::shared_ptr<IFile> target, QString title, QString author, int pageCount,
                         Shared::Document::PaperSize size, ColorComponents backgroundColor) override
    {
        // Also guards the cast below: a pageCount of -1 would turn into 4294967295 pages.
        Shared::Diagnostics::Guard::IsPositive(pageCount, u"pageCount");
        auto document = Document::CreateNew(ProducerName(), author, title, static_cast<std::uint32_t>(pageCount), size,
                                            backgroundColor);
        co_await SaveAndDispose(document, target);
    }

    SharedVoid CreatePdf(std::shared_ptr<IFile> target, QString title, QString author, int pageCount,
                         Shared::Document::PaperSize size, Shared::Document::Enumerations::PageOverlayMode backgroundGrid,
                         ColorComponents backgroundColor) override
    {
        Shared::Diagnostics::Guard::IsPositive(pageCount, u"pageCount");
        QList<std::shared_ptr<Shared::Document::Geometry::Elements::IVectorElement2D>> elements;
        // When no graphic exists for the grid and size, elements stays empty and the document is
        // made with no background elements.
        if (auto graphic = Shared::Document::DocumentExtensions::CreateGraphic(backgroundGrid, size))
            elements = graphic->Draw();
        auto document = Document::CreateNew(ProducerName(), author, title, static_cast<std::uint32_t>(pageCount), size,
                                            elements, backgroundColor);
        co_await SaveAndDispose(document, target);
    }

    // Nothing is written when the back-end makes no template of the page.
    SharedVoid CreateTemplatePdf(std::shared_ptr<IFile> target, QString title, QString author,
                                 Shared::Document::PaperSize size, std::shared_ptr<IPage> page,
                                 bool isFlattenAnnots) override
    {
        // The back-end decides what a template of the page holds; page is passed on unchecked, so
        // an override has to deal with null itself.
        auto document = MakeTemplate(ProducerName(), author, title, size, page);
        if (!document)
            co_return;
        // Flattened before saving, so that the written file has the result. The set names page 1,
        // as page numbers start at 1.
        if (isFlattenAnnots)
            document->FlattenAnnotations(QSet<std::uint32_t>{1}, true);
        co_await SaveAndDispose(document, target);
    }

    // Cancelled between pages, nothing is written.
    SharedVoid BuildDocument(std::shared_ptr<IFile> target, QString title, QString author,
                             Shared::Document::BuildDocumentsData buildData, std::stop_token stop,
                             std::function<void(double)> percentComplete) override
    {
        // buildData and percentComplete are moved into the factory and must not be used here
        // afterwards.
        auto built = Document::BuildDocument(ProducerName(), author, title, std::move(buildData), stop,
                                             std::move(percentComplete));
        std::shared_ptr<Document> document = co_await std::move(built);
        // Reached only once the build has finished without throwing, so a failed build never
        // touches the target.
        co_await SaveAndDispose(document, target);
    }

    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::Objects::IDocumentObject>>
    OpenAsSnapshot(std::shared_ptr<IFile>) override
    {
        // A back-end that offers snapshots overrides this together with the two methods below;
        // until then each of the three throws. The co_return is there to make it a coroutine.
        throw Shared::Diagnostics::NotImplementedException();
        co_return nullptr;
    }
    SharedVoid SaveSnapshotAsDocument(std::shared_ptr<IFile>, std::shared_ptr<Shared::Document::Data::DataSnapshot>) override
    {
        throw Shared::Diagnostics::NotImplementedException();
        co_return;
    }
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot>, double) override
    {
        throw Shared::Diagnostics::NotImplementedException();
        co_return nullptr;
    }

protected:
    // The constant is a plain char string, while the factories are given a QString.
    static QString ProducerName() { return QString::fromLatin1(Producer); }

    // The document of an opened stream, for thumbnails; none when it cannot
    // be read.
    virtual std::shared_ptr<Document> OpenStream(StreamContainer& read) = 0;
    // May answer null, which CreateTemplatePdf takes as nothing to write.
    virtual std::shared_ptr<Document> MakeTemplate(const QString& producer, const QString& author,
                                                   const QString& title, Shared::Document::PaperSize size,
                                                   const std::shared_ptr<IPage>& page) = 0;

    // The whole file, the stream closed also on failure.
    static Shared::Types::Async::SharedTask<QByteArray> ReadAllOf(std::shared_ptr<IFile> source)
    {
        // source is a by-value parameter, so the coroutine's own copy keeps the file alive while
        // it is suspended. If OpenRead throws, there is no stream to close yet.
        std::shared_ptr<StreamContainer> read = co_await source->OpenRead();
        QByteArray bytes;
        std::exception_ptr failure;
        try {
            // A plain call without co_await: the read completes before the coroutine goes on.
            bytes = read->Item()->ReadAll();
        } catch (...) {
            failure = std::current_exception();
        }
        // Runs after success and failure alike, before the bytes or the exception go to the
        // caller.
        read->Dispose();
        if (failure)
            std::rethrow_exception(failure);
        co_return bytes;
    }

    // Writes the document into target and disposes it, also on failure.
    static SharedVoid SaveAndDispose(std::shared_ptr<Document> document, std::shared_ptr<IFile> target)
    {
        // document must not be null, as it is used without a check; CreateTemplatePdf tests its
        // own before calling.
        std::exception_ptr failure;
        try {
            co_await document->SaveAs(target);
        } catch (...) {
            failure = std::current_exception();
        }
        // Waits for SaveAs to finish or fail, since the save still needs the document. The
        // caller's document is disposed afterwards and must not be used again.
        document->Dispose();
        if (failure)
            std::rethrow_exception(failure);
    }
};

} // namespace Kestrova::Services::Portable
