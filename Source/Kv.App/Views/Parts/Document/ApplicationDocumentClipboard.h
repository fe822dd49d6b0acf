#pragma once

#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"

#include <memory>

namespace Kestrova::Services {
class ClipboardService;
class IClipboardDocuments;
}

namespace Kestrova::Views::Parts::Document {

// The application clipboard service as the document view reads it. With
// the window's documents, copied pages go into the service's combined
// document and onto the desktop clipboard as a PDF, and PDF files other
// programs copied paste as pages; without, copied pages are kept as the
// service's page list over their own document.
class ApplicationDocumentClipboard final : public IDocumentClipboard
{
public:
    // Throws ArgumentNullException ("clipboard").
    explicit ApplicationDocumentClipboard(std::shared_ptr<::Kestrova::Services::ClipboardService> clipboard,
                                          std::shared_ptr<::Kestrova::Services::IClipboardDocuments> documents = nullptr);

    ClipboardItemType GetLatestClipboardItemType() const override;
    std::optional<ClipboardElementList> GetElementList() const override;
    void ClearAndSetElements(QList<Record> elements) override;
    void ClearAndSetElement(Record element) override;
    void ClearAndSetElementsToCut(QList<Record> copyElements, QList<Element> cutElements, ContextDoc originDoc) override;
    void ClearAndSetElementToCut(Record copyElement, Element cutElement, ContextDoc originDoc) override;
    void ClearAndSetText(QString text) override;
    QString TryGetText() const override;
    std::optional<ClipboardPicture> TryGetBitmap() const override;
    QList<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> TryGetImages() const override;
    bool GetIsPasteableElements() const override;
    bool GetIsPasteablePages() const override;
    bool GetIsPasteableDocuments() const override;
    int GetPastablePagesCount() const override;
    int GetPastableDocumentsCount() const override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> ClearAndSetPages(ContextDoc contextDoc,
                                                                        QList<std::uint32_t> pageNumbers) override;
    // Unknown without copied pages; a document that has gone or wants a
    // password is told as such.
    ::Kestrova::Shared::Types::Async::SharedTask<ClipboardPageResult> GetPageListAsync() override;
    // Needs the window's documents; without them InvalidOperationException.
    ::Kestrova::Shared::Types::Async::SharedTask<void> ClearAndSetDocuments(QList<ContextDoc> contextDocs) override;

private:
    std::shared_ptr<::Kestrova::Services::ClipboardService> _clipboard;
    std::shared_ptr<::Kestrova::Services::IClipboardDocuments> _documents;
};

} // namespace Kestrova::Views::Parts::Document
