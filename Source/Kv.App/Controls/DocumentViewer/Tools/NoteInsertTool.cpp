/*
 * Answers a tap by opening a text form and then updating, deleting or adding a note. OnTapped
 * starts EditOrAddNote and does not wait for it; the coroutine looks for a note under the point,
 * fills in the form, waits until it closes and hands the edit to RunEditInBackground. Whether a
 * note was found is settled before the form opens and decides both the form's labels and the edit
 * that follows. The flow gets its services and page by value, so it does not need the tool to live
 * on.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/NoteInsertTool.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/BackgroundEdit.h"
#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Controls {

using Shared::Document::Annotations::AnnotationType;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
using ViewModels::Dialogs::TextEntryViewModel;

NoteInsertTool::NoteInsertTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<::Kestrova::Services::ILegacyModalService> legacyModalService,
    std::shared_ptr<::Kestrova::Services::ICampaign> campaign)
    : ToolSinglePointBase(std::move(toolIconService)),
      _legacyModalService(Required(std::move(legacyModalService), "legacyModalService")),
      _campaign(Required(std::move(campaign), "campaign"))
{
}

void NoteInsertTool::OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll)
{
    if (!isEraseAll)
        eraser.SetTargetType(static_cast<int>(AnnotationType::Note));
}

void NoteInsertTool::OnTapped(const std::shared_ptr<IShapeToolPage>& page, Shared::Types::Geometry::Point2D point)
{
    auto flow = EditOrAddNote(_legacyModalService, _campaign, page, point);
    // Cancelling is not a failure and stays silent; everything else is logged.
    Shared::Types::Async::FireAndForget(std::move(flow), QStringLiteral("Unable to add or change the note"));
}

SharedTask<void> NoteInsertTool::EditOrAddNote(std::shared_ptr<::Kestrova::Services::ILegacyModalService> legacyModalService,
                                              std::shared_ptr<::Kestrova::Services::ICampaign> campaign,
                                              std::shared_ptr<IShapeToolPage> page,
                                              Shared::Types::Geometry::Point2D point)
{
    auto editor = page ? page->DataEditor() : nullptr;
    auto documentPage = page ? page->DocumentPage() : nullptr;
    // Checked before the form opens, so that no text is typed for a page that cannot take it.
    // Throwing, rather than returning, lets the caller's FireAndForget log the case.
    if (!editor || !documentPage)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The tapped page has no document."));

    Shared::Document::AnnotationQuery query;
    query.DoHitTest(point);
    query.DoFilterForAnnotationTypes({AnnotationType::Note});
    std::shared_ptr<Shared::Document::Markup::IDocumentNote> note;
    // The first hit that really is an IDocumentNote wins; a hit of the right annotation type that
    // fails the cast is passed over. With no hit at all, note stays null and the tap means a new
    // note.
    for (const auto& hit : documentPage->SearchAnnotations(query)) {
        note = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentNote>(hit);
        if (note)
            break;
    }
    const bool exists = note != nullptr;

    TextEntryViewModel::Options options;
    options.AutoSelect = exists;
    // Deletion is offered only for an existing note, and IsDeleted is looked at only in that
    // branch below.
    options.CanDelete = exists;
    options.SubmitLabel = Localizer::Localize(exists ? QStringLiteral("Update") : QStringLiteral("Save"));
    options.Title = exists ? Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("NoteFrom"), note->Author())
                           : Localizer::Localize(QStringLiteral("AddNote"));
    options.DeleteLabel = exists ? Localizer::Localize(QStringLiteral("DeleteNote")) : QString();
    options.CancelLabel = Localizer::Localize(QStringLiteral("Cancel"));
    auto dialog = std::make_shared<TextEntryViewModel>(std::move(options));
    if (exists)
        dialog->SetText(note->Contents());
    // The form has to be queued before its task is awaited, or the flow would wait for a form that
    // nobody can close.
    legacyModalService->Enqueue(dialog);
    auto closed = dialog->Task();
    // A cancelled form makes this await throw, so nothing below runs and the document stays as it
    // was.
    co_await std::move(closed);

    if (exists) {
        std::function<void()> edit;
        // Deletion is tested first: whatever text the form still holds is then ignored.
        if (dialog->IsDeleted()) {
            edit = [editor, note] {
                editor->DeleteElements({std::static_pointer_cast<Shared::Document::Elements::IDocumentElement>(note)});
            };
        } else {
            // The text is copied out of the dialog here, so the background edit never touches the
            // view model. The shared pointers captured by both lambdas keep editor and note alive
            // until the edit has run.
            edit = [editor, note, text = dialog->Text()] {
                editor->UpdateAnnotationContents(note, text);
            };
        }
        auto editing = RunEditInBackground(std::move(edit));
        co_await std::move(editing);
        co_return;
    }

    // The record is built here, at the tapped point, and only the adding goes to the background.
    auto record = Shared::Document::Data::DataNote::CreateNew(dialog->Text(), point, documentPage, false,
                                                              Shared::Document::Data::DataNote::DefaultNoteRadius);
    auto adding = RunEditInBackground([editor, record] { editor->AddAnnotation(record); });
    co_await std::move(adding);
    // Reached only after a new note was added without an exception; updates and deletions have
    // returned above and are not counted.
    campaign->TrackUseNote();
}

} // namespace Kestrova::Controls
