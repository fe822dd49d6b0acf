#include "Kv.App/Views/Parts/Document/ApplicationDocumentClipboard.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Views::Parts::Document {

ApplicationDocumentClipboard::ApplicationDocumentClipboard(std::shared_ptr<Services::ClipboardService> clipboard,
                                                           std::shared_ptr<Services::IClipboardDocuments> documents)
    : _clipboard(std::move(clipboard)), _documents(std::move(documents))
{
    if (!_clipboard)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("clipboard"));
}

IDocumentClipboard::ClipboardItemType ApplicationDocumentClipboard::GetLatestClipboardItemType() const
{
    return _clipboard->GetLatestClipboardItemType();
}

std::optional<IDocumentClipboard::ClipboardElementList> ApplicationDocumentClipboard::GetElementList() const
{
    return _clipboard->GetElementList();
}

void ApplicationDocumentClipboard::ClearAndSetElements(QList<Record> elements)
{
    _clipboard->ClearAndSetElements(std::move(elements));
}

void ApplicationDocumentClipboard::ClearAndSetElement(Record element) { _clipboard->ClearAndSetElement(std::move(element)); }

void ApplicationDocumentClipboard::ClearAndSetElementsToCut(QList<Record> copyElements, QList<Element> cutElements,
                                                            ContextDoc originDoc)
{
    _clipboard->ClearAndSetElementsToCut(std::move(copyElements), std::move(cutElements), std::move(originDoc));
}

void ApplicationDocumentClipboard::ClearAndSetElementToCut(Record copyElement, Element cutElement, ContextDoc originDoc)
{
    _clipboard->ClearAndSetElementToCut(std::move(copyElement), std::move(cutElement), std::move(originDoc));
}

void ApplicationDocumentClipboard::ClearAndSetText(QString text) { _clipboard->ClearAndSetText(std::move(text)); }

QString ApplicationDocumentClipboard::TryGetText() const { return _clipboard->TryGetText(); }

std::optional<ClipboardPicture> ApplicationDocumentClipboard::TryGetBitmap() const
{
    const auto bitmap = _clipboard->TryGetBitmap(Shared::Types::Geometry::Enumerations::ImageFormat::Png);
    if (!bitmap)
        return std::nullopt;
    return ClipboardPicture{bitmap->Bytes, bitmap->PixelWidth, bitmap->PixelHeight};
}

QList<std::shared_ptr<Shared::Services::Storage::IFile>> ApplicationDocumentClipboard::TryGetImages() const
{
    return _clipboard->TryGetImages();
}

bool ApplicationDocumentClipboard::GetIsPasteableElements() const { return _clipboard->GetIsPasteableElements(); }
bool ApplicationDocumentClipboard::GetIsPasteablePages() const { return _clipboard->GetIsPasteablePages(); }
bool ApplicationDocumentClipboard::GetIsPasteableDocuments() const { return _clipboard->GetIsPasteableDocuments(); }
int ApplicationDocumentClipboard::GetPastablePagesCount() const { return _clipboard->GetPastablePagesCount(); }
int ApplicationDocumentClipboard::GetPastableDocumentsCount() const { return _clipboard->GetPastableDocumentsCount(); }

Shared::Types::Async::SharedTask<void> ApplicationDocumentClipboard::ClearAndSetDocuments(QList<ContextDoc> contextDocs)
{
    if (!_documents)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No documents to copy into."));
    auto copying = _clipboard->ClearAndSetDocuments(_documents, std::move(contextDocs));
    co_await std::move(copying);
}

Shared::Types::Async::SharedTask<void> ApplicationDocumentClipboard::ClearAndSetPages(ContextDoc contextDoc,
                                                                                      QList<std::uint32_t> pageNumbers)
{
    if (_documents) {
        auto copying = _clipboard->ClearAndSetPages(_documents, std::move(pageNumbers), std::move(contextDoc));
        co_await std::move(copying);
        co_return;
    }
    QList<std::shared_ptr<Shared::Document::IPage>> pages;
    if (contextDoc) {
        for (auto number : pageNumbers) {
            if (auto page = contextDoc->GetPage(number))
                pages.append(std::move(page));
        }
    }
    _clipboard->SetPageList(ClipboardPageList(std::move(pages), std::move(contextDoc)));
    _clipboard->SynchroniseClipboardState(ClipboardItemType::Page);
    co_return;
}

Shared::Types::Async::SharedTask<ClipboardPageResult> ApplicationDocumentClipboard::GetPageListAsync()
{
    ClipboardPageResult result;
    if (_documents) {
        auto reading = _clipboard->GetPageListAsync(_documents);
        auto read = co_await std::move(reading);
        if (read.Error != ClipboardError::None || !read.Pages || read.Pages->CopiedPages().isEmpty()) {
            result.Error = read.Error == ClipboardError::None ? ClipboardError::Unknown : read.Error;
            co_return result;
        }
        result.Error = ClipboardError::None;
        result.Pages = std::move(read.Pages);
        co_return result;
    }
    const auto& list = _clipboard->PageList();
    if (!list || list->CopiedPages().isEmpty() || !list->PagesContextDoc()) {
        result.Error = ClipboardError::Unknown;
    } else if (list->PagesContextDoc()->IsPasswordProtected()) {
        result.Error = ClipboardError::PasswordProtectedDocument;
    } else if (const auto document = list->PagesContextDoc()->Document(); !document || document->IsCorrupt()) {
        result.Error = ClipboardError::CorruptedDocument;
    } else {
        result.Error = ClipboardError::None;
        result.Pages = std::make_shared<const ClipboardPageList>(*list);
    }
    co_return result;
}

} // namespace Kestrova::Views::Parts::Document
