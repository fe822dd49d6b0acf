#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QString>

namespace Kestrova::Shared::Document {

// The style of a text box as the CSS-like string stored in its PDF
// annotation, and its parsed form. The application's default family (a
// font resource) is written into files under its plain PDF name.
class TextStyle
{
public:
    // The initial style; fails before SetDefaultTextStyles.
    TextStyle();

    // Once at start-up; not checked.
    static void SetDefaultTextStyles(const QString& defaultFontFamily, const QString& defaultFontFamilyPdf);
    // Both fail with an invalid-operation error while unset.
    static QString DefaultFontFamily();
    static QString DefaultFontFamilyPdf();
    // The PDF name of the default family; any other family unchanged.
    static QString GetFontFamilyPdf(const QString& fontFamily);
    // The reverse.
    static QString GetFontFamily(const QString& fontFamily);
    // Parses a style string. Declarations that cannot be read (an empty
    // or malformed colour, a size that is no number) are skipped: the
    // string comes from a file.
    static TextStyle ToTextStyle(const QString& styleString);

    QString GetFontFamilyPdf() const { return GetFontFamilyPdf(_fontFamily); }
    // The style string; the size is written in the invariant number form,
    // as it is read, and the colour without its alpha.
    QString ToString() const;

    Types::Geometry::Enumerations::HorizontalAlignment TextAlignment() const { return _textAlignment; }
    void SetTextAlignment(Types::Geometry::Enumerations::HorizontalAlignment value) { _textAlignment = value; }
    Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(Types::Geometry::Enumerations::VerticalAlignment value) { _verticalAlignment = value; }
    const QString& FontFamily() const { return _fontFamily; }
    void SetFontFamily(const QString& value) { _fontFamily = value; }
    // Points.
    double FontSize() const { return _fontSize; }
    void SetFontSize(double value) { _fontSize = value; }
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }
    Types::Geometry::Enumerations::FontWeight FontWeight() const { return _fontWeight; }
    void SetFontWeight(Types::Geometry::Enumerations::FontWeight value) { _fontWeight = value; }
    Types::Geometry::Enumerations::FontStyle FontStyle() const { return _fontStyle; }
    void SetFontStyle(Types::Geometry::Enumerations::FontStyle value) { _fontStyle = value; }
    Types::Geometry::Enumerations::TextDecoration TextDecoration() const { return _textDecoration; }
    void SetTextDecoration(Types::Geometry::Enumerations::TextDecoration value) { _textDecoration = value; }

private:
    Types::Geometry::Enumerations::HorizontalAlignment _textAlignment = Types::Geometry::Enumerations::HorizontalAlignment::Left;
    Types::Geometry::Enumerations::VerticalAlignment _verticalAlignment = Types::Geometry::Enumerations::VerticalAlignment::Top;
    QString _fontFamily;
    double _fontSize = 0;
    Types::Color::ColorComponents _color{0, 0, 0, 255};
    Types::Geometry::Enumerations::FontWeight _fontWeight = Types::Geometry::Enumerations::FontWeight::Normal;
    Types::Geometry::Enumerations::FontStyle _fontStyle = Types::Geometry::Enumerations::FontStyle::Normal;
    Types::Geometry::Enumerations::TextDecoration _textDecoration = Types::Geometry::Enumerations::TextDecoration::None;
};

} // namespace Kestrova::Shared::Document
