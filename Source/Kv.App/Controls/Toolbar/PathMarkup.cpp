/*
 * Turns path markup into a painter path in one pass. PathMarkupReader walks the text and hands out
 * commands, numbers and one-digit flags. Parse loops over the commands and keeps the current
 * point, the start of the figure and the last control point, on which relative and smooth commands
 * depend. AppendArc rewrites an elliptical arc as cubic curves. The first unreadable argument ends
 * the whole parse without a path.
 */
#include "Kv.App/Controls/Toolbar/PathMarkup.h"

#include <QtMath>

#include <charconv>
#include <cmath>
#include <string>

namespace Kestrova::Controls::Toolbar {

namespace {

class PathMarkupReader
{
public:
    explicit PathMarkupReader(QStringView text) : _text(text) {}

    void SkipSeparators()
    {
        while (_at < _text.size() && (_text[_at].isSpace() || _text[_at] == u','))
            ++_at;
    }
    bool AtEnd()
    {
        SkipSeparators();
        return _at >= _text.size();
    }
    // Peek and Take check no bounds, so a character must be known to be left before either is
    // called.
    QChar Peek() const { return _text[_at]; }
    QChar Take() { return _text[_at++]; }
    bool AtNumber()
    {
        SkipSeparators();
        if (_at >= _text.size())
            return false;
        const QChar c = _text[_at];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    // A number ends where its form ends, not at a separator, so "1.5.5-2" reads as 1.5, .5 and -2.
    // The read position moves only on success.
    std::optional<double> Number()
    {
        SkipSeparators();
        std::string digits;
        qsizetype at = _at;
        auto accept = [&](auto predicate) {
            while (at < _text.size() && predicate(_text[at]))
                digits.push_back(static_cast<char>(_text[at++].unicode()));
        };
        if (at < _text.size() && (_text[at] == u'-' || _text[at] == u'+'))
            digits.push_back(static_cast<char>(_text[at++].unicode()));
        accept([](QChar c) { return c.isDigit(); });
        if (at < _text.size() && _text[at] == u'.') {
            digits.push_back('.');
            ++at;
            accept([](QChar c) { return c.isDigit(); });
        }
        if (at < _text.size() && (_text[at] == u'e' || _text[at] == u'E')) {
            digits.push_back('e');
            ++at;
            if (at < _text.size() && (_text[at] == u'-' || _text[at] == u'+'))
                digits.push_back(static_cast<char>(_text[at++].unicode()));
            accept([](QChar c) { return c.isDigit(); });
        }
        // from_chars accepts no leading plus sign.
        if (!digits.empty() && digits.front() == '+')
            digits.erase(digits.begin());
        double value = 0;
        // All the collected text must be consumed, so "1e" fails instead of reading as 1.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
            return std::nullopt;
        _at = at;
        return value;
    }
    // Takes a single character, so packed arc flags such as "01" give two values where Number
    // would read one.
    std::optional<bool> Flag()
    {
        SkipSeparators();
        if (_at < _text.size() && (_text[_at] == u'0' || _text[_at] == u'1'))
            return Take() == u'1';
        return std::nullopt;
    }

private:
    QStringView _text;
    qsizetype _at = 0;
};

// The endpoint arc of path markup as cubic pieces (the centre form of the
// SVG arc), appended to the path from its current point.
void AppendArc(QPainterPath& path, QPointF to, double rx, double ry, double rotationDegrees, bool large, bool sweep)
{
    const QPointF from = path.currentPosition();
    rx = std::abs(rx);
    ry = std::abs(ry);
    // A zero radius, or an arc back to its own start, has no usable centre; the early exit also
    // keeps the divisions below away from zero.
    if (rx == 0 || ry == 0 || from == to) {
        path.lineTo(to);
        return;
    }
    const double phi = qDegreesToRadians(rotationDegrees);
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    // Radii too short to span both ends are scaled until they just reach: from (0, 0) to (10, 0)
    // with radius 2, lambda is 25 / 4 = 6.25 and the radius becomes 2 x 2.5 = 5.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After such scaling the quotient is about 0 and rounding can make it negative, hence the
    // floor before the root.
    double factor = std::sqrt(std::max(0.0, numerator / denominator));
    if (large == sweep)
        factor = -factor;
    const double cx1 = factor * rx * y1 / ry, cy1 = -factor * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double start = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double extent = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // atan2 gives the shorter way round. A full turn is added or taken off when the sweep flag
    // wants the other direction, so -90 degrees becomes 270.
    if (!sweep && extent > 0)
        extent -= 2 * M_PI;
    else if (sweep && extent < 0)
        extent += 2 * M_PI;
    // One cubic covers at most a quarter turn: 200 degrees gives three pieces. For a full quarter
    // k is 4/3 x tan(22.5 degrees), about 0.552.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(extent) / (M_PI / 2))));
    const double step = extent / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto point = [&](double t, double ox, double oy) {
        const double x = rx * std::cos(t) + ox, y = ry * std::sin(t) + oy;
        return QPointF(cosPhi * x - sinPhi * y + cx, sinPhi * x + cosPhi * y + cy);
    };
    double t = start;
    for (int i = 0; i < pieces; ++i) {
        const double next = t + step;
        const QPointF c1 = point(t, -k * rx * std::sin(t), k * ry * std::cos(t));
        const QPointF c2 = point(next, k * rx * std::sin(next), -k * ry * std::cos(next));
        // The last piece ends on the given point itself, so rounding does not shift where the next
        // command starts.
        const QPointF end = i == pieces - 1 ? to : point(next, 0, 0);
        path.cubicTo(c1, c2, end);
        t = next;
    }
}

} // namespace

std::optional<QPainterPath> PathMarkup::Parse(QStringView text)
{
    PathMarkupReader reader(text);
    QPainterPath path;
    if (!reader.AtEnd() && (reader.Peek() == u'F' || reader.Peek() == u'f')) {
        reader.Take();
        const std::optional<bool> winding = reader.Flag();
        if (!winding)
            return std::nullopt;
        path.setFillRule(*winding ? Qt::WindingFill : Qt::OddEvenFill);
    }
    QPointF current, start, lastControl;
    QChar previous;
    bool any = false;
    while (!reader.AtEnd()) {
        const QChar command = reader.Take();
        const bool relative = command.isLower();
        const QChar op = command.toUpper();
        auto number = [&]() { return reader.Number(); };
        // The current point changes only after a full argument set, so all points of one relative
        // curve are offsets from the same place.
        auto point = [&]() -> std::optional<QPointF> {
            const auto x = number();
            const auto y = x ? number() : std::nullopt;
            if (!y)
                return std::nullopt;
            return relative ? current + QPointF(*x, *y) : QPointF(*x, *y);
        };
        if (op != u'M' && !any)
            return std::nullopt;  // every figure starts with a move
        // After a close, relative commands count from the figure's start: "M10 10 h5 z m2 0" moves
        // to (12, 10).
        if (op == u'Z') {
            path.closeSubpath();
            current = start;
            previous = op;
            continue;
        }
        bool first = true;
        do {
            if (op == u'M') {
                const auto p = point();
                if (!p)
                    return std::nullopt;
                // Further pairs after a move are lines: "M0 0 5 0" draws to (5, 0).
                if (first) {
                    path.moveTo(*p);
                    start = *p;
                } else
                    path.lineTo(*p);
                current = *p;
                any = true;
            } else if (op == u'L') {
                const auto p = point();
                if (!p)
                    return std::nullopt;
                path.lineTo(*p);
                current = *p;
            } else if (op == u'H' || op == u'V') {
                const auto v = number();
                if (!v)
                    return std::nullopt;
                QPointF p = current;
                (op == u'H' ? p.rx() : p.ry()) = *v + (relative ? (op == u'H' ? current.x() : current.y()) : 0);
                path.lineTo(p);
                current = p;
            } else if (op == u'C' || op == u'S') {
                // A smooth curve mirrors the last control point about the current point: at (10,
                // 0) with control (8, 4) the new one is (12, -4). After a command of another
                // family the current point itself serves.
                std::optional<QPointF> c1;
                if (op == u'C')
                    c1 = point();
                else
                    c1 = (previous == u'C' || previous == u'S') ? 2 * current - lastControl : current;
                const auto c2 = c1 ? point() : std::nullopt;
                const auto p = c2 ? point() : std::nullopt;
                if (!p)
                    return std::nullopt;
                path.cubicTo(*c1, *c2, *p);
                lastControl = *c2;
                current = *p;
            } else if (op == u'Q' || op == u'T') {
                std::optional<QPointF> c;
                if (op == u'Q')
                    c = point();
                else
                    c = (previous == u'Q' || previous == u'T') ? 2 * current - lastControl : current;
                const auto p = c ? point() : std::nullopt;
                if (!p)
                    return std::nullopt;
                path.quadTo(*c, *p);
                lastControl = *c;
                current = *p;
            } else if (op == u'A') {
                const auto rx = number();
                const auto ry = rx ? number() : std::nullopt;
                const auto rotation = ry ? number() : std::nullopt;
                const auto large = rotation ? reader.Flag() : std::nullopt;
                const auto sweep = large ? reader.Flag() : std::nullopt;
                const auto p = sweep ? point() : std::nullopt;
                if (!p)
                    return std::nullopt;
                AppendArc(path, *p, *rx, *ry, *rotation, *large, *sweep);
                current = *p;
            } else
                return std::nullopt;
            // Set within the loop, so a repeated S or T set mirrors the control point of the set
            // just drawn.
            previous = op;
            first = false;
        } while (reader.AtNumber());
    }
    // Empty text, or a fill rule alone, gives no path.
    if (!any)
        return std::nullopt;
    return path;
}

} // namespace Kestrova::Controls::Toolbar
