/*
 * Turns a line dragged across a page into the text elements it covers, by walking the element tree
 * from coarse to fine. CreateSelection finds the children nearest to the line's two ends; the
 * first is selected from the line's start onwards, the last up to the line's end, and those
 * between are taken whole. The same split repeats on the way down until an element matches both
 * mode and granularity. The steps communicate through the accumulator, whose corrected line they
 * read and narrow before the next level looks at it.
 */
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "Kv.Shared.Types/StringExtensions.h"

#include <QMetaEnum>

#include <cmath>
#include <limits>

namespace Kestrova::Shared::Document::Text {

using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

namespace {

// Share of an element's area that the rectangle spanned by the line must cover when the line
// itself misses the element.
constexpr double Coverage = 0.5;
constexpr double ContainsTolerance = 0.01;
// A later child must be nearer by more than this to replace an earlier one, so near ties go to the
// first.
constexpr double NearerBy = 0.01;

// The element's upright rectangle in its own text direction, with the
// transforms into that frame and back.
struct Frame
{
    Rectangle2D rectangle;
    Matrix2D toFrame;
    Matrix2D toPage;
};

Frame FrameOf(const TextElement& element)
{
    Frame frame;
    frame.rectangle = element.Quad().AsRightFlowingRect(frame.toFrame);
    frame.toPage = frame.toFrame.Inverse();
    return frame;
}

// For an element from (0,0) to (10,10), a line from (-40,0) to (10,50) passes outside, but the
// rectangle it spans covers all 100 units, so it counts as a hit. From (-40,6) to (10,56) it
// covers only 40 and does not.
bool Intersects(const Line2D& line, const TextElement& element)
{
    const Frame frame = FrameOf(element);
    const Line2D mapped = line.Transform(frame.toFrame);
    if (frame.rectangle.IntersectsWith(mapped, 0))
        return true;
    // Without an area the share below holds for any line at all.
    const double area = static_cast<double>(frame.rectangle.Area());
    if (!(area > 0))
        return false;
    return static_cast<double>(frame.rectangle.Intersect(Rectangle2D(mapped)).Area()) >= Coverage * area;
}

qsizetype FirstHit(const Line2D& line, const TextElement::ElementList& children)
{
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (Intersects(line, *children[i]))
            return i;
    }
    return -1;
}

qsizetype LastHit(const Line2D& line, const TextElement::ElementList& children)
{
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        if (Intersects(line, *children[i]))
            return i;
    }
    return -1;
}

// Returns -1 only for an empty list, as the first child is accepted even at infinity. Distances 5,
// 4.995 and 4.9 give index 2: 4.995 is not more than 0.01 nearer than 5.
qsizetype Nearest(const TextElement::ElementList& children, Point2D point, double (*distance)(const TextElement&, Point2D))
{
    qsizetype best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < children.size(); ++i) {
        const double d = distance(*children[i], point);
        if (best < 0 || d < bestDistance - NearerBy) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

bool AtGranularity(const TextElement& element, const TextSelectionAccumulator& accumulator)
{
    return element.Type() == accumulator.Mode() && element.Type() == accumulator.Granularity();
}

QString TypeName(TextElementType type)
{
    const char* key = QMetaEnum::fromType<TextElementType>().valueToKey(static_cast<int>(type));
    return key ? QString::fromLatin1(key) : QString::number(static_cast<int>(type));
}

} // namespace

// Only lines are measured, so blank area inside a flow or paragraph does not make it near.
// Containers take the smallest distance among their children; an element without lines is
// infinitely far.
double TextElement::LineDistance(Point2D point) const
{
    double best = std::numeric_limits<double>::infinity();
    if (_type == TextElementType::Line) {
        // A broken glyph box or pointer position is nowhere near.
        const bool finite = std::isfinite(point.X()) && std::isfinite(point.Y());
        return finite && _quad.AsRightFlowingRect().IsValid() ? point.DistanceTo(_quad) : best;
    }
    if (_type > TextElementType::Line)
        return best;
    for (const auto& child : _children)
        best = std::min(best, child->LineDistance(point));
    return best;
}

// With c = 3 and d = 1, child 1 is selected from the line's start, child 2 whole and child 3 up to
// the line's end. CorrectLine settles the direction of the line, so the indices can simply be
// sorted.
std::shared_ptr<TextSelectionAccumulator> TextElement::CreateSelection(const Line2D& selectionLine,
                                                                       TextElementType mode,
                                                                       TextElementType granularity) const
{
    auto accumulator = std::make_shared<TextSelectionAccumulator>(shared_from_this(), mode, granularity, selectionLine);
    // Written here because LineDistance is private; without captures it converts to the plain
    // function pointer that Nearest takes.
    const auto distance = [](const TextElement& child, Point2D point) { return child.LineDistance(point); };
    const qsizetype c = Nearest(_children, selectionLine.Point1(), distance);
    const qsizetype d = Nearest(_children, selectionLine.Point2(), distance);
    if (c < 0)
        return accumulator;
    accumulator->CorrectLine(_children, c, d);
    if (c == d) {
        _children[c]->Select(*accumulator);
    } else {
        const qsizetype i = std::min(c, d);
        const qsizetype j = std::max(c, d);
        _children[i]->SelectOut(*accumulator);
        for (qsizetype k = i + 1; k < j; ++k)
            _children[k]->SelectAll(*accumulator);
        _children[j]->SelectIn(*accumulator);
    }
    accumulator->Complete();
    return accumulator;
}

std::shared_ptr<TextSelectionAccumulator> TextElement::SelectSingle(const Line2D& selectionLine,
                                                                    TextElementType granularity) const
{
    auto selection = CreateSelection(selectionLine, granularity, granularity);
    if (selection->IsEmpty())
        return selection;
    for (const auto& element : selection->Elements()) {
        if (Types::StringExtensions::IsNullOrWhiteSpace(element->ToString()))
            continue;
        auto single = std::make_shared<TextSelectionAccumulator>(selection->Root(), selection->Mode(),
                                                                 selection->Granularity(), selection->CorrectedLine());
        single->AddElement(element);
        single->Complete();
        return single;
    }
    // Every selected element is blank, so the whole selection is returned, possibly with several
    // elements.
    return selection;
}

void TextElement::Select(TextSelectionAccumulator& accumulator) const
{
    const Line2D& line = accumulator.CorrectedLine();
    if (AtGranularity(*this, accumulator)) {
        const Frame frame = FrameOf(*this);
        // Hands over the tree's own element, not a copy; the cast is needed because
        // shared_from_this gives a pointer to const here.
        if (frame.rectangle.Contains(line.Transform(frame.toFrame), 0))
            accumulator.AddElement(std::const_pointer_cast<TextElement>(shared_from_this()));
        return;
    }
    // With neither end inside, the line is taken to pass through and the element is selected
    // whole.
    const bool start = _quad.Contains(line.Point1(), ContainsTolerance);
    const bool end = _quad.Contains(line.Point2(), ContainsTolerance);
    if (start && end)
        SelectInside(accumulator);
    else if (start)
        SelectOut(accumulator);
    else if (end)
        SelectIn(accumulator);
    else
        SelectAll(accumulator);
}

void TextElement::SelectInside(TextSelectionAccumulator& accumulator) const
{
    const qsizetype i = FirstHit(accumulator.CorrectedLine(), _children);
    if (i < 0)
        return;
    const qsizetype j = LastHit(accumulator.CorrectedLine(), _children);
    // Must come before StartContainer, which copies the corrected line into a finer accumulator.
    accumulator.CorrectLine(_children, i, j);
    const auto container = accumulator.StartContainer(_type);
    if (i == j) {
        _children[i]->Select(*container);
    } else {
        _children[i]->SelectOut(*container);
        for (qsizetype k = i + 1; k < j; ++k)
            _children[k]->SelectAll(*container);
        _children[j]->SelectIn(*container);
    }
    accumulator.EndContainer(container);
}

// Takes the part from the line's start to the end of the element. At the granularity the start
// must not be past the centre: for a character from x 10 to 20, a start at 14 takes it and one at
// 16 leaves it out.
void TextElement::SelectOut(TextSelectionAccumulator& accumulator) const
{
    const Frame frame = FrameOf(*this);
    const Point2D start = accumulator.CorrectedLine().Point1().Transform(frame.toFrame);
    if (AtGranularity(*this, accumulator)) {
        if (start.X() <= frame.rectangle.Center().X())
            accumulator.AddElement(std::const_pointer_cast<TextElement>(shared_from_this()));
        return;
    }
    // Runs from the start to the far corner in text direction; the first child it hits is where
    // the remaining text begins.
    const Line2D probe = Line2D(start, frame.rectangle.BottomRight()).Transform(frame.toPage);
    const qsizetype k = FirstHit(probe, _children);
    if (k < 0)
        return;
    // Moves the start into that child, so a start in the gap before a word lands on the word's
    // edge.
    accumulator.CorrectLineStart(*_children[k]);
    const auto container = accumulator.StartContainer(_type);
    _children[k]->SelectOut(*container);
    for (qsizetype n = k + 1; n < _children.size(); ++n)
        _children[n]->SelectAll(*container);
    accumulator.EndContainer(container);
}

// Mirror of SelectOut: takes the part up to the line's end, and at the granularity an end at or
// beyond the centre includes the element.
void TextElement::SelectIn(TextSelectionAccumulator& accumulator) const
{
    const Frame frame = FrameOf(*this);
    const Point2D end = accumulator.CorrectedLine().Point2().Transform(frame.toFrame);
    if (AtGranularity(*this, accumulator)) {
        if (end.X() >= frame.rectangle.Center().X())
            accumulator.AddElement(std::const_pointer_cast<TextElement>(shared_from_this()));
        return;
    }
    const Line2D probe = Line2D(frame.rectangle.TopLeft(), end).Transform(frame.toPage);
    const qsizetype k = LastHit(probe, _children);
    if (k < 0)
        return;
    accumulator.CorrectLineEnd(*_children[k]);
    const auto container = accumulator.StartContainer(_type);
    for (qsizetype n = 0; n < k; ++n)
        _children[n]->SelectAll(*container);
    _children[k]->SelectIn(*container);
    accumulator.EndContainer(container);
}

// Ignores the line. Type values grow from page to character, so a mode smaller than the type means
// the walk is already below the level being collected. With mode Line, a paragraph passes the call
// on and its lines are added.
void TextElement::SelectAll(TextSelectionAccumulator& accumulator) const
{
    if (accumulator.Mode() < _type)
        throw Diagnostics::ArgumentException(QStringLiteral("Mode cannot be larger than %1").arg(TypeName(_type)));
    if (_type == accumulator.Granularity() || _type == accumulator.Mode()) {
        accumulator.AddElement(std::const_pointer_cast<TextElement>(shared_from_this()));
        return;
    }
    for (const auto& child : _children)
        child->SelectAll(accumulator);
}

} // namespace Kestrova::Shared::Document::Text
