/*
 * Replaces the services, page, input and capture that a drawing tool talks to with fakes that keep
 * what they are told in public fields. A test presses the tool with a FakeInput, the tool takes a
 * FakeCapture from it and sets its callbacks, and the test then plays the pointer with Add,
 * Release or Lose. Drawing lands in the FakeLayer objects that FakePage hands out. Commits reach
 * FakePage from the pool as well, so it locks the lists written there, and PumpUntil and Ready
 * give a bounded wait.
 */
#pragma once

#include "KvTesting/Canvas/FakeDataEditor.h"

#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Canvas.Tools/ToolInput.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformerService.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <mutex>
#include <future>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::Tools::Testing {

using Canvas::Model::Data::ContextDoc::IDataEditor;
using Canvas::Testing::FakeDataEditor;

using Canvas::Model::UI::Pointer::PointerInput;
using Canvas::Model::UI::Pointer::PointerType;
using Types::Geometry::Point2D;

inline PointerInput Input(double x, double y, float pressure = 1.0f, PointerType type = PointerType::Pen)
{
    return PointerInput(1, type, Point2D(x, y), Types::Numerics::ProportionF(pressure));
}

class FakeIconService final : public Services::ICanvasVisualToolIconService
{
public:
    void SetState(Services::VisualToolIconState state) override
    {
        states.push_back(state);
        if (onState)
            onState(state);
    }
    // Forwards to the other overload, so states and onState see both kinds of call. devices grows
    // only here, so its indexes need not match those of states.
    void SetState(Services::VisualToolIconState state, PointerType device) override
    {
        devices.push_back(device);
        SetState(state);
    }
    std::vector<Services::VisualToolIconState> states;
    std::vector<PointerType> devices;
    // Sees each state as it is set, by whichever tool sets it.
    std::function<void(Services::VisualToolIconState)> onState;
};

class FakeInkSettings final : public Services::IInkToolSettings
{
public:
    bool EraserErasesAllAnnotations() const override { return eraseAll; }
    bool GlobalPartialErase() const override { return partialErase; }
    bool IsGroupInkStrokesEnable() const override { return grouping; }
    int GroupInkStrokesTime() const override { return groupTime; }
    bool IsInkSmoothing() const override { return smoothing; }

    bool eraseAll = false;
    bool partialErase = true;
    bool grouping = true;
    int groupTime = 1500;
    bool smoothing = false;
};

class FakeTransformer final : public Canvas::Services::Input::IInputTransformerService
{
public:
    bool IsTransformerSet() const override { return false; }
    void SetContext(QObject*, uint32_t, bool) override {}
    void StartInput(const PointerInput&) override {}
    // Hands the point back unchanged, so coordinates in a test are the ones the tool sees.
    PointerInput Transform(const PointerInput& input) const override { return input; }
    void EndInput() override { ++ended; }
    int ended = 0;
};

class FakeAnalytics final : public Services::IToolAnalytics
{
public:
    void TrackPenUsed(Model::KvPdfToolType, Types::Color::ColorComponents, float, float) override { ++tracked; }
    std::atomic<int> tracked = 0;
};

// Clear only counts and leaves the lists alone, so they hold all that was drawn, in order.
// strokeWidth is that of the last stroke.
class FakeLayer final : public IInkLiveLayer
{
public:
    void Clear() override { ++clears; }
    void Fill(const QPainterPath& piece, QColor) override { fills.push_back(piece); }
    void Stroke(const QPainterPath& path, QColor, double width) override
    {
        strokes.push_back(path);
        strokeWidth = width;
    }
    void SetBounds(const Types::Geometry::Rectangle2D& value) override { bounds = value; }
    void Merge() override { ++merges; }
    void Finish() override { ++finishes; }

    int clears = 0;
    int merges = 0;
    int finishes = 0;
    double strokeWidth = 0;
    std::vector<QPainterPath> fills;
    std::vector<QPainterPath> strokes;
    Types::Geometry::Rectangle2D bounds;
};

class FakePage final : public IToolPage
{
public:
    // A commit on the pool may still hold the page when the test ends.
    FakePage() : editor(std::make_shared<::testing::NiceMock<FakeDataEditor>>())
    {
        ::testing::Mock::AllowLeak(editor.get());
    }

    std::shared_ptr<Document::IPage> DocumentPage() const override { return nullptr; }
    std::shared_ptr<IDataEditor> DataEditor() const override { return editor; }
    double Scale() const override { return scale; }
    double RotationDegrees() const override { return rotation; }
    Types::Geometry::Matrix2D PageToViewer() const override { return pageToViewer; }
    // Each call makes a new layer, so the index in layers is the order of creation. The page keeps
    // a share, so a test can read a layer after the tool has dropped it.
    std::shared_ptr<IInkLiveLayer> CreateLiveLayer(float, bool) override
    {
        layers.push_back(std::make_shared<FakeLayer>());
        return layers.back();
    }
    void IgnoreAnnotation(const QString& id) override { ignored.push_back(id); }
    // These come from the pool.
    void UnignoreAnnotation(const QString& id) override
    {
        std::lock_guard lock(mutex);
        unignored.push_back(id);
    }
    void InvalidateRegion(const Types::Geometry::Rectangle2D& region) override
    {
        std::lock_guard lock(mutex);
        invalidated.push_back(region);
    }
    // Takes the lock itself so that it can be polled while the pool writes; the caller must not
    // hold mutex.
    size_t InvalidatedCount()
    {
        std::lock_guard lock(mutex);
        return invalidated.size();
    }

    // Guards unignored and invalidated, not ignored or layers.
    std::mutex mutex;

    std::shared_ptr<::testing::NiceMock<FakeDataEditor>> editor;
    double scale = 1;
    double rotation = 0;
    Types::Geometry::Matrix2D pageToViewer;
    std::vector<std::shared_ptr<FakeLayer>> layers;
    std::vector<QString> ignored;
    std::vector<QString> unignored;
    std::vector<Types::Geometry::Rectangle2D> invalidated;
};

class FakeCapture final : public IStrokeCapture
{
public:
    // The press point is in points before any batch arrives.
    explicit FakeCapture(PointerInput first) { points.push_back(first); }

    void SetUsePrecision(bool value) override { usePrecision = value; }
    const std::vector<PointerInput>& Points() const override { return points; }
    void Dispose() override { disposed = true; }

    void Add(std::vector<PointerInput> batch)
    {
        // Stored first, so a tool that reads Points() in the callback finds the new batch. The
        // callback gets a pointer to the parameter, valid only during the call.
        points.insert(points.end(), batch.begin(), batch.end());
        if (!disposed && PointsAdded)
            PointsAdded(&batch);
    }
    // last goes to the callback only and is not added to points.
    void Release(PointerInput last)
    {
        if (!disposed && Ended)
            Ended(last);
    }
    void Lose()
    {
        if (!disposed && Canceled)
            Canceled();
    }

    std::vector<PointerInput> points;
    bool usePrecision = false;
    bool disposed = false;
};

class FakeInput final : public IToolInput
{
public:
    FakeInput(std::shared_ptr<FakePage> page, PointerInput first, bool eraser = false)
        : page(std::move(page)), first(first), eraser(eraser)
    {
    }

    PointerType Type() const override { return first.Type; }
    bool IsEraser() const override { return eraser; }
    bool IsTouchEnabled() const override { return touchEnabled; }
    bool CanHandle(bool) const override { return canHandle; }
    std::shared_ptr<IStrokeCapture> CapturePath() override
    {
        // A null capture lets a test try a press that cannot be followed. Each success replaces
        // capture, which is null before the first press.
        if (!page || refuseCapture)
            return nullptr;
        capture = std::make_shared<FakeCapture>(first);
        return capture;
    }
    std::shared_ptr<IToolPage> Page() const override { return page; }
    void SetWindowCursor(int value) override { cursor = value; }
    int WindowCursor() const override { return cursor; }

    std::shared_ptr<FakePage> page;
    PointerInput first;
    bool eraser;
    bool touchEnabled = true;
    bool canHandle = true;
    bool refuseCapture = false;
    int cursor = 0;
    std::shared_ptr<FakeCapture> capture;
};

// Tool and eraser in one, so Handler returns the object itself. The setters only store, so a test
// can read how the eraser was set up.
class FakeEraser final : public ToolBase, public IEraser
{
public:
    FakeEraser() : ToolBase(nullptr) {}
    ToolBase& Handler() override { return *this; }
    void SetIsPartialErase(bool value) override { partialErase = value; }
    void SetTargetType(int value) override { targetType = value; }
    void SetUseRelativeRadius(bool value) override { relativeRadius = value; }
    void SetThickness(float value) override { thickness = value; }
    bool ProcessPointerPressed(IToolInput&) override
    {
        ++presses;
        return true;
    }

    int presses = 0;
    bool partialErase = false;
    int targetType = -1;
    bool relativeRadius = true;
    float thickness = 0;
};

// Runs posted events until done() or two seconds pass.
inline bool PumpUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    // Work posted to this thread runs only while events are processed, so a plain sleep would
    // never see it done.
    while (!done() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked again, so a condition met in the last pass still counts.
    return done();
}

// Processes no events, so it suits results made on another thread; one that needs an event posted
// to this thread would time out. A false makes the test fail where get() would hang.
template <typename T>
bool Ready(const std::shared_future<T>& future)
{
    return future.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}

} // namespace Kestrova::Shared::Canvas::Tools::Testing
