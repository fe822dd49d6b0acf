/*
 * Carries clipboard content to the paste code as typed lists: one for page elements, one for whole
 * pages. Each list shares ownership of its entries and of the document context they came from, so
 * both stay alive for as long as the list does. The element list keeps copies as data objects and
 * cuts as live document elements, and only the cut half can be emptied after construction.
 */
#pragma once

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
// Forward declarations are enough here, because the lists hold these types only through
// shared_ptr.
class IPage;
}
namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IContextDocForView;
}

namespace Kestrova::Shared::Canvas::Model::Services::Clipboard {

enum class ClipboardItemType : int32_t {
    None = 0,
    Element = 1,
    Page = 2,
    Document = 3,
    ExternalElement = 4,
};

// How reading copied pages went.
enum class ClipboardError : int32_t {
    None = 0,
    CorruptedDocument = 1,
    PasswordProtectedDocument = 2,
    Unknown = 3,
};

// Copied or cut elements handed to the paste code.
class ClipboardElementList
{
public:
    using ContextDoc = ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView;

    // The arguments are taken by value and moved into the members, so a caller that passes
    // temporaries copies no list.
    ClipboardElementList(QList<std::shared_ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>> copyElements,
                         QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>> cutElements,
                         std::shared_ptr<ContextDoc> cutElementContextDoc)
        : _copyElements(std::move(copyElements))
        , _cutElements(std::move(cutElements))
        , _cutElementsOriginDoc(std::move(cutElementContextDoc))
    {
    }

    // The accessors return references into this object: they must not outlive it, and a reference
    // to the cut elements turns empty after ClearCutElements.
    const QList<std::shared_ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>& CopyElements() const { return _copyElements; }
    const QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>>& CutElements() const { return _cutElements; }
    const std::shared_ptr<ContextDoc>& CutElementsOriginDoc() const { return _cutElementsOriginDoc; }

    // After the cut is pasted; the copies stay for further pastes.
    void ClearCutElements()
    {
        // Elements and origin go together, so that an emptied cut no longer keeps its source
        // document context alive through this list.
        _cutElements.clear();
        _cutElementsOriginDoc.reset();
    }

private:
    QList<std::shared_ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>> _copyElements;
    QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>> _cutElements;
    std::shared_ptr<ContextDoc> _cutElementsOriginDoc;
};

// Copied pages and the document they come from.
class ClipboardPageList
{
public:
    using ContextDoc = ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView;

    ClipboardPageList(QList<std::shared_ptr<::Kestrova::Shared::Document::IPage>> copiedPages, std::shared_ptr<ContextDoc> contextDoc)
        : _copiedPages(std::move(copiedPages)), _pagesContextDoc(std::move(contextDoc))
    {
    }

    const QList<std::shared_ptr<::Kestrova::Shared::Document::IPage>>& CopiedPages() const { return _copiedPages; }
    const std::shared_ptr<ContextDoc>& PagesContextDoc() const { return _pagesContextDoc; }

private:
    QList<std::shared_ptr<::Kestrova::Shared::Document::IPage>> _copiedPages;
    std::shared_ptr<ContextDoc> _pagesContextDoc;
};

} // namespace Kestrova::Shared::Canvas::Model::Services::Clipboard
