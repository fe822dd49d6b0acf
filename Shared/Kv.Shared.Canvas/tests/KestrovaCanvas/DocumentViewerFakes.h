/*
 * Supplies test doubles for what a DocumentViewer depends on, and ViewerServices bundles them into
 * the DocumentViewerServices that a view model is built from. A test keeps the ViewerServices,
 * sets public fields on the fakes to steer the viewer, and reads the counters and lists that the
 * viewer's calls leave behind. The fakes are held by shared pointer, so the test and the viewer
 * work on the same objects. Some setters raise PropertyChanged and others store silently, so a
 * field change reaches a listener only where the setter raises it. FakeContextDoc and FakeMarkup
 * provide the content side: pages, loading state and annotations.
 */
#pragma once

#include "KvTesting/Canvas/NoDialInputDeviceService.h"
#include "KvTesting/Canvas/ViewerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/Services/Input/InputTransformerService.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/ToolInteractionService.h"
#include "Kv.Shared.Canvas/Services/VisualDebugging/IdentityVisualDebuggingToolService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerManagerFactoryService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardManagerDefaultFocusControl.h"

#include <QQuickItem>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {

using Model::Data::DocLoadingState;
using Model::UI::State::EditMode;
using Tools::Model::KvPdfTool;
using Tools::Model::KvPdfToolType;

// Everything except the type is fixed, so tools made here differ in a test only by their type.
inline std::shared_ptr<KvPdfTool> MakeTool(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Types::Numerics::ProportionF(1.0f), Types::Numerics::UFloat(1.0f),
                             Types::Color::ColorComponents(), nullptr, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
                             Types::Color::ColorComponents(), Types::Numerics::ProportionF(1.0f));
}

// Only the tool, the edit mode, the light-dismiss flag, the multi-line flag and the cursor flag
// hold state. The other setters drop their value and the matching getters keep answering with a
// constant, so a test cannot switch those features on through this fake.
class FakeModelUI final : public Model::UI::State::ICanvasModelUI
{
public:
    bool IsPageContextMenuOpen() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return LightDismiss; }
    bool IsPageContextMenuRefired() const override { return false; }
    bool IsSnappingEnabled() const override { return false; }
    // Returns the live collection, so a test can fill the selection directly and the viewer sees
    // it.
    SelectedElements& SelectedAnnotations() override { return _elements; }
    SelectedTexts& SelectedText() override { return _texts; }
    Model::UI::State::SelectionMode SelectionMode() const override { return {}; }
    bool IsSelectionTouchMode() const override { return false; }
    bool IsVirtualShiftKeyVisible() const override { return false; }
    bool IsVirtualShiftKeyPressed() const override { return false; }
    bool IsMouseCursorHandledBySelection() const override { return CursorBySelection; }
    std::shared_ptr<KvPdfTool> CurrentTool() const override { return _tool; }
    std::shared_ptr<KvPdfTool> PreviousTool() const override { return nullptr; }
    bool IsMultiLineToolInProgress() const override { return MultiLine; }
    EditMode ActiveEditMode() const override { return _editMode; }
    bool IsShowToolIcon() const override { return false; }
    void SetIsPageContextMenuRefired(bool) override {}
    void SetIsPageContextMenuOpen(bool) override {}
    // Stores without raising PropertyChanged, as do the multi-line and cursor setters. A test that
    // needs listeners to react has to raise the change itself.
    void SetIsLightDismissMenuPresent(bool value) override { LightDismiss = value; }
    void SetSelectionMode(Model::UI::State::SelectionMode) override {}
    void SetIsSelectionTouchMode(bool) override {}
    void SetIsVirtualShiftKeyVisible(bool) override {}
    void SetIsVirtualShiftKeyPressed(bool) override {}
    void SetIsMouseCursorHandledBySelection(bool value) override { CursorBySelection = value; }
    void SetCurrentTool(std::shared_ptr<KvPdfTool> tool) override
    {
        // Null is ignored, so a tool once set can be replaced but not cleared. The comparison is
        // by pointer: setting the same object again raises nothing, while a separate tool with
        // equal settings counts as a change.
        if (!tool || tool == _tool)
            return;
        // Stored before the raise, so a listener that reads CurrentTool from its handler gets the
        // new tool.
        _tool = std::move(tool);
        PropertyChanged.Raise(QStringLiteral("CurrentTool"));
    }
    void SetIsMultiLineToolInProgress(bool value) override { MultiLine = value; }
    void SetActiveEditMode(EditMode value) override
    {
        // Setting the current mode again is silent, so a listener hears one notification per real
        // change.
        if (value == _editMode)
            return;
        _editMode = value;
        PropertyChanged.Raise(QStringLiteral("ActiveEditMode"));
    }
    void SetIsShowToolIcon(bool) override {}
    void SetIsSnappingEnabled(bool) override {}

    bool LightDismiss = false;
    bool MultiLine = false;
    bool CursorBySelection = false;

private:
    SelectedElements _elements;
    SelectedTexts _texts;
    // Null until the first SetCurrentTool, so a fresh view model starts with no tool.
    std::shared_ptr<KvPdfTool> _tool;
    EditMode _editMode = EditMode::None;
};

// Tests write TouchToAnnotate and Action directly. Nothing is raised, so a change shows only to
// code that reads the setting again.
class FakeViewerSettings final : public IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return TouchToAnnotate; }
    KestrovaCanvas::DoubleTapAction GetDoubleTapAction() const override { return Action; }
    bool UseLegacyInk() const override { return false; }
    // The size setters only record. Both fields start at 0, so a value other than 0 shows that a
    // size was written.
    void SetLastFreeTextWidth(double value) override { LastWidth = value; }
    void SetLastFreeTextHeight(double value) override { LastHeight = value; }

    bool TouchToAnnotate = false;
    KestrovaCanvas::DoubleTapAction Action = KestrovaCanvas::DoubleTapAction::None;
    double LastWidth = 0;
    double LastHeight = 0;
};

// Stands in for the host around the viewer. The two search setters notify on every call, even for
// an unchanged value, while the active page changes silently.
class FakeHostDisplay final : public ICanvasDocumentHostDisplay
{
public:
    std::uint32_t ActivePageNumber() const override { return Active; }
    // The second argument is ignored, so a test cannot tell from this fake which value the viewer
    // passed.
    void SetActivePageNumber(std::uint32_t pageNumber, bool) override { Active = pageNumber; }
    // Claims to display whatever document it is asked about, null included, so no test fails for
    // lack of a displayed document.
    bool IsDisplaying(const Model::Data::ContextDoc::IContextDocForView*) const override { return true; }
    SearchHighlightValue SearchHighlight() const override { return Highlight; }
    void SetSearchHighlight(SearchHighlightValue value) override
    {
        Highlight = value;
        PropertyChanged.Raise(QStringLiteral("SearchHighlight"));
    }
    const SearchHitList& SearchHits() const override { return Hits; }
    void SetSearchHits(SearchHitList value) override
    {
        // The list is moved in before the raise, so a listener that calls SearchHits reads the new
        // hits.
        Hits = std::move(value);
        PropertyChanged.Raise(QStringLiteral("SearchHits"));
    }
    void RenderOccurred() override { ++Renders; }

    // Page numbers start at 1, as in FakeContextDoc::GetPage.
    std::uint32_t Active = 1;
    SearchHighlightValue Highlight;
    SearchHitList Hits;
    int Renders = 0;
};

// An empty optional means that nothing was cut, which differs from a cut with an empty list. A
// test assigns Cut directly to stage a pending cut.
class FakeClipboard final : public IClipboardService
{
public:
    std::optional<ElementList> CutElements() const override { return Cut; }
    void Clear() override
    {
        // Counted even when there is nothing to clear, so Clears tells how often the viewer asked
        // and not how often something went away.
        ++Clears;
        Cut.reset();
    }
    std::optional<ElementList> Cut;
    int Clears = 0;
};

// Selection and Grippers are set by the test, and the rest is recorded. Applied and Disposed are
// counters and not flags, so a call made twice shows as 2.
class FakeSelectionService final : public ISelectionService
{
public:
    bool HasSelection() const override { return Selection; }
    Types::Geometry::Rectangle2D BoundsWithGrippers() const override { return Grippers; }
    void SetScale(double value) override { Scale = value; }
    void ApplyPendingInputChanges() override { ++Applied; }
    void Dispose() override { ++Disposed; }

    bool Selection = false;
    Types::Geometry::Rectangle2D Grippers;
    double Scale = 0;
    int Applied = 0;
    int Disposed = 0;
};

// Records every input it is offered; takes them when told to, or throws.
class FakeHandler : public IFallbackDocumentInputHandler
{
public:
    // The name goes into the text of the exception thrown by Take, which tells handlers apart when
    // several of them are in play.
    explicit FakeHandler(std::string name = "handler") : Name(std::move(name)) {}

    double Scale() const override { return _scale; }
    void SetScale(double value) override { _scale = value; }
    // Each event goes to Take with its own short word, and these words are what tests compare in
    // Calls. A press followed by a release leaves "pressed", "released".
    bool ProcessPointerPressed(const DocumentInputPtr& e) override { return Take("pressed", e); }
    bool ProcessPointerReleased(const DocumentInputPtr& e) override { return Take("released", e); }
    bool ProcessPointerEntered(const DocumentInputPtr& e) override { return Take("entered", e); }
    bool ProcessPointerExited(const DocumentInputPtr& e) override { return Take("exited", e); }
    bool ProcessPointerCanceled(const DocumentInputPtr& e) override { return Take("canceled", e); }
    bool ProcessPointerCaptureLost(const DocumentInputPtr& e) override { return Take("lost", e); }
    bool ProcessPointerMoved(const DocumentInputPtr& e) override { return Take("moved", e); }
    bool ProcessTap(const DocumentInputPtr& e) override { return Take("tap", e); }
    bool ProcessDoubleTap(const DocumentInputPtr& e) override { return Take("doubletap", e); }
    // Counted apart from Calls, since a cancel carries no input and an entry there would break the
    // pairing with Inputs.
    void Cancel() override { ++Cancels; }
    std::shared_ptr<Helpers::IInkProvider> InkProvider() const override { return nullptr; }

    std::string Name;
    bool Takes = false;
    bool Throws = false;
    int Cancels = 0;
    std::vector<std::string> Calls;
    std::vector<DocumentInputPtr> Inputs;

private:
    // Calls and Inputs grow together, so entry i of one belongs to entry i of the other. Both are
    // written before the throw, so an event that ends in an exception is still on record.
    bool Take(const char* what, const DocumentInputPtr& e)
    {
        Calls.emplace_back(what);
        Inputs.push_back(e);
        if (Throws)
            throw std::runtime_error(Name + " failed");
        // With Takes left at false the handler declines everything, which lets a test watch an
        // event being offered further along.
        return Takes;
    }
    double _scale = 0;
};

// Adds the interface and nothing else, so it differs from a plain FakeHandler only by its type.
class SelectingHandler final : public FakeHandler, public IToolSupportsSelection
{
public:
    using FakeHandler::FakeHandler;
};

// Counts the times the viewer asks it to show its cursor.
class CursorHandler final : public FakeHandler, public IToolWithCursor
{
public:
    using FakeHandler::FakeHandler;
    void UpdateCursor() override { ++CursorUpdates; }
    int CursorUpdates = 0;
};

// Builds a new handler for every call and logs the tool it was asked for, null included.
// WithCursor is read at the call, so it has to be set before the viewer asks for the handler that
// should have a cursor.
class FakeHandlerFactory final : public IDocumentInputHandlerFactory
{
public:
    std::shared_ptr<IDocumentInputHandler> Create(const std::shared_ptr<KvPdfTool>& tool) override
    {
        Created.push_back(tool);
        if (!WithCursor)
            return std::make_shared<FakeHandler>("tool");
        // Kept by its concrete type as well, since the returned interface pointer gives the test
        // no way to read CursorUpdates.
        auto handler = std::make_shared<CursorHandler>("tool");
        Cursors.push_back(handler);
        return handler;
    }
    std::vector<std::shared_ptr<KvPdfTool>> Created;
    bool WithCursor = false;
    std::vector<std::shared_ptr<CursorHandler>> Cursors;
};

// Takes every press it is offered, so a press that reaches the lasso counts as handled and is
// found in Presses.
class FakeLasso final : public ILassoSelectionTool
{
public:
    bool ProcessPointerPressed(const DocumentInputPtr& e) override
    {
        Presses.push_back(e);
        return true;
    }
    std::vector<DocumentInputPtr> Presses;
};

// Holds a plain pointer without owning it. A test may compare it after the control is gone, but
// not use it.
class FakeFocus final : public Shared::Services::Keyboard::IKeyboardManagerDefaultFocusControl
{
public:
    void SetDefaultFocusControl(QObject* control) override { Control = control; }
    QObject* Control = nullptr;
};

class FakeTextContainer final : public ITextInputUIContainer
{
public:
    QString DefaultFontFamily() const override { return QStringLiteral("Sans"); }
    // Null until an edit box is set. The box is not owned here, so its creator remains responsible
    // for deleting it.
    QQuickItem* TextInputEditTextBox() const override { return _box; }
    void SetTextInputEditTextBox(QQuickItem* value) override { _box = value; }

private:
    QQuickItem* _box = nullptr;
};

// A markup of a given type on a page, optionally in a group.
class FakeMarkup final : public Document::Markup::IDocumentMarkup
{
public:
    // An empty group key, the default, makes a markup that stands alone; any other key puts it in
    // a group.
    FakeMarkup(Document::Annotations::AnnotationType type, Geometry::Rectangle2D bounds,
               std::shared_ptr<Document::IPage> page, QString groupKey = {})
        : _type(type), _bounds(bounds), _page(std::move(page)), _groupKey(std::move(groupKey))
    {
    }
    Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Document::Objects::DocumentObjectType::Annotation;
    }
    std::shared_ptr<Document::IPage> Page() const override { return _page; }
    Geometry::Rectangle2D Bounds() const override { return _bounds; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    Document::Annotations::AnnotationType Type() const override { return _type; }
    // The same empty id for every markup, so code that tells markups apart by id sees them as one.
    QString Id() const override { return {}; }
    std::optional<QDateTime> DateCreated() const override { return std::nullopt; }
    std::optional<QDateTime> DateModified() const override { return std::nullopt; }
    std::shared_ptr<Document::Elements::IDocumentAppearance> Appearance() const override { return nullptr; }
    QString Contents() const override { return {}; }
    Types::Numerics::Angle Rotation() const override { return {}; }
    // No hit test ever succeeds, whatever the bounds are, so a test cannot pick this markup by
    // pointing at it.
    bool HitTest(Geometry::Point2D) const override { return false; }
    bool HitTest(const Geometry::Line2D&) const override { return false; }
    bool HitTest(const Geometry::Rectangle2D&) const override { return false; }
    bool HitTest(const Geometry::Circle2D&) const override { return false; }
    void TouchDateModified() override {}
    QString Author() const override { return {}; }
    Types::Numerics::Proportion Opacity() const override { return Types::Numerics::Proportion(1.0); }
    // Membership follows from the key alone. With the key "g1", IsInGroup is true and
    // PrimaryGroupMemberId returns "g1", but GroupMemberIds is still empty, so members can be
    // matched by key and not through the list.
    bool IsInGroup() const override { return !_groupKey.isEmpty(); }
    QString PrimaryGroupMemberId() const override { return _groupKey; }
    QStringList GroupMemberIds() const override { return {}; }

private:
    Document::Annotations::AnnotationType _type;
    Geometry::Rectangle2D _bounds;
    std::shared_ptr<Document::IPage> _page;
    QString _groupKey;
};

// Marks a handler as one whose tool shows link highlights.
class LinkHandler final : public FakeHandler, public IToolCreatesLinkAnnotationHighlightsOnSelect
{
public:
    using FakeHandler::FakeHandler;
};

// A document of pages of 612 x 792 points.
class FakeContextDoc final : public Model::Data::ContextDoc::IContextDocForView
{
public:
    explicit FakeContextDoc(int pageCount, DocLoadingState state = DocLoadingState::Ready)
        : _pageCountView(nullptr, _pageCountSource, static_cast<std::uint32_t>(pageCount)),
          _loadingStateView(nullptr, _loadingStateSource, state)
    {
        // The loop index starts at 0 and the page numbers at 1, so Pages[0] is page 1.
        for (int i = 0; i < pageCount; ++i)
            Pages.push_back(std::make_shared<FakePage>(Geometry::Rectangle2D(0, 0, 612, 792), static_cast<std::uint32_t>(i + 1)));
    }

    // Moves the document to another state after construction, through the source that feeds the
    // view returned by LoadingState.
    void SetLoadingState(DocLoadingState state) { _loadingStateSource->SetValue(state); }

    // There is no editor to return a reference to, so a test that strays into editing stops with a
    // clear exception.
    Model::Data::ContextDoc::IGatedDataEditor& DataEditor() override { throw std::logic_error("no editor in tests"); }
    std::shared_ptr<Document::IDocument> Document() const override { return nullptr; }
    bool IsReadOnly() const override { return false; }
    void SetIsReadOnly(bool) override {}
    const View<std::uint32_t>& PageCount() const override { return _pageCountView; }
    const View<DocLoadingState>& LoadingState() const override { return _loadingStateView; }
    bool IsPasswordProtected() const override { return false; }
    QUuid DocId() const override { return {}; }
    QUuid UniqueDocId() const override { return {}; }
    std::shared_ptr<Document::IPage> GetPage(std::uint32_t pageNumber) override
    {
        // Testing for at least 1 first matters because the number is unsigned: 0 - 1 would wrap to
        // a huge index. With three pages, 3 gives Pages[2], while 0 and 4 give null.
        return pageNumber >= 1 && pageNumber <= Pages.size() ? Pages[pageNumber - 1] : nullptr;
    }
    std::optional<QList<std::shared_ptr<Document::IPage>>> GetPages() override
    {
        // Counts the calls so that a test can check how often the viewer fetches the whole list.
        ++GetPagesCalls;
        QList<std::shared_ptr<Document::IPage>> pages;
        for (const auto& page : Pages)
            pages.append(page);
        return pages;
    }
    // The page number is ignored, so every page reports the same annotations. A test with several
    // pages has to allow for the repeats.
    QList<std::shared_ptr<Document::Annotations::IDocumentAnnotation>> GetAllAnnotationsForPage(std::int32_t) override
    {
        return Annotations;
    }

    std::vector<std::shared_ptr<FakePage>> Pages;
    QList<std::shared_ptr<Document::Annotations::IDocumentAnnotation>> Annotations;
    int GetPagesCalls = 0;

private:
    // Each source is declared before its view because members are built in declaration order and
    // the view's constructor receives the source. The constructor is also what fills it: nothing
    // else in this class assigns it, yet SetLoadingState dereferences it.
    std::shared_ptr<Foundation::Observable<Model::Data::ContextDoc::ContextDoc*, std::uint32_t>> _pageCountSource;
    View<std::uint32_t> _pageCountView;
    std::shared_ptr<Foundation::Observable<Model::Data::ContextDoc::ContextDoc*, DocLoadingState>> _loadingStateSource;
    View<DocLoadingState> _loadingStateView;
};

// Overrides nothing, so each flag keeps the default of the interface.
class NoFeatureFlags final : public Model::ICanvasModelFeatureFlags
{
};

// Every service of the viewer, faked or real where real ones are cheap.
struct ViewerServices
{
    // The members are public so that a test can adjust them before or after the viewer is built;
    // the viewer works on these same objects.
    std::shared_ptr<FakeModelUI> ModelUI = std::make_shared<FakeModelUI>();
    std::shared_ptr<FakeViewerSettings> Settings = std::make_shared<FakeViewerSettings>();
    std::shared_ptr<FakeHostDisplay> Display = std::make_shared<FakeHostDisplay>();
    std::shared_ptr<FakeClipboard> Clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeSelectionService> Selection = std::make_shared<FakeSelectionService>();
    // Named apart from the handlers of the factory, which are called "tool", so a failure message
    // shows which of the two threw.
    std::shared_ptr<FakeHandler> Fallback = std::make_shared<FakeHandler>("fallback");
    std::shared_ptr<FakeHandlerFactory> Factory = std::make_shared<FakeHandlerFactory>();
    std::shared_ptr<FakeLasso> Lasso = std::make_shared<FakeLasso>();
    std::shared_ptr<FakeFocus> Focus = std::make_shared<FakeFocus>();
    std::shared_ptr<FakeTextContainer> TextContainer = std::make_shared<FakeTextContainer>();
    std::shared_ptr<InlineThreadDispatcher> Dispatcher = std::make_shared<InlineThreadDispatcher>();
    // What the pages told of the pointer, in order.
    std::shared_ptr<std::vector<bool>> PointerInside = std::make_shared<std::vector<bool>>();

    // Each call makes new real services but passes on the same fakes, so two view models made from
    // one ViewerServices share their recorded calls and settings.
    DocumentViewerServices Make() const
    {
        DocumentViewerServices s;
        s.VisualDebuggingToolService = std::make_shared<Services::VisualDebugging::IdentityVisualDebuggingToolService>();
        s.ClipboardService = Clipboard;
        s.CanvasModelUI = ModelUI;
        s.CanvasSettings = Settings;
        s.PointerState = std::make_shared<Model::UI::Pointer::CanvasPointerState>();
        s.FeatureFlags = std::make_shared<NoFeatureFlags>();
        s.TextInputUIContainer = TextContainer;
        s.VisualLayerManagerFactoryService = std::make_shared<VisualLayerSystem::VisualLayerManagerFactoryService>();
        s.ToolInteractionService = std::make_shared<Services::ToolInteraction::ToolInteractionService>();
        s.KeyboardShortcutManager = Focus;
        s.DocumentInputHandlerFactory = Factory;
        s.DialInputDeviceService = std::make_shared<NoDialInputDeviceService>();
        s.InputTransformer = std::make_shared<Services::Input::InputTransformerService>();
        s.InkCanvasProvider = std::make_shared<FakeInkCanvasProvider>();
        s.Display = Display;
        s.ThreadDispatcher = Dispatcher;
        // The lambdas capture local copies of the shared pointers and not this, so they stay valid
        // after the ViewerServices object is gone.
        auto selection = Selection;
        // Whatever the number of calls, the factory hands out the one fake that the test holds, so
        // its counters add up over all of them.
        s.SelectionServiceFactory = [selection](DocumentViewer&) { return selection; };
        auto fallback = Fallback;
        s.SelectionHandlerFactory = [fallback] { return fallback; };
        auto lasso = Lasso;
        s.LassoSelectionToolFactory = [lasso] { return lasso; };
        auto inside = PointerInside;
        s.PointerInVisibleArea = [inside](bool value) { inside->push_back(value); };
        return s;
    }
    // Makes a new view model on every call; a test that needs the same one twice has to keep the
    // pointer.
    std::shared_ptr<DocumentViewerViewModel> ViewModel() const { return std::make_shared<DocumentViewerViewModel>(Make()); }
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
