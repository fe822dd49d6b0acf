/*
 * Runs one note search at the pointer's place for each pointer move and passes the outcome to the
 * overlay: show with the note found, hide when there is none. No earlier result is kept, so the
 * overlay gets the same call again on every move over one note.
 */
#include "Kv.App/Controls/DocumentViewer/Utilities/NoteAnnotationToolTip/NoteAnnotationToolTipHandler.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"

namespace Kestrova::Controls {

using Shared::Document::AnnotationQuery;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Markup::IDocumentNote;

bool NoteAnnotationToolTipHandler::ProcessPointerMoved(const DocumentInputPtr& e)
{
    if (!e || !_overlay)
        return false;
    const auto viewerPage = e->Page();
    if (!viewerPage)
        return false;
    const auto page = viewerPage->Page();
    if (!page)
        return false;
    AnnotationQuery query;
    query.DoHitTest(e->PagePoint());
    query.DoFilterForAnnotationTypes({AnnotationType::Note});
    query.SetIncludeAnnotations(viewerPage->IncludeAnnotations());
    query.SetIsFastLookupOnly(true);
    // Only the first hit is used below, so nothing may rely on which of several overlapping notes
    // is shown.
    query.SetPreserveAnnotationsOrder(false);
    const auto found = page->SearchAnnotations(query);
    std::shared_ptr<IDocumentNote> note;
    // A hit that is not an IDocumentNote casts to null and hides the tooltip, as an empty result
    // does.
    if (!found.isEmpty())
        note = std::dynamic_pointer_cast<IDocumentNote>(found.first());
    if (note)
        _overlay->ShowNoteAnnotationTooltip(note);
    else
        _overlay->HideNoteAnnotationTooltip();
    return false;
}

} // namespace Kestrova::Controls
