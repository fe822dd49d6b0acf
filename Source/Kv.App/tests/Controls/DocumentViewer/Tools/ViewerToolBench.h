/*
 * Pushes pointer scripts through a tool and leaves what the tool did in plain fields for a test to
 * read. ViewerBench builds a fresh ViewerInput for a press or a tap, hands it to the tool and then
 * runs pending events, so queued work is done when the call returns. What must outlive an input,
 * such as the cursor history, the drags and the viewer, sits in one ViewerWorld that inputs and
 * pages hold by reference, so the bench has to outlive them. Once a tool has captured a pointer,
 * moves go to the captured gesture and not to the tool.
 */
#pragma once

// The tool bench seen through the viewer's ports of the selecting, text and
// pan tools: a viewer with scrolling and highlights, the canvas state,
// settings, drags over the viewer, the window's cursor and Control key,
// and page text built line by line.

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"
#include "OnVisualLayerSystem/ToolTestSupport.h"

#include "KvTesting/Document/MemoryMarkup.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/Tools/ToolBench.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace Kestrova::Controls::Testing {

using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Types::Geometry::Circle2D;
using Shared::Types::Geometry::Rectangle2D;

// Touch mode, the edit mode and the two selections are live. The other setters drop their value
// and the matching getters give fixed answers, so after SetIsSnappingEnabled(true)
// IsSnappingEnabled() is still false.
class FakeCanvasModelUI final : public Shared::Canvas::Model::UI::State::ICanvasModelUI
{
public:
    using SelectionModes = Shared::Canvas::Model::UI::State::SelectionMode;

    bool IsPageContextMenuOpen() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return false; }
    bool IsPageContextMenuRefired() const override { return false; }
    bool IsSnappingEnabled() const override { return false; }
    // Handed out by reference, so the tool and the test work on the same collection and a change
    // by one is seen by the other.
    SelectedElements& SelectedAnnotations() override { return _elements; }
    SelectedTexts& SelectedText() override { return _texts; }
    SelectionModes SelectionMode() const override { return {}; }
    bool IsSelectionTouchMode() const override { return touchMode; }
    bool IsVirtualShiftKeyVisible() const override { return false; }
    bool IsVirtualShiftKeyPressed() const override { return false; }
    bool IsMouseCursorHandledBySelection() const override { return false; }
    // Stays null even after SetCurrentTool, so a tool under test can't learn from the canvas that
    // it is the current one.
    std::shared_ptr<KvPdfTool> CurrentTool() const override { return nullptr; }
    std::shared_ptr<KvPdfTool> PreviousTool() const override { return nullptr; }
    bool IsMultiLineToolInProgress() const override { return false; }
    EditMode ActiveEditMode() const override { return _editMode; }
    bool IsShowToolIcon() const override { return false; }
    void SetIsPageContextMenuRefired(bool) override {}
    void SetIsPageContextMenuOpen(bool) override {}
    void SetIsLightDismissMenuPresent(bool) override {}
    void SetSelectionMode(SelectionModes) override {}
    // Stored without raising PropertyChanged, unlike the edit mode. A listener has to read the
    // flag again to notice the change.
    void SetIsSelectionTouchMode(bool value) override { touchMode = value; }
    void SetIsVirtualShiftKeyVisible(bool) override {}
    void SetIsVirtualShiftKeyPressed(bool) override {}
    void SetIsMouseCursorHandledBySelection(bool) override {}
    void SetCurrentTool(std::shared_ptr<KvPdfTool>) override {}
    void SetIsMultiLineToolInProgress(bool) override {}
    void SetActiveEditMode(EditMode value) override
    {
        _editMode = value;
        // Raised after the field is stored, so a handler that reads ActiveEditMode() gets the new
        // value. There is no test for equality: setting None twice raises twice.
        PropertyChanged.Raise(QStringLiteral("ActiveEditMode"));
    }
    void SetIsShowToolIcon(bool) override {}
    void SetIsSnappingEnabled(bool) override {}

    bool touchMode = false;

private:
    SelectedElements _elements;
    SelectedTexts _texts;
    EditMode _editMode = EditMode::None;
};

// The getters read public fields at the call, so a test can flip a setting in the middle of a
// script and the tool meets it at its next read.
class FakeSelectionSettings final : public ISelectionToolSettings
{
public:
    bool AutoCommentTextReview() const override { return autoComment; }
    bool UsePartialSelection() const override { return partialSelection; }
    bool SelectAnnotationWithAnyTool() const override { return selectWithAnyTool; }
    bool IsFollowLinkOnClick() const override { return followLinkOnClick; }
    bool SelectTextFromBase() const override { return selectTextFromBase; }
    bool HasAcceptedExternalLinkRedirection() const override { return acceptedRedirection; }

    bool autoComment = false;
    bool partialSelection = true;
    bool selectWithAnyTool = true;
    // Off by default, as is acceptedRedirection, so a test about following links has to switch on
    // what it needs.
    bool followLinkOnClick = false;
    bool selectTextFromBase = true;
    bool acceptedRedirection = false;
};

// Outlives the highlight it describes. After the tool lets go, a test can still read the page,
// area and colour, with alive turned to false.
struct HighlightRecord
{
    std::uint32_t page = 0;
    Rectangle2D area;
    Shared::Types::Color::ColorComponents color;
    bool alive = true;
};

class FakeViewer final : public IToolViewer, public std::enable_shared_from_this<FakeViewer>
{
public:
    // The handle a tool owns. A highlight counts as shown for as long as this object exists.
    class Highlight final : public IViewerHighlight
    {
    public:
        explicit Highlight(std::shared_ptr<HighlightRecord> record) : _record(std::move(record)) {}
        // Marks the shared record and leaves it in the viewer's list, so the history stays
        // complete. Holding the record itself, the handle may also outlive the viewer.
        ~Highlight() override { _record->alive = false; }

    private:
        std::shared_ptr<HighlightRecord> _record;
    };

    QPointF ScrollOffset() const override { return scrollOffset; }
    // Stores the offset as given, with no clamping to a scroll range. A tool that sets (-20, 0)
    // reads (-20, 0) back, so a test sees exactly what the tool computed.
    void SetScrollOffset(QPointF value) override { scrollOffset = value; }
    double DpiScaleFactor() const override { return dpiScaleFactor; }
    QString HyperlinkDestination() const override { return hyperlinkDestination; }
    void SetHyperlinkDestination(const QString& value) override { hyperlinkDestination = value; }
    std::unique_ptr<IViewerHighlight> CreateHighlight(std::uint32_t pageNumber, const Rectangle2D& area,
                                                      Shared::Types::Color::ColorComponents color) override
    {
        // Page numbers count from 1. With a pageCount of 1, page 1 passes while 0 and 2 give null
        // and leave no record, so callers have to cope with a missing highlight.
        if (pageNumber == 0 || pageNumber > pageCount)
            return nullptr;
        // One record with two holders: the list keeps it for the test, the returned handle ends
        // its life on screen.
        auto record = std::make_shared<HighlightRecord>(HighlightRecord{pageNumber, area, color, true});
        highlights.push_back(record);
        return std::make_unique<Highlight>(record);
    }
    std::optional<Rectangle2D> PageCropBounds(std::uint32_t pageNumber) const override
    {
        if (pageNumber == 0 || pageNumber > pageCount)
            return std::nullopt;
        // The same box for any valid page, whatever size the bench page was given. Tests that
        // depend on the crop bounds have to reckon with 612 by 792.
        return Rectangle2D(0, 0, 612, 792);
    }
    // Counts the calls, so a test can tell a change applied once from one applied twice or not at
    // all.
    void ApplySelectionInputChanges() override { ++selectionChangesApplied; }

    // The highlights still shown.
    std::vector<HighlightRecord> Shown() const
    {
        // Copies in order of creation. The result is a snapshot: highlights that go away later
        // stay in it with alive still true.
        std::vector<HighlightRecord> shown;
        for (const auto& h : highlights)
            if (h->alive)
                shown.push_back(*h);
        return shown;
    }

    QPointF scrollOffset{500, 500};
    double dpiScaleFactor = 1.5;
    QString hyperlinkDestination;
    // ViewerBench overwrites this with the number of its pages. A viewer made by hand has one
    // page.
    std::uint32_t pageCount = 1;
    int selectionChangesApplied = 0;
    std::vector<std::shared_ptr<HighlightRecord>> highlights;
};

// The test plays the user here: after the tool has attached its handlers, the test calls delta,
// completed or canceled itself. Before Attach and after Dispose the handlers are empty, and
// calling an empty std::function throws, so test the handler first.
class FakeViewerDrag final : public IViewerDrag
{
public:
    void Attach(std::function<void(QPointF, Qt::KeyboardModifiers)> deltaHandler, std::function<void()> completedHandler,
                std::function<void()> canceledHandler) override
    {
        // A second Attach replaces the handlers of the first, so one set is active at a time.
        delta = std::move(deltaHandler);
        completed = std::move(completedHandler);
        canceled = std::move(canceledHandler);
    }
    void Dispose() override
    {
        // Clearing the handlers also frees what they captured. A handler that may lead to Dispose
        // should be run from a copy, since clearing the member destroys the callable that is
        // running.
        delta = nullptr;
        completed = nullptr;
        canceled = nullptr;
        // Stays true from here on, even if Attach is called again, so a test can check that the
        // tool let go of the drag.
        disposed = true;
    }

    std::function<void(QPointF, Qt::KeyboardModifiers)> delta;
    std::function<void()> completed;
    std::function<void()> canceled;
    bool disposed = false;
};

// What every input of one bench shares: the viewer, the window and the
// real editor.
struct ViewerWorld
{
    std::shared_ptr<FakeViewer> viewer = std::make_shared<FakeViewer>();
    int cursor = 0;
    // Every cursor set through an input, in order and with repeats, where cursor holds just the
    // last one. Useful for a cursor that is set and put back within one step.
    std::vector<int> cursors;
    // Feeds IsControlDown() alone. KeyModifiers() comes from the pointer's own spec, so a test
    // that wants both to report Control has to set both.
    bool controlDown = false;
    bool isSelecting = false;
    bool includeAnnotations = true;
    // Set to false to make CaptureDrag() return null and take the tool down its path without a
    // drag.
    bool canCaptureDrag = true;
    // In page units. An input at (100, 50) with the default reports a circle of radius 2 around
    // that point.
    double regionRadius = 2;
    bool useRealEditor = true;
    // Drags stay listed after the tool has dropped them, so their disposed flag can still be read.
    std::vector<std::shared_ptr<FakeViewerDrag>> drags;
    // Filled by ViewerBench with a pointer that owns nothing. It is valid for as long as that
    // bench lives.
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> realEditor;
};

// A bench page whose editor is the document's real one (its history is
// what the tests read), or the bench's tool editor.
class ViewerPage final : public IShapeToolPage
{
public:
    ViewerPage(std::shared_ptr<Kestrova::Testing::Tools::BenchPage> inner, ViewerWorld& world)
        : _inner(std::move(inner)), _world(world)
    {
    }

    std::shared_ptr<Shared::Document::IPage> DocumentPage() const override { return _inner->DocumentPage(); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override
    {
        // Chosen at the call and not when the page is made, so flipping useRealEditor also affects
        // pages a tool already holds.
        return _world.useRealEditor ? _world.realEditor : _inner->DataEditor();
    }
    double Scale() const override { return _inner->Scale(); }
    double RotationDegrees() const override { return _inner->RotationDegrees(); }
    Shared::Types::Geometry::Matrix2D PageToViewer() const override { return _inner->PageToViewer(); }
    std::shared_ptr<Shared::Canvas::Tools::IInkLiveLayer> CreateLiveLayer(float opacity, bool highlight) override
    {
        return _inner->CreateLiveLayer(opacity, highlight);
    }
    void IgnoreAnnotation(const QString& id) override { _inner->IgnoreAnnotation(id); }
    void UnignoreAnnotation(const QString& id) override { _inner->UnignoreAnnotation(id); }
    void InvalidateRegion(const Rectangle2D& region) override { _inner->InvalidateRegion(region); }
    bool IsRendered() const override { return _inner->IsRendered(); }
    std::shared_ptr<IShapePreviewLayer> CreatePreviewLayer() override { return _inner->CreatePreviewLayer(); }
    std::shared_ptr<IShapeBandLayer> CreateBandLayer() override { return _inner->CreateBandLayer(); }
    // With no candidates, a shape drawn on this page has nothing to snap to and its points stay
    // where the script put them.
    std::vector<Shared::Canvas::Services::Snapping::SnapPoint> SnapCandidates() const override { return {}; }
    double ZoomLevel() const override { return _inner->ZoomLevel(); }

private:
    std::shared_ptr<Kestrova::Testing::Tools::BenchPage> _inner;
    ViewerWorld& _world;
};

// Facts about the pointer come from the shared BenchInput, facts about the viewer and window from
// ViewerWorld. The script passes it as a short-lived local, so a tool that needs it later has to
// call Keep().
class ViewerInput final : public IViewerToolInput
{
public:
    // page is copied and not moved into _inner and _benchPage, because _page still tests and reads
    // it afterwards. A null page gives an input off any page, with Page() and ShapePage() null.
    ViewerInput(ToolBench& bench, ViewerWorld& world, std::shared_ptr<Kestrova::Testing::Tools::BenchPage> page,
                Point2D point, PointerSpec pointer)
        : _inner(bench, page, point, pointer), _bench(bench), _world(world), _benchPage(page),
          _page(page ? std::make_shared<ViewerPage>(page, world) : nullptr), _point(point), _pointer(pointer)
    {
    }

    PointerType Type() const override { return _inner.Type(); }
    bool IsEraser() const override { return _inner.IsEraser(); }
    bool IsTouchEnabled() const override { return _inner.IsTouchEnabled(); }
    bool CanHandle(bool touchEnabledOverride) const override { return _inner.CanHandle(touchEnabledOverride); }
    // No ink path is offered. A tool captures through CaptureOnPage() or CaptureDrag() instead.
    std::shared_ptr<Shared::Canvas::Tools::IStrokeCapture> CapturePath() override { return nullptr; }
    // The same object that ShapePage() returns, seen through its wider interface, so both views
    // agree on the editor and the scale.
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> Page() const override { return _page; }
    void SetWindowCursor(int cursorType) override
    {
        _world.cursor = cursorType;
        _world.cursors.push_back(cursorType);
    }
    int WindowCursor() const override { return _world.cursor; }

    std::uint32_t PointerId() const override { return _inner.PointerId(); }
    Point2D PagePoint() const override { return _point; }
    Qt::KeyboardModifiers KeyModifiers() const override { return _inner.KeyModifiers(); }
    bool IsBarrelButtonPressed() const override { return _inner.IsBarrelButtonPressed(); }
    std::shared_ptr<IShapeToolPage> ShapePage() const override { return _page; }
    // Off the page there is nothing to capture on, so the bench isn't asked and the tool gets
    // null.
    std::shared_ptr<IPageGesture> CaptureOnPage() override { return _page ? _inner.CaptureOnPage() : nullptr; }
    void ReleaseCapture() override { _inner.ReleaseCapture(); }
    // Ignores the angle and the flag and bends nothing: a next point of (30, 47) comes back as
    // (30, 47). The point is taken from next, the page and pointer from this input.
    std::shared_ptr<IShapeToolInput> SnapInput(const IShapeToolInput& next, Shared::Types::Numerics::Angle,
                                               bool) const override
    {
        return std::make_shared<ViewerInput>(_bench, _world, _benchPage, next.PagePoint(), _pointer);
    }
    // The copy freezes the point and the pointer but shares the world, so a kept input still
    // reports later changes to the cursor, the Control key or the selecting state.
    std::shared_ptr<IShapeToolInput> Keep() const override { return std::make_shared<ViewerInput>(*this); }

    std::shared_ptr<IToolViewer> Viewer() const override { return _world.viewer; }
    // One page unit is one viewer unit here.
    QPointF ViewerPoint() const override { return QPointF(_point.X(), _point.Y()); }
    Circle2D PageRegion() const override
    {
        return Circle2D(_point, Shared::Types::Numerics::UDouble(_world.regionRadius));
    }
    bool IncludeAnnotations() const override { return _world.includeAnnotations; }
    bool IsSelecting() const override { return _world.isSelecting; }
    bool IsControlDown() const override { return _world.controlDown; }
    // Each success appends a new drag, so right after a press world.drags.back() is the one the
    // tool got. A refused capture leaves the list as it was.
    std::shared_ptr<IViewerDrag> CaptureDrag() override
    {
        if (!_world.canCaptureDrag)
            return nullptr;
        _world.drags.push_back(std::make_shared<FakeViewerDrag>());
        return _world.drags.back();
    }

private:
    Kestrova::Testing::Tools::BenchInput _inner;
    ToolBench& _bench;
    ViewerWorld& _world;
    std::shared_ptr<Kestrova::Testing::Tools::BenchPage> _benchPage;
    std::shared_ptr<ViewerPage> _page;
    Point2D _point;
    PointerSpec _pointer;
};

// Glyphs are CharWidth wide and words WordGap apart, upright, y up.
inline constexpr double CharWidth = 5;
inline constexpr double WordGap = 5;

// A bench whose pointer scripts reach the tools as viewer inputs.
class ViewerBench
{
public:
    explicit ViewerBench(QList<BenchPageSize> pages = {BenchPageSize{}}) : bench(pages)
    {
        // Keeps the viewer's idea of valid page numbers in step with the bench, since
        // CreateHighlight and PageCropBounds refuse numbers above it.
        world.viewer->pageCount = static_cast<std::uint32_t>(pages.size());
        // Not owned: the bench keeps the editor.
        world.realEditor = std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(
            std::shared_ptr<void>(), &bench.Editor());
        // Set through a static call and not per bench, so keep one ViewerBench alive at a time:
        // the destructor of one would take the clock away from another.
        Shared::Types::Async::TimeSource::SetCurrent(time);
    }
    // The body runs before the members are destroyed, so the clock is unset while the time source
    // still exists.
    ~ViewerBench() { Shared::Types::Async::TimeSource::SetCurrent(nullptr); }

    // A negative pageIndex gives an input off any page. The result refers to this bench and its
    // world and must not outlive them.
    ViewerInput Input(Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        return ViewerInput(bench, world, pageIndex < 0 ? nullptr : bench.Page(pageIndex), point, pointer);
    }
    bool Press(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        auto input = Input(point, pointer, pageIndex);
        // The tool's direct answer is taken before the events run, so work that the press queues
        // can't change the result.
        const bool handled = tool.ProcessPointerPressed(input);
        bench.RunEvents();
        return handled;
    }
    bool Move(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        bool handled = false;
        // A captured pointer belongs to its gesture. The tool then hears of the move through its
        // own handler and ProcessPointerMoved isn't called.
        auto gesture = bench.Captured(pointer.id);
        if (gesture && gesture->onMoved) {
            // Run from a copy, since the handler may drop the gesture or replace onMoved, which
            // would destroy the callable while it runs.
            auto handler = gesture->onMoved;
            handler(Controls::PageGestureEvent{pointer.id, pointer.type, point, pointer.modifiers, pointer.barrelButton});
            // The handler returns nothing, so reaching it counts as handled.
            handled = true;
        } else {
            auto input = Input(point, pointer, pageIndex);
            handled = tool.ProcessPointerMoved(input);
        }
        bench.RunEvents();
        return handled;
    }
    bool Release(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        bool handled = false;
        auto gesture = bench.Captured(pointer.id);
        // Dropped before the handler runs, so the handler sees a free pointer and may capture it
        // again without losing that capture here. The gesture has to be fetched first, as the
        // handler is read from it below.
        bench.DropCapture(pointer.id);
        if (gesture && gesture->onReleased) {
            auto handler = gesture->onReleased;
            handler(Controls::PageGestureEvent{pointer.id, pointer.type, point, pointer.modifiers, pointer.barrelButton});
            handled = true;
        }
        // Unlike a move, a release also reaches the tool after the gesture had it.
        auto input = Input(point, pointer, pageIndex);
        // The call stands left of || so that it always runs. The other way round, a gesture that
        // handled the release would skip it.
        handled = tool.ProcessPointerReleased(input) || handled;
        bench.RunEvents();
        return handled;
    }
    bool Tap(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        auto input = Input(point, pointer, pageIndex);
        // Sends the tap alone. A test that needs the press and release around it has to script
        // them itself.
        const bool handled = tool.ProcessTap(input);
        bench.RunEvents();
        return handled;
    }
    bool DoubleTap(Shared::Canvas::Tools::ToolBase& tool, Point2D point, PointerSpec pointer = {}, int pageIndex = 0)
    {
        auto input = Input(point, pointer, pageIndex);
        // No first tap is sent before it, so state that a tool builds up in ProcessTap is absent
        // unless the test calls Tap.
        const bool handled = tool.ProcessDoubleTap(input);
        bench.RunEvents();
        return handled;
    }
    void Drag(Shared::Canvas::Tools::ToolBase& tool, Point2D start, Point2D end, PointerSpec pointer = {},
              int steps = 4, int pageIndex = 0)
    {
        Press(tool, start, pointer, pageIndex);
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the fraction; integer division would give 0 until the last step. From
            // x = 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, so the last move is
            // already at the end and the release adds no distance. With 0 steps the loop is
            // skipped and press and release follow each other directly.
            const double t = static_cast<double>(i) / steps;
            Move(tool, Point2D(start.X() + (end.X() - start.X()) * t, start.Y() + (end.Y() - start.Y()) * t), pointer,
                 pageIndex);
        }
        Release(tool, end, pointer, pageIndex);
    }
    // Virtual time passes; the ticks that fall due run on the UI queue.
    void Advance(int milliseconds)
    {
        time->Advance(std::chrono::milliseconds(milliseconds));
        bench.RunEvents();
    }

    // Lines of words from x at the bottoms given, on the page's text.
    void SetText(const std::vector<std::pair<double, QStringList>>& lines, double x = 100, double height = 10,
                 int pageIndex = 0)
    {
        auto page = bench.Page(pageIndex)->DocumentPage();
        // Collects a whole new text for the page, which replaces the earlier one at the end.
        // Calling SetText twice doesn't add lines.
        Shared::Document::Text::TextExtractBuilder builder(page);
        for (const auto& [bottom, words] : lines) {
            // Starts again for each line, so all lines share the left edge x.
            double left = x;
            builder.BeginLine(1, 1);
            for (const QString& word : words) {
                builder.BeginWord();
                for (const QChar c : word) {
                    // With y pointing up, a bottom of 700 and a height of 10 put the top at 710.
                    builder.CommitCharacter(Rectangle2D(left, bottom, left + CharWidth, bottom + height).ToQuadrilateral(),
                                            c);
                    left += CharWidth;
                }
                builder.CommitWord();
                // Words "ab" and "cd" from x = 100: a spans 100 to 105, b 105 to 110, the gap runs
                // to 115 and c starts there. Tests can work out a character's place from this.
                left += WordGap;
            }
            builder.CommitLine();
        }
        // Relies on the bench's pages being MemoryPage objects, which let the text be set.
        auto memory = std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(page);
        memory->SetText(builder.ExtractRoot());
    }
    Kestrova::Testing::Document::MemoryPage& MemoryPage(int pageIndex = 0)
    {
        // The reference is good while the bench keeps the page; hold the bench, not just the
        // result.
        return *std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(bench.Page(pageIndex)->DocumentPage());
    }

    // Declared first and so destroyed last, after the bench and whatever in it may still hold
    // timers.
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> time =
        std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    ToolBench bench;
    // Has to stay below bench: members go in reverse order, so the unowned editor pointer in here
    // disappears before the editor it points to.
    ViewerWorld world;
    std::shared_ptr<FakeCanvasModelUI> canvas = std::make_shared<FakeCanvasModelUI>();
    std::shared_ptr<FakeSelectionSettings> settings = std::make_shared<FakeSelectionSettings>();
    std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometry =
        std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>();
};

// A link whose address, target and area a test sets.
class TestLink final : public Kestrova::Testing::Document::MemoryMarkup,
                       public virtual Shared::Document::Annotations::IDocumentLink
{
public:
    TestLink() : MemoryMarkup(Shared::Document::Annotations::AnnotationType::Link) {}

    Shared::Document::Enumerations::LinkType LinkType() const override { return linkType; }
    QUrl Uri() const override { return uri; }
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override { return targetPage; }
    std::optional<std::int32_t> TargetPageNumber() const override { return targetPageNumber; }
    Shared::Types::Color::ColorComponents StrokeColor() const override { return {}; }
    float StrokeThickness() const override { return 0; }
    QList<double> DashedPattern() const override { return {}; }
    Shared::Document::Enumerations::LinkAnnotationBorderStyle BorderStyle() const override
    {
        return Shared::Document::Enumerations::LinkAnnotationBorderStyle::None;
    }
    Rectangle2D DestinationArea() const override { return destinationArea; }
    Shared::Document::Enumerations::LinkHighLight HighLightMode() const override
    {
        return Shared::Document::Enumerations::LinkHighLight::None;
    }

    // The fields don't depend on each other. A new link is a page link without a target, and a
    // test for an address sets both linkType and uri.
    Shared::Document::Enumerations::LinkType linkType = Shared::Document::Enumerations::LinkType::Page;
    QUrl uri;
    std::shared_ptr<Shared::Document::IPage> targetPage;
    // Held apart from targetPage, so a link can report a page number with no page object, or the
    // reverse.
    std::optional<std::int32_t> targetPageNumber;
    Rectangle2D destinationArea;
};

// Puts an annotation the document did not make on the page.
inline void Place(Kestrova::Testing::Document::MemoryPage& page,
                  const std::shared_ptr<Kestrova::Testing::Document::MemoryAnnotation>& annotation,
                  const Rectangle2D& bounds, const QString& id)
{
    // Bounds and id are set before the annotation joins the page, so nothing that reads the list
    // meets it half filled.
    annotation->SetBounds(bounds);
    annotation->SetId(id);
    page.Annotations().append(annotation);
    // Comes after the append so that the numbering takes in the new annotation.
    page.Renumber();
}

} // namespace Kestrova::Controls::Testing
