// New engine documents: blank, from an image, from one page, built from
// pages of open documents.
#include "Kv.Document.Sdk/SdkDocumentPageCache.h"

#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

namespace Kestrova::Sdk {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Exception;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::OperationCanceledException;

namespace {

PdfRect MediaBox(const Shared::Document::PaperSize& size)
{
    return PdfRect(0, static_cast<float>(size.Dimensions().Height()), static_cast<float>(size.Dimensions().Width()), 0);
}

PdfDoc AppendPages(PdfDoc doc, std::uint32_t pageCount, const Shared::Document::PaperSize& size,
                   const std::function<void(const PdfPage&, const PdfDoc&)>& paint)
{
    for (std::uint32_t i = 0; i < pageCount; ++i) {
        auto page = doc.CreatePage(doc.GetNumPages(), MediaBox(size));
        if (!page)
            throw Exception(SdkEngine::Instance().GetError());
        paint(*page, doc);
    }
    return doc;
}

} // namespace

PdfDoc SdkDocument::CreateDoc(const QString& producer, const QString& author, const QString& title)
{
    const PdfSDK sdk = SdkEngine::Instance();
    auto doc = sdk.CreateDoc();
    if (!doc)
        throw Exception(sdk.GetError());
    const QString now = SdkExtensions::ToSdkString(QDateTime::currentDateTime().toOffsetFromUtc(
        QDateTime::currentDateTime().offsetFromUtc()));
    doc->SetInfo(QStringLiteral("Title"), title);
    doc->SetInfo(QStringLiteral("Author"), author);
    doc->SetInfo(QStringLiteral("CreationDate"), now);
    doc->SetInfo(QStringLiteral("ModDate"), now);
    doc->SetInfo(QStringLiteral("Creator"), producer);
    doc->SetInfo(QStringLiteral("Producer"), producer);
    return std::move(*doc);
}

std::shared_ptr<SdkDocument> SdkDocument::CreateNew(const QString& producer, const QString& author, const QString& title,
                                                    std::uint32_t pageCount, const PaperSize& size,
                                                    ColorComponents background)
{
    const bool paint = background.Alpha() != 0 && background.Value() != 0xFFFFFFFFu;
    PdfDoc doc = AppendPages(CreateDoc(producer, author, title), pageCount, size, [&](const PdfPage& page, const PdfDoc& d) {
        if (paint)
            SdkExtensions::SetBackground(page, d, background);
    });
    return std::make_shared<SdkDocument>(std::move(doc));
}

std::shared_ptr<SdkDocument>
SdkDocument::CreateNew(const QString& producer, const QString& author, const QString& title, std::uint32_t pageCount,
                       const PaperSize& size,
                       const QList<std::shared_ptr<Shared::Document::Geometry::Elements::IVectorElement2D>>& background,
                       ColorComponents backgroundColor)
{
    PdfDoc doc = AppendPages(CreateDoc(producer, author, title), pageCount, size, [&](const PdfPage& page, const PdfDoc& d) {
        if (backgroundColor.Alpha() != 0)
            SdkExtensions::SetBackground(page, d, backgroundColor);
        SdkExtensions::SetBackground(page, d, background);
    });
    return std::make_shared<SdkDocument>(std::move(doc));
}

PdfDoc SdkDocument::CreateTemp(const QString& producer, const QString& author, const QString& title,
                               std::uint32_t pageCount, const PaperSize& /*size*/,
                               const Shared::Types::Geometry::Rectangle2D& cropBounds)
{
    const double width = static_cast<double>(cropBounds.Width());
    const double height = static_cast<double>(cropBounds.Height());
    Guard::IsNotNegative(width, "value");
    Guard::IsNotNegative(height, "value");
    const PdfRect box(0, static_cast<float>(height), static_cast<float>(width), 0);
    PdfDoc doc = CreateDoc(producer, author, title);
    for (std::uint32_t i = 0; i < pageCount; ++i)
        if (!doc.CreatePage(doc.GetNumPages(), box))
            throw Exception(SdkEngine::Instance().GetError());
    return doc;
}

std::shared_ptr<SdkDocument> SdkDocument::CreateFromImage(const QByteArray& image, const QString& producer,
                                                          const QString& author, const QString& title,
                                                          std::int32_t pageCount)
{
    Guard::IsPositive(pageCount, "pageCount");
    PdfDoc doc = CreateDoc(producer, author, title);
    auto form = SdkExtensions::CreateImage(doc, image);
    if (!form)
        throw Exception(QStringLiteral("The image is not a PNG, JPEG or BMP the engine can read."));
    auto dict = form->GetStreamDict();
    // The engine gives an image, or a form placing one at its size in points.
    const bool isForm = dict && dict->GetText(QStringLiteral("Subtype")) == QStringLiteral("Form");
    const Shared::Types::Geometry::Rectangle2D box =
        isForm ? SdkExtensions::GetRectangle(*dict, QStringLiteral("BBox")) : Shared::Types::Geometry::Rectangle2D();
    const float width = isForm ? static_cast<float>(box.Width()) : dict ? dict->GetNumber(QStringLiteral("Width")) : 0;
    const float height = isForm ? static_cast<float>(box.Height()) : dict ? dict->GetNumber(QStringLiteral("Height")) : 0;
    if (!(width > 0) || !(height > 0))
        throw Exception(QStringLiteral("The image has no size."));
    auto page = doc.CreatePage(doc.GetNumPages(), PdfRect(0, height, width, 0));
    if (!page)
        throw Exception(SdkEngine::Instance().GetError());
    auto content = page->GetContent();
    const bool placed = content && (isForm ? content->AddNewForm(-1, &*form, PdfMatrix()).has_value()
                                           : content->AddNewImage(-1, &*form, PdfMatrix(width, 0, 0, height, 0, 0)).has_value());
    if (!placed || !page->SetContent())
        throw Exception(SdkEngine::Instance().GetError());
    page.reset();
    return std::make_shared<SdkDocument>(std::move(doc));
}

std::shared_ptr<SdkDocument> SdkDocument::CreateNewTemplate(const QString& producer, const QString& author,
                                                            const QString& title, const std::shared_ptr<IPage>& page)
{
    auto sdkPage = std::dynamic_pointer_cast<SdkPage>(page);
    auto source = sdkPage ? sdkPage->SdkDocumentRef() : nullptr;
    if (!sdkPage || !source)
        return nullptr;
    SdkLockScope scope = source->GetReadLock("CreateNewTemplate");
    if (!scope || !source->Doc())
        return nullptr;
    PdfDoc doc = CreateDoc(producer, author, title);
    const std::int32_t index = static_cast<std::int32_t>(sdkPage->PageNumber()) - 1;
    if (!doc.InsertPages(-1, source->Doc(), index, index, kPageInsertAll))
        return nullptr;
    return std::make_shared<SdkDocument>(std::move(doc));
}

Shared::Types::Async::SharedTask<std::shared_ptr<SdkDocument>>
SdkDocument::BuildDocument(QString producer, QString author, QString title, Shared::Document::BuildDocumentsData buildData,
                           std::stop_token token, std::function<void(double)> percentComplete)
{
    if (token.stop_requested())
        throw OperationCanceledException();
    // Copying pages takes as long as the build is big: never the caller's
    // (often the UI) thread.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto built = std::make_shared<SdkDocument>(CreateDoc(producer, author, title));
    const double total = buildData.PageCount();
    double last = -1;
    int done = 0;
    for (const Shared::Document::BuildRun& run : buildData.Runs()) {
        // A run this engine cannot read would leave its pages out of a file
        // that looks complete: the build fails instead.
        auto source = std::dynamic_pointer_cast<SdkDocument>(run.PdfDocument());
        if (!source)
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("A run's document was not opened by this engine."),
                                                         QStringLiteral("buildData"));
        if (run.Pages().isEmpty())
            throw ArgumentNullException(QStringLiteral("source"));
        SdkLockScope scope = source->GetReadLock("BuildDocument");
        if (!scope || !source->Doc())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("A run's document is closed."));
        for (const Shared::Document::BuildPageData& wanted : run.Pages()) {
            if (token.stop_requested())
                break;
            const std::int32_t index = wanted.PageNumber() - 1;
            if (index < 0 || index >= source->Doc()->GetNumPages())
                throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"), wanted.PageNumber(),
                                                                       QStringLiteral("No such page in the source."));
            const PdfDoc& target = *built->_sdkDoc;
            const std::int32_t at = target.GetNumPages();
            if (!target.InsertPages(at - 1, source->Doc(), index, index, kPageInsertAll))
                throw Exception(SdkEngine::Instance().GetError());
            // The copy is turned; the source page stays as it is.
            auto copy = target.AcquirePage(at);
            if (!copy)
                throw Exception(SdkEngine::Instance().GetError());
            const Shared::Document::PageRotation turned = Shared::Document::Enumerations::PageRotationExtensions::Rotate(
                SdkExtensions::ToPortableRotation(copy->GetRotate()), wanted.Rotation(),
                Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise);
            copy->SetRotate(SdkExtensions::ToSdk(turned));
            ++done;
            const double progress = total > 0 ? done / total * 100 : 100;
            if (progress - last > 1) {
                last = progress;
                if (percentComplete)
                    percentComplete(progress);
            }
        }
        if (token.stop_requested())
            throw OperationCanceledException();
    }
    if (percentComplete)
        percentComplete(100);
    built->ReplacePageCache(std::make_shared<PageCache>(*built));
    co_return built;
}

} // namespace Kestrova::Sdk
