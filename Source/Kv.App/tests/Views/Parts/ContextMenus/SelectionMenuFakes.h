/*
 * Supplies in-memory substitutes for what a SelectionMenuVM depends on, and a rig that joins them
 * to a real menu. The fakes record calls in plain public fields or return whatever the test put
 * there, so a test sets fields, acts on the menu and reads the fields back. MenuRig shares one
 * MemoryContext between itself and the delegate, which lets edits made by the menu be seen in the
 * document. The fakes do not refresh the menu when a field is assigned directly: a test calls
 * Refresh or raises PropertyChanged itself.
 */
#pragma once

#include "Views/Parts/Document/DocumentEditFakes.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Parts/ContextMenus/SelectionMenuVM.h"

#include "Kv.Shared.Canvas.Model/UI/State/Enums.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Foundation/NotifyBase.h"

#include <utility>

namespace Kestrova::Views::Parts::ContextMenus::Testing {

using ::Kestrova::Shared::Types::Geometry::Point2D;
using ::Kestrova::Shared::Types::Geometry::Rectangle2D;
using ElementList = SelectionElementList;
using TextList = SelectionTextList;
template <typename T = void>
using Task = ::Kestrova::Shared::Types::Async::SharedTask<T>;

// The document view's side: a selection and the calls made to it.
class FakeMenuDelegate final : public ISelectionMenuVMDelegate
{
public:
    explicit FakeMenuDelegate(std::shared_ptr<Views::Parts::Document::Testing::MemoryContext> context)
        : Context(std::move(context))
    {
    }
    ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor& GetDataEditor() override
    {
        return Context->DataEditor();
    }
    ElementList GetSelectedElements() const override { return Elements; }
    TextList GetSelectedText() const override { return Text; }
    std::shared_ptr<::Kestrova::Shared::Document::IDocument> GetSelectedDocument() const override
    {
        // A document set by the test takes precedence over the one of the context. The cloud tests
        // use this to put an online wrapper in front of the same pages.
        return Document ? Document : Context->Document();
    }
    // Appends instead of replacing, so a menu that wants a new selection has to clear the old one
    // first, and a test can tell from the size whether it did.
    void SelectElements(const ElementList& elements) override { Elements.append(elements); }
    // Only the name of the call is noted; Elements and the document stay as they are.
    Task<> DeleteSelectedAnnots() override { return Call("DeleteSelectedAnnots"); }
    void CopySelectedAnnots() override { Calls.append(QStringLiteral("Copy")); }
    void CutSelectedAnnots() override { Calls.append(QStringLiteral("Cut")); }
    void ClearElementSelection() override { Elements.clear(); }
    void ClearTextSelection() override { Text.clear(); }
    Task<> GroupAnnotations() override { return Call("Group"); }
    Task<> UngroupAnnotations() override { return Call("Ungroup"); }
    bool CanGroupAnnotations() const override { return CanGroup; }
    bool CanUngroupAnnotations() const override { return CanUngroup; }
    Task<> SaveToMarkupLibrary() override { return Call("SaveToMarkupLibrary"); }
    bool CanSaveToMarkupLibrary() const override { return CanSave; }
    Task<> ApplyToPages() override { return Call("ApplyToPages"); }

    std::shared_ptr<Views::Parts::Document::Testing::MemoryContext> Context;
    std::shared_ptr<::Kestrova::Shared::Document::IDocument> Document;
    ElementList Elements;
    TextList Text;
    bool CanGroup = false;
    bool CanUngroup = false;
    bool CanSave = false;
    // Names in the order of the calls. Copy and Cut are added directly, the asynchronous ones
    // through Call.
    QStringList Calls;

private:
    // The coroutine copies the pointer and not the text, so name must outlive the task. The
    // callers here pass string literals, which do.
    Task<> Call(const char* name)
    {
        Calls.append(QString::fromLatin1(name));
        co_return;
    }
};

class FakeEditAnnots final : public IEditAnnotsVM
{
public:
    bool AreAllAnnotsEditable(const ElementList&) const override { return Editable; }
    // Counted and not just flagged, so that a test can show that a later Refresh did not notify
    // again.
    void NotifyElementSelectionChanged() override { ++Notified; }
    void SetDoStopEditing(std::function<void()> action) override { StopEditing = std::move(action); }

    bool Editable = true;
    int Notified = 0;
    // Empty until SetDoStopEditing has been called. A test calls it to act as an editor that
    // closes itself.
    std::function<void()> StopEditing;
};

class FakeMenuDialogs final : public ISelectionMenuDialogs
{
public:
    Task<bool> ShowYesNoConfirmation(QString title, QString message) override
    {
        // One question adds two strings, title first and then message.
        Questions << title << message;
        co_return Yes;
    }
    Task<TextEntryResult> EnterText(TextEntryOptions options, QString text) override
    {
        Entries.append({options, text});
        // Without an Answer the dialog counts as cancelled, which the third value of the result
        // expresses. An Answer is not used up: it is given again for each further dialog.
        co_return Answer ? *Answer : TextEntryResult{{}, false, true};
    }

    bool Yes = true;
    std::optional<TextEntryResult> Answer;
    QStringList Questions;
    QList<std::pair<TextEntryOptions, QString>> Entries;
};

class FakeMenuDisplay final : public ISelectionMenuDisplay
{
public:
    int ActivePageNumber() const override { return Active; }
    int PageCount() const override { return Count; }
    // Takes the number as it comes, with no check against Count and no PropertyChanged. Limits
    // seen in a test are therefore the menu's own.
    void SetActivePageNumber(int pageNumber) override { Active = pageNumber; }

    int Active = 1;
    int Count = 2;
};

class FakeLinkState final : public ILinkDestinationState
{
public:
    bool IsCreateLink() const override { return CreateLink; }
    std::optional<Rectangle2D> SelectedArea() const override { return Area; }
    void SetSelectedArea(std::optional<Rectangle2D> value) override
    {
        // Stored before the event is raised, so a listener that reads SelectedArea gets the new
        // value. The event is raised even if the value did not change.
        Area = value;
        PropertyChanged.Raise(QStringLiteral("SelectedArea"));
    }
    void SetSelectedPage(int pageNumber) override { SelectedPage = pageNumber; }
    void SetIsCreateLink(bool value)
    {
        CreateLink = value;
        PropertyChanged.Raise(QStringLiteral("IsCreateLink"));
    }

    bool CreateLink = false;
    std::optional<Rectangle2D> Area;
    // Starts at -1 to keep "not set yet" apart from 0, the value that going back leaves here.
    int SelectedPage = -1;
};

// Runs the work on the calling thread at once instead of queueing it, so no event loop is needed
// for an action to take place. It claims to be the UI thread for every caller, which keeps thread
// checks from getting in the way.
class InlineUI final : public ::Kestrova::Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const ::Kestrova::Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override
    {
        return _unhandled;
    }
    void Invoke(Action action, bool) override
    {
        if (action)
            action();
    }
    Task<> InvokeAsync(Action action, bool) override
    {
        action();
        co_return;
    }
    // Awaits the inner task, so the returned one completes after the action has finished and not
    // merely started.
    Task<> InvokeAsync(AsyncAction action, bool) override { co_await action(); }

private:
    ::Kestrova::Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// The canvas state with an edit mode of its own.
class MenuCanvas final : public ::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI,
                         public ::Kestrova::Shared::Foundation::NotifyBase
{
public:
    using EditMode = ::Kestrova::Shared::Canvas::Model::UI::State::EditMode;
    using SelectionModes = ::Kestrova::Shared::Canvas::Model::UI::State::SelectionMode;
    using ToolPtr = std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Model::KvPdfTool>;

    bool IsPageContextMenuOpen() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return false; }
    bool IsPageContextMenuRefired() const override { return false; }
    bool IsSnappingEnabled() const override { return false; }
    // Gives access to this object's own collections. They are separate from the Elements and Text
    // of FakeMenuDelegate, and nothing here keeps the two in step.
    SelectedElements& SelectedAnnotations() override { return _elements; }
    SelectedTexts& SelectedText() override { return _texts; }
    SelectionModes SelectionMode() const override { return SelectionModes::Normal; }
    bool IsSelectionTouchMode() const override { return false; }
    bool IsVirtualShiftKeyVisible() const override { return false; }
    bool IsVirtualShiftKeyPressed() const override { return false; }
    bool IsMouseCursorHandledBySelection() const override { return false; }
    ToolPtr CurrentTool() const override { return nullptr; }
    ToolPtr PreviousTool() const override { return nullptr; }
    bool IsMultiLineToolInProgress() const override { return false; }
    EditMode ActiveEditMode() const override { return _mode; }
    bool IsShowToolIcon() const override { return false; }
    void SetIsPageContextMenuRefired(bool) override {}
    void SetIsPageContextMenuOpen(bool) override {}
    void SetIsLightDismissMenuPresent(bool) override {}
    void SetSelectionMode(SelectionModes) override {}
    void SetIsSelectionTouchMode(bool) override {}
    void SetIsVirtualShiftKeyVisible(bool) override {}
    void SetIsVirtualShiftKeyPressed(bool) override {}
    void SetIsMouseCursorHandledBySelection(bool) override {}
    void SetCurrentTool(ToolPtr) override {}
    void SetIsMultiLineToolInProgress(bool) override {}
    // The one setter here that stores its value; the others ignore theirs. SetProperty gets the
    // property's name along with the value, so a menu that listens to the canvas can react to a
    // change of mode.
    void SetActiveEditMode(EditMode value) override { SetProperty(_mode, value, "ActiveEditMode"); }
    void SetIsShowToolIcon(bool) override {}
    void SetIsSnappingEnabled(bool) override {}

private:
    EditMode _mode = EditMode::None;
    SelectedElements _elements;
    SelectedTexts _texts;
};

// One menu over a two-page document in memory.
struct MenuRig
{
    MenuRig()
    {
        // Done in the body, when the members below have their initial values, because Services()
        // copies the pointers to the fakes.
        Menu = std::make_shared<SelectionMenuVM>(Services(), Delegate, Editor);
    }

    // Builds a new bundle on each call, though all bundles share the rig's fakes. A test can thus
    // take one, drop a service from it and leave the rig's own menu untouched.
    SelectionMenuServices Services()
    {
        SelectionMenuServices s;
        s.Dialogs = Dialogs;
        s.UIThread = UIThread;
        s.CanvasModelUI = Canvas;
        s.Display = Display;
        s.LinkState = Link;
        // Returns the key itself, so expected texts do not depend on a language. The key
        // "NoteFrom" with the argument "ann" becomes "NoteFrom(ann)".
        s.Localise = [](const QString& key, const QStringList& args) {
            return args.isEmpty() ? key : key + u'(' + args.join(u',') + u')';
        };
        // This callback and PlayMedia capture the rig by address, so the rig must not be moved and
        // must outlive any menu built from these services. A null page is recorded as number 0.
        s.ShowHyperlinkModal = [this](std::shared_ptr<::Kestrova::Shared::Document::IPage> page, Rectangle2D bounds) {
            LinkModals.append({page ? page->PageNumber() : 0u, bounds});
            return Done();
        };
        s.PlayMedia = [this](std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation> a) {
            Played.append(a);
            return Done();
        };
        return s;
    }

    // A run of selected characters on a page, one per box.
    std::shared_ptr<::Kestrova::Shared::Document::Text::TextSelectionAccumulator> Run(std::uint32_t page,
                                                                                    const QList<Rectangle2D>& boxes)
    {
        namespace Doc = ::Kestrova::Shared::Document;
        // The page element is the root that both the accumulator and every character refer to, so
        // it is made first.
        const auto root = Doc::Text::TextElement::CreatePage(Context->Memory->GetPage(page));
        auto run = std::make_shared<Doc::Text::TextSelectionAccumulator>(
            root, Doc::TextElementType::Character, Doc::TextElementType::Character, ::Kestrova::Shared::Types::Geometry::Line2D());
        for (const auto& box : boxes) {
            // The corners go round the box: 10, 10, 20, 20 gives (10, 10), (20, 10), (20, 20),
            // (10, 20). Point1 and Point3 are therefore opposite corners and together fix the box.
            const ::Kestrova::Shared::Types::Geometry::TextQuad2D quad(
                Point2D(box.MinX(), box.MinY()), Point2D(box.MaxX(), box.MinY()), Point2D(box.MaxX(), box.MaxY()),
                Point2D(box.MinX(), box.MaxY()));
            run->AddElement(Doc::Text::TextElement::CreateCharacter(root, quad, u'x'));
        }
        return run;
    }

    static Task<> Done() { co_return; }

    // Must stay above Delegate, whose initialiser takes it; members are initialised in the order
    // of declaration.
    std::shared_ptr<Views::Parts::Document::Testing::MemoryContext> Context =
        std::make_shared<Views::Parts::Document::Testing::MemoryContext>(
            QList<Rectangle2D>{Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 612, 792)});
    std::shared_ptr<FakeMenuDelegate> Delegate = std::make_shared<FakeMenuDelegate>(Context);
    std::shared_ptr<FakeEditAnnots> Editor = std::make_shared<FakeEditAnnots>();
    std::shared_ptr<FakeMenuDialogs> Dialogs = std::make_shared<FakeMenuDialogs>();
    std::shared_ptr<MenuCanvas> Canvas = std::make_shared<MenuCanvas>();
    std::shared_ptr<FakeMenuDisplay> Display = std::make_shared<FakeMenuDisplay>();
    std::shared_ptr<FakeLinkState> Link = std::make_shared<FakeLinkState>();
    std::shared_ptr<InlineUI> UIThread = std::make_shared<InlineUI>();
    QList<std::pair<std::uint32_t, Rectangle2D>> LinkModals;
    QList<std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>> Played;
    // Declared last and so released first, while the rig still holds the fakes.
    std::shared_ptr<SelectionMenuVM> Menu;
};

} // namespace Kestrova::Views::Parts::ContextMenus::Testing
