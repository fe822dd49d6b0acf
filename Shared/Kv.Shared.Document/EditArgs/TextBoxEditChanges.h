#pragma once

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cmath>
#include <span>
#include <utility>
#include <vector>

// What the text-box edits of both back-ends share: the text values taken
// over from edit arguments, and a callout's box resized from dragged corners.
namespace Kestrova::Shared::Document::EditArgs::TextBoxEditChanges {

// A size change counts above this.
inline constexpr double FontSizeThreshold = 0.01;
// A corner this close to where it was has not moved.
inline constexpr double CornerThreshold = 0.01;

// Each text value given in args that differs from the record's goes to the
// record, its current value to undo. A family edit needs the text style
// defaults; a negative size fails naming "value". True when the size
// changed.
template <class Args, class Undo, class Record>
bool Take(const Args& args, Undo& undo, Record& data)
{
    if (args.Foreground && *args.Foreground != data.Foreground()) {
        undo.Foreground = data.Foreground();
        data.SetForeground(*args.Foreground);
    }
    if (!args.FontFamily.isEmpty() && args.FontFamily != data.FontFamily()) {
        // Fails while the defaults are not set up.
        const QString defaultFamily = TextStyle::DefaultFontFamily();
        undo.FontFamily = data.FontFamily();
        data.SetFontFamily(args.FontFamily == defaultFamily ? defaultFamily : args.FontFamily);
    }
    bool sizeChanged = false;
    if (args.FontSize && std::abs(*args.FontSize - static_cast<double>(data.FontSize())) > FontSizeThreshold) {
        if (*args.FontSize < 0)
            throw Diagnostics::ArgumentException(QStringLiteral("The font size must not be negative."),
                                                 QStringLiteral("value"));
        undo.FontSize = static_cast<double>(data.FontSize());
        data.SetFontSize(Types::Numerics::UFloat(static_cast<float>(*args.FontSize)));
        sizeChanged = true;
    }
    if (args.VerticalAlignment && *args.VerticalAlignment != data.VerticalAlignment()) {
        undo.VerticalAlignment = data.VerticalAlignment();
        data.SetVerticalAlignment(*args.VerticalAlignment);
    }
    if (args.HorizontalAlignment && *args.HorizontalAlignment != data.HorizontalAlignment()) {
        undo.HorizontalAlignment = data.HorizontalAlignment();
        data.SetHorizontalAlignment(*args.HorizontalAlignment);
    }
    if (args.FontWeight && *args.FontWeight != data.FontWeight()) {
        undo.FontWeight = data.FontWeight();
        data.SetFontWeight(*args.FontWeight);
    }
    if (args.FontStyle && *args.FontStyle != data.FontStyle()) {
        undo.FontStyle = data.FontStyle();
        data.SetFontStyle(*args.FontStyle);
    }
    if (args.TextDecoration && *args.TextDecoration != data.TextDecoration()) {
        undo.TextDecoration = data.TextDecoration();
        data.SetTextDecoration(*args.TextDecoration);
    }
    return sizeChanged;
}

// The box after corners were dragged: vertices CornerThreshold or more from
// every old corner moved; none moved keeps rect, four give their bounding
// box, otherwise the first moved one spans a box with the corner opposite
// its position.
inline Types::Geometry::Rectangle2D Resized(const Types::Geometry::Rectangle2D& rect,
                                            std::span<const Types::Geometry::Point2D> vertices)
{
    using Types::Geometry::Point2D;
    const Types::Geometry::Polygon2D polygon = rect.ToPolygon();
    const std::vector<Point2D>& corners = polygon.Points();
    std::vector<std::pair<std::size_t, Point2D>> moved;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        bool nearCorner = false;
        for (const Point2D& corner : corners)
            nearCorner = nearCorner ||
                         std::hypot(vertices[i].X() - corner.X(), vertices[i].Y() - corner.Y()) < CornerThreshold;
        if (!nearCorner)
            moved.emplace_back(i, vertices[i]);
    }
    if (moved.empty() || corners.size() < 4)
        return rect;
    if (moved.size() >= 4) {
        std::vector<Point2D> points;
        for (const auto& [i, p] : moved)
            points.push_back(p);
        return Types::Geometry::Rectangle2D::From(std::span<const Point2D>(points));
    }
    const auto& [position, vertex] = moved.front();
    return Types::Geometry::Rectangle2D(vertex, corners[(position + 2) % 4]);
}

} // namespace Kestrova::Shared::Document::EditArgs::TextBoxEditChanges
