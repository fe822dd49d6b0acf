/*
 * Collects the elements of a selection and keeps its line inside the text. The selecting elements
 * correct the line, open a container, fill it and close it; at the mode's level that container is
 * a finer accumulator, whose content is wrapped into one new element on closing. Complete comes
 * last and replaces the working line with one from the first element to the last. Text, bounds and
 * highlight geometry are worked out from the collected elements on each call.
 */
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Text/TextElement.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

namespace Kestrova::Shared::Document::Text {

using Diagnostics::Logging::Logger;
using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

namespace {

// The point clamped into the element's upright rectangle, back in page space.
Point2D ClampInto(Point2D point, const Rectangle2D& rectangle, const Matrix2D& toFrame)
{
    return point.Transform(toFrame).FitIn(rectangle).Transform(toFrame.Inverse());
}

} // namespace

TextSelectionAccumulator::TextSelectionAccumulator(std::shared_ptr<const TextElement> root, TextElementType mode,
                                                   TextElementType granularity, const Line2D& selectionLine)
    : _root(std::move(root)), _mode(mode), _granularity(granularity), _correctedLine(selectionLine)
{
}

std::shared_ptr<IPage> TextSelectionAccumulator::Page() const { return _root ? _root->Page() : nullptr; }

// Elements whose joint box has no area count as empty too, so EndContainer drops such a container.
bool TextSelectionAccumulator::IsEmpty() const
{
    return _elements.isEmpty() || !(static_cast<double>(Bounds().Area()) > 0);
}

Rectangle2D TextSelectionAccumulator::Bounds() const
{
    if (_elements.isEmpty())
        return Rectangle2D::Empty();
    Rectangle2D bounds = _elements.front()->Quad().Bounds();
    for (qsizetype i = 1; i < _elements.size(); ++i)
        bounds = bounds.Union(_elements[i]->Quad());
    return bounds;
}

std::shared_ptr<Types::Geometry::PathGeometry2D> TextSelectionAccumulator::CreateGeometry() const
{
    auto geometry = std::make_shared<Types::Geometry::PathGeometry2D>();
    // An even-odd rule would leave holes where the quads of two elements overlap.
    geometry->SetFillRule(Types::Geometry::Enumerations::FillRule2D::Nonzero);
    for (const auto& element : _elements)
        geometry->Figures().push_back(Types::Geometry::PathFigure2D::CreateQuad(element->Quad(), true));
    return geometry;
}

QString TextSelectionAccumulator::ToString() const
{
    QString builder;
    for (qsizetype i = 0; i < _elements.size(); ++i) {
        if (i > 0) {
            const auto& previous = _elements[i - 1];
            const auto parent = previous->Parent();
            // Two words of one line are padded as words, but the last word of a line and the first
            // of the next as lines. Without a parent the element's own type is used.
            const bool acrossParents = parent && parent != _elements[i]->Parent();
            DocumentExtensions::Pad(builder, acrossParents ? parent->Type() : previous->Type());
        }
        _elements[i]->ToString(builder);
    }
    return builder;
}

// With mode Line, flows and paragraphs get this accumulator back and their lines go straight into
// it, while a line gets a new one with mode Word that starts from the current corrected line.
std::shared_ptr<TextSelectionAccumulator> TextSelectionAccumulator::StartContainer(TextElementType type)
{
    if (type != _mode)
        return shared_from_this();
    return std::make_shared<TextSelectionAccumulator>(_root, static_cast<TextElementType>(static_cast<int>(_mode) + 1),
                                                      _granularity, _correctedLine);
}

void TextSelectionAccumulator::EndContainer(const std::shared_ptr<TextSelectionAccumulator>& container)
{
    // If the container is this accumulator, its elements are already here.
    if (container.get() == this || container->IsEmpty())
        return;
    // Create builds an element one level above the container's mode, which is the mode AddElement
    // demands here.
    AddElement(TextElement::Create(*container));
}

void TextSelectionAccumulator::AddElement(const std::shared_ptr<TextElement>& element)
{
    if (!element || element->Type() != _mode)
        throw Diagnostics::ArgumentException(QStringLiteral("Invalid mode."), QStringLiteral("element"));
    // An element taken from the page's tree is shared with it, so its quad is refreshed there too.
    element->UpdateBounds();
    _elements.append(element);
}

void TextSelectionAccumulator::CorrectLineStart(const TextElement& element)
{
    Matrix2D toFrame;
    const Rectangle2D rectangle = element.Quad().AsRightFlowingRect(toFrame);
    // Without dimensions there is nothing to clamp into, so the line stays as it is.
    if (rectangle.HasDimensions())
        _correctedLine = Line2D(ClampInto(_correctedLine.Point1(), rectangle, toFrame), _correctedLine.Point2());
}

void TextSelectionAccumulator::CorrectLineEnd(const TextElement& element)
{
    Matrix2D toFrame;
    const Rectangle2D rectangle = element.Quad().AsRightFlowingRect(toFrame);
    if (rectangle.HasDimensions())
        _correctedLine = Line2D(_correctedLine.Point1(), ClampInto(_correctedLine.Point2(), rectangle, toFrame));
}

void TextSelectionAccumulator::CorrectLine(const ElementList& elements, qsizetype index1, qsizetype index2)
{
    try {
        if (index1 == index2) {
            // The direction stays undecided here; SelectInside calls again with the children hit
            // one level down.
            _correctedLine = _correctedLine.FitIn(elements.at(index1)->Quad());
            return;
        }
        const auto& first = *elements.at(std::min(index1, index2));
        const auto& last = *elements.at(std::max(index1, index2));
        Matrix2D firstFrame;
        Matrix2D lastFrame;
        const Rectangle2D region1 = first.Quad().AsRightFlowingRect(firstFrame);
        const Rectangle2D region2 = last.Quad().AsRightFlowingRect(lastFrame);
        if (!region1.HasDimensions()) {
            Logger::AsWarning(QStringLiteral("Region1 is empty when correcting line.")).Write();
            return;
        }
        if (!region2.HasDimensions()) {
            Logger::AsWarning(QStringLiteral("Region2 is empty when correcting line.")).Write();
            return;
        }
        const Point2D start = _correctedLine.Point1();
        const Point2D end = _correctedLine.Point2();
        // The line runs forwards if its start is at least as near to the first element as to the
        // last, each distance measured in that element's own frame. A start 2 from the first and
        // 50 from the last keeps the direction; 50 and 2 swaps the ends.
        if (start.Transform(firstFrame).DistanceTo(region1) <= start.Transform(lastFrame).DistanceTo(region2)) {
            _correctedLine = Line2D(ClampInto(start, region1, firstFrame), ClampInto(end, region2, lastFrame));
        } else {
            // Dragged against the reading order: run the line forwards and
            // remember to turn it back when complete.
            _correctedLine = Line2D(ClampInto(end, region1, firstFrame), ClampInto(start, region2, lastFrame));
            _lineInverted = true;
        }
    } catch (...) {
        Logger::WithException(std::current_exception(), true).Write();
    }
}

// Belongs after the last AddElement, because the steps of a run still read the corrected line that
// is overwritten here. Without elements the line is kept.
void TextSelectionAccumulator::Complete()
{
    if (_elements.isEmpty())
        return;
    const Line2D line(_elements.front()->QuadSelectionLineStart(), _elements.back()->QuadSelectionLineEnd());
    _correctedLine = _lineInverted ? line.Reverse() : line;
}

} // namespace Kestrova::Shared::Document::Text
