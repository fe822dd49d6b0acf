/*
 * Carries out the commands of a page's context menu, working through a bundle of services handed
 * in at construction. Adding, duplicating, deleting, rotating and pasting pages go through the
 * on-disk page editor once the document has passed a format and storage check. Pictures, notes,
 * bookmarks and typed text go to the document's data editor on a pool thread, wrapped in a marker
 * that lets a save wait for them. The commands are coroutines where they must wait, so the values
 * they need from the menu or pointer are mostly captured before the first wait. Missing optional
 * services turn a command, or part of it, into a no-op.
 */
#include "Kv.App/Views/Parts/Document/DocumentPageActions.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ImageInsertTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextInsertTool.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Framework/Dialogs/BookmarkFormViewModel.h"
#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"

#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/PagePatterns/PageRuledLinePatternCache.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/DocumentPageDetails.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas.Tools/ToolInput.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Framework/Held.h"


namespace Kestrova::Views::Parts::Document {

using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Types::Geometry::Enumerations::RotationDirection;
using ClipboardError = IDocumentClipboard::ClipboardError;

// Covers only the services that the commands dereference or call without a test. The other
// pointers and callbacks are tested where they are used, so a new member used without such a test
// belongs in this list.
void DocumentPageServices::Validate() const
{
    // The order decides which name is reported: with both Clipboard and CanDoPageEdit missing, the
    // exception names Clipboard. The two callbacks need a cast because std::function converts to
    // bool only explicitly.
    const std::pair<bool, const char*> members[] = {
        {ContextDoc != nullptr, "ContextDoc"},
        {CanvasModelUI != nullptr, "CanvasModelUI"},
        {Clipboard != nullptr, "Clipboard"},
        {static_cast<bool>(CanDoPageEdit), "CanDoPageEdit"},
        {static_cast<bool>(ContextPageNumber), "ContextPageNumber"},
    };
    for (const auto& [present, name] : members) {
        if (!present)
            throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    }
}

namespace {
// Declared ahead because the constructor's fallback calls it. The definition further down is in
// the same unnamed namespace, so both name one function.
void SelectWholeText(const std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>& canvas,
                     const std::shared_ptr<Shared::Document::IPage>& page);
} // namespace

// Validation comes before anything else, so an object that exists has its five required services
// and the methods use those without null checks.
DocumentPageActions::DocumentPageActions(DocumentPageServices services) : _services(std::move(services))
{
    _services.Validate();
    if (!_services.SelectAllTextOnPage) {
        // Fallback for a host that gives no text selection of its own. The document is held
        // weakly, so a copy of this callback does not keep it alive; once the document is gone the
        // call does nothing.
        _services.SelectAllTextOnPage = [context = std::weak_ptr(_services.ContextDoc),
                                         canvas = _services.CanvasModelUI](std::uint32_t pageNumber) {
            if (const auto doc = context.lock())
                SelectWholeText(canvas, doc->GetPage(pageNumber));
        };
    }
}

// Callers run this inside their try blocks, so an unsupported document takes the same path as a
// failed edit: logged, and reported to the user where the command does that.
void DocumentPageActions::ThrowWhenNotDiskPdf() const
{
    // The comparison ignores case, so "pdf" passes as well as "PDF".
    if (_services.DocumentFormat.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) != 0)
        throw Shared::Diagnostics::NotSupportedException(
            QStringLiteral("Document Format of %1 is not supported").arg(_services.DocumentFormat));
    // A missing editor counts as unsupported storage even when IsOnDisk is true, and the message
    // then names Disk. Once this check has passed, callers can dereference Editor without testing
    // it.
    if (!_services.IsOnDisk || !_services.Editor)
        throw Shared::Diagnostics::NotSupportedException(
            QStringLiteral("Storage media of %1 is not supported").arg(_services.IsOnDisk ? QStringLiteral("Disk") : QStringLiteral("Cloud")));
}

bool DocumentPageActions::CanDoPageEdit() const { return _services.CanDoPageEdit(); }

// Asks the callback afresh on every call, so the answer can differ before and after a wait.
// Commands that must stay on one page keep the number in a local.
std::uint32_t DocumentPageActions::ContextPage() const
{
    // Zero and negative numbers both become 0, the value callers test for. A plain cast would turn
    // -1 into 4294967295, which would pass as a page.
    const int page = _services.ContextPageNumber();
    return page > 0 ? static_cast<std::uint32_t>(page) : 0;
}

namespace {

// Runs one document edit off the calling thread. The work is taken by value so that the coroutine
// frame owns it while suspended, and an exception it throws comes out at the caller's co_await.
Shared::Types::Async::SharedTask<void> PageActionOnThreadPool(std::function<void()> work)
{
    // A save waits for the edit from here on, not from when a worker took it.
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    // Code above this line runs on the caller's thread, code below on a pool thread, so the work
    // must not touch UI objects. The in-flight marker is a local and lasts until the work has
    // returned or thrown.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    work();
}

// The page's first and last lines in reading order.
void FindEndLines(const std::shared_ptr<Shared::Document::Text::TextElement>& element,
                  std::shared_ptr<Shared::Document::Text::TextElement>& first,
                  std::shared_ptr<Shared::Document::Text::TextElement>& last)
{
    using Shared::Document::TextElementType;
    if (!element)
        return;
    // The walk is depth first: first is set once, while last is overwritten at every line. For
    // lines A, B and C, first stays A and last goes from A to B to C; a page with one line gives
    // the same element for both.
    if (element->Type() == TextElementType::Line) {
        if (!first)
            first = element;
        last = element;
        return;
    }
    // Relies on the order of the enum's values: elements ranked after Line are not searched, which
    // spares a walk down to single characters.
    if (element->Type() > TextElementType::Line)
        return;
    for (const auto& child : element->Children())
        FindEndLines(child, first, last);
}

// Selects all of a page's text as a drag from its first line's start to its
// last line's end would.
void SelectWholeText(const std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>& canvas,
                     const std::shared_ptr<Shared::Document::IPage>& page)
{
    using Shared::Document::TextElementType;
    // A null page, or extracted text that is not a TextElement, gives a null root. The search then
    // finds no line and the function returns without touching the selection.
    const auto root = page ? std::dynamic_pointer_cast<Shared::Document::Text::TextElement>(page->ExtractText()) : nullptr;
    std::shared_ptr<Shared::Document::Text::TextElement> first;
    std::shared_ptr<Shared::Document::Text::TextElement> last;
    FindEndLines(root, first, last);
    // This one test is enough for the code below: if first is set, last is set too and root cannot
    // be null.
    if (!first)
        return;
    const Shared::Types::Geometry::Line2D line(first->QuadSelectionLineStart(), last->QuadSelectionLineEnd());
    auto selection = root->CreateSelection(line, TextElementType::Line, TextElementType::Character);
    // Tested before anything is cleared, so a page without selectable text leaves the user's
    // present selection as it was.
    if (!selection || selection->IsEmpty())
        return;
    // Selected annotations are dropped along with the old text, so that the page's text is all
    // that remains selected.
    canvas->SelectedAnnotations().Clear();
    canvas->SelectedText().Clear();
    canvas->SelectedText().Add(std::move(selection));
}

} // namespace

void DocumentPageActions::CloseMenu() { _services.CanvasModelUI->SetIsPageContextMenuOpen(false); }

// Does nothing without a settings service, so callers need not test for one.
void DocumentPageActions::Count(CampaignUseCountType type)
{
    if (_services.Settings)
        _services.Settings->IncrementUseCountByType(type);
}

// Without a localiser the key itself is shown, so texts stay recognisable though untranslated.
QString DocumentPageActions::Localise(const QString& key) const
{
    return _services.Localise ? _services.Localise(key) : key;
}

// Takes keys, not finished texts, and passes them to the dialog service unchanged. They are by
// value because the coroutine may outlive the caller's strings. Without a dialog service it
// completes at once and the user sees nothing.
DocumentPageActions::SharedTask<void> DocumentPageActions::ShowMessage(QString titleKey, QString messageKey)
{
    if (!_services.Dialogs)
        co_return;
    auto shown = _services.Dialogs->ShowMessageOkOnly(std::move(titleKey), std::move(messageKey));
    co_await std::move(shown);
}

PageOverlayMode DocumentPageActions::RulingOf(const Shared::Document::PaperSize& size, const QStringList& pathTexts) const
{
    // Path texts of only spaces count as blank: for {"", "  "} the result is None without asking
    // the pattern cache.
    const bool anyLine =
        std::any_of(pathTexts.begin(), pathTexts.end(), [](const QString& text) { return !text.trimmed().isEmpty(); });
    if (!anyLine || !_services.RuledLinePatterns)
        return PageOverlayMode::None;
    // The lookup returns a pair, of which only the pattern is used here.
    return _services.RuledLinePatterns->FindPatternByMiniLanguage(size, pathTexts, RuledLineTolerance).first;
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoAddPageBefore()
{
    // Keeps this object alive across the waits, since the coroutine frame holds only a raw this
    // pointer. It needs an owner created by std::make_shared; without one, shared_from_this
    // throws.
    auto self = shared_from_this();
    const auto context = ContextPage();
    if (context == 0)
        co_return;
    // The context page is both the place of insertion and the model for the new page. With the
    // menu on page 3, the new page becomes 3 and the old page 3 moves to 4.
    auto add = DoAddPageWorker(context, context);
    co_await std::move(add);
    // The pointer may have moved to another page meanwhile.
    if (const auto now = ContextPage(); now > 0 && _services.FocusOnPageNumber)
        _services.FocusOnPageNumber(now);
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoAddPageAfter()
{
    auto self = shared_from_this();
    const auto context = ContextPage();
    if (context == 0)
        co_return;
    // With the menu on page 3, the new page is inserted before 4 but takes its look from page 3.
    // On the last page the first argument is one past the end of the document.
    auto add = DoAddPageWorker(context + 1, context);
    co_await std::move(add);
    if (_services.FocusOnPageNumber)
        _services.FocusOnPageNumber(context + 1);
}

// The first number says where the page goes, the second which existing page lends it paper size,
// colour and ruling. Exceptions from the insertion stop here, so the callers carry on to their
// focus step either way.
DocumentPageActions::SharedTask<void> DocumentPageActions::DoAddPageWorker(std::uint32_t pageNumberToInsertBefore,
                                                                           std::uint32_t contextPage)
{
    auto self = shared_from_this();
    try {
        ThrowWhenNotDiskPdf();
        CloseMenu();
        // Size and details are read before the insertion, while contextPage still names the page
        // the menu was opened on; inserting in front of it would shift its number.
        const auto size = _services.PageSize ? _services.PageSize(contextPage) : Shared::Document::PaperSize();
        const auto document = _services.ContextDoc->Document();
        const auto details = document ? document->GetPageDetails(static_cast<std::int32_t>(contextPage))
                                      : Shared::Document::DocumentPageDetails{};
        // The new page repeats the ruling as a known pattern, so lines that match none are not
        // copied path by path.
        const auto pattern = RulingOf(size, details.PageRuledLinesAsMiniLanguage);
        auto insert = _services.Editor->InsertPagesBefore(pageNumberToInsertBefore, 1, size, details.PageColour, pattern);
        co_await std::move(insert);
    } catch (...) {
        // Logged only: the use is still counted and the page still focused.
        Logger::WithException(std::current_exception(), true).Write();
    }
    Count(CampaignUseCountType::RightClickAddPage);
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoDuplicatePage()
{
    auto self = shared_from_this();
    // Offered whatever the page-edit rule says: a document that takes no
    // page edits refuses it in the editor, and that is logged.
    const auto page = ContextPage();
    if (page == 0)
        co_return;
    try {
        ThrowWhenNotDiskPdf();
        auto duplicate = _services.Editor->DuplicatePage(page);
        co_await std::move(duplicate);
    } catch (...) {
        Logger::WithException(std::current_exception(), true).AsWarning(QStringLiteral("Failed to duplicate page")).Write();
    }
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoCopyPage()
{
    auto self = shared_from_this();
    // Copying changes nothing in the document: offered always.
    const auto page = ContextPage();
    if (page == 0)
        co_return;
    // This is outside any try block: a failed copy leaves through the returned task, and the
    // banner below appears only after a copy that completed.
    auto copy = _services.Clipboard->ClearAndSetPages(_services.ContextDoc, {page});
    co_await std::move(copy);
    if (_services.Banners) {
        DocumentBanner banner;
        // The key is shared with the document edit commands, so the banner list can treat their
        // clipboard banners and this one as the same entry.
        banner.Key = QString::fromLatin1(DocumentEditActions::ClipboardBannerKey);
        banner.Text = Localise(QStringLiteral("CopyBannerMessage"));
        banner.TimeToLiveMs = DocumentEditActions::ClipboardBannerTimeToLiveMs;
        banner.HasTickIcon = true;
        banner.Background = DocumentEditActions::CopyBannerBackground;
        banner.Foreground = DocumentEditActions::BannerForeground;
        _services.Banners->AddOrUpdate(banner);
    }
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoDeleteActivePage()
{
    auto self = shared_from_this();
    // Fixed before the question is asked, so moving the pointer while the dialog is open cannot
    // change which page is deleted.
    const auto page = ContextPage();
    if (page == 0)
        co_return;
    try {
        // Checked before asking, so the user is not made to confirm a deletion that the document
        // cannot take.
        ThrowWhenNotDiskPdf();
        // With no way to ask for confirmation the page is kept.
        if (!_services.Dialogs)
            co_return;
        auto ask = _services.Dialogs->ShowYesNoConfirmation(
            QStringLiteral("Delete"), QStringLiteral("DeletingPagesIsPermanentAndCannotBeUndoneAreYouSure"));
        const bool yes = co_await std::move(ask);
        if (!yes)
            co_return;
        // Reached only after a yes; answering no leaves the menu's state alone.
        CloseMenu();
        auto remove = _services.Editor->DeletePage(page);
        co_await std::move(remove);
    } catch (...) {
        Logger::WithException(std::current_exception(), true).AsWarning(QStringLiteral("Failed to delete page")).Write();
    }
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoRotatePageClockwise()
{
    return DoRotatePageBy90Degrees(RotationDirection::Clockwise);
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoRotatePageCounterClockwise()
{
    return DoRotatePageBy90Degrees(RotationDirection::CounterClockwise);
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoRotatePageBy90Degrees(RotationDirection direction)
{
    auto self = shared_from_this();
    const auto page = ContextPage();
    if (page == 0)
        co_return;
    // C++ does not allow co_await inside a catch handler, so the failure is noted here and the
    // message shown after the block.
    bool failed = false;
    try {
        ThrowWhenNotDiskPdf();
        // The step is always a quarter turn; only the direction differs between the two public
        // commands.
        auto rotate = _services.Editor->RotatePage(page, Shared::Document::PageRotation::Clockwise90, direction);
        co_await std::move(rotate);
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Failed to rotate pages from page context menu"))
            .Write();
        failed = true;
    }
    // Only a rotation that succeeded is counted, unlike adding a page, which is counted even after
    // a failure.
    if (!failed) {
        Count(CampaignUseCountType::RightClickRotatePage);
        co_return;
    }
    auto shown = ShowMessage(QStringLiteral("RotationFailed"), QStringLiteral("RotationFailedContactSupport"));
    co_await std::move(shown);
}

void DocumentPageActions::DoSelectAllAnnotations()
{
    const auto page = ContextPage();
    CloseMenu();
    if (page > 0 && _services.SelectAllAnnotationsOnPage)
        _services.SelectAllAnnotationsOnPage(page);
    // Counted even when the menu was off the pages or no handler is set, as with the text command
    // below.
    Count(CampaignUseCountType::RightClickSelectAllAnnotations);
}

void DocumentPageActions::DoSelectAllText()
{
    const auto page = ContextPage();
    CloseMenu();
    // The handler is the constructor's fallback unless the host supplied one or the setter has
    // replaced it.
    if (page > 0 && _services.SelectAllTextOnPage)
        _services.SelectAllTextOnPage(page);
    Count(CampaignUseCountType::RightClickSelectAllText);
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoInsertImageWithPrompt()
{
    auto self = shared_from_this();
    // Both are tested before the picker opens, so the user is not asked for a file that could not
    // be used.
    if (!_services.PickImageFile || !_services.Images)
        co_return;
    try {
        auto picking = _services.PickImageFile();
        const auto file = co_await std::move(picking);
        // Closing the picker without a choice ends the command with no message and no count.
        if (!file)
            co_return;
        // The pointer may have moved while the picker was open.
        const auto page = ContextPage() > 0 ? _services.ContextDoc->GetPage(ContextPage()) : nullptr;
        if (!page)
            co_return;
        std::shared_ptr<Shared::Document::Data::DataRectangle> record;
        // The file comes from anywhere: its header is checked before decoding.
        auto check = Controls::ImageFileCheck::IsUsable(file);
        // A file that fails the check leaves record null, just like one the image service cannot
        // turn into a picture, so both end in the single message below.
        if (co_await std::move(check)) {
            auto make = _services.Images->CreateDataImageFromFile(file, page);
            record = co_await std::move(make);
        }
        if (!record) {
            auto shown = ShowMessage(QStringLiteral("ImageUploadSizeTitle"), QStringLiteral("ImageUploadSizeMessage"));
            co_await std::move(shown);
        } else {
            // The lambda holds its own shared pointers, which keep the document and the record
            // alive while the pool thread works.
            auto add = PageActionOnThreadPool([context = _services.ContextDoc, record] { context->DataEditor().AddAnnotation(record); });
            co_await std::move(add);
        }
        // Also counts a file that was refused, but not a cancelled picker or an exception.
        Count(CampaignUseCountType::RightClickInsertPicture);
    } catch (...) {
        Logger::WithException(std::current_exception(), true).Write();
    }
}

// One form serves two cases, chosen by whether a note lay under the pointer when the menu opened.
// With a note it starts filled with the note's text and offers deletion; without one it starts
// empty and can only save or cancel.
DocumentPageActions::SharedTask<void> DocumentPageActions::DoInsertOrManageNote()
{
    using ViewModels::Dialogs::TextEntryViewModel;
    auto self = shared_from_this();
    if (!_services.Modals)
        co_return;
    const auto note = _services.NoteAtContextMenu ? _services.NoteAtContextMenu() : nullptr;
    const bool exists = note != nullptr;
    TextEntryViewModel::Options options;
    // The author replaces {0} in the localised text. Without a localiser that text is the key
    // NoteFrom, which has no {0}, so the title stays NoteFrom.
    options.Title = exists ? Localise(QStringLiteral("NoteFrom")).replace(QStringLiteral("{0}"), note->Author()) : Localise(QStringLiteral("AddNote"));
    options.SubmitLabel = Localise(exists ? QStringLiteral("Update") : QStringLiteral("Save"));
    options.DeleteLabel = exists ? Localise(QStringLiteral("DeleteNote")) : QString();
    options.CancelLabel = Localise(QStringLiteral("Cancel"));
    options.AutoSelect = exists;
    options.CanDelete = exists;
    auto dialog = std::make_shared<TextEntryViewModel>(std::move(options));
    if (exists)
        dialog->SetText(note->Contents());
    // Where the menu was opened: the pointer moves on to the form's buttons.
    const auto pageNumber = ContextPage();
    const auto point = _services.PointerCoordinate ? _services.PointerCoordinate() : Shared::Types::Geometry::Point2D();
    try {
        // The form is only queued here; its task is what reports the outcome. Submitting and
        // deleting both complete the task normally, which is why IsDeleted is asked afterwards.
        _services.Modals->Enqueue(dialog);
        auto closed = dialog->Task();
        co_await std::move(closed);
    } catch (...) {
        // Cancelled or failed: nothing changes.
        co_return;
    }
    const auto context = _services.ContextDoc;
    if (exists) {
        // The note is read again: the menu may have found another since.
        const auto current = _services.NoteAtContextMenu ? _services.NoteAtContextMenu() : nullptr;
        // If the note can no longer be found, the typed change is dropped, though the use is still
        // counted.
        if (current) {
            std::function<void()> edit;
            if (dialog->IsDeleted()) {
                edit = [context, current] {
                    context->DataEditor().DeleteElements(
                        {std::static_pointer_cast<Shared::Document::Elements::IDocumentElement>(current)});
                };
            } else {
                // The text is read when the lambda is made, on this thread, so the pool thread
                // does not reach into the dialog.
                edit = [context, current, text = dialog->Text()] {
                    context->DataEditor().UpdateAnnotationContents(current, text);
                };
            }
            auto editing = PageActionOnThreadPool(std::move(edit));
            co_await std::move(editing);
        }
    } else {
        // Uses the page number captured before the form opened, which belongs with the captured
        // point; mixing it with a fresh one could put the note at the wrong place.
        const auto page = pageNumber > 0 ? context->GetPage(pageNumber) : nullptr;
        if (page) {
            auto record = Shared::Document::Data::DataNote::CreateNew(dialog->Text(), point, page, false,
                                                                      Shared::Document::Data::DataNote::DefaultNoteRadius);
            auto adding = PageActionOnThreadPool([context, record] { context->DataEditor().AddAnnotation(record); });
            co_await std::move(adding);
            // Tracked for new notes only, whereas the count at the end also covers updates and
            // deletions.
            if (_services.Campaign)
                _services.Campaign->TrackUseNote();
        }
    }
    Count(CampaignUseCountType::RightClickInsertNote);
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoAddBookmark()
{
    using ViewModels::Dialogs::BookmarkFormViewModel;
    auto self = shared_from_this();
    CloseMenu();
    const auto pageNumber = ContextPage();
    if (pageNumber == 0 || !_services.Modals)
        co_return;
    // The page is looked up before the form opens, and the record later points at this page object
    // instead of looking the number up a second time.
    const auto page = _services.ContextDoc->GetPage(pageNumber);
    if (!page)
        co_return;
    BookmarkFormViewModel::Options options;
    options.Title = Localise(QStringLiteral("NewBookmark"));
    options.SubmitLabel = Localise(QStringLiteral("AddBookmark"));
    options.CanDelete = false;
    options.PageNumber = pageNumber;
    auto form = std::make_shared<BookmarkFormViewModel>(std::move(options));
    form->SetBookmarkPageNumber(pageNumber);
    try {
        _services.Modals->Enqueue(form);
        auto closed = form->Task();
        co_await std::move(closed);
    } catch (...) {
        // A cancelled form lands here too: no bookmark is added, no menu is opened and nothing is
        // counted.
        co_return;
    }
    // The target is the context page; the number shown in the form is not read back.
    Shared::Document::Data::DataBookmark record;
    record.SetIndex(-1);
    record.SetTargetPage(page);
    record.SetFitMode(static_cast<Shared::Document::Enumerations::PageFitMode>(0));
    record.SetTitle(form->BookmarkTitle());
    // The record is a plain value here, so the lambda carries its own copy to the pool thread. The
    // null second argument gives no parent, which makes the bookmark a top-level one.
    auto adding = PageActionOnThreadPool([context = _services.ContextDoc, record] { context->DataEditor().AddBookmark(record, nullptr); });
    co_await std::move(adding);
    if (_services.Campaign)
        _services.Campaign->TrackBookmarkAdd();
    // Runs after the add has been awaited, so the bookmark menu is not opened ahead of the edit
    // that it should show.
    if (_services.ShowBookmarkMenu)
        _services.ShowBookmarkMenu();
    Count(CampaignUseCountType::RightClickInsertBookmark);
}

namespace {

// Adds the typed text on the pool and, back on the UI thread, selects it.
Shared::Types::Async::SharedTask<void>
AddTypedText(std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> context,
             std::shared_ptr<Shared::Document::Data::DataFreeText> record,
             std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvas)
{
    std::shared_ptr<Shared::Document::Markup::IDocumentMarkup> added;
    // Capturing added by reference works only because this coroutine awaits the task: its frame,
    // and so the variable, stays in place until the worker has written to it. Starting the task
    // without waiting would break that.
    auto adding = PageActionOnThreadPool([context, record, &added] { added = context->DataEditor().AddAnnotation(record); });
    co_await std::move(adding);
    // The old selection is cleared even when the editor returned no annotation; in that case
    // nothing ends up selected.
    canvas->SelectedAnnotations().Clear();
    canvas->SelectedText().Clear();
    if (added)
        canvas->SelectedAnnotations().Add(added);
}

} // namespace

// Until a source is set, or after an empty one is given, the text command returns before opening
// an editor.
void DocumentPageActions::SetViewerPage(std::function<std::shared_ptr<Shared::Canvas::Tools::IToolPage>(std::uint32_t)> pages)
{
    _services.ViewerPage = std::move(pages);
}

void DocumentPageActions::SetSelectAllAnnotationsOnPage(std::function<void(std::uint32_t)> select)
{
    _services.SelectAllAnnotationsOnPage = std::move(select);
}

// Replaces the constructor's fallback for good. An empty function does not bring it back: the
// command then selects nothing.
void DocumentPageActions::SetSelectAllTextOnPage(std::function<void(std::uint32_t)> select)
{
    _services.SelectAllTextOnPage = std::move(select);
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoAddOrEditText(bool editExisting)
{
    auto self = shared_from_this();
    CloseMenu();
    const auto canvas = _services.CanvasModelUI;
    // Cleared before the checks below, so the selection is gone even if no editor can be opened.
    canvas->SelectedAnnotations().Clear();
    canvas->SelectedText().Clear();
    const auto pageNumber = ContextPage();
    const auto page = pageNumber > 0 ? _services.ContextDoc->GetPage(pageNumber) : nullptr;
    // Two views of the same page are needed: the document's page gives rotation, crop box and the
    // owner of the new text, while the viewer's page hosts the on-screen editor.
    const auto viewerPage = page && _services.ViewerPage ? _services.ViewerPage(pageNumber) : nullptr;
    if (!viewerPage || !_services.FreeTextInputs)
        co_return;
    const auto point = _services.PointerCoordinate ? _services.PointerCoordinate() : Shared::Types::Geometry::Point2D();
    if (editExisting) {
        // Editing an existing box is left entirely to the factory: none of the tool's style
        // applies, and the use is not counted.
        _services.FreeTextInputs->TryStartTextInputAtPoint(point, viewerPage);
        co_return;
    }
    const auto tool = _services.TextTool ? _services.TextTool() : nullptr;
    if (!tool)
        co_return;
    // The tool's style as the text insert tool makes it.
    Controls::NewTextStyle style;
    style.FontFamily = _services.DefaultFontFamily ? _services.DefaultFontFamily()
                                                   : Shared::Document::TextStyle::DefaultFontFamily();
    // The tool's thickness serves as the font size.
    style.FontSize = static_cast<float>(tool->Thickness());
    // The tool keeps opacity apart from its colour; text has one foreground, so the two are merged
    // here.
    style.Foreground = tool->Color().WithOpacity(tool->Opacity());
    style.Vertical = tool->VerticalAlignment();
    style.Horizontal = tool->HorizontalAlignment();
    style.Weight = tool->FontWeight();
    style.Style = tool->FontStyle();
    style.Decoration = tool->TextDecoration();
    // This family is only for the on-screen editor; the saved text uses style.FontFamily. Without
    // either font callback, a tool set to Arial shows Arial while typing and the record gets the
    // default family.
    const QString shownFamily = _services.UsableFontFamily ? _services.UsableFontFamily(tool->FontFamily().value_or(QString()))
                                                           : tool->FontFamily().value_or(style.FontFamily);
    const auto [lastWidth, lastHeight] = _services.LastFreeTextSize ? _services.LastFreeTextSize() : std::pair<double, double>();
    auto box = DocumentEditActions::NewTextBoxBounds(point, style.FontSize, lastWidth, lastHeight, page->Rotation(),
                                                     page->CropBounds());
    auto input = _services.FreeTextInputs->Create();
    if (!input)
        co_return;
    input->FontSize = style.FontSize;
    input->Foreground = style.Foreground;
    input->Background = style.Background;
    input->FontFamily = shownFamily;
    input->VerticalAlignment = Controls::TextStyleConversions::ToPlatform(style.Vertical);
    input->TextAlignment = Controls::TextStyleConversions::ToPlatform(style.Horizontal);
    input->FontWeight = Controls::TextStyleConversions::ToPlatformWeight(style.Weight);
    input->Italic = Controls::TextStyleConversions::ToPlatformItalic(style.Style);
    input->EscapeClearsText = false;
    // The page and style of this run, whatever the menu shows next.
    input->TextInputFinished = [context = _services.ContextDoc, page, style, canvas](
                                   const QString& text, const Shared::Types::Geometry::Rectangle2D& finalBox) {
        // Built from the captured page and style, with the text and box as the user left them. The
        // callback does not capture this, so the text is still added if the command object has
        // gone.
        auto record = Shared::Document::Data::DataFreeText::CreateNew(
            page, text, finalBox, style.FontFamily, Shared::Types::Numerics::UFloat(style.FontSize), style.Foreground,
            style.Background, style.Vertical, style.Horizontal, style.Weight, style.Style, style.Decoration);
        // A plain callback cannot await, so the task is started detached, with a label to identify
        // it.
        Shared::Types::Async::FireAndForget(AddTypedText(context, std::move(record), canvas),
                                            QStringLiteral("DoAddOrEditText"));
    };
    // This object owns the editor and the editor owns its callbacks, so a strong pointer here
    // would form a cycle that keeps both alive.
    std::weak_ptr<DocumentPageActions> weak = self;
    input->TextInputFinalized = [weak]() {
        const auto actions = weak.lock();
        if (!actions)
            return;
        // Dropped after its own callback has returned.
        Shared::Types::Framework::ReleaseLater(std::move(actions->_activeTextInput));
    };
    // Stored before the editor starts, and after both callbacks are set, so it has an owner and
    // its handlers from the first moment it can finish.
    _activeTextInput = input;
    input->StartTextInput(box, static_cast<double>(page->Rotation()), viewerPage, std::nullopt);
    // Counts the opening of the editor, whether or not any text is then typed.
    Count(CampaignUseCountType::RightClickInsertText);
}

DocumentPageActions::SharedTask<void> DocumentPageActions::DoPastePagesAt(std::uint32_t targetPageNumber)
{
    auto self = shared_from_this();
    if (_services.HideFlyout)
        _services.HideFlyout();
    // Online documents take no pasted pages: the command ends without a message and before the
    // clipboard is read.
    const auto document = _services.ContextDoc->Document();
    if (!document || document->IsOnline())
        co_return;
    // Doubles as the failure flag: the catch handler cannot await a dialog, so it only stores a
    // key that is shown after the block.
    QString failureMessage;
    try {
        auto read = _services.Clipboard->GetPageListAsync();
        const auto result = co_await std::move(read);
        const auto& list = result.Pages;
        switch (result.Error) {
        case ClipboardError::None:
            // A clipboard read without error but with no pages, or with no source document,
            // changes nothing and shows nothing.
            if (list && list->PagesContextDoc()) {
                // Inside the try block, so an unsupported document is logged and reported with the
                // general failure message.
                ThrowWhenNotDiskPdf();
                // The numbers refer to the source document and keep the order in which the pages
                // were copied; null entries are skipped.
                QList<std::uint32_t> numbers;
                for (const auto& page : list->CopiedPages()) {
                    if (page)
                        numbers.append(page->PageNumber());
                }
                // The position is where the first pasted page ends up. Two pages pasted after page
                // 3 become pages 4 and 5, and a target of 0 puts them at the front.
                auto import = _services.Editor->ImportPages(targetPageNumber + 1, numbers, list->PagesContextDoc()->Document());
                co_await std::move(import);
            }
            break;
        case ClipboardError::CorruptedDocument:
            failureMessage = QStringLiteral("PastePageFailedDocumentCorrupt");
            break;
        case ClipboardError::PasswordProtectedDocument:
            failureMessage = QStringLiteral("PastePageFailedDocumentPasswordProtected");
            break;
        case ClipboardError::Unknown:
            failureMessage = QStringLiteral("PastePageFailedContactSupport");
            break;
        }
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Failed to import pages from Clipboard."))
            .Write();
        failureMessage = QStringLiteral("PastePageFailedContactSupport");
    }
    // Still empty after a successful paste and when there was nothing to paste, so the dialog
    // appears only for a real failure.
    if (!failureMessage.isEmpty()) {
        auto shown = ShowMessage(QStringLiteral("PastePageFailed"), failureMessage);
        co_await std::move(shown);
    }
}

} // namespace Kestrova::Views::Parts::Document
