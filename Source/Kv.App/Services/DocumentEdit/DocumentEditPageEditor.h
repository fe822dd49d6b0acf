#pragma once

#include "Kv.App/Views/Parts/Document/DocumentPageActions.h"

#include <memory>

namespace Kestrova::Services::DocumentEdit {

// The page edits of a document on disk through its open-document context's
// data editor: each is one undoable step of the document's history and runs
// on the thread pool. Failures (bad numbers, a read-only or closed document,
// the engine's errors) fail the returned task.
class ContextDocPageEditor final : public ::Kestrova::Views::Parts::Document::IDiskPageEditor
{
public:
    using ContextDocPtr = std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>;

    // Throws ArgumentNullException ("contextDoc"). Holds the context weakly:
    // an edit after it closed fails.
    explicit ContextDocPageEditor(const ContextDocPtr& contextDoc);

    // A number outside 1 to the page count + 1 fails with "Value too low
    // [{0}]" or "Value too high [{0}]".
    SharedTask<void> InsertPagesBefore(std::uint32_t pageNumber, std::uint32_t count,
                                       ::Kestrova::Shared::Document::PaperSize size,
                                       ::Kestrova::Shared::Types::Color::ColorComponents colour,
                                       ::Kestrova::Shared::Document::Enumerations::PageOverlayMode pattern) override;
    // The copy follows the page.
    SharedTask<void> DuplicatePage(std::uint32_t pageNumber) override;
    SharedTask<void> DeletePage(std::uint32_t pageNumber) override;
    SharedTask<void> RotatePage(std::uint32_t pageNumber, ::Kestrova::Shared::Document::PageRotation byRotation,
                                ::Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection direction) override;
    SharedTask<void> ImportPages(std::uint32_t position, QList<std::uint32_t> pageNumbers,
                                 std::shared_ptr<::Kestrova::Shared::Document::IDocument> source) override;

private:
    std::weak_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> _contextDoc;
};

} // namespace Kestrova::Services::DocumentEdit
