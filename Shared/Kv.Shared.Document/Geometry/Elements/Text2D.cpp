/*
 * Joins, replaces, copies and measures the text of an element made of runs. Cloning passes through
 * Text and SetText, so the copy is flattened to a single run, and the matrix form builds on the
 * plain one before it changes the transform.
 */
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"

#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

namespace Kestrova::Shared::Document::Geometry::Elements {

QString Text2D::Text() const
{
    QString text;
    for (const auto& run : _runs)
        text += run.Text;
    return text;
}

void Text2D::SetText(const QString& value)
{
    _runs.clear();
    // Null and empty differ: an empty but non-null string still yields one run, without
    // characters.
    if (!value.isNull())
        _runs.append(TextRun2D{value, {}});
}

std::shared_ptr<Text2D> Text2D::CloneTyped() const
{
    auto copy = std::make_shared<Text2D>();
    // Run offsets are not kept: runs "ab" and "cd" become one run "abcd". Without runs Text
    // returns a null string, so the copy has none either.
    copy->SetText(Text());
    copy->_fontFamily = _fontFamily;
    copy->_fontSize = _fontSize;
    copy->_lineHeight = _lineHeight;
    copy->SetStrokeThickness(StrokeThickness());
    copy->SetStroke(Stroke());
    copy->SetFill(Fill());
    copy->SetBlendMode(BlendMode());
    copy->SetTransform(Transform());
    return copy;
}

std::shared_ptr<Text2D> Text2D::CloneTyped(const Types::Geometry::Matrix2D& matrix) const
{
    auto copy = CloneTyped();
    copy->SetTransform(Transform().Multiply(matrix));
    return copy;
}

Types::Geometry::Rectangle2D Text2D::ComputeBounds() const
{
    return Services::ServiceLocator::CanvasServiceLocator::GeometryService()->ComputeBounds(*this);
}

} // namespace Kestrova::Shared::Document::Geometry::Elements
