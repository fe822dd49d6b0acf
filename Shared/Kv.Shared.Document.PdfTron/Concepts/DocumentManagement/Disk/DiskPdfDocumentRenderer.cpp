/*
 * Opens a PDF from a stream and renders its first page once per requested size, in request order.
 * The document is initialised only when it needs no password, and a protected one gives an empty
 * list. Failures inside the try block are logged instead of reaching the caller, who then gets the
 * images finished so far.
 */
#include "Kv.Shared.Document.PdfTron/Concepts/DocumentManagement/Disk/DiskPdfDocumentRenderer.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Shared::Document::PdfTron::Concepts::DocumentManagement::Disk {

using Diagnostics::Logging::Logger;

Types::Async::SharedTask<QList<ThumbnailStreamBatchItem>>
DiskPdfDocumentRenderer::RenderThumbnails(std::shared_ptr<Shared::Services::Storage::ByteStream> stream,
                                          QList<Types::Geometry::Dimensions> dimensions)
{
    QList<ThumbnailStreamBatchItem> items;
    std::shared_ptr<PdfTronDocument> document;
    try {
        document = std::make_shared<PdfTronDocument>(stream, false);
        if (!document->IsPasswordProtected()) {
            document->Initialize();
            std::shared_ptr<IPage> page = document->GetPage(1);
            // A null page ends the loop before its first pass, so the list stays empty.
            for (qsizetype i = 0; page && i < dimensions.size(); ++i) {
                const Types::Geometry::Dimensions size = dimensions[i];
                QByteArray png = co_await page->RenderThumbnail(static_cast<std::uint32_t>(size.Width()),
                                                                static_cast<std::uint32_t>(size.Height()), true,
                                                                false, {});
                items.append(ThumbnailStreamBatchItem{std::move(png), size});
            }
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("RenderThumbnails"));
    }
    // Stands after the catch block so that success and failure both dispose; the pointer is null
    // when the constructor threw.
    if (document)
        document->Dispose();
    co_return items;
}

} // namespace Kestrova::Shared::Document::PdfTron::Concepts::DocumentManagement::Disk
