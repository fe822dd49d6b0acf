/*
 * Turns the current selection into the state of a selection menu and runs that menu's commands. A
 * refresh reads the selection from the delegate, computes a plain state record and applies it to
 * the bound properties and the commands' enabled flags. The commands that edit the document
 * disable themselves, take what they need from the selection, do the editor's work on the thread
 * pool and then refresh, which enables them again where the selection still allows it. A separate
 * group of methods serves the choosing of a link's destination, driven by changes in the canvas
 * and the link state. The binding table at the end publishes everything to the view by name.
 */
#include "Kv.App/Views/Parts/ContextMenus/SelectionMenuVM.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/MultiCommandOperation.h"
#include "Kv.Shared.Canvas.Model/UI/State/Enums.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/GroupHelper.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QMetaEnum>

#include <cmath>
#include <numbers>

namespace Kestrova::Views::Parts::ContextMenus {

using Shared::Diagnostics::Logging::Logger;
using Shared::Document::DocumentExtensions;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Objects::DocumentObjectType;
using Shared::Types::Geometry::Point2D;
using EditMode = Shared::Canvas::Model::UI::State::EditMode;
namespace Data = Shared::Document::Data;
namespace Markup = Shared::Document::Markup;
namespace Annotations = Shared::Document::Annotations;

namespace {

// Takes the work by value, so the function and its captures live in the coroutine's frame until it
// has run. A reference parameter would dangle once the caller's temporary was gone.
Shared::Types::Async::SharedTask<void> OnThreadPool(std::function<void()> work)
{
    // Everything after this line runs on a pool thread, so the work passed in must not touch bound
    // properties or commands.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    work();
}

// Gives null for a missing element as well as for one of another kind, so callers need to test the
// result only.
std::shared_ptr<Annotations::IDocumentAnnotation> AsAnnotation(
    const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element)
{
    if (!element || element->ObjectType() != DocumentObjectType::Annotation)
        return nullptr;
    return std::dynamic_pointer_cast<Annotations::IDocumentAnnotation>(element);
}

// The regions of a text mark: the quads of the run's text, in order.
template <typename TRecord>
std::shared_ptr<TRecord> MarkOf(const Shared::Document::Text::TextSelectionAccumulator& run, std::uint32_t color)
{
    // The record is filled completely before it is returned. A run of three text elements gives
    // one record with three regions, not three records.
    auto record = std::make_shared<TRecord>();
    record->SetPage(run.Page());
    record->SetBounds(run.Bounds());
    QList<Shared::Types::Geometry::TextQuad2D> regions;
    regions.reserve(run.Elements().size());
    for (const auto& element : run.Elements())
        regions.append(element->Quad());
    record->SetRegions(std::move(regions));
    record->SetColor(Shared::Types::Color::ColorComponents(color));
    // The test is made at compile time for each record type. A type without this setter drops the
    // call instead of failing to compile, so one template serves marks with and without a line.
    if constexpr (requires { record->SetStrokeThickness(Shared::Types::Numerics::UFloat(1.0f)); })
        record->SetStrokeThickness(Shared::Types::Numerics::UFloat(1.0f));
    return record;
}

// For a value the enumeration does not name, valueToKey gives null and the result is an empty
// string, so a log line is still written without the name.
QString ObjectTypeName(DocumentObjectType type)
{
    return QString::fromLatin1(QMetaEnum::fromType<DocumentObjectType>().valueToKey(static_cast<int>(type)));
}

// Call it only from inside a catch block: outside one, current_exception is null and the cause
// would be lost. The new exception carries the message and keeps the original as its inner one.
[[noreturn]] void RethrowWrapped(const QString& message)
{
    throw Shared::Diagnostics::Exception(message, std::current_exception());
}

} // namespace

// Covers only the services used without a test. LinkState, Localise, PlayMedia, ShowHyperlinkModal
// and ApplyRedactionAppearance may be left empty, and the code that uses them copes with that.
void SelectionMenuServices::Validate() const
{
    using Shared::Diagnostics::ArgumentNullException;
    if (!Dialogs)
        throw ArgumentNullException(QStringLiteral("dialogService"));
    if (!UIThread)
        throw ArgumentNullException(QStringLiteral("uiThreadService"));
    if (!CanvasModelUI)
        throw ArgumentNullException(QStringLiteral("canvasModelUI"));
    if (!Display)
        throw ArgumentNullException(QStringLiteral("display"));
}

// The guard is a shared box holding this pointer. Callbacks that can arrive late keep a weak
// reference to the box and can tell from it that the view model is gone.
SelectionMenuVM::SelectionMenuVM(SelectionMenuServices services, std::shared_ptr<ISelectionMenuVMDelegate> dgate,
                                 std::shared_ptr<IEditAnnotsVM> editAnnotationsVM)
    : _services(std::move(services))
    , _delegate(std::move(dgate))
    , _editAnnotationsVM(std::move(editAnnotationsVM))
    , _guard(std::make_shared<SelectionMenuVM*>(this))
{
    // Checked on the member, since the parameter has been moved from, and before the first
    // subscription, so that a failed construction leaves no handler behind.
    _services.Validate();
    // Lets the editing view model close the editor from its side. The callback holds a plain this,
    // which is why the destructor has to take it back.
    if (_editAnnotationsVM)
        _editAnnotationsVM->SetDoStopEditing([this] { SetIsEditing(false); });
    _saveLinkText = Localise(QStringLiteral("Create Link"));

    std::weak_ptr<SelectionMenuVM*> guard = _guard;
    // The display may speak from any thread.
    _connections.push_back(_services.Display->PropertyChanged.Subscribe([guard, ui = _services.UIThread](const QString& name) {
        // An empty name is taken to mean that any property may have changed, so it passes the
        // filter too.
        if (!name.isEmpty() && name != u"ActivePageNumber")
            return;
        ui->Invoke(
            [guard] {
                // The page number is read here, on arrival, and not when the event was raised.
                // After several quick changes a late call still shows the latest page.
                if (auto alive = guard.lock())
                    (*alive)->SetPageSelectionCurrentPage((*alive)->_services.Display->ActivePageNumber());
            },
            false);
    }));
    // These two handlers capture this directly, so their connections must not outlive the object.
    _connections.push_back(
        _services.CanvasModelUI->PropertyChanged.Subscribe([this](const QString& name) { OnCanvasPropertyChanged(name); }));
    if (_services.LinkState) {
        _connections.push_back(_services.LinkState->PropertyChanged.Subscribe(
            [this](const QString& name) { OnLinkStatePropertyChanged(name); }));
    }
}

// Subscriptions go first, so no handler runs against a half-destroyed object. The editing view
// model is shared and may live on, so it is given an empty callback in place of the one that
// captured this.
SelectionMenuVM::~SelectionMenuVM()
{
    _connections.clear();
    if (_editAnnotationsVM)
        _editAnnotationsVM->SetDoStopEditing({});
}

void SelectionMenuVM::Activate()
{
    if (_editAnnotationsVM)
        _editAnnotationsVM->Activate();
}

// Ends the subscriptions before destruction. The destructor clears the list again, which does
// nothing when it is already empty.
void SelectionMenuVM::Dispose()
{
    if (_editAnnotationsVM)
        _editAnnotationsVM->Dispose();
    _connections.clear();
}

// Without a localiser the key itself is shown and the arguments are dropped, so the note dialog's
// title would read "NoteFrom" without the author's name.
QString SelectionMenuVM::Localise(const QString& key, const QStringList& args) const
{
    return _services.Localise ? _services.Localise(key, args) : key;
}

void SelectionMenuVM::Start(SharedTask<void> task)
{
    // Nobody awaits a command's work: its failure is logged, never lost.
    _lastAction = task;
    // The copy in _lastAction still refers to the same work after the task has been moved away
    // here.
    Shared::Types::Async::FireAndForget(std::move(task), ClassName());
}

// Only reads: it asks the delegate and returns a record, leaving properties and commands to Apply.
// That keeps the rules for what is allowed in one place, apart from the order in which the view is
// notified.
SelectionMenuVM::DesiredVisualState SelectionMenuVM::ComputeDesiredVisualState() const
{
    DesiredVisualState state;
    const auto elements = _delegate->GetSelectedElements();
    const auto text = _delegate->GetSelectedText();
    const auto document = _delegate->GetSelectedDocument();
    const auto n = elements.size();
    const bool hasElements = n >= 1;
    // Text counts only when no element is selected. With two elements and a stretch of text
    // selected, the text actions stay off.
    const bool textOnly = n < 1 && !text.isEmpty();

    QStringList contributors;
    for (const auto& element : elements) {
        const auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(element);
        if (!markup)
            continue;
        const auto author = markup->Author();
        // Blank authors are skipped and repeated ones are kept once, in order of first appearance.
        if (author.trimmed().isEmpty() || contributors.contains(author))
            continue;
        contributors.append(author);
    }

    // These defaults are what a local document gets. They also apply to a text selection in an
    // online document, since the rights below are asked for only when elements are selected.
    bool canAdd = true;
    bool canEdit = true;
    bool canDelete = true;
    bool isLocal = true;
    if (!elements.isEmpty()) {
        if (const auto online = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlineDocument>(document)) {
            // The whole selection has to be permitted. One element among ten that may not be
            // edited turns editing off for all ten.
            canEdit = std::all_of(elements.begin(), elements.end(), [&](const auto& e) { return online->CanEdit(e); });
            canDelete = std::all_of(elements.begin(), elements.end(), [&](const auto& e) { return online->CanDelete(e); });
            canAdd = online->CanAdd();
            // Replaced only after the duplicates were removed, so people are told apart by id. Two
            // users with the same display name still count as two.
            for (auto& id : contributors)
                id = online->GetAuthorFromUserId(id);
            isLocal = false;
        }
    }

    bool comment = false;
    bool copy = false;
    bool flatten = false;
    bool editText = false;
    bool note = false;
    bool isLink = false;
    bool isPreview = false;
    bool isMedia = false;
    // Starts as the number of selected elements and is lowered below for groups.
    int count = static_cast<int>(n);
    // A kind the type tests refuse (an erased region) gets no actions
    // rather than failing the whole refresh.
    try {
        if (n == 1) {
            const auto& element = elements.front();
            if (element->ObjectType() == DocumentObjectType::Annotation) {
                const auto annotation = std::dynamic_pointer_cast<Annotations::IDocumentAnnotation>(element);
                const auto t = annotation->Type();
                // Comments are offered for local documents only. Because note depends on comment,
                // SelectionHasNote also stays false for elements of an online document.
                comment = DocumentExtensions::CanHaveComments(t) && isLocal;
                // In an online document a kind whose tool is local only cannot be copied, although
                // the same kind can be in a local one.
                copy = DocumentExtensions::CanBeCopied(t) && (isLocal || !DocumentExtensions::IsToolLocalOnly(t));
                flatten = isLocal && DocumentExtensions::CanBeFlattened(t) && canAdd;
                editText = DocumentExtensions::CanBeTextEdited(t) && canEdit;
                note = comment && !annotation->Contents().isEmpty();
                isLink = t == AnnotationType::Link;
                isPreview = t == AnnotationType::SnapshotPreview;
                isMedia = t == AnnotationType::RichMedia;
                // An annotation that was never modified shows its creation date. If it has
                // neither, the value stays empty and so does the text in the menu.
                state.LastEdited = annotation->DateModified() ? annotation->DateModified() : annotation->DateCreated();
            } else if (element->ObjectType() == DocumentObjectType::Viewport) {
                // A viewport can be copied and edited, but it keeps the defaults for the rest: no
                // comments, no flattening and no date.
                copy = true;
                editText = canEdit;
            }
        } else if (n >= 2) {
            // A mixed selection is copyable only if each member is. Viewports pass, while an
            // element that is neither a viewport nor an annotation refuses the whole selection.
            copy = std::all_of(elements.begin(), elements.end(), [](const auto& e) {
                if (e->ObjectType() == DocumentObjectType::Viewport)
                    return true;
                const auto annotation = AsAnnotation(e);
                return annotation && DocumentExtensions::CanBeCopied(annotation->Type());
            });
            // Stricter than copying: a viewport is not an annotation, so a single one in the
            // selection rules out flattening.
            flatten = isLocal && canAdd && std::all_of(elements.begin(), elements.end(), [](const auto& e) {
                          const auto annotation = AsAnnotation(e);
                          return annotation && DocumentExtensions::CanBeFlattened(annotation->Type());
                      });
            // A selected group counts once: by its primary member.
            for (const auto& element : elements) {
                const auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(element);
                // Members other than the primary one are taken off. Four selected elements, three
                // of them in one group with its primary among them, give 4 - 2 = 2.
                if (markup && markup->IsInGroup() && markup->Id() != markup->PrimaryGroupMemberId())
                    --count;
            }
        }
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException&) {
        // Some flags may already have been set when the exception came, so all of them are put
        // back. Deleting is turned off as well, while unselecting stays possible because it does
        // not depend on these flags.
        comment = copy = flatten = editText = note = isLink = isPreview = isMedia = false;
        canDelete = false;
    }

    state.SelectedElementCount = count;
    state.IsAllowedUnselectAll = hasElements || textOnly;
    state.IsAllowedDelete = hasElements && canDelete && !isPreview;
    state.IsAllowedComment = comment;
    state.IsAllowedFlatten = flatten;
    // Copying serves both kinds of selection, elements and text.
    state.IsAllowedCopy = copy || textOnly;
    // Uses the local flag and not IsAllowedCopy, which is also true for text. Otherwise a text
    // selection would be offered actions that need elements.
    state.IsAllowedApplyToPages = copy && canAdd && !isPreview;
    state.IsAllowedDuplicate = state.IsAllowedApplyToPages;
    state.IsAllowedEditText = editText;
    state.IsAllowedPlay = isMedia;
    state.IsTextSelected = textOnly;
    state.IsAllowedRedactText = textOnly;
    state.IsAllowedHighlightText = textOnly;
    state.IsAllowedUnderlineText = textOnly;
    state.IsAllowedStrikeoutText = textOnly;
    state.IsAllowedSquiggleText = textOnly;
    state.SelectionHasNote = note;
    // Without an editing view model the document's rights alone decide. With one, it also has to
    // accept every selected element.
    state.ShowEditOption = canEdit && (!_editAnnotationsVM || _editAnnotationsVM->AreAllAnnotsEditable(elements));
    state.ShowEditLinkOption = isLink;
    state.IsAllowedCopyContent = isPreview;
    state.IsAllowedCutContent = isPreview;
    state.IsAllowedEraseContent = isPreview;
    // Grouping and the markup library are left to the delegate, so the error handling above does
    // not affect them.
    state.IsAllowedGroupAnnotations = _delegate->CanGroupAnnotations();
    state.IsAllowedUngroupAnnotations = _delegate->CanUngroupAnnotations();
    state.IsAllowedSaveToMarkupLibrary = _delegate->CanSaveToMarkupLibrary();
    // Marks by two people in an online document give a count of 2 and no name; marks by one person
    // give 1 and the name. A local document gives 0, whatever authors its marks carry.
    state.UserCount = isLocal ? 0 : static_cast<int>(contributors.size());
    if (!isLocal && contributors.size() == 1)
        state.UserDetails = contributors.front();
    // Converted before Apply cuts it down to a date, because the day can differ: 23:30 UTC is
    // already the next day two hours further east.
    if (state.LastEdited)
        state.LastEdited = state.LastEdited->toLocalTime();
    return state;
}

// Sets an option's visibility and its command's enabled flag from the same value, so a shown item
// can also be run. The delete option is the exception: only its command is set here, and
// RefreshMenuConfiguration sets its visibility afterwards.
void SelectionMenuVM::Apply(const DesiredVisualState& state)
{
    SetProperty(_selectedElementCount, state.SelectedElementCount, "SelectedElementCount");
    SetProperty(_selectionHasNote, state.SelectionHasNote, "SelectionHasNote");
    CommandUnselectAll.SetIsEnabled(state.IsAllowedUnselectAll);
    CommandDeleteSelected.SetIsEnabled(state.IsAllowedDelete);
    SetProperty(_showCommentOption, state.IsAllowedComment, "ShowCommentOption");
    CommandCommentSelected.SetIsEnabled(state.IsAllowedComment);
    SetProperty(_showFlattenOption, state.IsAllowedFlatten, "ShowFlattenOption");
    CommandFlattenSelected.SetIsEnabled(state.IsAllowedFlatten);
    SetProperty(_showCopyOption, state.IsAllowedCopy, "ShowCopyOption");
    CommandCopySelected.SetIsEnabled(state.IsAllowedCopy);
    SetProperty(_showApplyToPagesOption, state.IsAllowedApplyToPages, "ShowApplyToPagesOption");
    CommandApplyToPagesSelected.SetIsEnabled(state.IsAllowedApplyToPages);
    SetProperty(_showDuplicateOption, state.IsAllowedDuplicate, "ShowDuplicateOption");
    CommandDuplicateSelected.SetIsEnabled(state.IsAllowedDuplicate);
    SetProperty(_showEditTextOption, state.IsAllowedEditText, "ShowEditTextOption");
    CommandEditTextOfSelected.SetIsEnabled(state.IsAllowedEditText);
    SetProperty(_showPlayOption, state.IsAllowedPlay, "ShowPlayOption");
    CommandPlaySelected.SetIsEnabled(state.IsAllowedPlay);
    SetProperty(_textIsSelected, state.IsTextSelected, "TextIsSelected");
    SetProperty(_showRedactOption, state.IsAllowedRedactText, "ShowRedactOption");
    CommandRedactSelectedText.SetIsEnabled(state.IsAllowedRedactText);
    SetProperty(_showHighlightOption, state.IsAllowedHighlightText, "ShowHighlightOption");
    CommandHighlightSelectedText.SetIsEnabled(state.IsAllowedHighlightText);
    SetProperty(_showUnderlineOption, state.IsAllowedUnderlineText, "ShowUnderlineOption");
    CommandUnderlineSelectedText.SetIsEnabled(state.IsAllowedUnderlineText);
    SetProperty(_showStrikeoutOption, state.IsAllowedStrikeoutText, "ShowStrikeoutOption");
    CommandStrikeoutSelectedText.SetIsEnabled(state.IsAllowedStrikeoutText);
    SetProperty(_showSquiggleOption, state.IsAllowedSquiggleText, "ShowSquiggleOption");
    CommandSquiggleSelectedText.SetIsEnabled(state.IsAllowedSquiggleText);
    SetProperty(_showEditOption, state.ShowEditOption, "ShowEditOption");
    SetProperty(_showEditLinkOption, state.ShowEditLinkOption, "ShowEditLinkOption");
    SetProperty(_showCopyContent, state.IsAllowedCopyContent, "ShowCopyContent");
    SetProperty(_showCutContent, state.IsAllowedCutContent, "ShowCutContent");
    SetProperty(_showEraseContent, state.IsAllowedEraseContent, "ShowEraseContent");
    SetProperty(_showGroupAnnotations, state.IsAllowedGroupAnnotations, "ShowGroupAnnotations");
    SetProperty(_showUngroupAnnotations, state.IsAllowedUngroupAnnotations, "ShowUngroupAnnotations");
    SetProperty(_showSaveToMarkupLibrary, state.IsAllowedSaveToMarkupLibrary, "ShowSaveToMarkupLibrary");
    // The two flags exclude each other: a count of 0 shows neither, 1 shows the single user and 2
    // or more shows the note about several contributors.
    SetProperty(_showMultipleContributors, state.UserCount > 1, "ShowMultipleContributors");
    SetProperty(_showUserOption, state.UserCount == 1, "ShowUserOption");
    SetProperty(_userDetails, state.UserDetails, "UserDetails");
    // Written in a fixed year-month-day form that does not follow the user's locale. A missing
    // date gives an empty string, which also removes the date of the previous selection.
    SetProperty(_lastEdited, state.LastEdited ? state.LastEdited->toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                "LastEdited");
    SetProperty(_userCount, state.UserCount, "UserCount");
}

// Call it after each change of the selection, and last in a command. It closes the editor first,
// so an editor opened for the previous selection does not stay up beside the new menu.
void SelectionMenuVM::RefreshMenuConfiguration()
{
    SetIsEditing(false);
    const auto state = ComputeDesiredVisualState();
    Apply(state);
    // Told only when editing is on offer, and after Apply, so the options are up to date by the
    // time the editing side reacts.
    if (state.ShowEditOption && _editAnnotationsVM)
        _editAnnotationsVM->NotifyElementSelectionChanged();
    SetProperty(_showDeleteOption, state.IsAllowedDelete, "ShowDeleteOption");
    // A selection containing a link reports a count of 0. This has to come after Apply, which
    // writes the real count and would otherwise overwrite the zero.
    const auto elements = _delegate->GetSelectedElements();
    if (std::any_of(elements.begin(), elements.end(), [](const auto& e) {
            return std::dynamic_pointer_cast<Annotations::IDocumentLink>(e) != nullptr;
        }))
        SetProperty(_selectedElementCount, 0, "SelectedElementCount");
}

// Text actions.

SelectionMenuVM::SharedTask<void> SelectionMenuVM::MarkSelectedText(TextMark mark, Command& command, QString failure)
{
    // Keeps the view model alive across the await, since Start leaves nobody waiting for the task.
    // It requires the object to be owned by a shared_ptr; otherwise shared_from_this throws.
    auto self = shared_from_this();
    try {
        // Disabled before the first await, so a second click cannot start the same work while this
        // one is under way.
        command.SetIsEnabled(false);
        SetIsEditing(false);
        auto& editor = _delegate->GetDataEditor();
        // Taken before the selection is cleared; asking the delegate afterwards would leave
        // nothing to mark. The list is then copied into the work, which no longer depends on the
        // selection.
        const auto runs = _delegate->GetSelectedText();
        // Cleared first, so the next refresh no longer offers the text actions.
        _delegate->ClearTextSelection();
        // The editor is captured by reference and has to outlive the work. The runs and the mark
        // are copied.
        auto work = OnThreadPool([&editor, runs, mark] {
            QList<std::shared_ptr<Data::DataMarkupBase>> records;
            records.reserve(runs.size());
            for (const auto& run : runs) {
                switch (mark) {
                case TextMark::Highlight:
                    records.append(MarkOf<Data::DataTextHighlight>(*run, HighlightColor));
                    break;
                case TextMark::Underline:
                    records.append(MarkOf<Data::DataTextUnderline>(*run, TextMarkColor));
                    break;
                case TextMark::Strikeout:
                    records.append(MarkOf<Data::DataTextStrikeout>(*run, TextMarkColor));
                    break;
                case TextMark::Squiggle:
                    records.append(MarkOf<Data::DataTextSquiggly>(*run, TextMarkColor));
                    break;
                }
            }
            // All records go in with one call, so the marks of a selection made of several runs
            // are added together.
            editor.AddAnnotations(records);
        });
        co_await std::move(work);
    } catch (...) {
        // The message joins the class name and the caller's text. A failure leaves the method
        // here, so the refresh below runs only after success.
        RethrowWrapped(ClassName() + failure);
    }
    RefreshMenuConfiguration();
}

// The four plain text marks share one routine and differ only in the kind of mark, the command to
// disable and the failure text. A new mark needs a case in that routine's switch as well as a
// method like this one.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnHighlightSelectedTextAsync()
{
    return MarkSelectedText(TextMark::Highlight, CommandHighlightSelectedText,
                            QStringLiteral(" - Failed to Highlight Text selection"));
}

SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnUnderlineSelectedTextAsync()
{
    return MarkSelectedText(TextMark::Underline, CommandUnderlineSelectedText,
                            QStringLiteral(" - Failed to Underline Text selection"));
}

SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnStrikeoutSelectedTextAsync()
{
    return MarkSelectedText(TextMark::Strikeout, CommandStrikeoutSelectedText,
                            QStringLiteral(" - Failed to Strikeout Text selection"));
}

SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnSquiggleSelectedTextAsync()
{
    return MarkSelectedText(TextMark::Squiggle, CommandSquiggleSelectedText,
                            QStringLiteral(" - Failed to Squiggle Text selection"));
}

// Follows the same steps as MarkSelectedText but stands apart because each record can still be
// given an appearance before it is added.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnRedactSelectedTextAsync()
{
    auto self = shared_from_this();
    try {
        CommandRedactSelectedText.SetIsEnabled(false);
        SetIsEditing(false);
        auto& editor = _delegate->GetDataEditor();
        const auto runs = _delegate->GetSelectedText();
        _delegate->ClearTextSelection();
        // Copied to a local so that the work on the pool thread captures the function itself and
        // not this.
        auto appearance = _services.ApplyRedactionAppearance;
        auto work = OnThreadPool([&editor, runs, appearance] {
            QList<std::shared_ptr<Data::DataMarkupBase>> records;
            records.reserve(runs.size());
            for (const auto& run : runs) {
                auto record = MarkOf<Data::DataTextRedactionPreview>(*run, RedactionColor);
                // Optional: without the callback the record keeps the colour and regions that
                // MarkOf gave it.
                if (appearance)
                    appearance(*record);
                records.append(std::move(record));
            }
            editor.AddAnnotations(records);
        });
        co_await std::move(work);
    } catch (...) {
        RethrowWrapped(ClassName() + QStringLiteral(" - Failed to Redact Text selection"));
    }
    RefreshMenuConfiguration();
}

// Makes no record itself; the dialog is handed a page and a box. With no runs, or without the
// dialog callback, the method only drops the text selection and refreshes.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnHyperlinkSelectedTextAsync()
{
    auto self = shared_from_this();
    try {
        SetIsEditing(false);
        const auto runs = _delegate->GetSelectedText();
        _delegate->ClearTextSelection();
        // The link goes on the first run's page and box.
        if (!runs.isEmpty() && _services.ShowHyperlinkModal) {
            auto modal = _services.ShowHyperlinkModal(runs.front()->Page(), runs.front()->Bounds());
            co_await std::move(modal);
        }
    } catch (...) {
        RethrowWrapped(ClassName() + QStringLiteral(" - Failed to launch hyperlink modal"));
    }
    RefreshMenuConfiguration();
}

// Element actions.

void SelectionMenuVM::OnUnselectAll()
{
    // Both selections are cleared before the refresh, which then finds nothing selected and leaves
    // this command disabled.
    CommandUnselectAll.SetIsEnabled(false);
    _delegate->ClearElementSelection();
    _delegate->ClearTextSelection();
    RefreshMenuConfiguration();
}

// Runs entirely on the calling thread. The selection is not cleared here, so the refresh can
// enable the command again.
void SelectionMenuVM::OnCopySelected()
{
    CommandCopySelected.SetIsEnabled(false);
    SetIsEditing(false);
    _delegate->CopySelectedAnnots();
    RefreshMenuConfiguration();
}

// Has no try block, so a failure travels on without an added message: to the log when started as a
// command, or to OnCommentSelectedAsync when that method awaits it.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnDeleteSelectedAsync()
{
    auto self = shared_from_this();
    CommandDeleteSelected.SetIsEnabled(false);
    SetIsEditing(false);
    auto remove = _delegate->DeleteSelectedAnnots();
    co_await std::move(remove);
    // Runs after the removal has finished, so the menu is computed from what is left of the
    // selection.
    RefreshMenuConfiguration();
}

// Adds, changes or removes the note of the first selected element. It uses the same dialog for all
// three and tells them apart by whether there already is text.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnCommentSelectedAsync()
{
    auto self = shared_from_this();
    try {
        CommandCommentSelected.SetIsEnabled(false);
        SetIsEditing(false);
        const auto elements = _delegate->GetSelectedElements();
        const auto markup = elements.isEmpty() ? nullptr : std::dynamic_pointer_cast<Markup::IDocumentMarkup>(elements.front());
        // An empty selection or an element that carries no note ends here. The refresh is needed
        // on this path too, because the command was disabled above.
        if (!markup) {
            RefreshMenuConfiguration();
            co_return;
        }
        // Existing text selects the whole wording of the dialog: "Update" with a delete button and
        // the author in the title, against "Save" and a plain title for a new note.
        const bool hasNote = !markup->Contents().isEmpty();
        TextEntryOptions options;
        options.AutoSelect = hasNote;
        options.CanDelete = hasNote;
        options.SubmitLabel = Localise(hasNote ? QStringLiteral("Update") : QStringLiteral("Save"));
        options.Title = hasNote ? Localise(QStringLiteral("NoteFrom"), {markup->Author()}) : Localise(QStringLiteral("AddNote"));
        options.DeleteLabel = hasNote ? Localise(QStringLiteral("DeleteNote")) : QString();
        auto ask = _services.Dialogs->EnterText(options, markup->Contents());
        const auto answer = co_await std::move(ask);
        if (answer.IsCancelled) {
            RefreshMenuConfiguration();
            co_return;
        }
        // Deleting means different things by kind. A note annotation is nothing but its text, so
        // it is removed as a whole, while other markup stays and only loses its text in the code
        // below.
        if (answer.IsDeleted && markup->Type() == AnnotationType::Note) {
            // The whole note goes.
            if (CommandDeleteSelected.IsEnabled()) {
                // Goes through the delete command's own method, and only while that command is
                // enabled, so the rights worked out in the last refresh hold here too. That method
                // refreshes by itself.
                auto remove = OnDeleteSelectedAsync();
                co_await std::move(remove);
            }
            co_return;
        }
        // A deleted note becomes empty contents: a highlight with the note "check" keeps its mark
        // and ends up with an empty text.
        const QString contents = answer.IsDeleted ? QString() : answer.Text;
        auto& editor = _delegate->GetDataEditor();
        auto work = OnThreadPool([&editor, markup, contents] { editor.UpdateAnnotationContents(markup, contents); });
        co_await std::move(work);
    } catch (...) {
        RethrowWrapped(ClassName() + QStringLiteral(" - Failed to Comment selection"));
    }
    RefreshMenuConfiguration();
}

// Takes the annotation by value, so the coroutine owns it while the dialog is open. It neither
// refreshes nor wraps its errors; the calling command does both.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::EditMarkup(std::shared_ptr<Annotations::IDocumentAnnotation> annotation)
{
    auto self = shared_from_this();
    const auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(annotation);
    // Tested again here and not left to the menu's flags, so a call with an unsuitable annotation
    // ends without opening the dialog.
    if (!markup || !DocumentExtensions::CanBeTextEdited(markup->Type()))
        co_return;
    TextEntryOptions options;
    options.SubmitLabel = Localise(QStringLiteral("Update"));
    options.Title = Localise(QStringLiteral("EditText"));
    auto ask = _services.Dialogs->EnterText(options, markup->Contents());
    const auto answer = co_await std::move(ask);
    // A cancelled dialog changes nothing.
    if (answer.IsCancelled)
        co_return;
    auto& editor = _delegate->GetDataEditor();
    // A plain copy for the lambda, so the work does not refer back to the dialog's answer.
    const QString text = answer.Text;
    auto work = OnThreadPool([&editor, markup, text] { editor.UpdateAnnotationContents(markup, text); });
    co_await std::move(work);
}

// Edits the first selected element only. An annotation that is not markup is passed over silently,
// and an element that is no annotation at all is logged.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnEditTextOfSelectedAsync()
{
    auto self = shared_from_this();
    try {
        CommandEditTextOfSelected.SetIsEnabled(false);
        SetIsEditing(false);
        const auto elements = _delegate->GetSelectedElements();
        if (!elements.isEmpty()) {
            // Refers into the local list, which lives in the coroutine's frame, so the reference
            // stays valid across the await below.
            const auto& first = elements.front();
            if (const auto annotation = AsAnnotation(first)) {
                if (DocumentExtensions::IsMarkup(annotation->Type())) {
                    auto edit = EditMarkup(annotation);
                    co_await std::move(edit);
                }
            } else {
                Logger::AsWarning(QStringLiteral("Trying to edit selected element of type %1")
                                      .arg(ObjectTypeName(first->ObjectType())))
                    .Write();
            }
        }
    } catch (...) {
        RethrowWrapped(ClassName() + QStringLiteral(" - Failed to Edit Text selection"));
    }
    RefreshMenuConfiguration();
}

// Plays the first selected element if it is rich media and the host supplied a player. Otherwise
// the command only refreshes, after a warning if the element is no annotation.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnPlaySelectedAsync()
{
    auto self = shared_from_this();
    CommandPlaySelected.SetIsEnabled(false);
    const auto elements = _delegate->GetSelectedElements();
    if (!elements.isEmpty()) {
        const auto& first = elements.front();
        if (const auto annotation = AsAnnotation(first)) {
            if (annotation->Type() == AnnotationType::RichMedia && _services.PlayMedia) {
                auto play = _services.PlayMedia(annotation);
                co_await std::move(play);
            }
        } else {
            Logger::AsWarning(QStringLiteral("Trying to play selected element of type %1")
                                  .arg(ObjectTypeName(first->ObjectType())))
                .Write();
        }
    }
    // Reached once the play task has finished, so the command stays disabled until then.
    RefreshMenuConfiguration();
}

// Rotates the step (d, -d) by the page's angle, d being DuplicateOffset. 0 degrees gives (d, -d),
// 90 gives (d, d), 180 gives (-d, d) and 270 gives (-d, -d).
Point2D SelectionMenuVM::DuplicateTranslation(int rotationDegrees)
{
    const double a = rotationDegrees * std::numbers::pi / 180.0;
    // Whole degrees of a quarter turn: round off the sine's dust.
    const double c = std::round(std::cos(a));
    // Because of the rounding only multiples of 90 are meaningful here: for 45 degrees both
    // factors would become 1 and the step (2d, 0).
    const double s = std::round(std::sin(a));
    return Point2D(DuplicateOffset * c + DuplicateOffset * s, DuplicateOffset * s - DuplicateOffset * c);
}

SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnDuplicateSelectedAsync()
{
    auto self = shared_from_this();
    // Declared outside the try block because the selection is set from it afterwards. The work
    // fills it by reference, which holds because the frame stays alive until the await ends.
    ElementList added;
    try {
        CommandDuplicateSelected.SetIsEnabled(false);
        SetIsEditing(false);
        const auto elements = _delegate->GetSelectedElements();
        if (elements.isEmpty()) {
            RefreshMenuConfiguration();
            co_return;
        }
        auto& editor = _delegate->GetDataEditor();
        auto work = OnThreadPool([&editor, &added, elements] {
            // The first element's page sets the direction for all copies. Without a page the step
            // for 0 degrees is used.
            const auto page = elements.front()->Page();
            // The number behind the rotation is passed on as degrees, so the enumeration's values
            // have to be degrees.
            const int rotation = page ? static_cast<int>(page->Rotation()) : 0;
            const auto offset = DuplicateTranslation(rotation);
            auto copies = Views::Parts::Document::DocumentEditActions::CopyElements(elements);
            // Done while the copies are still outside the document, so they are added with their
            // group ids already updated.
            Shared::Canvas::KestrovaCanvas::Helpers::GroupHelper::UpdateGroupMemberIds(copies);
            // Lives to the end of the lambda, so adding and moving the copies both happen within
            // the one operation.
            Shared::Canvas::Model::Data::ContextDoc::MultiCommandOperation step(editor);
            // The move is applied to the elements the editor hands back and not to the copies
            // passed in. If nothing was added, there is nothing to move.
            added = editor.AddElements(copies);
            if (!added.isEmpty())
                editor.TransformElements(added, Shared::Types::Geometry::Matrix2D::CreateTranslation(offset));
        });
        co_await std::move(work);
    } catch (...) {
        RethrowWrapped(ClassName() + QStringLiteral(" - Failed to Duplicate selection"));
    }
    // The copies take the originals' place in the selection.
    _delegate->ClearElementSelection();
    // Selected before the refresh, so the menu describes the copies, and a further duplicate
    // starts from them.
    _delegate->SelectElements(added);
    RefreshMenuConfiguration();
}

// Asks before it touches anything. The command is disabled first, so it cannot be started again
// while the question is open.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnFlattenSelectedAsync()
{
    auto self = shared_from_this();
    try {
        CommandFlattenSelected.SetIsEnabled(false);
        SetIsEditing(false);
        auto ask = _services.Dialogs->ShowYesNoConfirmation(QStringLiteral("FlattenAnnotation"),
                                                            QStringLiteral("FlattenAnnotationAreYouSure"));
        const bool yes = co_await std::move(ask);
        if (!yes) {
            // Nothing was changed, so the flag is simply put back and no refresh is needed.
            CommandFlattenSelected.SetIsEnabled(true);
            co_return;
        }
        QList<std::shared_ptr<Annotations::IDocumentAnnotation>> annotations;
        // Read after the answer, so it is the selection as it stands at that moment that gets
        // flattened. Elements that are no annotations are left out.
        for (const auto& element : _delegate->GetSelectedElements()) {
            if (auto annotation = AsAnnotation(element))
                annotations.append(std::move(annotation));
        }
        // Cleared once the annotations are collected, so the selection does not go on pointing at
        // annotations that flattening is about to replace.
        _delegate->ClearElementSelection();
        auto& editor = _delegate->GetDataEditor();
        auto work = OnThreadPool([&editor, annotations] { editor.FlattenAnnotations(annotations); });
        co_await std::move(work);
    } catch (...) {
        RethrowWrapped(ClassName() + QStringLiteral(" - Failed to Flatten selection"));
    }
    RefreshMenuConfiguration();
}

// Leaves the work to the delegate and does not refresh by itself, so the command's state is next
// set by a later refresh.
SelectionMenuVM::SharedTask<void> SelectionMenuVM::OnApplyToPagesSelectedAsync()
{
    auto self = shared_from_this();
    CommandApplyToPagesSelected.SetIsEnabled(false);
    auto apply = _delegate->ApplyToPages();
    co_await std::move(apply);
}

// Link-destination mode.

void SelectionMenuVM::OnCanvasPropertyChanged(const QString& name)
{
    // An empty name passes as well, since it stands for a change of any property.
    if (!name.isEmpty() && name != u"ActiveEditMode")
        return;
    const auto mode = _services.CanvasModelUI->ActiveEditMode();
    // Leaving the mode from any side ends up here, so the link bar closes even when neither
    // DoSaveLink nor DoBack was the cause.
    if (mode == EditMode::None) {
        SetShowHyperLinkSelection(false);
        CommandSaveLink.SetIsEnabled(false);
    }
    // Choosing a page needs no further input, because the active page is itself the choice, so
    // saving is possible at once. Other modes wait for an area to be set.
    if (mode == EditMode::PageSelection)
        CommandSaveLink.SetIsEnabled(true);
}

// Subscribed only when a link state was supplied, so the pointer can be used here without a test.
void SelectionMenuVM::OnLinkStatePropertyChanged(const QString& name)
{
    const auto& state = _services.LinkState;
    if (name == u"IsCreateLink")
        SetSaveLinkText(Localise(state->IsCreateLink() ? QStringLiteral("Update Link") : QStringLiteral("Create Link")));
    // Enables saving once an area exists. Removing the area does not disable it; that happens when
    // the edit mode returns to None.
    if (name == u"SelectedArea" && state->SelectedArea())
        CommandSaveLink.SetIsEnabled(true);
}

// Stores the choice and then ends the mode. The order matters, because the page is recorded only
// while the canvas still reports PageSelection.
void SelectionMenuVM::DoSaveLink()
{
    if (_services.CanvasModelUI->ActiveEditMode() == EditMode::PageSelection && _services.LinkState)
        _services.LinkState->SetSelectedPage(_services.Display->ActivePageNumber());
    _services.CanvasModelUI->SetActiveEditMode(EditMode::None);
    SetShowHyperLinkSelection(false);
}

// Abandons the choice: no area and page 0. Both are cleared before the mode ends, so code reacting
// to the mode change no longer finds the abandoned choice.
void SelectionMenuVM::DoBack()
{
    if (_services.LinkState) {
        _services.LinkState->SetSelectedArea(std::nullopt);
        _services.LinkState->SetSelectedPage(0);
    }
    _services.CanvasModelUI->SetActiveEditMode(EditMode::None);
    SetShowHyperLinkSelection(false);
}

void SelectionMenuVM::GoToNextPage()
{
    const auto& display = _services.Display;
    // Stops at the last page: on page 12 of 12 nothing happens, on page 11 it moves to 12.
    if (display->ActivePageNumber() != display->PageCount())
        display->SetActivePageNumber(display->ActivePageNumber() + 1);
}

void SelectionMenuVM::GoToTypedPage()
{
    const int page = _pageSelectionCurrentPage;
    // A number the document does not have is ignored and the display stays where it is. With 12
    // pages, 12 is accepted, while 13 and 0 are not.
    if (page > _services.Display->PageCount() || page == 0)
        return;
    _services.Display->SetActivePageNumber(page);
}

void SelectionMenuVM::GoToPreviousPage()
{
    const auto& display = _services.Display;
    // Pages count from 1, so the first page is the lower end and the step back never reaches 0.
    if (display->ActivePageNumber() != 1)
        display->SetActivePageNumber(display->ActivePageNumber() - 1);
}

// These strings are the names the view binds to, and Apply passes the same ones to SetProperty. A
// rename has to be made in the table, in the SetProperty call and in the view, or the property
// stops updating.
const Shared::Foundation::Qml::BindingTable<SelectionMenuVM>& SelectionMenuVM::Bindings()
{
    using VM = SelectionMenuVM;
    // Built once, on the first call, and shared by all instances. It can be shared because its
    // entries are member pointers and functions that receive the instance, with nothing captured.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("IsEditing", &VM::IsEditing, &VM::SetIsEditing)
            .Property("ShowHyperLinkSelection", &VM::ShowHyperLinkSelection, &VM::SetShowHyperLinkSelection)
            .Property("SaveLinkText", &VM::SaveLinkText, &VM::SetSaveLinkText)
            .Property("PageSelectionCurrentPage", &VM::PageSelectionCurrentPage, &VM::SetPageSelectionCurrentPage)
            .Property("PageCount", [](const VM& vm) { return vm._services.Display->PageCount(); })
            .Property("TextIsSelected", &VM::TextIsSelected)
            .Property("SelectedElementCount", &VM::SelectedElementCount)
            .Property("SelectionHasNote", &VM::SelectionHasNote)
            .Property("ShowEditOption", &VM::ShowEditOption)
            .Property("ShowEditLinkOption", &VM::ShowEditLinkOption)
            .Property("ShowUserOption", &VM::ShowUserOption)
            .Property("ShowEditTextOption", &VM::ShowEditTextOption)
            .Property("ShowCommentOption", &VM::ShowCommentOption)
            .Property("ShowPlayOption", &VM::ShowPlayOption)
            .Property("ShowApplyToPagesOption", &VM::ShowApplyToPagesOption)
            .Property("ShowDuplicateOption", &VM::ShowDuplicateOption)
            .Property("ShowDeleteOption", &VM::ShowDeleteOption)
            .Property("ShowFlattenOption", &VM::ShowFlattenOption)
            .Property("ShowCopyOption", &VM::ShowCopyOption)
            .Property("ShowRedactOption", &VM::ShowRedactOption)
            .Property("ShowHighlightOption", &VM::ShowHighlightOption)
            .Property("ShowUnderlineOption", &VM::ShowUnderlineOption)
            .Property("ShowStrikeoutOption", &VM::ShowStrikeoutOption)
            .Property("ShowSquiggleOption", &VM::ShowSquiggleOption)
            .Property("ShowCopyContent", &VM::ShowCopyContent)
            .Property("ShowCutContent", &VM::ShowCutContent)
            .Property("ShowEraseContent", &VM::ShowEraseContent)
            .Property("ShowMultipleContributors", &VM::ShowMultipleContributors)
            .Property("ShowGroupAnnotations", &VM::ShowGroupAnnotations)
            .Property("ShowUngroupAnnotations", &VM::ShowUngroupAnnotations)
            .Property("ShowSaveToMarkupLibrary", &VM::ShowSaveToMarkupLibrary)
            .Property("UserDetails", &VM::UserDetails)
            .Property("UserCount", &VM::UserCount)
            .Property("LastEdited", &VM::LastEdited)
            .ViewModel("EditAnnotationsVM",
                       [](const VM& vm) {
                           // The editing part is optional, and without it the view gets an empty
                           // binding.
                           return vm._editAnnotationsVM ? vm._editAnnotationsVM->Bound()
                                                        : Shared::Foundation::Qml::BoundViewModel{};
                       })
            .Command("CommandUnselectAll", &VM::CommandUnselectAll)
            .Command("CommandEditTextOfSelected", &VM::CommandEditTextOfSelected)
            .Command("CommandPlaySelected", &VM::CommandPlaySelected)
            .Command("CommandApplyToPagesSelected", &VM::CommandApplyToPagesSelected)
            .Command("CommandDuplicateSelected", &VM::CommandDuplicateSelected)
            .Command("CommandCommentSelected", &VM::CommandCommentSelected)
            .Command("CommandFlattenSelected", &VM::CommandFlattenSelected)
            .Command("CommandDeleteSelected", &VM::CommandDeleteSelected)
            .Command("CommandCopySelected", &VM::CommandCopySelected)
            .Command("CommandRedactSelectedText", &VM::CommandRedactSelectedText)
            .Command("CommandHighlightSelectedText", &VM::CommandHighlightSelectedText)
            .Command("CommandUnderlineSelectedText", &VM::CommandUnderlineSelectedText)
            .Command("CommandStrikeoutSelectedText", &VM::CommandStrikeoutSelectedText)
            .Command("CommandSquiggleSelectedText", &VM::CommandSquiggleSelectedText)
            .Command("CommandHyperLinkSelectedText", &VM::CommandHyperLinkSelectedText)
            .Command("CommandSaveLink", &VM::CommandSaveLink)
            .Command("CommandBack", &VM::CommandBack)
            .Command("CommandGoToNextPage", &VM::CommandGoToNextPage)
            .Command("CommandGoToPreviousPage", &VM::CommandGoToPreviousPage)
            .Command("CommandGoToTypedPage", &VM::CommandGoToTypedPage)
            .Command("CopyContentCommand", &VM::CopyContentCommand)
            .Command("CutContentCommand", &VM::CutContentCommand)
            .Command("EraseContentCommand", &VM::EraseContentCommand)
            .Command("GroupCommand", &VM::GroupCommand)
            .Command("UngroupCommand", &VM::UngroupCommand)
            .Command("SaveToMarkupLibraryCommand", &VM::SaveToMarkupLibraryCommand);
    return table;
}

} // namespace Kestrova::Views::Parts::ContextMenus
