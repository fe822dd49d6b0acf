#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IDocument;
class PagesDeleteArgs;
class PagesDuplicateArgs;
class PagesReorderArgs;
class PagesRotateArgs;
}

namespace Kestrova::DocumentManagement {

// The kinds of editor a model offers; callers convert and treat null as an
// operation this document does not offer.
class IDocumentEditor
{
public:
    virtual ~IDocumentEditor() = default;
};

class IDocumentQuery
{
public:
    virtual ~IDocumentQuery() = default;
};

class IPdfDocumentEditor : public virtual IDocumentEditor
{
public:
    virtual Shared::Types::Async::SharedTask<> ClearAnnotations(std::int32_t pageNumber) = 0;
};

// Page edits of a PDF on disk. Each completes once the command has run on
// the pool and the model's count is updated; a failed check changes nothing.
class IDiskPdfDocumentEditor : public virtual IDocumentEditor
{
public:
    using PaperSize = Shared::Document::PaperSize;
    using PageRotation = Shared::Document::PageRotation;
    using RotationDirection = Shared::Types::Geometry::Enumerations::RotationDirection;

    virtual Shared::Types::Async::SharedTask<>
    InsertPagesBefore(std::int32_t pageNumber, std::int32_t count, PaperSize size,
                      Shared::Types::Color::ColorComponents backgroundColour,
                      Shared::Document::Enumerations::PageOverlayMode backgroundPatternType) = 0;
    virtual Shared::Types::Async::SharedTask<> ReorderPages(QList<std::int32_t> desiredPageNumberOrder) = 0;
    virtual Shared::Types::Async::SharedTask<> DuplicatePage(std::int32_t pageNumber) = 0;
    virtual Shared::Types::Async::SharedTask<> DeletePage(std::int32_t pageNumber) = 0;
    virtual Shared::Types::Async::SharedTask<> DeletePages(QList<std::int32_t> pageNumbers) = 0;
    virtual Shared::Types::Async::SharedTask<> ImportPages(std::uint32_t startPage, QList<std::uint32_t> pageNumbers,
                                                           std::shared_ptr<Shared::Document::IDocument> source) = 0;
    virtual Shared::Types::Async::SharedTask<> RotatePage(std::int32_t pageNumber, PageRotation rotation,
                                                          RotationDirection direction) = 0;
    virtual Shared::Types::Async::SharedTask<> FlattenAnnotations(std::int32_t pageNumber, bool flattenFormFields) = 0;

    // Several pages at once, any of them, as one command run with the
    // caller's own record: the caller follows the structure change by the
    // record's id. The whole set is checked against the model's count
    // (PageSetChecks) before anything changes.
    virtual Shared::Types::Async::SharedTask<> DeletePageSet(Shared::Document::PagesDeleteArgs args) = 0;
    virtual Shared::Types::Async::SharedTask<> DuplicatePageSet(Shared::Document::PagesDuplicateArgs args) = 0;
    virtual Shared::Types::Async::SharedTask<> RotatePageSet(Shared::Document::PagesRotateArgs args) = 0;
    virtual Shared::Types::Async::SharedTask<> ReorderPageSet(Shared::Document::PagesReorderArgs args) = 0;
};

struct DocumentEditorExtensions
{
    static std::shared_ptr<IPdfDocumentEditor> AsPdfEditor(const std::shared_ptr<IDocumentEditor>& editor)
    {
        return std::dynamic_pointer_cast<IPdfDocumentEditor>(editor);
    }
    static std::shared_ptr<IDiskPdfDocumentEditor> AsDiskPdfEditor(const std::shared_ptr<IDocumentEditor>& editor)
    {
        return std::dynamic_pointer_cast<IDiskPdfDocumentEditor>(editor);
    }
};

} // namespace Kestrova::DocumentManagement
