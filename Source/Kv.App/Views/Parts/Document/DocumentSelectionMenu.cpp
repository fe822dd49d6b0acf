/*
 * Backs the document view's selection menu: the menu's requests are turned into calls on the
 * view's edit actions, the canvas selection, the page display, the link selection state, the modal
 * queue and the sound service. The classes hold shared pointers to those objects and keep no
 * selection of their own, so each query reads the current state. Changes travel the other way
 * through PropertyChanged subscriptions made in the constructors. Work that waits for a dialog or
 * a media file runs in free coroutines that own their arguments, so it does not depend on the menu
 * object that started it.
 */
#include "Kv.App/Views/Parts/Document/DocumentSelectionMenu.h"

#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewTools.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"
#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Document/Markup/IDocumentRichMedia.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Views::Parts::Document {

using Shared::Types::Async::SharedTask;

namespace {

// Gives a function that is not itself a coroutine a task to return when it has nothing to wait
// for.
SharedTask<void> Completed()
{
    co_return;
}

// The parameters are taken by value because the coroutine is suspended while the dialog is open;
// references could be dangling by the time it resumes. The last value of the result is true when
// no answer was given, either for lack of a queue or because the dialog was cancelled.
SharedTask<ContextMenus::TextEntryResult> AskForText(
    std::shared_ptr<::Kestrova::Services::ILegacyModalService> modals, ContextMenus::TextEntryOptions options,
    QString text)
{
    using ViewModels::Dialogs::TextEntryViewModel;
    if (!modals)
        co_return ContextMenus::TextEntryResult{{}, false, true};
    // Held here as well as by the queue call, because the text and the deleted flag are read from
    // it after it has closed.
    auto dialog = std::make_shared<TextEntryViewModel>(std::move(options));
    dialog->SetText(text);
    modals->Enqueue(dialog);
    // Cancelling arrives as an exception and becomes an ordinary result; any other exception
    // passes on to whoever awaits this task.
    try {
        auto closed = dialog->Task();
        co_await std::move(closed);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        co_return ContextMenus::TextEntryResult{{}, false, true};
    }
    co_return ContextMenus::TextEntryResult{dialog->Text(), dialog->IsDeleted(), false};
}

SharedTask<bool> AnswerNo()
{
    co_return false;
}

// Expects a non-null sound service; MakeSelectionMenuMediaPlayer creates no player without one.
// The service and the annotation are held by value across both waits.
SharedTask<void> PlayMedia(std::shared_ptr<::Kestrova::Services::ISoundService> sounds,
                           std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation> annotation)
{
    const auto media = std::dynamic_pointer_cast<::Kestrova::Shared::Document::Markup::IDocumentRichMedia>(annotation);
    // Also covers a null annotation, since casting a null pointer gives null.
    if (!media)
        co_return;
    auto folder = sounds->GetTemporaryAudioDirectory();
    const auto directory = co_await std::move(folder);
    auto extract = media->ExtractMediaFile(directory, sounds->SupportedFileFormats());
    const auto file = co_await std::move(extract);
    // Without an extracted file the task still completes normally, and nothing is played.
    if (file)
        sounds->PlaySound(file);
}

} // namespace

DocumentSelectionMenuDelegate::DocumentSelectionMenuDelegate(
    std::shared_ptr<DocumentEditActions> actions,
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> canvas,
    std::function<void(const DuplicateToPagesArgs&)> showApplyToPages, std::function<void()> refreshMenu)
    : _actions(std::move(actions))
    , _canvas(std::move(canvas))
    , _showApplyToPages(std::move(showApplyToPages))
    , _refreshMenu(std::move(refreshMenu))
{
}

::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor& DocumentSelectionMenuDelegate::GetDataEditor()
{
    // Looked up on each call instead of being stored. The actions must have a context document at
    // that moment.
    return _actions->ContextDoc()->DataEditor();
}

ContextMenus::SelectionElementList DocumentSelectionMenuDelegate::GetSelectedElements() const
{
    // A separate list, so selecting or clearing on the canvas while a caller walks it does not
    // disturb the loop.
    ContextMenus::SelectionElementList copy;
    for (const auto& element : _canvas->SelectedAnnotations())
        copy.push_back(element);
    return copy;
}

ContextMenus::SelectionTextList DocumentSelectionMenuDelegate::GetSelectedText() const
{
    ContextMenus::SelectionTextList copy;
    for (const auto& text : _canvas->SelectedText())
        copy.push_back(text);
    return copy;
}

std::shared_ptr<::Kestrova::Shared::Document::IDocument> DocumentSelectionMenuDelegate::GetSelectedDocument() const
{
    return _actions->ContextDoc()->Document();
}

void DocumentSelectionMenuDelegate::SelectElements(const ContextMenus::SelectionElementList& elements)
{
    // Adds to what is already selected. A caller that wants to replace the selection calls
    // ClearElementSelection first.
    _canvas->SelectedAnnotations().AddRange(elements);
}

SharedTask<void> DocumentSelectionMenuDelegate::DeleteSelectedAnnots()
{
    return _actions->DeleteSelectedElements();
}

void DocumentSelectionMenuDelegate::CopySelectedAnnots()
{
    // Annotations win over text: with two annotations and a paragraph selected, only the
    // annotations are copied. With neither selected, the call still goes to CopySelectedText.
    if (_canvas->SelectedAnnotations().Count() > 0)
        _actions->CopySelectedElements();
    else
        _actions->CopySelectedText();
}

void DocumentSelectionMenuDelegate::CutSelectedAnnots()
{
    // Unlike copying, cutting has no fallback to text, so a selection of text alone is left as it
    // is. The call returns without waiting for the cut to finish, and its caller gets no result.
    if (_canvas->SelectedAnnotations().Count() > 0)
        Shared::Types::Async::FireAndForget(_actions->CutSelectedElements(), QStringLiteral("CutSelectedElements"));
}

void DocumentSelectionMenuDelegate::ClearElementSelection()
{
    _canvas->SelectedAnnotations().Clear();
}

void DocumentSelectionMenuDelegate::ClearTextSelection()
{
    _canvas->SelectedText().Clear();
}

SharedTask<void> DocumentSelectionMenuDelegate::GroupAnnotations()
{
    return _actions->GroupAnnotations();
}

SharedTask<void> DocumentSelectionMenuDelegate::UngroupAnnotations()
{
    return _actions->UngroupAnnotations();
}

bool DocumentSelectionMenuDelegate::CanGroupAnnotations() const
{
    return _actions->CanGroupAnnotations();
}

bool DocumentSelectionMenuDelegate::CanUngroupAnnotations() const
{
    return _actions->CanUngroupAnnotations();
}

SharedTask<void> DocumentSelectionMenuDelegate::SaveToMarkupLibrary()
{
    return _actions->SaveToMarkupLibrary();
}

bool DocumentSelectionMenuDelegate::CanSaveToMarkupLibrary() const
{
    return _actions->CanSaveToMarkupLibrary();
}

SharedTask<void> DocumentSelectionMenuDelegate::ApplyToPages()
{
    if (_refreshMenu)
        _refreshMenu();
    // Read after the refresh, so the modal receives the selection as the refresh left it.
    const auto selection = GetSelectedElements();
    // With nothing selected or no callback, no modal opens, yet the refresh has already run and
    // the returned task still completes.
    if (!selection.isEmpty() && _showApplyToPages)
        _showApplyToPages(DuplicateToPagesArgs(_actions->ContextDoc(), selection));
    return Completed();
}

DocumentSelectionMenuDisplay::DocumentSelectionMenuDisplay(std::shared_ptr<AppData::UI::DocumentHostDisplay> display,
                                                           std::function<int()> pageCount)
    : _display(std::move(display)), _pageCount(std::move(pageCount))
{
    // Passes every property name on unfiltered. The handler captures this object, so the
    // subscription must not outlive it; the connection is therefore kept as a member. The display
    // is used at once and must not be null.
    _connection = _display->PropertyChanged.Subscribe([this](const QString& name) { PropertyChanged.Raise(name); });
}

DocumentSelectionMenuDisplay::~DocumentSelectionMenuDisplay() = default;

int DocumentSelectionMenuDisplay::ActivePageNumber() const
{
    return _display->ActivePageNumber();
}

int DocumentSelectionMenuDisplay::PageCount() const
{
    // Without a callback the count is 0, so callers must cope with an active page number above the
    // count.
    return _pageCount ? _pageCount() : 0;
}

void DocumentSelectionMenuDisplay::SetActivePageNumber(int pageNumber)
{
    _display->SetActivePageNumber(pageNumber, false);
}

DocumentSelectionMenuLinkState::DocumentSelectionMenuLinkState(std::shared_ptr<AppData::UI::SelectionState> selectionState)
    : _selectionState(std::move(selectionState))
{
    // Has to come before the subscription, which dereferences the state.
    Shared::Diagnostics::Guard::IsNotNull(_selectionState, "selectionState");
    _connection = _selectionState->PropertyChanged.Subscribe([this](const QString& name) {
        // Only the two properties that can be read through this class are announced. Other names,
        // the empty one included, are dropped, so a newly exposed property must be added here too.
        if (name == u"IsCreateLink" || name == u"SelectedArea")
            PropertyChanged.Raise(name);
    });
}

DocumentSelectionMenuLinkState::~DocumentSelectionMenuLinkState() = default;

bool DocumentSelectionMenuLinkState::IsCreateLink() const
{
    return _selectionState->IsCreateLink();
}

std::optional<Shared::Types::Geometry::Rectangle2D> DocumentSelectionMenuLinkState::SelectedArea() const
{
    return _selectionState->SelectedArea();
}

void DocumentSelectionMenuLinkState::SetSelectedArea(std::optional<Shared::Types::Geometry::Rectangle2D> value)
{
    _selectionState->SetSelectedArea(std::move(value));
}

void DocumentSelectionMenuLinkState::SetSelectedPage(int pageNumber)
{
    _selectionState->SetSelectedPage(pageNumber);
}

DocumentSelectionMenuDialogs::DocumentSelectionMenuDialogs(std::shared_ptr<IDocumentEditDialogs> dialogs,
                                                           std::shared_ptr<::Kestrova::Services::ILegacyModalService> modals)
    : _dialogs(std::move(dialogs)), _modals(std::move(modals))
{
}

SharedTask<bool> DocumentSelectionMenuDialogs::ShowYesNoConfirmation(QString titleKey, QString messageKey)
{
    // Having no dialogs counts as a refusal, so an action that needs a yes does not go ahead
    // unasked.
    if (!_dialogs)
        return AnswerNo();
    return _dialogs->ShowYesNoConfirmation(std::move(titleKey), std::move(messageKey));
}

SharedTask<ContextMenus::TextEntryResult> DocumentSelectionMenuDialogs::EnterText(
    ContextMenus::TextEntryOptions options, QString text)
{
    // The coroutine gets its own copy of the queue pointer and can finish even if this object is
    // destroyed while the dialog is open.
    return AskForText(_modals, std::move(options), std::move(text));
}

std::function<SharedTask<void>(std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>)>
MakeSelectionMenuMediaPlayer(std::shared_ptr<::Kestrova::Services::ISoundService> sounds)
{
    // The empty function must be tested before use: calling an empty std::function throws
    // std::bad_function_call.
    if (!sounds)
        return {};
    // The captured pointer keeps the service alive as long as the player exists, and each playback
    // takes a further copy, so one already running does not need the player.
    return [sounds](std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation> annotation) {
        return PlayMedia(sounds, std::move(annotation));
    };
}

std::function<void(::Kestrova::Shared::Document::Data::DataTextRedactionPreview&)> MakeSelectionMenuRedactionAppearance()
{
    return [](::Kestrova::Shared::Document::Data::DataTextRedactionPreview& record) {
        using Type = ::Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType;
        // Searched on each call, not once when the function is made.
        for (const auto& tool : ::Kestrova::Services::Tools::DefaultTools::AllTools()) {
            // Null entries are skipped and the first text redaction tool found is used. If there
            // is none, the record keeps the appearance it came with.
            if (tool && tool->Type() == Type::TextRedaction) {
                ::Kestrova::Controls::TextRedactionTool::ApplyAppearance(record, tool);
                return;
            }
        }
    };
}

} // namespace Kestrova::Views::Parts::Document
