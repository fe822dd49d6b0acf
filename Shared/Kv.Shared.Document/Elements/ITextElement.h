/*
 * Gives read access to a node of a page's text model and to the searches that start from it. A
 * point leads to another node, while a line leads to a selection object, with a text level saying
 * how fine the result is to be.
 */
#pragma once

#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <QDateTime>

#include <memory>

namespace Kestrova::Shared::Document::Text {
// Declared only; code that uses a returned selection needs the full definition.
class TextSelectionAccumulator;
}

namespace Kestrova::Shared::Document::Elements {

// A node of a page's text model; the page root has type Page.
class ITextElement : public virtual IDocumentElement
{
public:
    virtual TextElementType Type() const = 0;
    virtual Types::Geometry::TextQuad2D Quad() const = 0;
    virtual Types::Geometry::Point2D QuadSelectionLineStart() const = 0;
    virtual Types::Geometry::Point2D QuadSelectionLineEnd() const = 0;
    virtual QDateTime CreationTimestamp() const = 0;
    virtual std::shared_ptr<ITextElement> FindElementAt(Types::Geometry::Point2D point, TextElementType granularity,
                                                        double tolerance) const = 0;
    // Mode and granularity have the same type, so swapped arguments compile without complaint;
    // keep to this order.
    virtual std::shared_ptr<Text::TextSelectionAccumulator> CreateSelection(const Types::Geometry::Line2D& selectionLine,
                                                                            TextElementType mode,
                                                                            TextElementType granularity) const = 0;
    virtual std::shared_ptr<Text::TextSelectionAccumulator> SelectSingle(const Types::Geometry::Line2D& selectionLine,
                                                                         TextElementType granularity) const = 0;
    virtual bool IsValidOn(const std::shared_ptr<IPage>& page) const = 0;
};

} // namespace Kestrova::Shared::Document::Elements
