/*
 * Supplies fakes for page manager tests: an owner over an in-memory document, plus recorders for
 * dialogs, modals, page jumps and campaign events. FakeOwner hands out a PageEditor, which
 * forwards to the document's real editor, so edits truly change the pages and can be undone. The
 * recorders append to public lists in call order, and tests read these after running a command.
 * Public flags such as Fail, Answer, AddBlank and Locked steer the outcome and must be set before
 * the call they are to affect.
 */
#pragma once

#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentEditor.h"

#include "Views/Parts/Document/DocumentEditFakes.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/IPageManagerVmDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"
#include "Kv.DataModel/AppData/Window/DocumentHostToDocBuilderArgs.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Services/RecordingDialogs.h"

#include <QIODevice>
#include <QObject>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace Kestrova::Views::Parts::Menus::Pages::Testing {

using ::Kestrova::Shared::Types::Async::SharedTask;

// Passes every edit on; the page edits fail while Fail is set.
class PageEditor final : public ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor
{
public:
    // The inner editor is borrowed, not owned, and must outlive this wrapper.
    explicit PageEditor(IDataEditor* inner) : Inner(inner) {}

    bool IsModified() const override { return Inner->IsModified(); }
    void ForceHasChanges() override { Inner->ForceHasChanges(); }
    void SetSavePoint() override { Inner->SetSavePoint(); }
    void StartMultiCommandOperation() override { Inner->StartMultiCommandOperation(); }
    void CompleteMultiCommandOperation() override { Inner->CompleteMultiCommandOperation(); }
    // The check comes before the forward here and in the other page edits, so a failing edit
    // leaves the document and its undo history untouched.
    void CreatePages(const ::Kestrova::Shared::Document::PagesAddArgs& args) override { FailIfAsked(); Inner->CreatePages(args); }
    void ImportPages(const ::Kestrova::Shared::Document::PagesImportArgs& args) override { FailIfAsked(); Inner->ImportPages(args); }
    void RotatePages(const ::Kestrova::Shared::Document::PagesRotateArgs& pagesRotations) override { FailIfAsked(); Inner->RotatePages(pagesRotations); }
    // The arguments must not be null, since they are dereferenced for the record.
    void DeletePages(const ::Kestrova::Shared::Document::PagesDeleteArgs* pagesDeletions) override
    {
        FailIfAsked();
        Inner->DeletePages(pagesDeletions);
        // Copied, because the caller's arguments may be a local that is gone when the test looks.
        // Recorded after the forward, so an entry means that the edit went through without
        // throwing.
        Deleted.emplace_back(*pagesDeletions);
    }
    void DuplicatePages(const ::Kestrova::Shared::Document::PagesDuplicateArgs& duplications) override { FailIfAsked(); Inner->DuplicatePages(duplications); }
    void ReorderPages(const ::Kestrova::Shared::Document::PagesReorderArgs& args) override
    {
        FailIfAsked();
        Inner->ReorderPages(args);
        // Recorded last for the same reason as a delete: a reorder that throws leaves no entry.
        Reordered.emplace_back(args);
    }
    // From here on Fail has no effect: annotation, element, bookmark, form and undo calls are
    // forwarded whatever its value.
    void EditAnnots(const QList<Ptr<::Kestrova::Shared::Document::IAnnotationEditArgs>>& args) override { Inner->EditAnnots(args); }
    Ptr<::Kestrova::Shared::Document::Markup::IDocumentMarkup> AddAnnotation(const Ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>& annotation) override { return Inner->AddAnnotation(annotation); }
    MarkupList AddAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>>& annotations) override { return Inner->AddAnnotations(annotations); }
    ElementList AddElements(const QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>& elements) override { return Inner->AddElements(elements); }
    void DeleteElements(const ElementList& elements) override { Inner->DeleteElements(elements); }
    void MoveElements(const ElementList& elements, std::uint32_t targetPage, ::Kestrova::Shared::Types::Geometry::Point2D offset) override { Inner->MoveElements(elements, targetPage, offset); }
    void MoveElements(const QList<::Kestrova::Shared::Canvas::Model::Commands::ElementMoveZIndexRequest>& elements, std::uint32_t targetPage) override { Inner->MoveElements(elements, targetPage); }
    void TransformElements(const ElementList& elements, const ::Kestrova::Shared::Types::Geometry::Matrix2D& matrix) override { Inner->TransformElements(elements, matrix); }
    void UpdateElements(const ElementList& elements, const QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>& newData) override { Inner->UpdateElements(elements, newData); }
    void GroupElements(const MarkupList& elements, bool isUndoable) override { Inner->GroupElements(elements, isUndoable); }
    void UngroupElements(const MarkupList& elements) override { Inner->UngroupElements(elements); }
    void UpdateAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>>& annotations) override { Inner->UpdateAnnotations(annotations); }
    void UpdateAnnotationContents(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentMarkup>& annotation, const QString& contents) override { Inner->UpdateAnnotationContents(annotation, contents); }
    void ModifyShape(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentPolygon>& markup, const ::Kestrova::Shared::Types::Geometry::Polygon2D& shape) override { Inner->ModifyShape(markup, shape); }
    void ModifyShape(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentLine>& markup, const ::Kestrova::Shared::Types::Geometry::Line2D& line) override { Inner->ModifyShape(markup, line); }
    void ImportXfdf(const QString& content) override { Inner->ImportXfdf(content); }
    void DeleteContentFromPage(const Ptr<::Kestrova::Shared::Document::IPage>& page, const ::Kestrova::Shared::Types::Geometry::Rectangle2D& area) override { Inner->DeleteContentFromPage(page, area); }
    void ApplyRedactionPreviews(const QList<Ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>& redactionPreviews) override { Inner->ApplyRedactionPreviews(redactionPreviews); }
    void ClearAnnotations(std::uint32_t pageNumber) override { Inner->ClearAnnotations(pageNumber); }
    void ClearAnnotations(const ::Kestrova::Shared::Types::Numerics::Range<std::uint32_t>& pageRange) override { Inner->ClearAnnotations(pageRange); }
    void FlattenAnnotations(bool includeForms) override { Inner->FlattenAnnotations(includeForms); }
    void FlattenAnnotations(std::uint32_t pageNumber, bool includeForms) override { Inner->FlattenAnnotations(pageNumber, includeForms); }
    void FlattenAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override { Inner->FlattenAnnotations(annotations); }
    Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark> AddBookmark(const ::Kestrova::Shared::Document::Data::DataBookmark& data, const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& parent) override { return Inner->AddBookmark(data, parent); }
    void UpdateBookmark(const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& bookmark, const ::Kestrova::Shared::Document::Data::DataBookmark& data) override { Inner->UpdateBookmark(bookmark, data); }
    void DeleteBookmark(const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& bookmark) override { Inner->DeleteBookmark(bookmark); }
    void UpdateTextBox(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override { Inner->UpdateTextBox(textBox, newValue); }
    void UpdateCheckBox(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override { Inner->UpdateCheckBox(checkBox, isChecked); }
    void UpdateRadioButton(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override { Inner->UpdateRadioButton(radioButton, isSelected); }
    void UpdateComboBox(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override { Inner->UpdateComboBox(comboBox, newValue); }
    void UpdateLink(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentLink>& link, const ::Kestrova::Shared::Document::Data::DataLink& data) override { Inner->UpdateLink(link, data); }
    bool CanUndo() const override { return Inner->CanUndo(); }
    // Undo changes the document but not the records: a delete that was undone still stands in
    // Deleted.
    void Undo() override { Inner->Undo(); }
    bool CanRedo() const override { return Inner->CanRedo(); }
    void Redo() override { Inner->Redo(); }

    IDataEditor* Inner;
    // Read at each page edit, so a test can let one edit pass, set it, and make the next one
    // throw.
    bool Fail = false;
    std::vector<::Kestrova::Shared::Document::PagesDeleteArgs> Deleted;
    std::vector<::Kestrova::Shared::Document::PagesReorderArgs> Reordered;

private:
    // Throws a standard exception out of the edit call itself, so the code under test meets it as
    // it would a failing editor.
    void FailIfAsked() const
    {
        if (Fail)
            throw std::runtime_error("The page edit failed.");
    }
};

// Keeps each dialog as its kind, title and message, in order.
class RecordingDialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    // Answer belongs to the base class, so it is assigned in the body; an initializer list could
    // not name it. Confirmations are thus accepted unless a test says otherwise.
    RecordingDialogs() { Answer = true; }

    // The prefix tells the kinds of dialog apart in one list: title Delete with message X is kept
    // as "Ok:Delete/X".
    SharedTask<void> ShowMessageOkOnly(QString title, QString message) override
    {
        Asked.append(QStringLiteral("Ok:") + title + u'/' + message);
        co_return;
    }
    // Records the question and replies at once with Answer, which the two-button dialog shares; a
    // test that needs different replies has to change it in between.
    SharedTask<bool> ShowYesNoConfirmation(QString title, QString message) override
    {
        Asked.append(QStringLiteral("YesNo:") + title + u'/' + message);
        co_return Answer;
    }
    // The two button texts are ignored, so a test on Asked cannot notice a change in them.
    SharedTask<bool> Show2ButtonConfirmation(QString title, QString message, QString, QString) override
    {
        Asked.append(QStringLiteral("Two:") + title + u'/' + message);
        co_return Answer;
    }

    // One list for the three kinds, so it also proves the order in which different dialogs came.
    QStringList Asked;
};

// Calls the insert dialog's two callbacks as the dialog would.
class InsertingModals final : public ::Kestrova::Services::Modal::IModalService
{
public:
    // Finishes at once as if the modal had been closed, and keeps no trace of the content.
    SharedTask<void> ShowModal(std::shared_ptr<::Kestrova::Services::Modal::IModalContent>, bool) override { co_return; }
    void Close() override {}
    void GoBack() override {}
    // Keeps what the dialog was offered, then plays a user who adds a blank page if AddBlank is
    // set. The import callback is not called.
    SharedTask<void> ShowInsertTemplateView(DoImportTemplatePages importAction,
                                            DoAddBlankPages addPage,
                                            QList<InsertPageTargetItem> pages, InsertPageTargetItem selectedPage) override
    {
        Pages = pages;
        Selected = selectedPage;
        (void)importAction;
        if (AddBlank) {
            // The page is added at the target that was preselected, so the result shows whether
            // the caller chose the right one.
            auto adding = addPage(selectedPage, false, 1, ::Kestrova::Shared::Document::PaperSize(),
                                  ::Kestrova::Shared::Types::Color::ColorComponents(0xFFFFFFFFu),
                                  ::Kestrova::Shared::Document::Enumerations::PageOverlayMode::None);
            // Awaited so that the dialog's task ends only after the page has been added; an
            // exception from the callback reaches the caller this way too.
            co_await std::move(adding);
        }
    }

    QList<InsertPageTargetItem> Pages;
    // Empty until the insert dialog has been asked for, which sets "not shown" apart from "shown
    // with a default target".
    std::optional<InsertPageTargetItem> Selected;
    // False plays a user who closes the dialog without adding anything.
    bool AddBlank = false;

protected:
    std::shared_ptr<::Kestrova::Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Fills the shortcut manager's place with empty methods, so no key context is ever stored or
// triggered.
class NoShortcuts final : public PageManagerViewModel::ShortcutManager
{
public:
    void SetDefaultFocusControl(QObject*) override {}
    void SetCurrentContext(const ::Kestrova::Shared::Services::Keyboard::ShortcutCommandActionSet<
                               ::Kestrova::Services::Keyboard::ShortcutKeyContext,
                               ::Kestrova::Services::Keyboard::ShortcutKeyCommand>&,
                           bool) override
    {
    }
    void RemoveContext(::Kestrova::Services::Keyboard::ShortcutKeyContext) override {}
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
};

// The active page and the jumps asked for.
class FakeDisplay final : public ::Kestrova::AppData::UI::IDocumentHostDisplay
{
public:
    // Returns a reference, so the host has to be a member; it is null unless a test sets it.
    const std::shared_ptr<::Kestrova::AppData::UI::IDocumentHost>& DocumentHost() const override { return Host; }
    int32_t ActivePageNumber() const override { return Active; }
    // Moves the active page and logs the jump, with the sign carrying the history flag: page 4 is
    // logged as 4 with history and as -4 without. This works because page numbers start at 1; a 0
    // would lose the flag.
    void SetActivePageNumber(int32_t pageNumber, bool withHistory, std::source_location) override
    {
        Active = pageNumber;
        Jumps.append(withHistory ? pageNumber : -pageNumber);
    }
    // Only logged: focusing a page leaves Active as it was, so a test can tell it from a jump.
    void FocusOnPageNumber(int32_t pageNumber) override { Focused.append(pageNumber); }

    std::shared_ptr<::Kestrova::AppData::UI::IDocumentHost> Host;
    int32_t Active = 1;
    QList<int32_t> Jumps;
    QList<int32_t> Focused;
};

// Records the page events by name and swallows the other three, so Tracked holds nothing but
// deletes, rearranges and inserts.
class CountingCampaign final : public ::Kestrova::Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(::Kestrova::Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    void TrackPageDelete() override { Tracked.append(QStringLiteral("Delete")); }
    void TrackPageRearrange() override { Tracked.append(QStringLiteral("Rearrange")); }
    void TrackPageInsert() override { Tracked.append(QStringLiteral("Insert")); }
    // One entry per call, in order, so an event that is sent twice shows up as two entries.
    QStringList Tracked;
};

// The owner over a document in memory with the real editor.
class FakeOwner final : public IPageManagerVmDelegate
{
public:
    // Editor takes the address of the context's data editor, so Context must be built first.
    // Members are built in the order of their declaration, not of this list, so Context has to
    // stay declared above Editor.
    explicit FakeOwner(int pages) : Context(Rects(pages)), Editor(&Context.DataEditor()) {}

    // Static because it runs while the members are still being built. It gives one equal rectangle
    // per page: 3 pages give a list of three.
    static QList<::Kestrova::Shared::Types::Geometry::Rectangle2D> Rects(int pages)
    {
        return QList<::Kestrova::Shared::Types::Geometry::Rectangle2D>(
            pages, ::Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
    }

    ::Kestrova::Shared::Foundation::ICommand& GetCommandShowPageManager() override { return Show; }
    ::Kestrova::Shared::Foundation::ICommand& GetCommandExitPageManager() override { return Exit; }
    ::Kestrova::Shared::Foundation::ICommand& GetCommandShowHelp() override { return Show; }
    ::Kestrova::Shared::Foundation::ICommand& GetCommandOpenFilesBrowser() override { return Show; }
    ::Kestrova::Shared::Foundation::ICommand& GetCommandShowSettings() override { return Show; }
    // Read from the document on each call, so it follows the edits: 7 pages become 3 after four
    // are deleted.
    std::uint32_t GetPageCount() override { return Context.Memory->PageCount(); }
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override
    {
        // Aliases an empty shared_ptr: the result points at Editor but owns nothing, so dropping
        // it deletes nothing. It does not keep this owner alive either, so it must not be used
        // after the owner is gone.
        return std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(
            std::shared_ptr<void>(), &Editor);
    }
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentEditor> GetDocumentEditor() override { return DocumentEditor; }
    QString GetCurrentDocumentName() override { return QStringLiteral("Report.pdf"); }
    SharedTask<std::shared_ptr<QIODevice>> GetThumb(std::uint32_t pageNumber, std::uint32_t width, std::uint32_t height,
                                                    std::stop_token) override
    {
        // The request is logged with its size, then answered with a null device, so callers have
        // to cope with a missing thumbnail.
        Thumbs.append({pageNumber, width, height});
        co_return nullptr;
    }
    ::Kestrova::Shared::Document::PaperSize GetPaperSize(std::uint32_t) override
    {
        // Counts the reads so that a test can see whether the size was asked for; the size
        // returned is a default one for every page.
        ++PaperSizeReads;
        return {};
    }
    bool GetIsLocked() override { return Locked; }
    bool GetIsOnline() override { return false; }

    // One thumbnail request; the defaulted comparison lets tests compare whole lists of them.
    struct ThumbAsk
    {
        std::uint32_t Page, Width, Height;
        bool operator==(const ThumbAsk&) const = default;
    };

    ::Kestrova::Views::Parts::Document::Testing::MemoryContext Context;
    // Goes through to the same editor that Context exposes, so an undo made directly on the
    // context also takes back edits made here.
    PageEditor Editor;
    // None: the page manager edits through the data editor alone.
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentEditor> DocumentEditor;
    bool Locked = false;
    // Raised by each run of the Exit command. Show does nothing and serves the four other command
    // getters, so running those leaves no trace.
    int Exits = 0;
    int PaperSizeReads = 0;
    QList<ThumbAsk> Thumbs;
    ::Kestrova::Shared::Foundation::RelayCommand<> Show{[] {}};
    ::Kestrova::Shared::Foundation::RelayCommand<> Exit{[this] { ++Exits; }};
};

} // namespace Kestrova::Views::Parts::Menus::Pages::Testing
