/*
 * Draws strokes as beams on live layers and takes them away again segment by segment. Start makes
 * a beam and, if no loop is running, a stop source and the first tick; Apply extends the beam and
 * End releases it for trimming. Each tick trims, removes and redraws beams on the UI thread, then
 * schedules the next one. The stop source identifies the loop: Reset stops and drops it, so a
 * pending tick ends by itself and a later stroke starts a new loop.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/LaserInkTool.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QCoreApplication>
#include <QPainterPath>
#include <QThread>

#include <chrono>

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IEraser;
using Shared::Canvas::Tools::PointerInput;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Geometry::Point2D;

namespace {

// Integer division: 1000 / 60 gives 16 ms.
constexpr auto TickInterval = std::chrono::milliseconds(1000 / LaserInkTool::TrimsPerSecond);

} // namespace

// ---- Beam --------------------------------------------------------------------

LaserInkTool::LaserBeam::LaserBeam(std::shared_ptr<Shared::Canvas::Tools::IToolPage> page, Point2D start, QColor color,
                                   double thickness)
    : _page(std::move(page)), _figure(start), _color(color), _thickness(thickness)
{
    _figure.SetIsClosed(false);
    _figure.SetIsFilled(false);
    if (_page)
        _layer = _page->CreateLiveLayer(1.0f, false);
    Draw(true);
}

LaserInkTool::LaserBeam::~LaserBeam()
{
    Dispose();
}

void LaserInkTool::LaserBeam::AddPoints(const std::vector<Point2D>& points)
{
    if (_hasEnded)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("Don't add points after the line has ended."));
    _figure.AppendLines(points, 0.5);
    Draw(true);
}

void LaserInkTool::LaserBeam::Draw(bool forceDraw)
{
    // Only Trim sets the flag, so an unforced call does nothing for a beam that did not shrink.
    if (!forceDraw && !_requiresRedraw)
        return;
    // The layer is not cleared for an empty figure; Dispose does that when the beam is removed.
    if (_figure.Segments().empty())
        return;
    _requiresRedraw = false;
    if (!_layer)
        return;
    QPainterPath path;
    path.moveTo(_figure.StartPoint().X(), _figure.StartPoint().Y());
    for (const auto& segment : _figure.Segments())
        path.lineTo(segment->Point().X(), segment->Point().Y());
    _layer->Clear();
    _layer->Stroke(path, _color, _thickness);
    ++_drawCount;
}

size_t LaserInkTool::LaserBeam::Trim()
{
    auto& segments = _figure.Segments();
    size_t count = segments.size();
    // An empty beam reports 0 even before it has ended, so the caller has to spare the running
    // stroke itself.
    if (count == 0)
        return 0;
    if (!CanTrim())
        return count;
    _requiresRedraw = true;
    // Ten segments go to 6, 2 and 0 over three calls; the last one stops early instead of erasing
    // from an empty list. The start moves to the end of each erased segment, so the rest of the
    // line stays in place.
    for (int i = 0; i < TrimsPerUpdate; ++i) {
        const Point2D end = segments.front()->Point();
        segments.erase(segments.begin());
        _figure.SetStartPoint(end);
        --count;
        if (count < 1)
            break;
    }
    return count;
}

void LaserInkTool::LaserBeam::Dispose()
{
    // The page doubles as the mark of a live beam, so a second call, such as the destructor's
    // after Reset, does nothing.
    if (!_page)
        return;
    if (_layer) {
        _layer->Clear();
        _layer->Finish();
        _layer.reset();
    }
    _page.reset();
}

// ---- Tool ----------------------------------------------------------------------

LaserInkTool::LaserInkTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                           std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                           std::shared_ptr<Shared::Canvas::Services::Input::IInputTransformerService> inputTransformer,
                           EraserFactory eraserFactory)
    : ToolPathBase(std::move(toolIconService), std::move(eraserSettings), std::move(inputTransformer),
                   std::move(eraserFactory))
{
}

LaserInkTool::~LaserInkTool()
{
    if (_tokenSource)
        _tokenSource->request_stop();
}

std::vector<const LaserInkTool::LaserBeam*> LaserInkTool::Beams() const
{
    std::vector<const LaserBeam*> beams;
    for (const auto& [key, beam] : _beams)
        beams.push_back(beam.get());
    return beams;
}

void LaserInkTool::Start(const PointerInput& first)
{
    QColor color = Qt::red;
    double thickness = 1;
    if (_tool) {
        const auto c = _tool->Color();
        const float opacity = static_cast<float>(_tool->Opacity());
        // The tool's opacity becomes the alpha, rounded to a byte: 0.5 gives 127.5 + 0.5, so 128.
        color = QColor(c.Red(), c.Green(), c.Blue(), static_cast<std::uint8_t>(opacity * 255.0f + 0.5f));
        thickness = static_cast<double>(static_cast<float>(_tool->Thickness()));
    }
    _currentBeam = std::make_shared<LaserBeam>(Page(), first.Point, color, thickness);
    _beams.emplace(_nextBeam++, _currentBeam);
    // A stroke begun while older beams retract joins the running loop. The loop gets only a weak
    // pointer, so it does not keep the tool alive.
    if (!_tokenSource) {
        _tokenSource = std::make_shared<std::stop_source>();
        ++_loopsStarted;
        ScheduleTick(weak_from_this(), _tokenSource);
    }
}

void LaserInkTool::Apply(const std::vector<PointerInput>& inputs)
{
    // After a Reset in mid-stroke there is no beam, and the remaining points are dropped.
    if (!_currentBeam)
        return;
    std::vector<Point2D> points;
    points.reserve(inputs.size());
    for (const auto& input : inputs)
        points.push_back(input.Point);
    _currentBeam->AddPoints(points);
}

void LaserInkTool::End(const PointerInput&)
{
    if (_currentBeam)
        _currentBeam->End();
    _currentBeam.reset();
}

void LaserInkTool::Reset()
{
    for (const auto& [key, beam] : _beams)
        beam->Dispose();
    // A tick already scheduled holds its own share of the source, so it sees the stop even after
    // the reset below.
    if (_tokenSource)
        _tokenSource->request_stop();
    _tokenSource.reset();
    _beams.clear();
    _currentBeam.reset();
}

void LaserInkTool::Cancel()
{
    ToolPathBase::Cancel();
    Reset();
}

void LaserInkTool::OnEraserCreated(IEraser& eraser, bool)
{
    eraser.SetUseRelativeRadius(false);
    // A copy: the base then writes the erase mode into it, which must not
    // change the user's laser record.
    auto copy = _tool ? _tool->Duplicate(_tool->IsToolLocked()) : nullptr;
    if (!copy)
        return;
    if (auto* shaped = dynamic_cast<IShapeEraser*>(&eraser))
        shaped->SetTool(copy);
    else if (auto* tool = dynamic_cast<Shared::Canvas::Tools::EraserTool*>(&eraser))
        tool->SetTool(copy);
}

void LaserInkTool::ScheduleTick(std::weak_ptr<Shared::Canvas::Tools::ToolBase> tool,
                                std::shared_ptr<std::stop_source> token)
{
    Shared::Types::Async::TimeSource::Current()->Schedule(TickInterval, [tool, token] {
        // An early way out on the timer's thread. RunTick checks again, as Reset can run while the
        // call waits in the queue.
        if (token->stop_requested())
            return;
        auto* app = QCoreApplication::instance();
        if (!app)
            return;
        // Beams live on the UI thread: the system source fires on the pool.
        if (QThread::currentThread() == app->thread())
            RunTick(tool, token);
        else
            QMetaObject::invokeMethod(app, [tool, token] { RunTick(tool, token); }, Qt::QueuedConnection);
    });
}

void LaserInkTool::RunTick(const std::weak_ptr<Shared::Canvas::Tools::ToolBase>& tool,
                           const std::shared_ptr<std::stop_source>& token)
{
    if (token->stop_requested())
        return;
    // Holds the tool for the length of this tick. The cast below is valid because the loop begins
    // in Start, which passes a LaserInkTool.
    const auto alive = tool.lock();
    auto* laser = static_cast<LaserInkTool*>(alive.get());
    if (!laser)
        return;
    bool goOn = false;
    try {
        goOn = laser->Tick(token->get_token());
    } catch (...) {
        // Left alone, the beams would stay frozen on the page.
        Logger::Write(std::current_exception(), true, QStringLiteral("Laser beams could not retract"));
        // If a newer loop has taken over, its beams are not this tick's to remove.
        if (laser->_tokenSource == token)
            laser->Reset();
        return;
    }
    if (goOn && !token->stop_requested())
        ScheduleTick(tool, token);
}

bool LaserInkTool::Tick(const std::stop_token& token)
{
    // Keys are collected first, since erasing inside the range loop would invalidate its iterator.
    std::vector<std::uint64_t> remove;
    for (const auto& [key, beam] : _beams) {
        if (token.stop_requested())
            return false;
        if (beam->Trim() == 0)
            remove.push_back(key);
    }
    for (const auto key : remove) {
        if (token.stop_requested())
            return false;
        const auto found = _beams.find(key);
        // A stroke that has just begun has no segments yet and lands in the list too; it must
        // stay, as Apply still adds to it.
        if (found == _beams.end() || found->second == _currentBeam)
            continue;
        found->second->Dispose();
        _beams.erase(found);
        // The last beam takes the loop with it; the next Start makes a new one.
        if (_beams.empty()) {
            Reset();
            return false;
        }
    }
    for (const auto& [key, beam] : _beams) {
        if (token.stop_requested())
            return false;
        beam->Draw();
    }
    return true;
}

} // namespace Kestrova::Controls
