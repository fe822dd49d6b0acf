/*
 * Supplies the collaborators a viewer page needs, so that tests can drive one without a real
 * document, input device or background thread. Work given to the dispatcher runs inline, the
 * document page produces its pixels in memory, and the ink and host fakes answer from public
 * fields and count what is asked of them. To test an unfinished rendering, a test calls Hold on
 * the page, starts the work, looks at the state in between and then calls Release.
 */
#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/IInkProvider.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPage.h"
#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"

#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QQuickItem>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {

namespace Async = Types::Async;
namespace Geometry = Types::Geometry;

// Runs UI work where it is asked for: the tests run on the UI thread. What
// is fired and forgotten goes through PostToUI: at once, unless a test
// holds it back or hands it to the event loop.
class InlineThreadDispatcher : public ::Kestrova::Shared::Services::Threading::IThreadDispatcher
{
public:
    using IThreadDispatcher::FireInBackgroundAndForget;
    using IThreadDispatcher::FireOnUIAndForget;
    using IThreadDispatcher::RunInBackgroundAsync;
    using IThreadDispatcher::RunOnUIAsync;

    // The task returned is the function's own, so it can still be pending here if the function
    // waits for something.
    Async::SharedTask<void> RunOnUIAsync(AsyncAction asyncFunction, ::Kestrova::Shared::Services::Threading::UIPriority,
                                         bool) override
    {
        return asyncFunction();
    }
    Async::SharedTask<void> RunOnUIAsync(Action action, ::Kestrova::Shared::Services::Threading::UIPriority, bool) override
    {
        // The action runs before there is a task, so an exception from it leaves this call
        // directly and is not stored in the result.
        action();
        return Done();
    }
    Async::SharedTask<void> RunInBackgroundAsync(AsyncAction asyncFunction, bool) override { return asyncFunction(); }
    Async::SharedTask<void> RunInBackgroundAsync(Action action, bool) override
    {
        action();
        return Done();
    }
    void FireOnUIAndForget(AsyncAction asyncFunction, ::Kestrova::Shared::Services::Threading::UIPriority, bool) override
    {
        // The function is captured by value because an override of PostToUI may run the lambda
        // after this call has returned. The resulting task is dropped, so nobody here waits for
        // it.
        PostToUI([asyncFunction] { asyncFunction(); });
    }
    void FireOnUIAndForget(Action action, ::Kestrova::Shared::Services::Threading::UIPriority, bool) override
    {
        PostToUI(std::move(action));
    }
    // The action has finished when this returns, so there is nothing to wait for and the event is
    // left untouched.
    void FireOnUIAndBlock(::Kestrova::Shared::Services::Threading::ManualResetEvent&, Action action) override { action(); }
    void FireInBackgroundAndForget(AsyncAction asyncFunction) override { asyncFunction(); }
    void FireInBackgroundAndForget(Action action) override { action(); }
    bool IsOnUIThread() const override { return true; }
    const Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }

protected:
    // Both FireOnUIAndForget overloads end here, so one override controls their timing.
    // RunOnUIAsync and FireOnUIAndBlock do not pass through it and still run at once.
    virtual void PostToUI(Action action) { action(); }

private:
    static Async::SharedTask<void> Done() { co_return; }
    Types::Framework::Event<std::exception_ptr> _unhandled;
};

// A page whose pixels come from a function (white by default) and whose
// rasterisation can be held until released.
class FakePage final : public Document::IPage
{
public:
    using Painter = std::function<std::shared_ptr<Document::ImageContent>(Geometry::Rectangle2D, double)>;

    explicit FakePage(Geometry::Rectangle2D bounds, std::uint32_t pageNumber = 1)
        : _bounds(bounds), _crop(bounds), _pageNumber(pageNumber)
    {
    }

    void SetCrop(Geometry::Rectangle2D crop) { _crop = crop; }
    // Once a matrix is set, a later SetCrop no longer influences DefaultMatrix.
    void SetDefaultMatrix(Geometry::Matrix2D matrix) { _matrix = matrix; _matrixSet = true; }
    void SetPainter(Painter painter) { _painter = std::move(painter); }
    // Rasterisations wait for Release.
    void Hold() { _held = true; }
    void Release()
    {
        // Cleared before the gates open, so that a rasterisation started by a resumed one runs
        // through instead of waiting at a new gate.
        _held = false;
        // The gates are moved out first because opening one may resume code that holds the page
        // again and adds to _gates, which would invalidate a loop over the member.
        auto gates = std::move(_gates);
        for (auto& gate : gates)
            gate.TrySetResult();
    }
    // Raised on entry, so held and failing rasterisations are counted too.
    int RasterizeCount = 0;
    // What every annotation search answers.
    AnnotationList Annotations;
    int Searches = 0;
    int StartCount = 0;
    int StopCount = 0;
    // Read after the gate, so setting it between Hold and Release makes a waiting rasterisation
    // fail.
    bool Throws = false;

    static std::shared_ptr<Document::ImageContent> Solid(Geometry::Rectangle2D bounds, double scale, std::uint32_t bgra)
    {
        // The cast cuts off the fraction: a width of 10.5 at scale 1.5 is 15.75 and gives 15
        // pixels.
        const auto w = static_cast<std::uint32_t>(static_cast<double>(bounds.Width()) * scale);
        const auto h = static_cast<std::uint32_t>(static_cast<double>(bounds.Height()) * scale);
        // Widening w first keeps the product out of 32-bit arithmetic. The bytes can start
        // uninitialised because the loop writes each pixel.
        QByteArray data(static_cast<qsizetype>(w) * h * 4, Qt::Uninitialized);
        auto* words = reinterpret_cast<std::uint32_t*>(data.data());
        for (qsizetype i = 0; i < static_cast<qsizetype>(w) * h; ++i)
            words[i] = bgra;
        // Rows are packed without padding, so a row of 15 pixels takes 60 bytes.
        return std::make_shared<Document::ImageContent>(std::move(data), w, h, 4u, w * 4);
    }

    std::shared_ptr<Document::IDocument> Document() const override { return nullptr; }
    std::uint32_t PageNumber() const override { return _pageNumber; }
    std::optional<Document::PageLabel> PageLabel() const override { return std::nullopt; }
    Document::PageRotation Rotation() const override { return Document::PageRotation::None; }
    Document::PaperSize PaperSize() const override { return {}; }
    Document::PaperSize CropPaperSize() const override { return {}; }
    Geometry::Rectangle2D Bounds() const override { return _bounds; }
    Geometry::Rectangle2D CropBounds() const override { return _crop; }
    double Resolution() const override { return 1.0; }
    // Computed from the current crop on each call until a matrix is set. For a crop from (10, 20)
    // to (110, 220) the offsets are -10 and 220, so the top-left (10, 220) maps to (0, 0) and the
    // bottom-right (110, 20) to (100, 200).
    Geometry::Matrix2D DefaultMatrix() const override
    {
        if (_matrixSet)
            return _matrix;
        // Upright, y down, the crop's top-left at the origin.
        return Geometry::Matrix2D(1, 0, 0, -1, -_crop.MinX(), _crop.MaxY(), Geometry::TransformationMode::None);
    }
    bool IsDisposed() const override { return false; }
    bool HasAnnotations() const override { return false; }
    Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t, std::uint32_t, bool, bool, std::stop_token) override
    {
        co_return QByteArray();
    }
    // The query is ignored: a test that wants filtered results has to fill Annotations with them
    // itself.
    AnnotationList SearchAnnotations(const Document::AnnotationQuery&, std::source_location) override
    {
        ++Searches;
        return Annotations;
    }
    AnnotationList GetGroupMembers(const std::shared_ptr<Document::Markup::IDocumentMarkup>&) override { return {}; }
    std::int32_t GetAnnotationCount() override { return 0; }
    AnnotationList GetAllAnnotations() override { return {}; }
    std::shared_ptr<Document::Elements::ITextElement> ExtractText() override { return Text; }
    QList<std::shared_ptr<Document::Elements::IDocumentViewport>> SearchViewports() override { return {}; }
    // The page's text, none by default.
    std::shared_ptr<Document::Elements::ITextElement> Text;
    Async::SharedTask<std::shared_ptr<Document::ImageContent>>
    Rasterize(Geometry::Rectangle2D bounds, double scale, bool, bool, std::stop_token) override
    {
        ++RasterizeCount;
        if (_held) {
            Async::TaskCompletionSource<> gate;
            // Release opens the copy kept in the list, which completes the task awaited here, so
            // copies of a gate have to share one state.
            _gates.push_back(gate);
            // The stop token is not looked at, so a cancelled rasterisation also stays here until
            // Release.
            co_await gate.Task();
        }
        if (Throws)
            throw std::runtime_error("rasterisation failed");
        // Looked up after the gate as well, so a painter set during a hold is the one used on
        // release.
        if (_painter)
            co_return _painter(bounds, scale);
        co_return Solid(bounds, scale, 0xFFFFFFFFu);
    }
    Async::SharedTask<> StartListening() override
    {
        ++StartCount;
        co_return;
    }
    Async::SharedTask<> StopListening() override
    {
        ++StopCount;
        co_return;
    }
    bool IsFastSearchAnnotationsAvailable() const override { return false; }
    QDateTime RootTextCacheLastUpdatedTimestamp() const override { return {}; }

private:
    Geometry::Rectangle2D _bounds;
    Geometry::Rectangle2D _crop;
    std::uint32_t _pageNumber;
    Geometry::Matrix2D _matrix;
    bool _matrixSet = false;
    Painter _painter;
    bool _held = false;
    std::vector<Async::TaskCompletionSource<>> _gates;
};

// A round 2-unit pen without pressure or smart ink unless told otherwise;
// counts the finished collections.
class FakeInkProvider final : public Helpers::IInkProvider
{
public:
    bool IsInkToLine() const override { return ToLine; }
    float InkPressure() const override { return Pressure; }
    bool IsInkToShape() const override { return ToShape; }
    // Ignores the matrix, so the pen keeps its size at whatever zoom the caller passes.
    Helpers::InkDrawingAttributes GetDrawingAttributes(const Geometry::Matrix2D&) const override { return Attributes; }
    void InkStrokesCompleted() override { ++Completed; }

    bool ToLine = false;
    bool ToShape = false;
    float Pressure = 1;
    Helpers::InkDrawingAttributes Attributes{Types::Color::ColorComponents(0xFF2040C0u), QSizeF(2, 2), false,
                                             Helpers::InkPenTip::Circle, true};
    int Completed = 0;
};

// Every point stays where it is.
class NoSnapping final : public Services::Snapping::ISnappingService
{
public:
    Types::Numerics::Angle SnapRotation(Types::Numerics::Angle a, Qt::KeyboardModifiers) const override { return a; }
    // Drops the fixed point and returns the dragged one, so a line keeps the angle it was drawn
    // at.
    Geometry::Point2D SnapPointToAngle(Geometry::Point2D, Geometry::Point2D end) const override { return end; }
    Services::Snapping::SnapResult SnapToPoint(std::span<const Services::Snapping::SnapPoint>, Qt::KeyboardModifiers,
                                               double) const override
    {
        return {};
    }
    void RegisterSnapPoint(const Services::Snapping::SnapPoint&) override {}
    void RegisterSnapPoints(std::span<const Services::Snapping::SnapPoint>) override {}
    void RegisterSnapPoints(std::span<const std::shared_ptr<Document::Annotations::IDocumentAnnotation>>,
                            std::optional<Document::Data::DataMeasure>) override
    {
    }
    void ClearSnapPoints() override {}
};

// Hands out plain items and counts what comes back.
class FakeInkCanvasProvider final : public IDocumentViewerInkCanvasProvider
{
public:
    // The provider keeps ownership, and returned items are neither deleted nor reused. A lent
    // pointer stays valid until the provider is destroyed, and three calls give three different
    // items.
    QQuickItem* GetInkCanvas() override
    {
        ++Lent;
        _items.push_back(std::make_unique<QQuickItem>());
        return _items.back().get();
    }
    // Counts without checking the item, so handing back the same one twice counts as two.
    // Comparing Lent with Returned shows whether a page gave back as many as it took.
    void ReturnInkCanvas(QQuickItem*) override { ++Returned; }
    int Lent = 0;
    int Returned = 0;

private:
    std::vector<std::unique_ptr<QQuickItem>> _items;
};

// Records what a page tells its host, and lets a test choose the host's answers by writing the
// public fields.
class FakeHost final : public IDocumentViewerPageHost
{
public:
    bool HasLayout() const override { return Layout; }
    // Just counts: the item gets no parent here, so a test that wants it on screen has to place it
    // itself.
    void Attach(QQuickItem*, std::uint32_t, Geometry::Point2D) override { ++Attached; }
    void Detach(QQuickItem*, std::uint32_t) override { ++Detached; }
    bool IsZoomLocked() const override { return ZoomLocked; }
    ElementList CutElements() const override { return Cut; }
    void ClearClipboard() override
    {
        // Emptying Cut as well makes the next CutElements agree with the cleared clipboard.
        ++ClipboardClears;
        Cut.clear();
    }
    void LinksChanged() override { ++LinkChanges; }
    void SetPointerInVisibleArea(bool isInside) override { PointerInside.push_back(isInside); }
    std::shared_ptr<const ITestScenarioPageBorders> TestScenarioPageBorders() const override { return Borders; }
    bool Layout = true;
    bool ZoomLocked = false;
    int Attached = 0;
    int Detached = 0;
    ElementList Cut;
    int ClipboardClears = 0;
    int LinkChanges = 0;
    // Keeps the reports in order with repeats, so entering twice and leaving once reads true,
    // true, false.
    std::vector<bool> PointerInside;
    std::shared_ptr<const ITestScenarioPageBorders> Borders;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
