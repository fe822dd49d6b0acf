#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"

#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"

#include <span>

namespace Kestrova::Sdk {

// An engine FreeText: a text box edited from the text tools.
class SdkFreeText : public SdkMarkupBase, public virtual Shared::Document::Markup::IDocumentFreeText
{
public:
    QString FontFamily() const override;
    void SetFontFamily(const QString& value) override;
    Shared::Types::Numerics::UFloat FontSize() const override;
    Shared::Types::Color::ColorComponents Foreground() const override;
    Shared::Types::Color::ColorComponents Background() const override;
    Shared::Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment() const override;
    Shared::Types::Geometry::Enumerations::HorizontalAlignment HorizontalAlignment() const override;
    Shared::Types::Geometry::Enumerations::FontWeight FontWeight() const override;
    Shared::Types::Geometry::Enumerations::FontStyle FontStyle() const override;
    Shared::Types::Geometry::Enumerations::TextDecoration TextDecoration() const override;

    // The size and style from "DS" (the size from "DA" without it); the
    // text colour from "DS", or the border colour when that has no alpha;
    // the background as the conventions store it.
    void CopyData() override;
    // Applies the changed values (a size change counts above 0.01; with
    // TextBounds the box keeps its top and takes their height) and answers
    // the inverse edit. A family edit needs the text style defaults.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

protected:
    using SdkMarkupBase::SdkMarkupBase;
    friend class SdkAnnotationBase;

private:
    mutable std::mutex _freeTextMutex;
    QString _fontFamily;
    Shared::Types::Numerics::UFloat _fontSize;
    Shared::Types::Color::ColorComponents _foreground;
    Shared::Types::Color::ColorComponents _background;
    Shared::Types::Geometry::Enumerations::VerticalAlignment _verticalAlignment{};
    Shared::Types::Geometry::Enumerations::HorizontalAlignment _horizontalAlignment{};
    Shared::Types::Geometry::Enumerations::FontWeight _fontWeight{};
    Shared::Types::Geometry::Enumerations::FontStyle _fontStyle{};
    Shared::Types::Geometry::Enumerations::TextDecoration _textDecoration{};
};

// A free text with a callout line from LineStart over LineKnee to LineEnd on
// the text box.
class SdkFreeTextCallout final : public SdkFreeText, public virtual Shared::Document::Markup::IDocumentFreeTextCallout
{
public:
    Shared::Types::Geometry::Point2D LineStart() const override;
    Shared::Types::Geometry::Point2D LineKnee() const override;
    Shared::Types::Geometry::Point2D LineEnd() const override;
    Shared::Types::Geometry::Enumerations::LineEndStyle LineEndStyle() const override;
    Shared::Types::Geometry::Rectangle2D TextContainer() const override;

    // Two line points are start and end (the knee keeps its value), three
    // start, knee and end; a line of fewer points is taken as absent and
    // the points keep their values.
    void CopyData() override;
    // Callout or plain free-text arguments; Vertices are the line start,
    // the knee and the text box's four corners, the line end following on
    // the box's side nearest the knee. A family edit applies as on a text
    // box.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    // Moves the line and the box corners through Edit.
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

    // The box after corners were dragged: vertices 0.01 or more from every
    // old corner moved; none moved keeps rect, four give their bounding
    // box, otherwise the first moved one spans a box with the corner
    // opposite its position.
    static Shared::Types::Geometry::Rectangle2D
    GetResizedRectangle(const Shared::Types::Geometry::Rectangle2D& rect,
                        std::span<const Shared::Types::Geometry::Point2D> vertices);

private:
    using SdkFreeText::SdkFreeText;
    friend class SdkAnnotationBase;

    mutable std::mutex _calloutMutex;
    Shared::Types::Geometry::Point2D _lineStart;
    Shared::Types::Geometry::Point2D _lineKnee;
    Shared::Types::Geometry::Point2D _lineEnd;
    Shared::Types::Geometry::Enumerations::LineEndStyle _lineEndStyle{};
    Shared::Types::Geometry::Rectangle2D _textContainer;
};

} // namespace Kestrova::Sdk
