#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"
#include "Kv.Shared.Canvas.Tools/Inking/IInkBrush.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::Tools::Inking {

// Builds a pressure stroke's outline: one brush piece per sample. Pieces
// wait in a queue and are united 26 at a time into a group; the groups are
// united only by End, so no sample ever pays for a union with the whole
// stroke (End runs on the pool).
class BlobInk
{
public:
    using PointerInput = Canvas::Model::UI::Pointer::PointerInput;
    static constexpr size_t QueueLimit = 25;

    BlobInk();

    float FlatteningTolerance() const { return _flatteningTolerance; }
    void SetFlatteningTolerance(float value) { _flatteningTolerance = value >= 0 ? value : 0.0f; }
    bool EnablePressure() const { return _enablePressure; }
    void SetEnablePressure(bool value) { _enablePressure = value; }
    float StrokeThickness() const { return _strokeThickness; }
    // Also sets the radius to half of it; a negative or NaN value counts as 0.
    void SetStrokeThickness(float value);
    float MinimumPressure() const { return _minimumPressure; }
    void SetMinimumPressure(float value) { _minimumPressure = value; }
    const Types::Geometry::Matrix2D& Transform() const { return _transform; }
    void SetTransform(const Types::Geometry::Matrix2D& value) { _transform = value; }
    const std::shared_ptr<IInkBrush>& InkBrush() const { return _inkBrush; }
    void SetInkBrush(std::shared_ptr<IInkBrush> value);
    const std::shared_ptr<Types::Geometry::PathFigure2D>& Polyline() const { return _polyline; }
    size_t QueuedCount() const { return _queue.size(); }
    size_t GroupCount() const { return _groups.size(); }
    // The union of every piece's bounds so far.
    const Types::Geometry::Rectangle2D& Bounds() const { return _bounds; }

    Types::Geometry::Circle2D CreateVertex(const PointerInput& input) const;
    InkGeometry Start(const PointerInput& input);
    // None for an empty batch.
    std::optional<InkGeometry> Apply(const std::vector<PointerInput>& inputs);
    // The union of every piece; the builder is empty afterwards.
    InkGeometry End();
    void Dispose();

    InkGeometry Combine(const InkGeometry& g1, const InkGeometry& g2) const;

private:
    void Grow(const InkGeometry& piece);

    std::vector<InkGeometry> _groups;
    std::deque<InkGeometry> _queue;
    float _flatteningTolerance = 0.025f;
    bool _enablePressure = true;
    float _strokeThickness = 0;
    float _radius = 0;
    float _minimumPressure = 0.25f;
    Types::Geometry::Matrix2D _transform;
    std::shared_ptr<IInkBrush> _inkBrush;
    std::shared_ptr<Types::Geometry::PathFigure2D> _polyline;
    Types::Geometry::Rectangle2D _bounds;
    bool _hasBounds = false;
};

} // namespace Kestrova::Shared::Canvas::Tools::Inking
