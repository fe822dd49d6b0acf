#pragma once

#include "Kv.Shared.Canvas.Model/Services/Clipboard/ClipboardLists.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Views::Parts::Document {

// A PNG picture on the desktop clipboard: its bytes and its size in pixels.
struct ClipboardPicture
{
    QByteArray Bytes;
    std::uint32_t PixelWidth = 0;
    std::uint32_t PixelHeight = 0;
};

// What reading the copied pages gave: the pages, or the error.
struct ClipboardPageResult
{
    ::Kestrova::Shared::Canvas::Model::Services::Clipboard::ClipboardError Error =
        ::Kestrova::Shared::Canvas::Model::Services::Clipboard::ClipboardError::Unknown;
    std::shared_ptr<const ::Kestrova::Shared::Canvas::Model::Services::Clipboard::ClipboardPageList> Pages;
};

// The application clipboard as the document view uses it. Called on the UI
// thread.
class IDocumentClipboard
{
public:
    using ClipboardItemType = ::Kestrova::Shared::Canvas::Model::Services::Clipboard::ClipboardItemType;
    using ClipboardError = ::Kestrova::Shared::Canvas::Model::Services::Clipboard::ClipboardError;
    using ClipboardElementList = ::Kestrova::Shared::Canvas::Model::Services::Clipboard::ClipboardElementList;
    using ClipboardPageList = ::Kestrova::Shared::Canvas::Model::Services::Clipboard::ClipboardPageList;
    using Record = std::shared_ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>;
    using Element = std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>;
    using ContextDoc = std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>;

    virtual ~IDocumentClipboard() = default;

    virtual ClipboardItemType GetLatestClipboardItemType() const = 0;
    virtual std::optional<ClipboardElementList> GetElementList() const = 0;
    virtual void ClearAndSetElements(QList<Record> elements) = 0;
    virtual void ClearAndSetElement(Record element) = 0;
    virtual void ClearAndSetElementsToCut(QList<Record> copyElements, QList<Element> cutElements,
                                          ContextDoc originDoc) = 0;
    virtual void ClearAndSetElementToCut(Record copyElement, Element cutElement, ContextDoc originDoc) = 0;
    virtual void ClearAndSetText(QString text) = 0;

    // Empty without text.
    virtual QString TryGetText() const = 0;
    // None without a picture or when it cannot be read.
    virtual std::optional<ClipboardPicture> TryGetBitmap() const = 0;
    virtual QList<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> TryGetImages() const = 0;

    virtual bool GetIsPasteableElements() const = 0;
    virtual bool GetIsPasteablePages() const = 0;
    virtual bool GetIsPasteableDocuments() const = 0;
    virtual int GetPastablePagesCount() const = 0;
    virtual int GetPastableDocumentsCount() const = 0;

    // One page list holding the pages (1-based) of the context.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> ClearAndSetPages(ContextDoc contextDoc,
                                                                                QList<std::uint32_t> pageNumbers) = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<ClipboardPageResult> GetPageListAsync() = 0;
    // Every page of the documents becomes the page list. A clipboard that
    // cannot copy whole documents fails with NotSupportedException.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> ClearAndSetDocuments(QList<ContextDoc> /*contextDocs*/)
    {
        throw ::Kestrova::Shared::Diagnostics::NotSupportedException(QStringLiteral("Documents cannot be copied here."));
    }
};

} // namespace Kestrova::Views::Parts::Document
