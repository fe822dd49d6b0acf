#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"

#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"

#include <span>

namespace Kestrova::Shared::Document::PdfTron {

// A kit free text: a text box edited from the text tools.
class PdfTronFreeText : public PdfTronMarkupBase, public virtual Markup::IDocumentFreeText
{
public:
    QString FontFamily() const override;
    void SetFontFamily(const QString& value) override;
    Types::Numerics::UFloat FontSize() const override;
    Types::Color::ColorComponents Foreground() const override;
    Types::Color::ColorComponents Background() const override;
    Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment() const override;
    Types::Geometry::Enumerations::HorizontalAlignment HorizontalAlignment() const override;
    Types::Geometry::Enumerations::FontWeight FontWeight() const override;
    Types::Geometry::Enumerations::FontStyle FontStyle() const override;
    Types::Geometry::Enumerations::TextDecoration TextDecoration() const override;

    // Without a size in DA, 12 and the warning "Unable to get font size
    // from annotation". An opacity above 1 reads as a percentage.
    void CopyData() override;
    // Applies the changed values (a size change counts above 0.01; with
    // TextBounds the box keeps its top and takes their height) and answers
    // the inverse edit. A family edit needs the text style defaults.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

protected:
    PdfTronFreeText(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page, std::int32_t index);
    friend class PdfTronAnnotationBase;

private:
    mutable std::mutex _freeTextMutex;
    QString _fontFamily;
    Types::Numerics::UFloat _fontSize;
    Types::Color::ColorComponents _foreground;
    Types::Color::ColorComponents _background;
    Types::Geometry::Enumerations::VerticalAlignment _verticalAlignment{};
    Types::Geometry::Enumerations::HorizontalAlignment _horizontalAlignment{};
    Types::Geometry::Enumerations::FontWeight _fontWeight{};
    Types::Geometry::Enumerations::FontStyle _fontStyle{};
    Types::Geometry::Enumerations::TextDecoration _textDecoration{};
};

// A free text with a callout line from LineStart over LineKnee to LineEnd on
// the text box.
class PdfTronFreeTextCallout final : public PdfTronFreeText, public virtual Markup::IDocumentFreeTextCallout
{
public:
    Types::Geometry::Point2D LineStart() const override;
    Types::Geometry::Point2D LineKnee() const override;
    Types::Geometry::Point2D LineEnd() const override;
    Types::Geometry::Enumerations::LineEndStyle LineEndStyle() const override;
    Types::Geometry::Rectangle2D TextContainer() const override;

    void CopyData() override;
    // Callout or plain free-text arguments; Vertices are the line start,
    // the knee and the text box's four corners, the line end following on
    // the box's side nearest the knee.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    // Moves the line and the box corners through Edit.
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

    // The box after corners were dragged: vertices 0.01 or more from every
    // old corner moved; none moved keeps rect, four give their bounding
    // box, otherwise the first moved one spans a box with the corner
    // opposite its position.
    static Types::Geometry::Rectangle2D GetResizedRectangle(const Types::Geometry::Rectangle2D& rect,
                                                            std::span<const Types::Geometry::Point2D> vertices);

private:
    PdfTronFreeTextCallout(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                           std::int32_t index)
        : PdfTronFreeText(std::move(annotation), type, page, index)
    {
    }
    friend class PdfTronAnnotationBase;

    mutable std::mutex _calloutMutex;
    Types::Geometry::Point2D _lineStart;
    Types::Geometry::Point2D _lineKnee;
    Types::Geometry::Point2D _lineEnd;
    Types::Geometry::Enumerations::LineEndStyle _lineEndStyle{};
    Types::Geometry::Rectangle2D _textContainer;
};

} // namespace Kestrova::Shared::Document::PdfTron
