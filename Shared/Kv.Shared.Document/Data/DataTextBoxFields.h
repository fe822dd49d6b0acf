#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QString>

namespace Kestrova::Shared::Document::Markup {
class IDocumentFreeText;
}

namespace Kestrova::Shared::Document::Data {

// How the text of a text box is drawn: the fields the text box and the
// callout records share. All zero or null in a new record.
class DataTextBoxFields
{
public:
    const QString& FontFamily() const { return _fontFamily; }
    void SetFontFamily(const QString& value) { _fontFamily = value; }
    Types::Numerics::UFloat FontSize() const { return _fontSize; }
    void SetFontSize(Types::Numerics::UFloat value) { _fontSize = value; }
    Types::Color::ColorComponents Foreground() const { return _foreground; }
    void SetForeground(Types::Color::ColorComponents value) { _foreground = value; }
    // Transparent means no fill.
    Types::Color::ColorComponents Background() const { return _background; }
    void SetBackground(Types::Color::ColorComponents value) { _background = value; }
    Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(Types::Geometry::Enumerations::VerticalAlignment value) { _verticalAlignment = value; }
    Types::Geometry::Enumerations::HorizontalAlignment HorizontalAlignment() const { return _horizontalAlignment; }
    void SetHorizontalAlignment(Types::Geometry::Enumerations::HorizontalAlignment value) { _horizontalAlignment = value; }
    Types::Geometry::Enumerations::FontWeight FontWeight() const { return _fontWeight; }
    void SetFontWeight(Types::Geometry::Enumerations::FontWeight value) { _fontWeight = value; }
    Types::Geometry::Enumerations::FontStyle FontStyle() const { return _fontStyle; }
    void SetFontStyle(Types::Geometry::Enumerations::FontStyle value) { _fontStyle = value; }
    Types::Geometry::Enumerations::TextDecoration TextDecoration() const { return _textDecoration; }
    void SetTextDecoration(Types::Geometry::Enumerations::TextDecoration value) { _textDecoration = value; }

protected:
    DataTextBoxFields() = default;
    explicit DataTextBoxFields(const Markup::IDocumentFreeText& freeText);
    DataTextBoxFields(const DataTextBoxFields&) = default;
    ~DataTextBoxFields() = default;
    DataTextBoxFields& operator=(const DataTextBoxFields&) = default;

private:
    QString _fontFamily;
    Types::Numerics::UFloat _fontSize;
    Types::Color::ColorComponents _foreground;
    Types::Color::ColorComponents _background;
    Types::Geometry::Enumerations::VerticalAlignment _verticalAlignment = Types::Geometry::Enumerations::VerticalAlignment::Top;
    Types::Geometry::Enumerations::HorizontalAlignment _horizontalAlignment =
        Types::Geometry::Enumerations::HorizontalAlignment::Left;
    Types::Geometry::Enumerations::FontWeight _fontWeight = Types::Geometry::Enumerations::FontWeight::Normal;
    Types::Geometry::Enumerations::FontStyle _fontStyle = Types::Geometry::Enumerations::FontStyle::Normal;
    Types::Geometry::Enumerations::TextDecoration _textDecoration = Types::Geometry::Enumerations::TextDecoration::None;
};

} // namespace Kestrova::Shared::Document::Data
