/*
 * Turns page edits into calls on the open document's data editor, run on the thread pool. Each
 * method wraps its arguments in a closure and gives it to OnThreadPool, which switches threads,
 * locks the weakly held context, checks that it still has a document and then runs the closure.
 * The closures hold copies and not the editor object, so an edit under way does not depend on this
 * object staying alive.
 */
#include "Kv.App/Services/DocumentEdit/DocumentEditPageEditor.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

namespace Kestrova::Services::DocumentEdit {

namespace Doc = ::Kestrova::Shared::Document;
using ContextDoc = ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView;
using Edit = std::function<void(ContextDoc&)>;

namespace {

// The context is locked on the pool: one closed meanwhile is not touched.
::Kestrova::Shared::Types::Async::SharedTask<void> OnThreadPool(std::weak_ptr<ContextDoc> weak, Edit edit)
{
    // The parameters are taken by value because everything below runs later, when the caller's own
    // objects may be gone.
    co_await ::Kestrova::Shared::Types::Async::ResumeOnThreadPool();
    // The strong reference lasts to the end of the edit, so the context cannot be destroyed
    // halfway through.
    const auto context = weak.lock();
    // A context that lives on without a document counts as closed too.
    if (!context || !context->Document())
        throw ::Kestrova::Shared::Diagnostics::InvalidOperationException(QStringLiteral("The document is closed."));
    edit(*context);
}

} // namespace

ContextDocPageEditor::ContextDocPageEditor(const ContextDocPtr& contextDoc) : _contextDoc(contextDoc)
{
    // Without this check a null context would look like a closed document at the first edit. This
    // one is thrown straight from the constructor, not through a task.
    if (!contextDoc)
        throw ::Kestrova::Shared::Diagnostics::ArgumentNullException(QStringLiteral("contextDoc"));
}

ContextDocPageEditor::SharedTask<void>
ContextDocPageEditor::InsertPagesBefore(std::uint32_t pageNumber, std::uint32_t count, Doc::PaperSize size,
                                        ::Kestrova::Shared::Types::Color::ColorComponents colour,
                                        Doc::Enumerations::PageOverlayMode pattern)
{
    return OnThreadPool(_contextDoc, [=](ContextDoc& context) {
        // Counted on the pool just before the edit, so pages added or removed since the call are
        // taken into account.
        const auto pageCount = context.Document()->PageCount();
        // The number is unsigned, so 0 is the one value that is too low.
        if (pageNumber < 1)
            throw ::Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException(
                QStringLiteral("pageNumber"), QStringLiteral("Value too low [%1]").arg(pageNumber));
        // One past the end is allowed and appends: with 5 pages, 6 inserts after the last page and
        // 7 fails.
        if (pageNumber > pageCount + 1)
            throw ::Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException(
                QStringLiteral("pageNumber"), QStringLiteral("Value too high [%1]").arg(pageNumber));
        context.DataEditor().CreatePages(Doc::PagesAddArgs(pageNumber, count, size, colour, pattern));
    });
}

ContextDocPageEditor::SharedTask<void> ContextDocPageEditor::DuplicatePage(std::uint32_t pageNumber)
{
    return OnThreadPool(_contextDoc, [pageNumber](ContextDoc& context) {
        // The second argument is where the copy goes: duplicating page 3 puts it at 4. The number
        // is not checked here but left to the data editor.
        context.DataEditor().DuplicatePages(Doc::PagesDuplicateArgs({pageNumber}, pageNumber + 1));
    });
}

ContextDocPageEditor::SharedTask<void> ContextDocPageEditor::DeletePage(std::uint32_t pageNumber)
{
    return OnThreadPool(_contextDoc, [pageNumber](ContextDoc& context) {
        // DeletePages takes a pointer, so the arguments need a named object that lives through the
        // call.
        const Doc::PagesDeleteArgs args({pageNumber});
        context.DataEditor().DeletePages(&args);
    });
}

ContextDocPageEditor::SharedTask<void>
ContextDocPageEditor::RotatePage(std::uint32_t pageNumber, Doc::PageRotation byRotation,
                                 ::Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection direction)
{
    return OnThreadPool(_contextDoc, [=](ContextDoc& context) {
        context.DataEditor().RotatePages(Doc::PagesRotateArgs({pageNumber}, byRotation, direction));
    });
}

ContextDocPageEditor::SharedTask<void> ContextDocPageEditor::ImportPages(std::uint32_t position,
                                                                         QList<std::uint32_t> pageNumbers,
                                                                         std::shared_ptr<Doc::IDocument> source)
{
    // The captured pointer keeps the source document alive until the import has run.
    return OnThreadPool(_contextDoc, [position, pageNumbers, source](ContextDoc& context) {
        // Checked inside the closure, so a null source fails the task instead of throwing at the
        // call, and a closed target document is reported first.
        if (!source)
            throw ::Kestrova::Shared::Diagnostics::ArgumentNullException(QStringLiteral("source"));
        // One copy of the listed pages.
        context.DataEditor().ImportPages(Doc::PagesImportArgs(position, 1, pageNumbers, source));
    });
}

} // namespace Kestrova::Services::DocumentEdit
