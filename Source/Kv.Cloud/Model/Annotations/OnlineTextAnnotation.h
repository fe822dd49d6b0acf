#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineMarkup.h"

#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"

namespace Kestrova::Cloud::Model::Annotations {

// A text box. The record keeps the font size in its stroke thickness and
// no text formatting: family, alignment, weight, style and decoration live
// in the object only.
class OnlineTextAnnotation : public OnlineMarkup, public virtual Shared::Document::Markup::IDocumentFreeText
{
public:
    // Fails before the default text styles are set.
    OnlineTextAnnotation(Data::AnnotationDto annotation, const std::shared_ptr<Shared::Document::IPage>& page);

    QString FontFamily() const override { return _fontFamily; }
    void SetFontFamily(const QString& value) override { _fontFamily = value; }
    // A negative size fails the guard naming "value".
    Shared::Types::Numerics::UFloat FontSize() const override;
    void SetFontSize(Shared::Types::Numerics::UFloat value) { _annotation.StrokeThickness = value; }
    Shared::Types::Color::ColorComponents Foreground() const override;
    void SetForeground(Shared::Types::Color::ColorComponents value) { _annotation.StrokeColor = value; }
    // Transparent; setting it does nothing.
    Shared::Types::Color::ColorComponents Background() const override { return {}; }
    virtual void SetBackground(Shared::Types::Color::ColorComponents) {}
    Shared::Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment() const override { return _verticalAlignment; }
    Shared::Types::Geometry::Enumerations::HorizontalAlignment HorizontalAlignment() const override
    {
        return _horizontalAlignment;
    }
    Shared::Types::Geometry::Enumerations::FontWeight FontWeight() const override { return _fontWeight; }
    Shared::Types::Geometry::Enumerations::FontStyle FontStyle() const override { return _fontStyle; }
    Shared::Types::Geometry::Enumerations::TextDecoration TextDecoration() const override { return _textDecoration; }

    // Only the foreground and the font size are applied.
    std::shared_ptr<Shared::Document::EditArgs::PdfFreeTextEditArgs> EditText(const Shared::Document::EditArgs::PdfFreeTextEditArgs& args);

private:
    QString _fontFamily;
    Shared::Types::Geometry::Enumerations::VerticalAlignment _verticalAlignment =
        Shared::Types::Geometry::Enumerations::VerticalAlignment::Top;
    Shared::Types::Geometry::Enumerations::HorizontalAlignment _horizontalAlignment =
        Shared::Types::Geometry::Enumerations::HorizontalAlignment::Left;
    Shared::Types::Geometry::Enumerations::FontWeight _fontWeight = Shared::Types::Geometry::Enumerations::FontWeight::Normal;
    Shared::Types::Geometry::Enumerations::FontStyle _fontStyle = Shared::Types::Geometry::Enumerations::FontStyle::Normal;
    Shared::Types::Geometry::Enumerations::TextDecoration _textDecoration =
        Shared::Types::Geometry::Enumerations::TextDecoration::None;
};

} // namespace Kestrova::Cloud::Model::Annotations
