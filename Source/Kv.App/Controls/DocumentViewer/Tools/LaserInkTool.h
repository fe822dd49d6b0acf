#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QColor>

#include <map>
#include <memory>
#include <stop_token>

namespace Kestrova::Controls {

// The laser pointer: each stroke shows at once as a beam over its page and,
// once the pointer lifts, retracts from its oldest end until it is gone.
// Nothing is written to the document. One retract loop on the time source
// serves every beam and runs only while beams exist. UI thread only.
class LaserInkTool final : public Shared::Canvas::Tools::ToolPathBase
{
public:
    static constexpr int TrimsPerSecond = 60;

    // One stroke's open polyline on its page, drawn with round caps and
    // joins on a layer of its own.
    class LaserBeam
    {
    public:
        static constexpr int TrimsPerUpdate = 4;

        LaserBeam(std::shared_ptr<Shared::Canvas::Tools::IToolPage> page, Shared::Types::Geometry::Point2D start,
                  QColor color, double thickness);
        ~LaserBeam();
        LaserBeam(const LaserBeam&) = delete;
        LaserBeam& operator=(const LaserBeam&) = delete;

        // Fails once the beam has ended.
        void AddPoints(const std::vector<Shared::Types::Geometry::Point2D>& points);
        void Draw(bool forceDraw = false);
        // The segments left.
        size_t Trim();
        bool CanTrim() const { return _hasEnded; }
        void End() { _hasEnded = true; }
        void Dispose();

        const Shared::Types::Geometry::PathFigure2D& Figure() const { return _figure; }
        size_t SegmentCount() const { return _figure.Segments().size(); }
        bool IsShown() const { return _layer != nullptr; }
        QColor Color() const { return _color; }
        // How often the layer was given new geometry.
        int DrawCount() const { return _drawCount; }

    private:
        std::shared_ptr<Shared::Canvas::Tools::IToolPage> _page;
        Shared::Types::Geometry::PathFigure2D _figure;
        std::shared_ptr<Shared::Canvas::Tools::IInkLiveLayer> _layer;
        QColor _color;
        double _thickness;
        bool _hasEnded = false;
        bool _requiresRedraw = false;
        int _drawCount = 0;
    };

    LaserInkTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                 std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                 std::shared_ptr<Shared::Canvas::Services::Input::IInputTransformerService> inputTransformer,
                 EraserFactory eraserFactory);
    ~LaserInkTool() override;

    const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& Tool() const { return _tool; }
    void SetTool(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> value) { _tool = std::move(value); }

    void Cancel() override;
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;

    bool IsLoopRunning() const { return _tokenSource != nullptr; }
    size_t BeamCount() const { return _beams.size(); }
    // Oldest first.
    std::vector<const LaserBeam*> Beams() const;
    const LaserBeam* CurrentBeam() const { return _currentBeam.get(); }
    // How many retract loops were started.
    int LoopsStarted() const { return _loopsStarted; }

protected:
    void Start(const Shared::Canvas::Tools::PointerInput& first) override;
    void Apply(const std::vector<Shared::Canvas::Tools::PointerInput>& inputs) override;
    void End(const Shared::Canvas::Tools::PointerInput& last) override;
    void Reset() override;

private:
    static void ScheduleTick(std::weak_ptr<Shared::Canvas::Tools::ToolBase> tool,
                             std::shared_ptr<std::stop_source> token);
    static void RunTick(const std::weak_ptr<Shared::Canvas::Tools::ToolBase>& tool,
                        const std::shared_ptr<std::stop_source>& token);
    // One step of the loop; false when the loop should stop.
    bool Tick(const std::stop_token& token);

    std::shared_ptr<std::stop_source> _tokenSource;
    // In the order the beams were made.
    std::map<std::uint64_t, std::shared_ptr<LaserBeam>> _beams;
    std::uint64_t _nextBeam = 0;
    std::shared_ptr<LaserBeam> _currentBeam;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> _tool;
    int _loopsStarted = 0;
};

} // namespace Kestrova::Controls
