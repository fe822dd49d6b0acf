/*
 * Fills text box records, from a live object or from single values, and draws their appearance.
 * CreateNew sets every field first and then calls RebuildAppearance, which lets DataAppearance
 * read them back from the record.
 */
#include "Kv.Shared.Document/Data/DataFreeText.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"

namespace Kestrova::Shared::Document::Data {

// The pointer must not be null, since the text box fields are read from the object itself. No
// appearance is drawn here.
DataFreeText::DataFreeText(const std::shared_ptr<Markup::IDocumentFreeText>& freeText, bool populateElements)
    : DataMarkupBase(freeText, populateElements), DataTextBoxFields(*freeText)
{
}

std::shared_ptr<DataFreeText>
DataFreeText::CreateNew(std::shared_ptr<IPage> page, const QString& text, const Types::Geometry::Rectangle2D& bounds,
                        const QString& fontFamily, Types::Numerics::UFloat fontSize, Types::Color::ColorComponents foreground,
                        Types::Color::ColorComponents background,
                        Types::Geometry::Enumerations::VerticalAlignment verticalAlignment,
                        Types::Geometry::Enumerations::HorizontalAlignment horizontalAlignment,
                        Types::Geometry::Enumerations::FontWeight fontWeight, Types::Geometry::Enumerations::FontStyle fontStyle,
                        Types::Geometry::Enumerations::TextDecoration textDecoration)
{
    auto record = std::make_shared<DataFreeText>();
    record->SetBounds(bounds);
    record->SetContents(text);
    record->SetPage(std::move(page));
    record->SetFontFamily(fontFamily);
    record->SetFontSize(fontSize);
    record->SetForeground(foreground);
    record->SetBackground(background);
    record->SetVerticalAlignment(verticalAlignment);
    record->SetHorizontalAlignment(horizontalAlignment);
    record->SetFontWeight(fontWeight);
    record->SetFontStyle(fontStyle);
    record->SetTextDecoration(textDecoration);
    // Has to come last: the drawing reads the text, font, colours and bounds from the record, and
    // the rotation from its page.
    record->RebuildAppearance();
    return record;
}

// Replaces the appearance with one drawn from the current fields, so call it after changing a
// field that shows.
void DataFreeText::RebuildAppearance()
{
    SetAppearance(DataAppearance::From(*this));
}

} // namespace Kestrova::Shared::Document::Data
