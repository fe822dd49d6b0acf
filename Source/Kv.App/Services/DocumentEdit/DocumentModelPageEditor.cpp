/*
 * Passes page edits on to the editor that a supplied getter returns, converting unsigned page
 * numbers to the signed ones the editor takes. Each public method wraps its edit in a lambda and
 * hands it to WithEditor, which fetches the editor, runs the edit and waits for it. The getter is
 * the only state kept, so two edits in a row may reach different editors.
 */
#include "Kv.App/Services/DocumentEdit/DocumentModelPageEditor.h"

#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentEditor.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <limits>

namespace Kestrova::Services::DocumentEdit {

namespace {

// A number past what the model counts in stays past it, so its check refuses it.
std::int32_t ModelPageNumber(std::uint32_t value)
{
    // Clamping comes before the cast because a plain cast could turn a large value negative:
    // 3000000000 becomes 2147483647 here, while 7 stays 7 and 0 stays 0.
    constexpr auto most = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(value > most ? most : value);
}

// The editor is asked for inside the task: a missing one fails the task
// like a refused check does.
template <typename Edit>
::Kestrova::Shared::Types::Async::SharedTask<void> WithEditor(DocumentModelPageEditor::EditorOf editorOf, Edit edit)
{
    // This local lives in the coroutine frame, so the editor stays alive until the awaited edit
    // has ended, even if its model lets go of it meanwhile.
    const auto editor = editorOf();
    if (!editor)
        throw ::Kestrova::Shared::Diagnostics::NotSupportedException(
            QStringLiteral("This document offers no page edits."));
    auto editing = edit(*editor);
    co_await std::move(editing);
}

} // namespace

DocumentModelPageEditor::DocumentModelPageEditor(EditorOf editorOf) : _editorOf(std::move(editorOf))
{
    if (!_editorOf)
        throw ::Kestrova::Shared::Diagnostics::ArgumentNullException(QStringLiteral("editorOf"));
}

DocumentModelPageEditor::SharedTask<void>
DocumentModelPageEditor::InsertPagesBefore(std::uint32_t pageNumber, std::uint32_t count,
                                           ::Kestrova::Shared::Document::PaperSize size,
                                           ::Kestrova::Shared::Types::Color::ColorComponents colour,
                                           ::Kestrova::Shared::Document::Enumerations::PageOverlayMode pattern)
{
    // The lambda captures by value since it is moved into the coroutine and may run on after this
    // method has returned; a captured reference to an argument would dangle.
    return WithEditor(_editorOf, [=](::Kestrova::DocumentManagement::IDiskPdfDocumentEditor& editor) {
        return editor.InsertPagesBefore(ModelPageNumber(pageNumber), ModelPageNumber(count), size, colour, pattern);
    });
}

DocumentModelPageEditor::SharedTask<void> DocumentModelPageEditor::DuplicatePage(std::uint32_t pageNumber)
{
    return WithEditor(_editorOf, [=](::Kestrova::DocumentManagement::IDiskPdfDocumentEditor& editor) {
        return editor.DuplicatePage(ModelPageNumber(pageNumber));
    });
}

DocumentModelPageEditor::SharedTask<void> DocumentModelPageEditor::DeletePage(std::uint32_t pageNumber)
{
    return WithEditor(_editorOf, [=](::Kestrova::DocumentManagement::IDiskPdfDocumentEditor& editor) {
        return editor.DeletePage(ModelPageNumber(pageNumber));
    });
}

DocumentModelPageEditor::SharedTask<void>
DocumentModelPageEditor::RotatePage(std::uint32_t pageNumber, ::Kestrova::Shared::Document::PageRotation byRotation,
                                    ::Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection direction)
{
    return WithEditor(_editorOf, [=](::Kestrova::DocumentManagement::IDiskPdfDocumentEditor& editor) {
        return editor.RotatePage(ModelPageNumber(pageNumber), byRotation, direction);
    });
}

DocumentModelPageEditor::SharedTask<void>
DocumentModelPageEditor::ImportPages(std::uint32_t position, QList<std::uint32_t> pageNumbers,
                                     std::shared_ptr<::Kestrova::Shared::Document::IDocument> source)
{
    return WithEditor(_editorOf, [=](::Kestrova::DocumentManagement::IDiskPdfDocumentEditor& editor) {
        // Position and page numbers go on as they came, without the clamp the other edits apply.
        return editor.ImportPages(position, pageNumbers, source);
    });
}


} // namespace Kestrova::Services::DocumentEdit
