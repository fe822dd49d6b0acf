/*
 * Turns pointer samples into circles, has the brush make geometry from them, and gathers that
 * geometry into one stroke outline. Start clears the previous stroke's pieces and makes the first
 * group; each Apply call returns its own new piece while also storing it; End unites what is
 * stored. The brush is given one vertex after another, so samples must arrive in stroke order. The
 * centre line and bounds grow alongside and remain readable after End.
 */
#include "Kv.Shared.Canvas.Tools/Inking/BlobInk.h"

#include "Kv.Shared.Canvas.Tools/Inking/CircleInkBrush.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::Tools::Inking {

using Types::Geometry::Circle2D;
using Types::Geometry::PathFigure2D;

BlobInk::BlobInk() : _inkBrush(std::make_shared<CircleInkBrush>()) {}

void BlobInk::SetStrokeThickness(float value)
{
    // Infinity becomes 0 too, so the radius is always finite.
    _strokeThickness = value > 0 && std::isfinite(value) ? value : 0.0f;
    _radius = _strokeThickness / 2.0f;
}

void BlobInk::SetInkBrush(std::shared_ptr<IInkBrush> value)
{
    _inkBrush = value ? std::move(value) : std::make_shared<CircleInkBrush>();
}

Circle2D BlobInk::CreateVertex(const PointerInput& input) const
{
    double r = _radius;
    if (_enablePressure) {
        const double pressure = static_cast<float>(input.Pressure);
        // The minimum is a floor; there is no upper cap. With thickness 8 and minimum 0.25,
        // pressure 0.1 gives 0.25 * 4 = 1.
        r = std::max(static_cast<double>(_minimumPressure), pressure) * _radius;
    }
    // Written as a negation so that NaN, which fails every comparison, also ends up as 0.
    if (!(r > 0))
        r = 0;
    // The transform moves only the centre; the radius is not scaled by it.
    return Circle2D(input.Point.Transform(_transform), Types::Numerics::UDouble(r));
}

InkGeometry BlobInk::Start(const PointerInput& input)
{
    const Circle2D vertex = CreateVertex(input);
    _queue.clear();
    _groups.clear();
    InkGeometry first = _inkBrush->Start(vertex, _flatteningTolerance);
    _groups.push_back(first);
    _polyline = std::make_shared<PathFigure2D>(vertex.Center());
    _hasBounds = false;
    Grow(first);
    // An empty first piece would otherwise leave the previous stroke's bounds in place.
    if (!_hasBounds) {
        _bounds = Types::Geometry::Rectangle2D(vertex.Center(), vertex.Center());
        _hasBounds = true;
    }
    return first;
}

std::optional<InkGeometry> BlobInk::Apply(const std::vector<PointerInput>& inputs)
{
    if (inputs.empty())
        return std::nullopt;
    if (!_polyline)
        _polyline = std::make_shared<PathFigure2D>(CreateVertex(inputs.front()).Center());
    std::optional<InkGeometry> piece;
    for (const PointerInput& input : inputs) {
        const Circle2D vertex = CreateVertex(input);
        InkGeometry g = _inkBrush->Apply(vertex, _flatteningTolerance);
        piece = piece ? Combine(*piece, g) : std::move(g);
        _polyline->AppendLine(vertex.Center());
    }
    Grow(*piece);
    // One entry per call, however many samples it held. Calls 1 to 25 fill the queue; the 26th
    // empties it into a new group.
    if (_queue.size() < QueueLimit) {
        _queue.push_back(*piece);
        return piece;
    }
    InkGeometry batch;
    for (const InkGeometry& queued : _queue)
        batch = Combine(batch, queued);
    _queue.clear();
    batch = Combine(batch, *piece);
    _groups.push_back(std::move(batch));
    return piece;
}

InkGeometry BlobInk::End()
{
    std::vector<InkGeometry> parts(std::make_move_iterator(_groups.begin()), std::make_move_iterator(_groups.end()));
    for (InkGeometry& piece : _queue)
        parts.push_back(std::move(piece));
    _groups.clear();
    _queue.clear();
    return InkGeometry::UnionAll(parts);
}

void BlobInk::Dispose()
{
    _queue.clear();
    _groups.clear();
}

InkGeometry BlobInk::Combine(const InkGeometry& g1, const InkGeometry& g2) const
{
    return InkGeometry::Union(g1, g2);
}

void BlobInk::Grow(const InkGeometry& piece)
{
    if (piece.IsEmpty())
        return;
    const auto b = piece.Bounds();
    // Not Union: a rectangle at the origin would count as no bounds.
    _bounds = _hasBounds ? Types::Geometry::Rectangle2D(std::min(_bounds.MinX(), b.MinX()), std::min(_bounds.MinY(), b.MinY()),
                                                        std::max(_bounds.MaxX(), b.MaxX()), std::max(_bounds.MaxY(), b.MaxY()))
                         : b;
    _hasBounds = true;
}

} // namespace Kestrova::Shared::Canvas::Tools::Inking
