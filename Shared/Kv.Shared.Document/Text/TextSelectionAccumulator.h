#pragma once

#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QString>

#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Shared::Document::Text {

class TextElement;

// The result of a text selection: the elements of one level (the mode)
// chosen along a selection line whose ends snap at another (the
// granularity), in reading order.
class TextSelectionAccumulator : public std::enable_shared_from_this<TextSelectionAccumulator>
{
public:
    using ElementList = QList<std::shared_ptr<TextElement>>;

    TextSelectionAccumulator(std::shared_ptr<const TextElement> root, TextElementType mode,
                             TextElementType granularity, const Types::Geometry::Line2D& selectionLine);

    const std::shared_ptr<const TextElement>& Root() const { return _root; }
    std::shared_ptr<IPage> Page() const;
    TextElementType Mode() const { return _mode; }
    TextElementType Granularity() const { return _granularity; }
    const ElementList& Elements() const { return _elements; }
    // The selection line clamped to the selected text, in the direction the
    // user dragged.
    const Types::Geometry::Line2D& CorrectedLine() const { return _correctedLine; }
    bool IsLineInverted() const { return _lineInverted; }
    // No elements, or none with an area.
    bool IsEmpty() const;
    Types::Geometry::Rectangle2D Bounds() const;

    // The selection highlight: one filled quad per element, non-zero rule.
    std::shared_ptr<Types::Geometry::PathGeometry2D> CreateGeometry() const;
    QString ToString() const;

    // Steps of a selection run.
    // A finer accumulator for a container of the mode's level, else this one.
    std::shared_ptr<TextSelectionAccumulator> StartContainer(TextElementType type);
    void EndContainer(const std::shared_ptr<TextSelectionAccumulator>& container);
    void AddElement(const std::shared_ptr<TextElement>& element);
    void CorrectLineStart(const TextElement& element);
    void CorrectLineEnd(const TextElement& element);
    // Clamps the line into elements i to j and notes a line drawn against
    // the reading order; failures are logged and leave the line.
    void CorrectLine(const ElementList& elements, qsizetype index1, qsizetype index2);
    void Complete();

private:
    std::shared_ptr<const TextElement> _root;
    TextElementType _mode;
    TextElementType _granularity;
    ElementList _elements;
    Types::Geometry::Line2D _correctedLine;
    bool _lineInverted = false;
};

} // namespace Kestrova::Shared::Document::Text
