/*
 * Condenses the markup data of one page into a row of the history list. The constructor does the
 * work once: it takes page number and count from the page, and tool, colour, author and date from
 * the page's most recent markup. DetermineTool and DetermineColor map the annotation type to what
 * the row displays and throw for kinds they cannot map; the constructor catches this, so a row is
 * still produced. Missing authors and dates are replaced by localized texts.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryItemViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"
#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QLocale>
#include <QMetaEnum>

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

namespace {

using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Markup::IDocumentMarkup;
using MarkupToolType = Shared::Canvas::Tools::Model::KvPdfToolType;

// Casts by pointer, so a mismatch shows up as null and becomes the project's own exception. The
// returned reference is to the markup itself and is valid only as long as that is.
template <typename T>
const T& MarkupAs(const IDocumentMarkup& markup)
{
    const auto* typed = dynamic_cast<const T*>(&markup);
    if (!typed)
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("The markup does not have the interface of its kind."));
    return *typed;
}

// Being noreturn, it can end a function that returns a value without a return statement after it.
[[noreturn]] void NoToolForMarkup(AnnotationType type)
{
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("Type"), QVariant(static_cast<int>(type)), QString());
}

// valueToKey returns null for a value the enumeration does not name; the number is used then, so
// the message still identifies the type.
QString MarkupTypeName(AnnotationType type)
{
    const char* key = QMetaEnum::fromType<AnnotationType>().valueToKey(static_cast<int>(type));
    return key ? QString::fromLatin1(key) : QString::number(static_cast<int>(type));
}

// Replaces the colour's own alpha with 128 out of 255, about half, instead of scaling it.
Shared::Types::Color::ColorComponents WithHalfAlpha(Shared::Types::Color::ColorComponents color)
{
    return {color.Red(), color.Green(), color.Blue(), 128};
}

} // namespace

// A page without a most recent markup still keeps its number and count; tool, colour and date then
// stay at their declared values.
MarkupHistoryItemViewModel::MarkupHistoryItemViewModel(const Shared::Document::MarkupHistoryData::PageData& data)
    : _pageNumber(static_cast<std::int32_t>(data.PageNumber())), _markupCount(static_cast<std::int32_t>(data.MarkupCount()))
{
    const auto& markup = data.MostRecentMarkup();
    if (markup) {
        // One markup of a kind without a tool must not lose the whole list:
        // its page is listed without a tool icon.
        try {
            _type = DetermineTool(*markup);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                        QStringLiteral("Markup listed without a tool"));
        }
        // Separate from the tool's block so that one failure does not cost the other value: a Link
        // has no tool but still gets its transparent colour. If this throws, _color stays at its
        // declared value.
        try {
            _color = DetermineColor(*markup);
        } catch (...) {
        }
        _author = markup->Author();
        // Stored in local time, so that the label shows the user's own calendar day: 23:30 UTC on
        // 4 May is 5 May at UTC+2.
        if (const auto date = markup->DateModified())
            _date = date->toLocalTime();
    }
    // Placed after the block above so that it covers both a page without a markup and a markup
    // with an empty author.
    if (_author.isEmpty())
        _author = Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("UnknownAuthor"));
}

QString MarkupHistoryItemViewModel::DateLabel() const
{
    // The text is looked up and the date formatted on each call, not stored. The label gives the
    // day without the time.
    if (!_date)
        return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("UnknownDate"));
    return QLocale().toString(_date->date(), QLocale::ShortFormat);
}

// Most kinds map straight to a tool; rectangles and lines need a look at the markup's own
// properties.
MarkupHistoryItemViewModel::ToolType MarkupHistoryItemViewModel::DetermineTool(const IDocumentMarkup& markup)
{
    using Shared::Document::Markup::IDocumentLine;
    using Shared::Document::Markup::IDocumentShape;
    using Shared::Types::Geometry::Enumerations::LineEndStyle;
    const AnnotationType type = markup.Type();
    switch (type) {
    // Known kinds that have no tool get an exception of their own, apart from the out-of-range one
    // for types not listed at all.
    case AnnotationType::Unknown:
    case AnnotationType::Link:
        throw Shared::Diagnostics::NotSupportedException(
            QStringLiteral("%1 is not a supported markup type.").arg(MarkupTypeName(type)));
    case AnnotationType::Rectangle: {
        // The cloud test comes first, so a cloudy rectangle counts as a cloud even if its
        // appearance contains images. A plain rectangle with at least one image is listed as an
        // inserted picture; one without an appearance is a plain shape.
        if (MarkupAs<IDocumentShape>(markup).IsCloudy())
            return MarkupToolType::ShapeRectangleCloud;
        const auto appearance = markup.Appearance();
        if (appearance && appearance->ImageCount() != 0)
            return MarkupToolType::ImageInsertFromFile;
        return MarkupToolType::ShapeRectangle;
    }
    case AnnotationType::Ellipse:
        return MarkupToolType::ShapeEllipse;
    case AnnotationType::Line: {
        const auto& line = MarkupAs<IDocumentLine>(markup);
        // A style on either end is enough to make it an arrow; a plain line has None at both.
        return line.StartStyle() == LineEndStyle::None && line.EndStyle() == LineEndStyle::None ? MarkupToolType::ShapeLine
                                                                                                 : MarkupToolType::ShapeArrow;
    }
    case AnnotationType::TextHighlight:
        return MarkupToolType::TextHighlight;
    case AnnotationType::TextUnderline:
        return MarkupToolType::TextUnderline;
    case AnnotationType::TextStrikeout:
        return MarkupToolType::TextStrikeout;
    case AnnotationType::TextSquiggly:
        return MarkupToolType::TextSquiggly;
    case AnnotationType::Polygon:
        return MarkupToolType::ShapePolygon;
    case AnnotationType::Path:
        return MarkupToolType::Pen1;
    case AnnotationType::FreeText:
        return MarkupToolType::TextInsert;
    case AnnotationType::Note:
        return MarkupToolType::NoteInsert;
    case AnnotationType::PolyLine:
        return MarkupToolType::ShapePolyLine;
    case AnnotationType::FreeTextCallout:
        return MarkupToolType::Callout;
    case AnnotationType::RedactionPreview:
        return MarkupToolType::Redaction;
    case AnnotationType::TextRedactionPreview:
        return MarkupToolType::TextRedaction;
    default:
        break;
    }
    NoToolForMarkup(type);
}

// The type decides which interface holds the colour, so a markup that lacks the interface expected
// for its type makes this throw.
MarkupHistoryItemViewModel::ColorComponents MarkupHistoryItemViewModel::DetermineColor(const IDocumentMarkup& markup)
{
    using Shared::Document::Markup::IDocumentFreeText;
    using Shared::Document::Markup::IDocumentShape;
    using Shared::Document::Markup::IDocumentTextReview;
    const AnnotationType type = markup.Type();
    switch (type) {
    // These kinds get fully transparent black without any cast, so they cannot fail here.
    case AnnotationType::Unknown:
    case AnnotationType::Note:
    case AnnotationType::Link:
        return ColorComponents(0, 0, 0, 0);
    case AnnotationType::Rectangle:
    case AnnotationType::Ellipse:
    case AnnotationType::Line:
    case AnnotationType::Polygon:
    case AnnotationType::Path:
    case AnnotationType::PolyLine:
        // Shapes are represented by their outline; a fill colour is not considered.
        return MarkupAs<IDocumentShape>(markup).StrokeColor();
    case AnnotationType::TextHighlight:
    case AnnotationType::TextUnderline:
    case AnnotationType::TextStrikeout:
    case AnnotationType::TextSquiggly:
        return MarkupAs<IDocumentTextReview>(markup).Color();
    case AnnotationType::FreeText:
    case AnnotationType::FreeTextCallout:
        return MarkupAs<IDocumentFreeText>(markup).Foreground();
    // Both redaction kinds are shown half transparent, the area one from its stroke and the text
    // one from its review colour.
    case AnnotationType::RedactionPreview:
        return WithHalfAlpha(MarkupAs<IDocumentShape>(markup).StrokeColor());
    case AnnotationType::TextRedactionPreview:
        return WithHalfAlpha(MarkupAs<IDocumentTextReview>(markup).Color());
    default:
        break;
    }
    // Reached only through default, so a new annotation type needs a case both here and in
    // DetermineTool to get a colour and a tool.
    NoToolForMarkup(type);
}

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
