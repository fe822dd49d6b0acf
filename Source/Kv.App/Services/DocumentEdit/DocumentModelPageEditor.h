#pragma once

#include "Kv.App/Views/Parts/Document/DocumentPageActions.h"

#include <functional>
#include <memory>

namespace Kestrova::DocumentManagement {
class IDiskPdfDocumentEditor;
}

namespace Kestrova::Services::DocumentEdit {

// The page menu's edits through the shown document model's own editor, so
// they pass its checks against the model's page count, update that count
// and are reported like every other page edit. The editor is asked for at
// each edit: a model gives a new one for each document it follows. A model
// offering no disk editor (a cloud document, or none found) fails the edit.
class DocumentModelPageEditor final : public ::Kestrova::Views::Parts::Document::IDiskPageEditor
{
public:
    using EditorOf = std::function<std::shared_ptr<::Kestrova::DocumentManagement::IDiskPdfDocumentEditor>()>;

    // Throws ArgumentNullException ("editorOf").
    explicit DocumentModelPageEditor(EditorOf editorOf);

    SharedTask<void> InsertPagesBefore(std::uint32_t pageNumber, std::uint32_t count,
                                       ::Kestrova::Shared::Document::PaperSize size,
                                       ::Kestrova::Shared::Types::Color::ColorComponents colour,
                                       ::Kestrova::Shared::Document::Enumerations::PageOverlayMode pattern) override;
    SharedTask<void> DuplicatePage(std::uint32_t pageNumber) override;
    SharedTask<void> DeletePage(std::uint32_t pageNumber) override;
    SharedTask<void> RotatePage(std::uint32_t pageNumber, ::Kestrova::Shared::Document::PageRotation byRotation,
                                ::Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection direction) override;
    SharedTask<void> ImportPages(std::uint32_t position, QList<std::uint32_t> pageNumbers,
                                 std::shared_ptr<::Kestrova::Shared::Document::IDocument> source) override;

private:
    EditorOf _editorOf;
};

} // namespace Kestrova::Services::DocumentEdit
