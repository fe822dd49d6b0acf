/*
 * Translates values between the portable types and those of the PDF kit, and reads typed entries
 * out of annotation dictionaries. The ToTron overloads go towards the kit and the ToPortable
 * overloads come back; the getters fetch a raw entry and mostly pass it through one of these. No
 * state is kept between calls. Missing geometry turns into an empty or identity value, and missing
 * scalars into the caller's fallback. Enum values without a counterpart mostly raise
 * ArgumentOutOfRangeException, and the kit's argument errors are rethrown as ArgumentException
 * where colours are read.
 */
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document.Portable/PortableValues.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kestrova::Shared::Document::PdfTron::Extensions {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentOutOfRangeException;
using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::TextQuad2D;
using Types::Geometry::TransformationMode;
using namespace Types::Geometry::Enumerations;

namespace {

// Rethrows the kit's argument error as our own exception type with the same message and argument
// name, so that callers need not know the kit's type.
std::uint8_t to_byte(double component)
{
    try {
        return pc_component_to_byte(component);
    } catch (const pc_argument_error& e) {
        throw ArgumentException(QString::fromUtf8(e.what()), QString::fromStdString(e.argument()));
    }
}

// Being noreturn, it can close the enum switches below: they have no default case, so the compiler
// can still warn about a missing enumerator, and a stray cast value ends here.
[[noreturn]] void out_of_range(const char* argument, int value)
{
    throw ArgumentOutOfRangeException(QString::fromLatin1(argument), value,
                                      QStringLiteral("Specified argument was out of the range of valid values."));
}


} // namespace

pc_rect TronExtensions::ToTron(const Rectangle2D& rect)
{
    return {rect.MinX(), rect.MinY(), rect.MaxX(), rect.MaxY()};
}

Rectangle2D TronExtensions::ToPortable(const std::optional<pc_rect>& rect)
{
    if (!rect)
        return {};
    return Rectangle2D(rect->min_x, rect->min_y, rect->max_x, rect->max_y); // normalises
}

fz_matrix TronExtensions::ToTron(const std::optional<Matrix2D>& m)
{
    // No matrix means no transformation, in both directions.
    if (!m)
        return fz_identity;
    // The third row is the translation and lands in e and f. The kit works in float, so a double
    // loses precision on the way and a round trip need not be exact.
    return fz_matrix{static_cast<float>(m->M11()), static_cast<float>(m->M12()), static_cast<float>(m->M21()),
                     static_cast<float>(m->M22()), static_cast<float>(m->M31()),
                     static_cast<float>(m->M32())};
}

Matrix2D TronExtensions::ToPortable(const std::optional<fz_matrix>& m)
{
    if (!m)
        return Matrix2D::Identity();
    return Matrix2D(m->a, m->b, m->c, m->d, m->e, m->f, TransformationMode::None);
}

fz_quad TronExtensions::ToTron(const TextQuad2D& q)
{
    auto p = [](Point2D point) { return fz_point{static_cast<float>(point.X()), static_cast<float>(point.Y())}; };
    // fz_quad is ordered ul, ur, ll, lr, while the portable points run round the quad from the
    // lower left. The points (0,0), (1,0), (1,1), (0,1) give ul (0,1), ur (1,1), ll (0,0), lr
    // (1,0).
    return fz_quad{p(q.Point4()), p(q.Point3()), p(q.Point1()), p(q.Point2())};
}

TextQuad2D TronExtensions::ToPortable(const fz_quad& q)
{
    auto p = [](fz_point point) { return Point2D(point.x, point.y); };
    // The exact reverse of the order above; change both together or text quads come back twisted.
    return TextQuad2D(p(q.ll), p(q.lr), p(q.ur), p(q.ul));
}

Rectangle2D TronExtensions::GetRectangle(const pc_dictionary& dict, std::string_view key)
{
    return ToPortable(pc_read_rect(dict, key));
}

Matrix2D TronExtensions::GetMatrix(const pc_dictionary& dict, std::string_view key)
{
    auto array = dict.get_array(key);
    // The matrix is taken whole or not at all: fewer than six elements, or one that is no number,
    // gives the identity. Elements after the sixth are ignored.
    if (!array || array->size() < 6)
        return Matrix2D::Identity();
    double v[6];
    for (std::size_t i = 0; i < 6; ++i) {
        auto n = array->get_number(i);
        if (!n)
            return Matrix2D::Identity();
        v[i] = *n;
    }
    return Matrix2D(v[0], v[1], v[2], v[3], v[4], v[5], TransformationMode::None);
}

std::array<double, 3> TronExtensions::ToTron(ColorComponents color)
{
    // Alpha is dropped, since the result has only three components; the opacity has to travel
    // separately. A red of 51 becomes 0.2.
    return {color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0};
}

ColorComponents TronExtensions::ToPortable(const std::array<double, 3>& color, double opacity)
{
    // Only the opacity is normalised first. The colour components go straight to the byte
    // conversion, so one that it rejects surfaces as an ArgumentException.
    return ColorComponents(to_byte(color[0]), to_byte(color[1]), to_byte(color[2]),
                           to_byte(pc_normalize_opacity(opacity)));
}

ColorComponents TronExtensions::GetStrokeColor(const pc_dictionary& annot)
{
    // pc_read_color can itself reject an entry, so the error is translated here in the same way as
    // in to_byte.
    try {
        const pc_rgba c = pc_read_color(annot, "C", "CA");
        return ColorComponents(c.r, c.g, c.b, c.a);
    } catch (const pc_argument_error& e) {
        throw ArgumentException(QString::fromUtf8(e.what()), QString::fromStdString(e.argument()));
    }
}

ColorComponents TronExtensions::GetFillColor(const pc_dictionary& annot)
{
    try {
        // Must name the same two keys as SetFillColor.
        const pc_rgba c = pc_read_color(annot, "IC", "FillOpacity");
        return ColorComponents(c.r, c.g, c.b, c.a);
    } catch (const pc_argument_error& e) {
        throw ArgumentException(QString::fromUtf8(e.what()), QString::fromStdString(e.argument()));
    }
}

pc_date TronExtensions::ToTron(const QDateTime& date)
{
    const QDate d = date.date();
    const QTime t = date.time();
    // Qt gives the offset in seconds and pc_date takes minutes: 19800 becomes 330, and -12600
    // becomes -210. Milliseconds are not carried over.
    return pc_date{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), true,
                   date.offsetFromUtc() / 60};
}

std::optional<QDateTime> TronExtensions::ToPortable(const std::optional<pc_date>& date)
{
    // An absent date stays absent and logs nothing; the log entry is for a date that was parsed
    // but cannot exist.
    std::optional<QDateTime> converted = Portable::ToDateTime(date);
    // A date whose fields make no date is dropped, but not in silence.
    if (date && !converted)
        Log(kit::Error(kit::Error::kArgument, kit::Site{__FILE__, "ToPortable", __LINE__, "date"},
                       "The date's fields do not form a valid date."));
    return converted;
}

std::optional<QDateTime> TronExtensions::GetCreationDate(const pc_dictionary& annot)
{
    auto text = annot.get_string("CreationDate");
    // A missing entry, an unreadable text and an impossible date all end as no value.
    return text ? ToPortable(pc_parse_date(*text)) : std::nullopt;
}

std::optional<QDateTime> TronExtensions::GetModificationDate(const pc_dictionary& annot)
{
    if (auto text = annot.get_string("M")) {
        // Text that cannot be parsed passes through ToPortable without a log entry, so the warning
        // below is what reports it, together with the raw text.
        if (auto date = ToPortable(pc_parse_date(*text)))
            return date;
        Diagnostics::Logging::Logger::Write(
            Diagnostics::Logging::SeverityLevel::Warning, QStringLiteral("The modification date is no date"),
            Diagnostics::Logging::LogProperties{{QStringLiteral("Member"), QStringLiteral("GetModificationDate")},
                                                {QStringLiteral("Value"), QString::fromStdString(*text)}});
    }
    // Stands in both when M is missing and when it is unusable; the result is empty only if the
    // creation date fails as well.
    return GetCreationDate(annot);
}

pdf_line_ending TronExtensions::ToTron(LineEndStyle style)
{
    switch (style) {
    case LineEndStyle::None: return PDF_ANNOT_LE_NONE;
    case LineEndStyle::Square: return PDF_ANNOT_LE_SQUARE;
    case LineEndStyle::Circle: return PDF_ANNOT_LE_CIRCLE;
    case LineEndStyle::Diamond: return PDF_ANNOT_LE_DIAMOND;
    case LineEndStyle::ArrowOpen: return PDF_ANNOT_LE_OPEN_ARROW;
    case LineEndStyle::ArrowOpenReversed: return PDF_ANNOT_LE_R_OPEN_ARROW;
    case LineEndStyle::ArrowClosed: return PDF_ANNOT_LE_CLOSED_ARROW;
    case LineEndStyle::ArrowClosedReversed: return PDF_ANNOT_LE_R_CLOSED_ARROW;
    case LineEndStyle::Butt: return PDF_ANNOT_LE_BUTT;
    case LineEndStyle::Slash: return PDF_ANNOT_LE_SLASH;
    }
    out_of_range("style", static_cast<int>(style));
}

LineEndStyle TronExtensions::ToPortable(pdf_line_ending style)
{
    switch (style) {
    case PDF_ANNOT_LE_SQUARE: return LineEndStyle::Square;
    case PDF_ANNOT_LE_CIRCLE: return LineEndStyle::Circle;
    case PDF_ANNOT_LE_DIAMOND: return LineEndStyle::Diamond;
    case PDF_ANNOT_LE_OPEN_ARROW: return LineEndStyle::ArrowOpen;
    case PDF_ANNOT_LE_R_OPEN_ARROW: return LineEndStyle::ArrowOpenReversed;
    case PDF_ANNOT_LE_CLOSED_ARROW: return LineEndStyle::ArrowClosed;
    case PDF_ANNOT_LE_R_CLOSED_ARROW: return LineEndStyle::ArrowClosedReversed;
    case PDF_ANNOT_LE_BUTT: return LineEndStyle::Butt;
    case PDF_ANNOT_LE_SLASH: return LineEndStyle::Slash;
    // Unlike the other direction, an unknown ending does not throw: it reads as None, so the line
    // still loads.
    default: return LineEndStyle::None;
    }
}

fz_linecap TronExtensions::ToTron(CapStyle cap)
{
    switch (cap) {
    case CapStyle::Flat: return FZ_LINECAP_BUTT;
    case CapStyle::Square: return FZ_LINECAP_SQUARE;
    case CapStyle::Round: return FZ_LINECAP_ROUND;
    // The triangle cap is written as a butt cap, so it comes back as Flat after a round trip.
    case CapStyle::Triangle: return FZ_LINECAP_BUTT;
    }
    out_of_range("cap", static_cast<int>(cap));
}

fz_linejoin TronExtensions::ToTron(LineJoin join)
{
    switch (join) {
    case LineJoin::Miter: return FZ_LINEJOIN_MITER;
    case LineJoin::Bevel: return FZ_LINEJOIN_BEVEL;
    case LineJoin::Round: return FZ_LINEJOIN_ROUND;
    }
    out_of_range("join", static_cast<int>(join));
}

CapStyle TronExtensions::ToPortable(fz_linecap tronCap)
{
    switch (tronCap) {
    case FZ_LINECAP_BUTT: return CapStyle::Flat;
    case FZ_LINECAP_ROUND: return CapStyle::Round;
    case FZ_LINECAP_SQUARE: return CapStyle::Square;
    // Only the three caps above have a portable reading; any other throws.
    default: out_of_range("tronCap", static_cast<int>(tronCap));
    }
}

LineJoin TronExtensions::ToPortable(fz_linejoin tronJoin)
{
    switch (tronJoin) {
    case FZ_LINEJOIN_MITER: return LineJoin::Miter;
    case FZ_LINEJOIN_ROUND: return LineJoin::Round;
    case FZ_LINEJOIN_BEVEL: return LineJoin::Bevel;
    // Joins are as strict as caps: one outside the three above throws.
    default: out_of_range("tronJoin", static_cast<int>(tronJoin));
    }
}

int TronExtensions::ToDegrees(int rotation)
{
    // The input counts quarter turns, so 3 gives 270. Degrees passed by mistake, such as 90, are
    // refused.
    if (rotation < 0 || rotation > 3)
        out_of_range("rotation", rotation);
    return rotation * 90;
}

int TronExtensions::ToTron(PageRotation rotation, bool inverse)
{
    switch (rotation) {
    case PageRotation::None: return 0;
    // The inverse is the turn that undoes this one: one quarter is undone by three and three by
    // one, while a half turn undoes itself and ignores the flag.
    case PageRotation::Clockwise90: return inverse ? 3 : 1;
    case PageRotation::Clockwise180: return 2;
    case PageRotation::Clockwise270: return inverse ? 1 : 3;
    }
    out_of_range("rotation", static_cast<int>(rotation));
}

PageLabelStyle TronExtensions::ToPageLabelStyle(const std::optional<std::string>& style)
{
    if (!style)
        return PageLabelStyle::None;
    // Case carries meaning here: R and r, like A and a, are different styles, so the text must not
    // be folded before comparing.
    if (*style == "D")
        return PageLabelStyle::Decimal;
    if (*style == "R")
        return PageLabelStyle::RomanUppercase;
    if (*style == "r")
        return PageLabelStyle::RomanLowercase;
    if (*style == "A")
        return PageLabelStyle::AlphabeticUppercase;
    if (*style == "a")
        return PageLabelStyle::AlphabeticLowercase;
    // The offending value is a text and the exception wants a number, so -1 is reported in its
    // place.
    out_of_range("style", -1);
}

PageLabel TronExtensions::ToPortable(const kit::PageLabelRange& range, int pageIndex)
{
    PageLabel label;
    // A zero style character means the range has no numbering style. It must become nullopt, since
    // a one-character string holding it would match no style and throw.
    label.Style = ToPageLabelStyle(range.style ? std::optional<std::string>(std::string(1, range.style)) : std::nullopt);
    // The title belongs to this one page, while style, prefix and start are the same for every
    // page of the range.
    label.LabelTitle = QString::fromStdString(kit::page_label_text(range, pageIndex));
    label.Prefix = QString::fromStdString(range.prefix);
    label.StartAt = range.start;
    return label;
}

CharacterAlignment TronExtensions::ToCharacterAlignment(int tronJustification)
{
    switch (tronJustification) {
    case 0: return CharacterAlignment::Left;
    case 1: return CharacterAlignment::Center;
    case 2: return CharacterAlignment::Right;
    default: out_of_range("tronJustification", tronJustification);
    }
}

std::string TronExtensions::ToTron(Enumerations::LinkHighLight highlight)
{
    using Enumerations::LinkHighLight;
    switch (highlight) {
    case LinkHighLight::None: return "N";
    case LinkHighLight::Invert: return "I";
    case LinkHighLight::Outline: return "O";
    case LinkHighLight::Push: return "P";
    }
    out_of_range("highlight", static_cast<int>(highlight));
}

std::string TronExtensions::ToTron(Enumerations::LinkAnnotationBorderStyle style)
{
    using Enumerations::LinkAnnotationBorderStyle;
    switch (style) {
    case LinkAnnotationBorderStyle::None:
    // None and Solid are both written as S, so the name alone cannot tell them apart afterwards.
    case LinkAnnotationBorderStyle::Solid: return "S";
    case LinkAnnotationBorderStyle::Dashed: return "D";
    case LinkAnnotationBorderStyle::Underline: return "U";
    }
    out_of_range("style", static_cast<int>(style));
}

pc_number_format_kind TronExtensions::ToTron(Data::NumberFormatType format)
{
    switch (format) {
    case Data::NumberFormatType::Decimal: return pc_number_format_kind::Decimal;
    case Data::NumberFormatType::Fraction: return pc_number_format_kind::Fraction;
    case Data::NumberFormatType::Round: return pc_number_format_kind::Round;
    case Data::NumberFormatType::Truncate: return pc_number_format_kind::Truncate;
    }
    out_of_range("format", static_cast<int>(format));
}

Data::NumberFormatType TronExtensions::ToPortable(pc_number_format_kind format)
{
    // Converts by number, so it holds only while both enums number their members alike; the other
    // direction matches by name.
    return static_cast<Data::NumberFormatType>(static_cast<int>(format));
}

std::int32_t TronExtensions::GetInt32(const pc_dictionary& dict, std::string_view key, std::int32_t fallback)
{
    auto n = dict.get_number(key);
    // The range is tested before the cast, because converting a double that does not fit is
    // undefined. Within the range the fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (!n || *n < INT32_MIN || *n > INT32_MAX)
        return fallback;
    return static_cast<std::int32_t>(*n);
}

double TronExtensions::GetDouble(const pc_dictionary& dict, std::string_view key, double fallback)
{
    return dict.get_number(key).value_or(fallback);
}

double TronExtensions::GetProportionF(const pc_dictionary& dict, std::string_view key, double fallback)
{
    auto n = dict.get_number(key);
    // Only a stored number is clamped, so 1.7 reads as 1; the fallback is returned exactly as the
    // caller gave it.
    return n ? std::clamp(*n, 0.0, 1.0) : fallback;
}

std::optional<QString> TronExtensions::GetUri(const pc_dictionary& dict, std::string_view key)
{
    return Portable::WebAddressOf(dict, key);
}

std::optional<QString> TronExtensions::GetSubject(const pc_dictionary& annot)
{
    auto text = annot.get_text("Subj");
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

std::optional<std::string> TronExtensions::GetNameValueByKey(const pc_dictionary& dict, std::string_view key,
                                                             std::string_view name_key)
{
    auto sub = dict.get_dictionary(key);
    // Looks one level down: the name is read from the dictionary under key, and a missing
    // dictionary gives the same empty result as a missing name.
    return sub ? sub->get_name(name_key) : std::nullopt;
}

} // namespace Kestrova::Shared::Document::PdfTron::Extensions
