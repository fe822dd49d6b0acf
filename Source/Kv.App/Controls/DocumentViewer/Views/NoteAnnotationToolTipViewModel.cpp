/*
 * Copies a document note's author, text and modification date into the tooltip state and switches
 * its visibility. Showing fills the texts and raises visibility last, while hiding touches
 * visibility alone.
 */
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"

namespace Kestrova::Controls::DocViewer::Layers {

using Shared::Diagnostics::Guard;

NoteAnnotationToolTipViewModel::NoteAnnotationToolTipViewModel(
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
    std::shared_ptr<Services::IUIThreadService> uiThreadService)
    : _applicationWindowFacade(std::move(applicationWindowFacade)), _uiThreadService(std::move(uiThreadService))
{
    // Both checks read the members, because the parameters were already moved from in the
    // initialiser list and are null by now.
    Guard::IsNotNull(_applicationWindowFacade, "applicationWindowFacade");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
}

void NoteAnnotationToolTipViewModel::ShowNoteAnnotationTooltip(
    const std::shared_ptr<Shared::Document::Markup::IDocumentNote>& note)
{
    Guard::IsNotNull(note, "note");
    SetAuthor(note->Author());
    SetNoteContents(note->Contents());
    SetLastUpdated(note->DateModified());
    // Goes last, so a listener that reacts to Visible already finds the new note's texts.
    SetVisible(true);
}

void NoteAnnotationToolTipViewModel::HideNoteAnnotationTooltip()
{
    SetVisible(false);
}

} // namespace Kestrova::Controls::DocViewer::Layers
