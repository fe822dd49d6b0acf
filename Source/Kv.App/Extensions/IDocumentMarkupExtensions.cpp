/*
 * Maps a markup to the tool that makes it and to the two colours of that tool's icon. Both methods
 * switch on the markup's type, then use As to reach the interface that holds the details they
 * need, such as a measure, a line end or a colour. A markup whose type and interface disagree ends
 * in OutOfRange, the same as a type value without a case. The two switches are independent, so a
 * new markup type needs a case in each.
 */
#include "Kv.App/Extensions/IDocumentMarkupExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"
#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"

#include <QMetaEnum>

namespace Kestrova {
namespace {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Geometry::Enumerations::LineEndStyle;
namespace Markup = Shared::Document::Markup;

// Being noreturn, it lets a switch branch end with this call and no return value.
[[noreturn]] void OutOfRange(AnnotationType type)
{
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("Type"), static_cast<int>(type),
                                                           QStringLiteral("Specified argument was out of the range of valid values."));
}

// Narrows the markup with a checked cast and returns a reference to the caller's own object. When
// the object lacks the interface its type implies, such as a Rectangle that is no IDocumentShape,
// the exception carries the type.
template <typename T>
const T& As(const Markup::IDocumentMarkup& markup)
{
    const auto* typed = dynamic_cast<const T*>(&markup);
    if (!typed)
        OutOfRange(markup.Type());
    return *typed;
}

// A markup without an appearance counts as having no images.
bool HasImages(const Markup::IDocumentMarkup& markup)
{
    const auto appearance = markup.Appearance();
    return appearance && appearance->ImageCount() > 0;
}

} // namespace

KvPdfToolType IDocumentMarkupExtensions::ToKvPdfToolType(const Markup::IDocumentMarkup& markup)
{
    switch (const auto type = markup.Type()) {
    case AnnotationType::Rectangle: {
        const auto& shape = As<Markup::IDocumentShape>(markup);
        // The order of these tests decides: a cloudy rectangle that also has a measure is still
        // ShapeRectangleCloud, and a measured one with images is MeasureAreaRectangle. Images come
        // last, so they matter only for a rectangle that is neither.
        if (shape.IsCloudy())
            return KvPdfToolType::ShapeRectangleCloud;
        if (shape.Measure())
            return KvPdfToolType::MeasureAreaRectangle;
        return HasImages(markup) ? KvPdfToolType::ImageInsertFromFile : KvPdfToolType::ShapeRectangle;
    }
    case AnnotationType::Ellipse:
        return KvPdfToolType::ShapeEllipse;
    case AnnotationType::Line: {
        const auto& line = As<Markup::IDocumentLine>(markup);
        // A measure wins over arrow ends. Without one, a single styled end is enough: start None
        // with any other end style gives ShapeArrow.
        if (line.Measure())
            return KvPdfToolType::MeasureLinear;
        const bool arrow = line.StartStyle() != LineEndStyle::None || line.EndStyle() != LineEndStyle::None;
        return arrow ? KvPdfToolType::ShapeArrow : KvPdfToolType::ShapeLine;
    }
    case AnnotationType::TextHighlight:
        return KvPdfToolType::TextHighlight;
    case AnnotationType::TextUnderline:
        return KvPdfToolType::TextUnderline;
    case AnnotationType::TextStrikeout:
        return KvPdfToolType::TextStrikeout;
    case AnnotationType::TextSquiggly:
        return KvPdfToolType::TextSquiggly;
    case AnnotationType::Polygon:
        return As<Markup::IDocumentShape>(markup).Measure() ? KvPdfToolType::MeasureAreaPolygon : KvPdfToolType::ShapePolygon;
    case AnnotationType::Path: {
        // Ink without an appearance falls to Pen1; Pen2 is never the answer.
        const auto appearance = markup.Appearance();
        return appearance && appearance->UseHighlightMode() ? KvPdfToolType::HighlightPen : KvPdfToolType::Pen1;
    }
    case AnnotationType::FreeText:
        return KvPdfToolType::TextInsert;
    case AnnotationType::Note:
        return KvPdfToolType::NoteInsert;
    case AnnotationType::Link:
        return KvPdfToolType::Link;
    case AnnotationType::PolyLine:
        return As<Markup::IDocumentShape>(markup).Measure() ? KvPdfToolType::MeasureLinearPolyLine
                                                             : KvPdfToolType::ShapePolyLine;
    case AnnotationType::FreeTextCallout:
        return KvPdfToolType::Callout;
    case AnnotationType::Snapshot:
        return KvPdfToolType::Snapshot;
    case AnnotationType::RichMedia:
        return KvPdfToolType::SoundInsert;
    case AnnotationType::RedactionPreview:
        return KvPdfToolType::Redaction;
    case AnnotationType::TextRedactionPreview:
        return KvPdfToolType::TextRedaction;
    // These types are known but have no tool, so the exception names the enumerator, while the
    // default branch reports a bare number.
    case AnnotationType::Unknown:
    case AnnotationType::WidgetCheckBox:
    case AnnotationType::WidgetTextBox:
    case AnnotationType::WidgetComboBox:
    case AnnotationType::WidgetRadioButton:
    case AnnotationType::WidgetSignature:
    case AnnotationType::EraseContent:
        throw Shared::Diagnostics::NotSupportedException(
            QStringLiteral("%1 is not a supported markup type.")
                .arg(QString::fromLatin1(QMetaEnum::fromType<AnnotationType>().valueToKey(static_cast<int>(type)))));
    default:
        OutOfRange(type);
    }
}

std::pair<IDocumentMarkupExtensions::Color, IDocumentMarkupExtensions::Color>
IDocumentMarkupExtensions::ToolIconColorComponents(const Markup::IDocumentMarkup& markup)
{
    const Color black(0, 0, 0, 255);
    // Replaces whatever alpha the markup has, so a fill with alpha 0 still shows as a solid colour
    // in the icon.
    const auto opaque = [](Color first, Color second) { return std::pair{first.WithAlpha(255), second.WithAlpha(255)}; };
    switch (const auto type = markup.Type()) {
    case AnnotationType::Unknown:
    case AnnotationType::Note:
    case AnnotationType::WidgetCheckBox:
    case AnnotationType::WidgetTextBox:
    case AnnotationType::WidgetComboBox:
    case AnnotationType::WidgetRadioButton:
    case AnnotationType::WidgetSignature:
    case AnnotationType::Snapshot:
    case AnnotationType::EraseContent:
    case AnnotationType::RichMedia:
        return {black, black};
    case AnnotationType::Rectangle:
    case AnnotationType::Ellipse:
    case AnnotationType::Line:
    case AnnotationType::Polygon:
    case AnnotationType::PolyLine:
    case AnnotationType::Path: {
        // Lines are read as IDocumentShape here but as IDocumentLine in ToKvPdfToolType, so a line
        // object needs both interfaces to pass through both methods.
        const auto& shape = As<Markup::IDocumentShape>(markup);
        Color first = shape.FillColor();
        Color second = shape.StrokeColor();
        // A filled ink path without a stroke shows its fill second.
        if (type == AnnotationType::Path && second.Value() == 0 && first.Value() != 0)
            std::swap(first, second);
        return opaque(first, second);
    }
    case AnnotationType::TextHighlight:
    case AnnotationType::TextUnderline:
    case AnnotationType::TextStrikeout:
    case AnnotationType::TextSquiggly:
        return opaque(black, As<Markup::IDocumentTextReview>(markup).Color());
    case AnnotationType::FreeText:
    case AnnotationType::FreeTextCallout: {
        const auto& text = As<Markup::IDocumentFreeText>(markup);
        // A fully transparent background would turn solid in opaque, so the text colour takes both
        // places instead; alpha 1 already counts as a background.
        return opaque(text.Background().Alpha() == 0 ? text.Foreground() : text.Background(), text.Foreground());
    }
    case AnnotationType::RedactionPreview: {
        const auto& shape = As<Markup::IDocumentShape>(markup);
        // The second colour gets alpha 128 of 255, so this kind bypasses opaque.
        return {shape.FillColor().WithAlpha(255), shape.StrokeColor().WithAlpha(0x80)};
    }
    case AnnotationType::TextRedactionPreview: {
        const Color color = As<Markup::IDocumentTextReview>(markup).Color();
        return {color.WithAlpha(255), color.WithAlpha(0x80)};
    }
    default:
        OutOfRange(type);
    }
}

} // namespace Kestrova
