/*
 * Translates between the engine's types and the portable document model, in both directions. Small
 * converters for points, matrices, colours and dates carry the larger jobs: reading annotation
 * entries through a temporary SdkDictionary, drawing portable paths, texts and images into engine
 * content, and turning engine paths and texts back into portable elements. CreateAppearance and
 * the SetBackground overloads draw through CreatePath, which takes its paint settings from
 * CreateGraphicState; AsPath and AsText undo that mapping, so the number codes on both sides must
 * agree. Annotation readers mostly answer a missing entry with a default, while drawing raises an
 * exception when the engine refuses an object. No state is kept here between calls, but Log,
 * CreateText and CreateImage use the shared SdkEngine instance.
 */
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"

#include "Kv.Shared.Document.Portable/PortableValues.h"

#include "Kestrova.PDF.SDK.UWP/PdfColor.h"
#include "Kestrova.PDF.SDK.UWP/PdfColorSpace.h"
#include "Kestrova.PDF.SDK.UWP/PdsArray.h"
#include "Kestrova.PDF.SDK.UWP/PdfFont.h"
#include "Kestrova.PDF.SDK.UWP/PdsContentParams.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdfTextState.h"
#include "Kestrova.PDF.SDK.UWP/PdsPathPoint.h"
#include "Kestrova.PDF.SDK.UWP/PsSysFont.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Diagnostics/Logging/LogProperties.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"
#include "Kv.Shared.Types/EnumName.h"
#include "Kv.Shared.Document/Data/DataImage.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/QuadraticBezierSegment2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include "pc_annotation_conventions.h"
#include "pc_date.h"


#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Kestrova::Sdk {

using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::NotSupportedException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::SeverityLevel;
using namespace Shared::Types::Geometry;
using Shared::Types::Geometry::Enumerations::BlendMode2D;
using Shared::Types::Geometry::Enumerations::CapStyle;
using Shared::Types::Geometry::Enumerations::FillRule2D;
using Shared::Types::Geometry::Enumerations::LineJoin;
using Shared::Types::Geometry::Enumerations::RotationDirection;

namespace {

// The largest offset a PDF date may carry.

std::uint8_t ToByte(double proportion) { return static_cast<std::uint8_t>(std::clamp(proportion, 0.0, 1.0) * 255 + 0.5); }

double CheckedProportion(double value)
{
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well. GetBorderColor relies on this to reject text that is not a number.
    if (!(value >= 0 && value <= 1))
        throw ArgumentOutOfRangeException(QStringLiteral("value"), value, QStringLiteral("Value must be between 0 and 1."));
    return value;
}

} // namespace

// The engine's own last error takes precedence: when it has a message, that message and its type
// are logged and the exception is not. The exception is written only when the engine is stopped,
// fails to answer or has no message. With neither a message nor an exception nothing is logged.
void SdkExtensions::Log(const std::exception_ptr& exception, std::source_location where)
{
    QString message;
    std::int32_t type = 0;
    try {
        // Asked first so that logging does not request an instance from an engine that has not
        // been started.
        if (SdkEngine::IsStarted()) {
            const PdfSDK sdk = SdkEngine::Instance();
            message = sdk.GetError();
            type = sdk.GetErrorType();
        }
    } catch (...) {
        // The engine itself is gone: the exception is all there is to tell.
    }
    if (message.isEmpty()) {
        // A null exception_ptr is allowed and simply leaves nothing to write.
        if (exception)
            Logger::Write(exception, true, {}, std::nullopt, where);
        return;
    }
    LogProperties properties{
        {QStringLiteral("Error type"), QString::number(type)},
        {QStringLiteral("Error message"), message},
    };
    Logger::Write(SeverityLevel::Error, QStringLiteral("SdkException - ") + message, properties, where);
}

Rectangle2D SdkExtensions::ToPortable(const PdfRect& rect)
{
    // The engine rectangle may have its edges in either order, so they are sorted here. Left 50
    // and right 10 become a minimum x of 10 and a maximum x of 50.
    return Rectangle2D(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                       std::max(rect.top, rect.bottom));
}

PdfRect SdkExtensions::ToSdk(const Rectangle2D& r)
{
    // PDF's y axis points upwards, so the larger y becomes the top edge. The arguments go in as
    // left, top, right, bottom, and the values narrow to float.
    return PdfRect(static_cast<float>(r.MinX()), static_cast<float>(r.MaxY()), static_cast<float>(r.MaxX()),
                   static_cast<float>(r.MinY()));
}

Matrix2D SdkExtensions::ToPortable(const PdfMatrix& m)
{
    return Matrix2D(m.a, m.b, m.c, m.d, m.e, m.f, TransformationMode::None);
}

PdfMatrix SdkExtensions::ToSdk(const Matrix2D& m)
{
    // The third row of the portable matrix holds the translation and lands in the engine's e and
    // f. ToPortable reads the six values in the same order, so a matrix survives the round trip
    // except for the narrowing to float.
    return PdfMatrix(static_cast<float>(m.M11()), static_cast<float>(m.M12()), static_cast<float>(m.M21()),
                     static_cast<float>(m.M22()), static_cast<float>(m.M31()), static_cast<float>(m.M32()));
}

Point2D SdkExtensions::ToPortable(const PdfPoint& point) { return Point2D(point.x, point.y); }

PdfPoint SdkExtensions::ToSdk(Point2D point) { return PdfPoint(static_cast<float>(point.X()), static_cast<float>(point.Y())); }

// The engine colour has no alpha, so it is lost here and has to travel separately as an opacity.
PdfRGB SdkExtensions::ToSdk(ColorComponents color) { return PdfRGB(color.Red(), color.Green(), color.Blue()); }

// Alpha is a proportion from 0 to 1, unlike the channels, which run from 0 to 255. A channel
// outside its range throws, whereas an alpha outside its range is clamped by ToByte.
SdkExtensions::ColorComponents SdkExtensions::ToPortable(const PdfRGB& color, double alpha)
{
    const double r = CheckedProportion(color.r / 255.0);
    const double g = CheckedProportion(color.g / 255.0);
    const double b = CheckedProportion(color.b / 255.0);
    return ColorComponents(ToByte(r), ToByte(g), ToByte(b), ToByte(alpha));
}

PdfQuad SdkExtensions::ToSdk(const TextQuad2D& quad)
{
    // The engine quad keeps its corners behind shared pointers, so a separate point is allocated
    // for each one.
    auto point = [](Point2D p) { return std::make_shared<PdfPoint>(ToSdk(p)); };
    return PdfQuad(point(quad.Point4()), point(quad.Point3()), point(quad.Point1()), point(quad.Point2()));
}

TextQuad2D SdkExtensions::ToPortable(const PdfQuad& quad)
{
    // A corner pointer may be null; a default point then takes its place, so a partly filled quad
    // still converts. The corners are handed on counter-clockwise, starting at the bottom left.
    auto point = [](const std::shared_ptr<PdfPoint>& p) { return p ? ToPortable(*p) : Point2D(); };
    return TextQuad2D(point(quad.bl), point(quad.br), point(quad.tr), point(quad.tl));
}

SdkExtensions::PageRotation SdkExtensions::ToPortableRotation(PdfRotate rotate)
{
    // Only the four quarter turns are accepted. A value such as 360 or -90 is not reduced to one
    // of them but throws, so callers must normalise angles first.
    switch (rotate) {
    case 0:
        return PageRotation::None;
    case 90:
        return PageRotation::Clockwise90;
    case 180:
        return PageRotation::Clockwise180;
    case 270:
        return PageRotation::Clockwise270;
    default:
        throw ArgumentOutOfRangeException(QStringLiteral("rotation"), rotate, QStringLiteral("Not a page rotation."));
    }
}

PdfRotate SdkExtensions::ToSdk(PageRotation rotation)
{
    switch (rotation) {
    case PageRotation::None:
        return 0;
    case PageRotation::Clockwise90:
        return 90;
    case PageRotation::Clockwise180:
        return 180;
    case PageRotation::Clockwise270:
        return 270;
    }
    // Reached only when the enumeration holds a value outside its four names, for instance after a
    // cast from an integer.
    throw ArgumentOutOfRangeException(QStringLiteral("rotation"), static_cast<int>(rotation),
                                      QStringLiteral("Not a page rotation."));
}

// Gives the same turn measured in the other direction: 90 and 270 change places, while 0 and 180
// read the same both ways. Applying it twice returns the original value.
PdfRotate SdkExtensions::ToCounterClockwise(PdfRotate rotate)
{
    if (rotate == 90)
        return 270;
    if (rotate == 270)
        return 90;
    return rotate;
}

QString SdkExtensions::ToSdkString(const std::optional<QDateTime>& date)
{
    // A missing date and an invalid one both yield an empty string; DateToPortable in turn reads
    // an empty string as no date.
    if (!date || !date->isValid())
        return {};
    // The offset is split into a sign and an absolute value before dividing, so that the sign
    // appears once. An offset of -19800 seconds is -330 minutes and is written as -05'30'.
    const int offset = date->offsetFromUtc() / 60;
    const int absolute = std::abs(offset);
    return date->toString(QStringLiteral("'D:'yyyyMMddHHmmss"))
           + QStringLiteral("%1%2'%3'")
                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(absolute / 60, 2, 10, QLatin1Char('0'))
                 .arg(absolute % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> SdkExtensions::DateToPortable(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return Shared::Document::Portable::ToDateTime(pc_parse_date(text.toStdString()));
}

// Accepts an opacity stored either as a proportion or as a percentage. Values up to 1 are taken as
// they are and larger ones are divided by 100, so 0.5 and 50 both give 0.5, and 250 gives 2.5,
// clamped to 1. A stored 1 therefore means fully opaque, not one percent. NaN counts as opaque and
// is caught first, since clamping would not remove it.
double SdkExtensions::OpacityValue(double stored)
{
    if (std::isnan(stored))
        return 1;
    const double value = stored <= 1 ? stored : stored / 100;
    return std::clamp(value, 0.0, 1.0);
}

// A missing CA entry means fully opaque. The colour readers for text, border and stroke take their
// alpha from here.
double SdkExtensions::GetOpacity(const PdsDictionary& annot)
{
    const std::optional<double> stored = SdkDictionary(annot).get_number("CA");
    return stored ? pc_normalize_opacity(*stored) : 1.0;
}

QList<double> SdkExtensions::GetDashedLineStyle(const PdsDictionary& annot)
{
    const auto border = annot.GetDictionary(QStringLiteral("BS"));
    // An empty list means that the border is not dashed. That covers a missing BS dictionary, a
    // missing S entry and any style other than D.
    if (!border || !border->Known(QStringLiteral("S")) || border->GetText(QStringLiteral("S")) != QStringLiteral("D"))
        return {};
    const auto dashes = border->GetArray(QStringLiteral("D"));
    // A border marked as dashed but without a D array gets three units on and three off.
    if (!dashes)
        return {3, 3};
    QList<double> pattern;
    for (int32_t i = 0; i < dashes->GetNumObjects(); ++i)
        pattern.append(dashes->GetNumber(i));
    return pattern;
}

// A callout line has either two points (four numbers) or three (six numbers). With 5 numbers, or
// fewer than 4, there is no usable line and the result is empty; numbers beyond the sixth are
// ignored.
std::optional<QList<Point2D>> SdkExtensions::GetCalloutLinePoints(const PdsDictionary& annot)
{
    const auto line = annot.GetArray(QStringLiteral("CL"));
    if (!line)
        return std::nullopt;
    const int32_t count = line->GetNumObjects();
    // The index counts numbers, not points, so successive points start at 0, 2 and 4.
    auto point = [&](int32_t i) { return Point2D(line->GetNumber(i), line->GetNumber(i + 1)); };
    if (count == 4)
        return QList<Point2D>{point(0), point(2)};
    if (count < 6)
        return std::nullopt;
    return QList<Point2D>{point(0), point(2), point(4)};
}

// Looks in the default appearance string for the first rg operator, which in PDF sets an RGB fill
// colour from the three numbers before it. In "1 0 0 rg /Helv 12 Tf" the operator is piece 3 and
// pieces 0 to 2 give red. Without DA or rg the result is the zero colour. The alpha comes from CA.
SdkExtensions::ColorComponents SdkExtensions::GetBorderColor(const PdsDictionary& annot)
{
    if (!annot.Known(QStringLiteral("DA")))
        return ColorComponents(0u);
    const QStringList pieces = annot.GetText(QStringLiteral("DA")).split(QLatin1Char(' '));
    constexpr int count = 3;
    // Starts at 3 because an earlier operator could not have three operands in front of it, and
    // the index below would turn negative.
    for (int i = count; i < pieces.size(); ++i) {
        if (pieces[i] != QStringLiteral("rg"))
            continue;
        double components[count];
        for (int k = 0; k < count; ++k) {
            // Splitting on single spaces leaves empty pieces where spaces are doubled; an empty
            // operand is read as 0.
            const QString piece = pieces[i - count + k].isEmpty() ? QStringLiteral("0") : pieces[i - count + k];
            bool ok = false;
            const double value = piece.toDouble(&ok);
            // An operand that does not parse is passed on as NaN, so it throws in the same way as
            // a number outside 0 to 1.
            components[k] = CheckedProportion(ok ? value : std::nan(""));
        }
        return ColorComponents(ToByte(components[0]), ToByte(components[1]), ToByte(components[2]),
                               ToByte(GetOpacity(annot)));
    }
    return ColorComponents(0u);
}

// The shared convention code decides whether the entry is a usable rectangle; if it is not, the
// caller receives a default Rectangle2D rather than an error.
Rectangle2D SdkExtensions::GetRectangle(const PdsDictionary& dict, const QString& key)
{
    const std::optional<pc_rect> rect = pc_read_rect(SdkDictionary(dict), key.toStdString());
    return rect ? Rectangle2D(rect->min_x, rect->min_y, rect->max_x, rect->max_y) : Rectangle2D();
}

std::optional<QDateTime> SdkExtensions::GetCreationDate(const PdsDictionary& annot)
{
    return annot.Known(QStringLiteral("CreationDate")) ? DateToPortable(annot.GetText(QStringLiteral("CreationDate")))
                                                       : std::nullopt;
}

std::optional<QDateTime> SdkExtensions::GetModificationDate(const PdsDictionary& annot)
{
    return annot.Known(QStringLiteral("M")) ? DateToPortable(annot.GetText(QStringLiteral("M"))) : std::nullopt;
}

namespace {

// Reads through SdkDictionary, whose strings are converted here as UTF-8. A missing entry stays
// distinct from an empty text.
std::optional<QString> TextEntry(const PdsDictionary& dict, const char* key)
{
    const auto text = SdkDictionary(dict).get_text(key);
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

// Reads a whole array of numbers, or gives nothing when the key holds no array. An item that is
// not a number becomes 0 instead of being skipped, because callers pair up the values by position.
std::optional<QList<double>> NumbersOf(const PdsDictionary& dict, const char* key)
{
    const auto array = SdkDictionary(dict).get_array(key);
    if (!array)
        return std::nullopt;
    QList<double> numbers;
    for (std::size_t i = 0; i < array->size(); ++i)
        numbers.append(array->get_number(i).value_or(0));
    return numbers;
}

// Cuts the fraction off: 0.5 gives 127 here but 128 in ToByte. GetColor and GetInteriorColor use
// this for the channels and ToByte for the alpha.
std::uint8_t Truncated(double component) { return static_cast<std::uint8_t>(std::clamp(component, 0.0, 1.0) * 255); }

} // namespace

std::optional<QString> SdkExtensions::GetUniqueID(const PdsDictionary& annot) { return TextEntry(annot, "NM"); }

std::optional<QString> SdkExtensions::GetAuthor(const PdsDictionary& annot) { return TextEntry(annot, "T"); }

std::optional<QString> SdkExtensions::GetSubject(const PdsDictionary& annot) { return TextEntry(annot, "Subj"); }

// A missing or empty C array means no colour and gives the zero colour. An array with a length
// other than three, such as a gray or CMYK one, gives black with the annotation's opacity instead.
SdkExtensions::ColorComponents SdkExtensions::GetColor(const PdsDictionary& annot)
{
    const auto numbers = NumbersOf(annot, "C");
    if (!numbers || numbers->isEmpty())
        return ColorComponents(0u);
    const std::uint8_t alpha = ToByte(GetOpacity(annot));
    if (numbers->size() != 3)
        return ColorComponents(0, 0, 0, alpha);
    return ColorComponents(Truncated((*numbers)[0]), Truncated((*numbers)[1]), Truncated((*numbers)[2]), alpha);
}

// Stricter than GetColor: any IC array that does not hold exactly three numbers counts as no fill.
// The alpha comes from FillOpacity, not from CA, so fill and outline can differ in opacity;
// without that entry the fill is opaque.
SdkExtensions::ColorComponents SdkExtensions::GetInteriorColor(const PdsDictionary& annot)
{
    const auto numbers = NumbersOf(annot, "IC");
    if (!numbers || numbers->size() != 3)
        return ColorComponents(0u);
    const std::optional<double> stored = SdkDictionary(annot).get_number("FillOpacity");
    const std::uint8_t alpha = ToByte(stored ? pc_normalize_opacity(*stored) : 1.0);
    return ColorComponents(Truncated((*numbers)[0]), Truncated((*numbers)[1]), Truncated((*numbers)[2]), alpha);
}

// Maps the H name to a number: N to 0, O to 2, P to 3 and any other name to 1. A missing entry
// gives 0, while an entry that is present but is not a name gives 1, which is why Known is asked
// separately.
int SdkExtensions::GetHighlightingMode(const PdsDictionary& annot)
{
    const auto mode = SdkDictionary(annot).get_name("H");
    if (!mode)
        return annot.Known(QStringLiteral("H")) ? 1 : 0;
    if (*mode == "N")
        return 0;
    if (*mode == "O")
        return 2;
    if (*mode == "P")
        return 3;
    return 1;
}

// Only clamps and knows no percentages: a stored 50 becomes 1, not 0.5 as in OpacityValue. A
// missing entry gives 1.
double SdkExtensions::GetProportionF(const PdsDictionary& dict, const QString& key)
{
    const std::optional<double> stored = SdkDictionary(dict).get_number(key.toStdString());
    return stored ? std::clamp(*stored, 0.0, 1.0) : 1.0;
}

// Returns 0 both when there is no BE dictionary and when it has no numeric I, so the caller cannot
// tell the two apart.
double SdkExtensions::GetBorderEffectIntensity(const PdsDictionary& annot)
{
    const auto effect = SdkDictionary(annot).get_dictionary("BE");
    return effect ? effect->get_number("I").value_or(0) : 0;
}

bool SdkExtensions::IsCloudy(const PdsDictionary& annot) { return pc_read_cloudy(SdkDictionary(annot)); }

// The flag tells whether the annotation belongs to a group and the string is that group's primary
// id. Outside a group the string is empty and should not be used.
std::pair<bool, QString> SdkExtensions::IsInGroup(const PdsDictionary& annot)
{
    const std::optional<pc_group> group = pc_read_group(SdkDictionary(annot));
    if (!group)
        return {false, QString()};
    return {true, QString::fromStdString(group->primary_id)};
}

QList<QString> SdkExtensions::GetGroupMembers(const PdsDictionary& annot)
{
    const std::optional<pc_group> group = pc_read_group(SdkDictionary(annot));
    QList<QString> ids;
    if (group)
        for (const std::string& id : group->member_ids)
            ids.append(QString::fromStdString(id));
    return ids;
}

// The L array holds the start point's x and y, then those of the end point. Two numbers are enough
// here, while GetEndPoint needs four; a shorter array gives a default point.
Point2D SdkExtensions::GetStartPoint(const PdsDictionary& annot)
{
    const auto numbers = NumbersOf(annot, "L");
    return numbers && numbers->size() >= 2 ? Point2D((*numbers)[0], (*numbers)[1]) : Point2D();
}

Point2D SdkExtensions::GetEndPoint(const PdsDictionary& annot)
{
    const auto numbers = NumbersOf(annot, "L");
    return numbers && numbers->size() >= 4 ? Point2D((*numbers)[2], (*numbers)[3]) : Point2D();
}

QList<Point2D> SdkExtensions::GetVertices(const PdsDictionary& annot)
{
    QList<Point2D> points;
    // Takes the numbers in pairs. A last number without a partner is dropped, so seven numbers
    // give three points, the same count that GetVertexCount reports.
    if (const auto numbers = NumbersOf(annot, "Vertices"))
        for (qsizetype i = 0; i + 1 < numbers->size(); i += 2)
            points.append(Point2D((*numbers)[i], (*numbers)[i + 1]));
    return points;
}

std::int32_t SdkExtensions::GetVertexCount(const PdsDictionary& annot)
{
    const auto numbers = NumbersOf(annot, "Vertices");
    return numbers ? static_cast<std::int32_t>(numbers->size() / 2) : 0;
}

Point2D SdkExtensions::GetVertex(const PdsDictionary& annot, std::int32_t i)
{
    const auto numbers = NumbersOf(annot, "Vertices");
    // The highest position needed is 2i + 1, so vertex 2 needs six numbers. The product is formed
    // in qsizetype so that a large index does not overflow before the comparison. A bad index
    // gives a default point, not an exception.
    if (!numbers || i < 0 || 2 * static_cast<qsizetype>(i) + 1 >= numbers->size())
        return Point2D();
    return Point2D((*numbers)[2 * i], (*numbers)[2 * i + 1]);
}

// Counts the entries of InkList, one per stroke. The array is read anew on every call, as it is in
// GetPoint, so GetInkPaths suits a walk over the whole drawing better.
std::int32_t SdkExtensions::GetPathCount(const PdsDictionary& annot)
{
    const auto ink = SdkDictionary(annot).get_array("InkList");
    return ink ? static_cast<std::int32_t>(ink->size()) : 0;
}

std::int32_t SdkExtensions::GetPointCount(const PdsDictionary& annot, std::int32_t i)
{
    const auto ink = SdkDictionary(annot).get_array("InkList");
    // A negative index must be stopped before the cast, which would turn it into a huge unsigned
    // one.
    const auto stroke = ink && i >= 0 ? ink->get_array(static_cast<std::size_t>(i)) : nullptr;
    return stroke ? static_cast<std::int32_t>(stroke->size()) : 0;
}

Point2D SdkExtensions::GetPoint(const PdsDictionary& annot, std::int32_t i, std::int32_t j)
{
    const auto ink = SdkDictionary(annot).get_array("InkList");
    const auto stroke = ink && i >= 0 ? ink->get_array(static_cast<std::size_t>(i)) : nullptr;
    // Here j counts points, not numbers: point 2 sits at positions 4 and 5 and needs a stroke of
    // at least six numbers. Otherwise a default point comes back.
    if (!stroke || j < 0 || 2 * static_cast<std::size_t>(j) + 1 >= stroke->size())
        return Point2D();
    const std::size_t k = 2 * static_cast<std::size_t>(j);
    return Point2D(stroke->get_number(k).value_or(0), stroke->get_number(k + 1).value_or(0));
}

// Turns every usable stroke into an open, unfilled figure of straight lines. The result is never
// null: without an InkList it is a geometry with no figures.
std::shared_ptr<PathGeometry2D> SdkExtensions::GetInkPaths(const PdsDictionary& annot)
{
    auto geometry = std::make_shared<PathGeometry2D>();
    const auto ink = SdkDictionary(annot).get_array("InkList");
    for (std::size_t i = 0; ink && i < ink->size(); ++i) {
        const auto stroke = ink->get_array(i);
        // Skipped strokes leave no figure behind, so a figure's position may differ from its
        // stroke's index in InkList.
        if (!stroke || stroke->size() == 0)
            continue;
        auto number = [&](std::size_t k) { return stroke->get_number(k).value_or(0); };
        auto figure = std::make_shared<PathFigure2D>(Point2D(number(0), number(1)));
        figure->SetIsClosed(false);
        figure->SetIsFilled(false);
        // The first pair is already the start point, so the segments begin at number 2. A trailing
        // number without a partner is left out.
        for (std::size_t k = 2; k + 1 < stroke->size(); k += 2)
            figure->Segments().push_back(std::make_shared<LineSegment2D>(Point2D(number(k), number(k + 1))));
        geometry->Figures().push_back(figure);
    }
    return geometry;
}

// Shrinks the given rectangle by the RD insets, in the order left, bottom, right, top. With left
// 0, bottom 0, right 200, top 100 and insets 1, 2, 3, 4 the result runs from (1, 2) to (197, 96).
// Fewer than four insets give no rectangle. ToPortable sorts the edges should large insets make
// them cross.
std::optional<Rectangle2D> SdkExtensions::GetContentRect(const PdsDictionary& annot, const PdfRect& b)
{
    const auto insets = NumbersOf(annot, "RD");
    if (!insets || insets->size() < 4)
        return std::nullopt;
    return ToPortable(PdfRect(static_cast<float>(b.left + (*insets)[0]), static_cast<float>(b.top - (*insets)[3]),
                              static_cast<float>(b.right - (*insets)[2]), static_cast<float>(b.bottom + (*insets)[1])));
}

std::int32_t SdkExtensions::GetInt32(const PdsDictionary& dict, const QString& key, std::int32_t defaultValue)
{
    const std::optional<double> value = SdkDictionary(dict).get_number(key.toStdString());
    // Casting a double outside the int32 range is undefined in C++, so such values give the
    // default. The limits are chosen for truncation: 2147483647.9 still passes and becomes
    // 2147483647, and -2147483648.5 becomes -2147483648.
    if (!value || *value >= 2147483648.0 || *value <= -2147483649.0)
        return defaultValue;
    return static_cast<std::int32_t>(std::trunc(*value));
}

double SdkExtensions::GetDouble(const PdsDictionary& dict, const QString& key, double defaultValue)
{
    return SdkDictionary(dict).get_number(key.toStdString()).value_or(defaultValue);
}

// Lets the caller choose how a missing entry looks: no value at all, or an empty text that needs
// no further check.
std::optional<QString> SdkExtensions::GetText(const PdsDictionary& dict, const QString& key, bool nullIfMissing)
{
    const auto text = TextEntry(dict, key.toUtf8().constData());
    if (text)
        return text;
    return nullIfMissing ? std::nullopt : std::optional<QString>(QString(""));
}

SdkExtensions::Matrix2D SdkExtensions::GetMatrix(const PdsDictionary& dict, const QString& key)
{
    const auto numbers = NumbersOf(dict, key.toUtf8().constData());
    // Anything but exactly six numbers counts as no transformation. An item of the six that is not
    // a number has already become 0 in NumbersOf.
    if (!numbers || numbers->size() != 6)
        return Matrix2D::Identity();
    const QList<double>& n = *numbers;
    return Matrix2D(n[0], n[1], n[2], n[3], n[4], n[5], TransformationMode::None);
}

void SdkExtensions::Put(const PdsDictionary& dict, const QString& key, const Matrix2D& matrix)
{
    dict.PutMatrix(key, ToSdk(matrix));
}

void SdkExtensions::Put(const PdsDictionary& dict, const QString& key, const QDateTime& date)
{
    // Uses the same notation as ToSdkString, so the two must change together or written dates will
    // differ in form. An offset of 90 minutes ends in +01'30'. Unlike ToSdkString, this does not
    // test whether the date is valid.
    const int offset = date.offsetFromUtc() / 60;
    const int absolute = std::abs(offset);
    dict.PutString(key, date.toString(QStringLiteral("'D:'yyyyMMddHHmmss")) +
                            QStringLiteral("%1%2'%3'")
                                .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                .arg(absolute / 60, 2, 10, QLatin1Char('0'))
                                .arg(absolute % 60, 2, 10, QLatin1Char('0')));
}

Shared::Types::Geometry::Enumerations::CharacterAlignment SdkExtensions::ToPortable(PdfTextAlignment alignment)
{
    using Shared::Types::Geometry::Enumerations::CharacterAlignment;
    switch (alignment) {
    case kTextAlignmentLeft:
        return CharacterAlignment::Left;
    case kTextAlignmentRight:
        return CharacterAlignment::Right;
    case kTextAlignmentCenter:
        return CharacterAlignment::Center;
    case kTextAlignmentJustify:
        return CharacterAlignment::Justify;
    default:
        throw ArgumentOutOfRangeException(QStringLiteral("textAlignment"), alignment, QStringLiteral("Not a text alignment."));
    }
}

// Matches PDF line ending names exactly, including case. The two names with a leading R are the
// reversed arrows. An unknown or empty name gives None rather than an error, so a line with an
// unfamiliar ending can still be shown.
Shared::Types::Geometry::Enumerations::LineEndStyle SdkExtensions::LineEndToPortable(const QString& name)
{
    using Shared::Types::Geometry::Enumerations::LineEndStyle;
    // Static, so the table is built once, on the first call.
    static const QList<std::pair<QString, LineEndStyle>> names{
        {QStringLiteral("None"), LineEndStyle::None},
        {QStringLiteral("Square"), LineEndStyle::Square},
        {QStringLiteral("Circle"), LineEndStyle::Circle},
        {QStringLiteral("Diamond"), LineEndStyle::Diamond},
        {QStringLiteral("OpenArrow"), LineEndStyle::ArrowOpen},
        {QStringLiteral("ROpenArrow"), LineEndStyle::ArrowOpenReversed},
        {QStringLiteral("ClosedArrow"), LineEndStyle::ArrowClosed},
        {QStringLiteral("RClosedArrow"), LineEndStyle::ArrowClosedReversed},
        {QStringLiteral("Butt"), LineEndStyle::Butt},
        {QStringLiteral("Slash"), LineEndStyle::Slash},
    };
    for (const auto& [text, style] : names)
        if (text == name)
            return style;
    return LineEndStyle::None;
}

namespace {

// The LE array of a line names the start ending at index 0 and the other end at index 1. No value
// means there was no array or no name there, which differs from an explicit None.
std::optional<QString> LineEnd(const PdsDictionary& annot, std::size_t index)
{
    const auto ends = SdkDictionary(annot).get_array("LE");
    const auto name = ends ? ends->get_name(index) : std::nullopt;
    return name ? std::optional<QString>(QString::fromStdString(*name)) : std::nullopt;
}

} // namespace

std::optional<QString> SdkExtensions::GetStartStyle(const PdsDictionary& annot) { return LineEnd(annot, 0); }

std::optional<QString> SdkExtensions::GetEndStyle(const PdsDictionary& annot) { return LineEnd(annot, 1); }

Shared::Types::Geometry::Enumerations::LineEndStyle SdkExtensions::GetEndingStyle(const PdsDictionary& annot)
{
    // Here LE is read as a single name, not as the pair that GetStartStyle and GetEndStyle expect.
    // A missing name becomes an empty string and so ends up as None.
    const auto name = SdkDictionary(annot).get_name("LE");
    return LineEndToPortable(name ? QString::fromStdString(*name) : QString());
}

Shared::Document::Enumerations::LinePattern SdkExtensions::GetLinePattern(const PdsDictionary& annot)
{
    const auto text = TextEntry(annot, "LinePatternName");
    // An unknown pattern name is treated like a missing entry and gives None.
    const auto pattern = text ? Shared::Types::EnumFromName<Shared::Document::Enumerations::LinePattern>(*text) : std::nullopt;
    return pattern.value_or(Shared::Document::Enumerations::LinePattern::None);
}

Shared::Types::Geometry::Enumerations::BorderStyle SdkExtensions::GetCustomBorderStyle(const PdsDictionary& annot)
{
    const auto border = SdkDictionary(annot).get_dictionary("BS");
    // The style may be stored as a text string or as a name. Text is tried first, and the name is
    // read only if there was no text.
    std::optional<std::string> text = border ? border->get_text("CustomBorderStyle") : std::nullopt;
    if (!text && border)
        text = border->get_name("CustomBorderStyle");
    return Shared::Document::Geometry::BorderStyleExtensions::ToBorderStyle(text ? QString::fromStdString(*text) : QString());
}

SdkExtensions::ColorComponents SdkExtensions::GetTextColor(const PdsDictionary& annot)
{
    const auto style = TextEntry(annot, "DS");
    if (!style)
        return ColorComponents(0u);
    // Searches the style string for "color:" and then for the first # from there on. The seven
    // characters from that point are the # and six hex digits: "color:#FF0000;" gives #FF0000. If
    // either mark is missing the result is the zero colour.
    const qsizetype at = style->indexOf(QStringLiteral("color:"));
    const qsizetype hash = at < 0 ? -1 : style->indexOf(QLatin1Char('#'), at);
    if (hash < 0)
        return ColorComponents(0u);
    return ColorComponents::FromHexOrDefault(style->mid(hash, 7));
}

std::optional<Shared::Document::TextStyle> SdkExtensions::GetDefaultTextStyle(const PdsDictionary& annot)
{
    const auto style = TextEntry(annot, "DS");
    return style ? std::optional<Shared::Document::TextStyle>(Shared::Document::TextStyle::ToTextStyle(*style)) : std::nullopt;
}

namespace {

// Tells whether the annotation itself carries a non-empty colour array. GetStrokeColor and
// GetFillColor ask this first, because the engine's appearance supplies a plain RGB value that
// cannot say "no colour".
bool HasColourArray(const PdfAnnot& annot, const char* key)
{
    const auto dict = annot.GetObject();
    const auto array = dict ? SdkDictionary(*dict).get_array(key) : nullptr;
    return array && array->size() > 0;
}

} // namespace

SdkExtensions::ColorComponents SdkExtensions::GetStrokeColor(const PdfAnnot& annot)
{
    if (!HasColourArray(annot, "C"))
        return ColorComponents(0u);
    const auto dict = annot.GetObject();
    // The colour comes from the engine's appearance data, but the opacity comes from the
    // dictionary, since PdfRGB has no alpha.
    return ToPortable(annot.GetAppearance().border_color, dict ? GetOpacity(*dict) : 1.0);
}

SdkExtensions::ColorComponents SdkExtensions::GetFillColor(const PdfAnnot& annot)
{
    if (!HasColourArray(annot, "IC"))
        return ColorComponents(0u);
    const auto dict = annot.GetObject();
    // As in GetInteriorColor, a fill takes its opacity from FillOpacity and is opaque without it.
    const std::optional<double> stored = dict ? SdkDictionary(*dict).get_number("FillOpacity") : std::nullopt;
    return ToPortable(annot.GetAppearance().fill_color, stored ? pc_normalize_opacity(*stored) : 1.0);
}

// A negative width reported by the engine is raised to 0, so callers can rely on a thickness that
// is not negative.
float SdkExtensions::GetStrokeThickness(const PdfAnnot& annot) { return std::max(0.0f, annot.GetAppearance().border_width); }

Shared::Document::Enumerations::LinkAnnotationBorderStyle SdkExtensions::GetBorderStyle(const PdfAnnot& annot)
{
    using Shared::Document::Enumerations::LinkAnnotationBorderStyle;
    switch (annot.GetAppearance().border) {
    case kBorderSolid:
        return LinkAnnotationBorderStyle::Solid;
    case kBorderDashed:
        return LinkAnnotationBorderStyle::Dashed;
    case kBorderUnderline:
        return LinkAnnotationBorderStyle::Underline;
    // Border kinds other than solid, dashed and underline are reported as None.
    default:
        return LinkAnnotationBorderStyle::None;
    }
}

// Builds the paint settings that CreatePath and CreateText apply. Colours are created in a
// DeviceRGB space of the given document, with channels scaled from 0-255 to 0-1, while opacity
// stays in the 0-255 range. AsPath reads the same codes back, so a changed code here needs the
// matching change there.
PdfGraphicState SdkExtensions::CreateGraphicState(const PdfDoc& doc, const IVectorElement2D& element)
{
    auto space = doc.CreateColorSpace(kColorSpaceDeviceRGB);
    if (!space)
        throw NotSupportedException(QStringLiteral("The engine gave no RGB colour space."));
    auto colour = [&](ColorComponents argb) {
        std::shared_ptr<PdfColor> made = space->CreateColor();
        made->SetValue(0, argb.Red() / 255.0f);
        made->SetValue(1, argb.Green() / 255.0f);
        made->SetValue(2, argb.Blue() / 255.0f);
        return made;
    };
    PdfGraphicState state;
    state.line_width = static_cast<float>(element.StrokeThickness());
    const ColorComponents stroke = element.Stroke();
    const ColorComponents fill = element.Fill();
    state.color_state.stroke_color = colour(stroke);
    // An alpha of 0 switches the stroke off altogether instead of painting it invisibly; the fill
    // below follows the same rule.
    state.color_state.stroke_type = stroke.Alpha() != 0 ? kFillTypeSolid : kFillTypeNone;
    state.color_state.stroke_opacity = stroke.Alpha();
    state.color_state.fill_color = colour(fill);
    state.color_state.fill_type = fill.Alpha() != 0 ? kFillTypeSolid : kFillTypeNone;
    state.color_state.fill_opacity = fill.Alpha();
    // PDF has one cap style for both ends of a line, so only the start cap is used. It also has no
    // triangle cap, so that one is drawn flat. The PDF codes are 0 for butt, 1 for round and 2 for
    // square.
    switch (element.StartCap()) {
    case CapStyle::Flat:
    case CapStyle::Triangle:
        state.line_cap = 0;
        break;
    case CapStyle::Round:
        state.line_cap = 1;
        break;
    case CapStyle::Square:
        state.line_cap = 2;
        break;
    default:
        throw ArgumentOutOfRangeException(QStringLiteral("cap"), static_cast<int>(element.StartCap()), QString());
    }
    // These are PDF's line join codes: 0 for miter, 1 for round and 2 for bevel.
    switch (element.LineJoin()) {
    case LineJoin::Miter:
        state.line_join = 0;
        break;
    case LineJoin::Round:
        state.line_join = 1;
        break;
    case LineJoin::Bevel:
        state.line_join = 2;
        break;
    default:
        throw ArgumentOutOfRangeException(QStringLiteral("join"), static_cast<int>(element.LineJoin()), QString());
    }
    state.miter_limit = static_cast<float>(static_cast<double>(element.MiterLimit()));
    // Only Multiply is carried over; any other blend mode is written as 0, which AsPath reads as
    // Normal.
    state.blend_mode = element.BlendMode() == BlendMode2D::Multiply ? 1 : 0;
    return state;
}

// Adds one engine text object per line of the text, all with the same font and text state. The
// font is the first family in the comma-separated list that the system has and the document can
// take in: for "Foo, Arial" without Foo installed, Arial is used.
void SdkExtensions::CreateText(const PdsContent& content, const PdfDoc& doc, const Text2D& text)
{
    const PdfSDK sdk = SdkEngine::Instance();
    std::shared_ptr<PdfFont> font;
    for (const QString& family : text.FontFamily().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = family.trimmed();
        if (name.isEmpty())
            continue;
        auto system = sdk.FindSysFont(name, 0, 0);
        if (!system)
            continue;
        auto made = doc.CreateFont(&*system, 0, 0);
        // The system font is needed only to create the document font. It is released after that
        // call, and before the result is tested, so that a failed attempt releases it too.
        system->Destroy();
        if (made) {
            font = std::make_shared<PdfFont>(std::move(*made));
            break;
        }
    }
    // Without a system font the engine's standard Helvetica is used (a null
    // font), so the text always carries one.
    const PdfGraphicState graphic = CreateGraphicState(doc, text);
    PdfTextState state;
    state.color_state = graphic.color_state;
    // A thickness of 0 turns the outline off even if the stroke colour is opaque. The thickness is
    // compared after conversion to float, the precision the engine receives.
    if (!(static_cast<float>(text.StrokeThickness()) > 0))
        state.color_state.stroke_type = kFillTypeNone;
    state.font = font;
    state.font_size = static_cast<float>(text.FontSize());
    state.char_spacing = text.CharacterSpacing();
    const QStringList lines = text.Text().split(QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The line offset is the left factor, so it applies before the text's own transform and
        // the lines follow its rotation and scale. With a line height of 12, the third line lies
        // 24 units below the first in the text's own space.
        const Matrix2D placed = Matrix2D::CreateTranslation(0, -static_cast<double>(i) * static_cast<float>(text.LineHeight()))
                                * text.Transform();
        auto object = content.AddNewText(-1, font.get(), ToSdk(placed));
        if (!object)
            throw NotSupportedException(SdkEngine::Instance().GetError());
        object->SetTextState(state);
        object->SetText(lines[i]);
    }
}

// Adds one engine path made from all figures of the geometry, then sets its paint. The figures
// share one path object, so the fill rule works across them and an inner figure can cut a hole. A
// path without data still adds an empty object.
void SdkExtensions::CreatePath(const PdsContent& content, const PdfDoc& doc, const Path2D& path)
{
    auto made = content.AddNewPath(-1, ToSdk(path.Transform()));
    if (!made)
        throw NotSupportedException(QStringLiteral("The engine could not add a path."));
    if (const auto& data = path.Data()) {
        for (const auto& shared : data->Figures()) {
            const PathFigure2D& figure = *shared;
            Point2D current = figure.StartPoint();
            made->MoveTo(ToSdk(current));
            for (const auto& segment : figure.Segments()) {
                // The segment type decides which static_cast is valid below, so a new segment kind
                // needs its own case; an unknown one throws.
                switch (segment->Type()) {
                case PathSegmentType::Line:
                    made->LineTo(ToSdk(segment->Point()));
                    break;
                case PathSegmentType::Bezier: {
                    const auto& bezier = static_cast<const BezierSegment2D&>(*segment);
                    made->CurveTo(ToSdk(bezier.ControlPoint1()), ToSdk(bezier.ControlPoint2()), ToSdk(bezier.Point()));
                    break;
                }
                case PathSegmentType::QuadraticBezier: {
                    const auto& quadratic = static_cast<const QuadraticBezierSegment2D&>(*segment);
                    made->CurveTo(ToSdk(current), ToSdk(quadratic.ControlPoint()), ToSdk(quadratic.Point()));
                    break;
                }
                case PathSegmentType::Arc: {
                    const auto& arc = static_cast<const ArcSegment2D&>(*segment);
                    // The portable angle is in radians, and the factor, 180 divided by pi, turns
                    // it into degrees: pi / 2 becomes 90. The last two arguments pick one of the
                    // arcs that fit the same end points and radii.
                    made->ArcTo(ToSdk(arc.Point()), PdfPoint(static_cast<float>(arc.RadiusX()), static_cast<float>(arc.RadiusY())),
                                static_cast<float>(arc.Angle().Radians() * 57.29577951308232), arc.IsLarge(),
                                arc.Direction() == RotationDirection::Clockwise);
                    break;
                }
                default:
                    throw NotSupportedException(QStringLiteral("Unknown path segment."));
                }
                // Every segment starts where the one before it ended, so the end point is
                // remembered for segments that need their start.
                current = segment->Point();
            }
            if (figure.IsClosed())
                made->ClosePath();
        }
    }
    made->SetStroke(path.Stroke().Alpha() != 0);
    // Only an explicit Nonzero rule gives winding; a path without data falls to even-odd.
    made->SetFillType(path.Data() && path.Data()->FillRule() == FillRule2D::Nonzero ? kFillRuleWinding : kFillRuleEvenOdd);
    made->SetGState(CreateGraphicState(doc, path));
}

// Draws the paths first, then the images, then the texts into fresh content, and turns that into a
// stream object of the document. Null entries in the lists are skipped. A refusal by the engine
// along the way throws, and no stream is returned.
std::shared_ptr<PdsStream> SdkExtensions::CreateAppearance(const PdfDoc& doc,
                                                          const Shared::Document::Data::DataAppearance& appearance)
{
    auto content = doc.CreateContent();
    if (!content)
        throw NotSupportedException(SdkEngine::Instance().GetError());
    for (const auto& path : appearance.Paths())
        if (path)
            CreatePath(*content, doc, *path);
    for (const auto& image : appearance.Images()) {
        if (!image)
            continue;
        auto form = CreateImage(doc, image->Stream());
        if (!form)
            throw NotSupportedException(QStringLiteral("The engine cannot read this image: ") + SdkEngine::Instance().GetError());
        // An image fills the appearance.
        const Rectangle2D& at = appearance.Bounds();
        // PDF draws an image into a square of side 1, so the matrix scales it to the width and
        // height of the bounds and moves it to their lower left corner. Bounds from (10, 20) to
        // (110, 70) give 100, 0, 0, 50, 10, 20. The image's proportions are not kept.
        const PdfMatrix placed(static_cast<float>(at.Width()), 0, 0, static_cast<float>(at.Height()),
                               static_cast<float>(at.MinX()), static_cast<float>(at.MinY()));
        if (!content->AddNewImage(-1, &*form, placed))
            throw NotSupportedException(SdkEngine::Instance().GetError());
    }
    for (const auto& text : appearance.Text())
        if (text)
            CreateText(*content, doc, *text);
    const PdsContentParams params(2, 1, ToSdk(appearance.Bounds()), ToSdk(appearance.Matrix()));
    return content->ToObject(doc, params);
}

// Recognises the image by its first bytes, not by a file name or a declared type. The result is
// empty for an unknown format, for a stream that cannot be created or written, and when the engine
// gives no object; CreateAppearance turns that into an exception.
std::optional<PdsStream> SdkExtensions::CreateImage(const PdfDoc& doc, const QByteArray& bytes)
{
    PdfImageFormat format = kImageFormatUnknown;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        format = kImageFormatPng;
    else if (bytes.startsWith("\xff\xd8\xff"))
        format = kImageFormatJpg;
    else if (bytes.startsWith("BM"))
        format = kImageFormatBmp;
    else if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        format = kImageFormatTiff;
    if (format == kImageFormatUnknown)
        return std::nullopt;
    const PdfSDK sdk = SdkEngine::Instance();
    auto stream = sdk.CreateMemStream();
    if (!stream || !stream->Write(0, bytes))
        return std::nullopt;
    return doc.CreateXObjectFromImage(&*stream, format, 0);
}

// Adds a filled rectangle as large as the page's media box to the page content. The figure runs
// from the lower left corner through the other three and back.
void SdkExtensions::SetBackground(const PdfPage& page, const PdfDoc& doc, ColorComponents color)
{
    const PdfRect box = page.GetMediaBox();
    auto figure = std::make_shared<PathFigure2D>(Point2D(box.left, box.bottom));
    // The last corner repeats the start point, so the outline is complete even before the figure
    // is marked as closed.
    for (const Point2D corner : {Point2D(box.right, box.bottom), Point2D(box.right, box.top), Point2D(box.left, box.top),
                                 Point2D(box.left, box.bottom)})
        figure->Segments().push_back(std::make_shared<LineSegment2D>(corner));
    figure->SetIsClosed(true);
    auto geometry = std::make_shared<PathGeometry2D>(std::move(figure));
    Path2D background;
    background.SetData(geometry);
    background.SetFill(color);
    auto content = page.GetContent();
    if (!content)
        throw NotSupportedException(QStringLiteral("The page has no content."));
    CreatePath(*content, doc, background);
    // Comes after CreatePath, so that the page is set with the new path already in its content.
    page.SetContent();
}

void SdkExtensions::SetBackground(const PdfPage& page, const PdfDoc& doc, const QList<std::shared_ptr<IVectorElement2D>>& elements)
{
    // Nothing to draw, so the page content is neither fetched nor set again.
    if (elements.isEmpty())
        return;
    auto content = page.GetContent();
    if (!content)
        throw NotSupportedException(QStringLiteral("The page has no content."));
    for (const auto& element : elements) {
        // Null elements and those of unknown type are passed over, whereas a known type other than
        // Path throws. The throw happens before SetContent, but paths from earlier elements have
        // by then been added to the content object.
        if (!element || element->Type() == Shared::Document::Geometry::Elements::VectorElementType::Unknown)
            continue;
        if (element->Type() != Shared::Document::Geometry::Elements::VectorElementType::Path)
            throw ArgumentOutOfRangeException(QStringLiteral("element"), static_cast<int>(element->Type()),
                                              QStringLiteral("Only paths are drawn on a page background."));
        // The type check above makes this cast valid.
        CreatePath(*content, doc, static_cast<const Path2D&>(*element));
    }
    page.SetContent();
}

// Rebuilds figures from the engine's flat list of path points. A move starts a figure, a line uses
// one point and a curve uses three, so a move, a line and a curve together take five points.
// Segments are added only while a figure is open.
std::shared_ptr<PathGeometry2D> SdkExtensions::ToPortable(const PdsPath& path)
{
    auto geometry = std::make_shared<PathGeometry2D>();
    // Points to the figure being built, which the geometry owns. It is null before the first move
    // and again after a close, and segments met in that state are dropped.
    PathFigure2D* figure = nullptr;
    const int32_t count = path.GetNumPathPoints();
    for (int32_t i = 0; i < count; ++i) {
        const auto point = path.GetPathPoint(i);
        if (!point)
            continue;
        switch (point->GetType_()) {
        case 2: { // move to
            auto started = std::make_shared<PathFigure2D>(ToPortable(point->GetPoint()));
            started->SetIsFilled(true);
            geometry->Figures().push_back(started);
            figure = started.get();
            break;
        }
        case 0: // line to
            if (figure)
                figure->Segments().push_back(std::make_shared<LineSegment2D>(ToPortable(point->GetPoint())));
            break;
        case 1: { // curve: this point and the next two
            // The current point and the next one are the control points, and the third is the end
            // point. The segment's constructor takes the end point first.
            const auto second = path.GetPathPoint(i + 1);
            const auto third = path.GetPathPoint(i + 2);
            if (figure && second && third)
                figure->Segments().push_back(std::make_shared<BezierSegment2D>(
                    ToPortable(third->GetPoint()), ToPortable(point->GetPoint()), ToPortable(second->GetPoint())));
            // Together with the loop's own step this moves on by three points. It happens even
            // when the curve could not be added, so that its control points are not read as new
            // segments.
            i += 2;
            // A curve carries its closing mark on its third point. The continue below then
            // bypasses the check after the switch, which looks at single points only.
            if (third && third->IsClosed() && figure) {
                figure->SetIsClosed(true);
                figure = nullptr;
            }
            continue;
        }
        default:
            throw NotSupportedException(QStringLiteral("Unknown path point type."));
        }
        // Only a line point can close a figure here, since curves have handled their own closing
        // mark already.
        if (point->GetType_() == 0 && point->IsClosed() && figure) {
            figure->SetIsClosed(true);
            figure = nullptr;
        }
    }
    return geometry;
}

// Gives the zero colour when no fill colour is set and throws for colour spaces other than device
// or calibrated RGB. The engine's opacity runs from 0 to 255, so 128 becomes about 0.502 and ends
// up as alpha 128 again.
SdkExtensions::ColorComponents SdkExtensions::GetFill(const PdfColorState& state)
{
    if (!state.fill_color)
        return ColorComponents(0u);
    const auto space = state.fill_color->GetColorSpace();
    const int family = space ? space->GetFamilyType() : 0;
    if (family != kColorSpaceDeviceRGB && family != kColorSpaceCalRGB)
        throw NotSupportedException(QStringLiteral("Only RGB colours are read."));
    return ToPortable(state.fill_color->GetRGB(), OpacityValue(state.fill_opacity / 255.0));
}

SdkExtensions::ColorComponents SdkExtensions::GetStroke(const PdfColorState& state)
{
    if (!state.stroke_color)
        return ColorComponents(0u);
    const auto space = state.stroke_color->GetColorSpace();
    const int family = space ? space->GetFamilyType() : 0;
    if (family != kColorSpaceDeviceRGB && family != kColorSpaceCalRGB)
        throw NotSupportedException(QStringLiteral("Only RGB colours are read."));
    return ToPortable(state.stroke_color->GetRGB(), OpacityValue(state.stroke_opacity / 255.0));
}

// The counterpart of CreatePath: reads paint, geometry and transform of an engine path into a new
// portable one.
std::shared_ptr<SdkExtensions::Path2D> SdkExtensions::AsPath(const PdsPath& path)
{
    const PdfGraphicState state = path.GetGState();
    auto result = std::make_shared<Path2D>();
    // The colour is read only if the path is really filled. GetFill throws for colours outside
    // RGB, so an unused fill colour of another kind does no harm; the stroke is treated alike.
    result->SetFill(state.color_state.fill_type > 0 ? GetFill(state.color_state) : ColorComponents(0u));
    result->SetStroke(state.color_state.stroke_type >= 1 ? GetStroke(state.color_state) : ColorComponents(0u));
    // UFloat is an unsigned type, so a negative width is raised to 0 first.
    result->SetStrokeThickness(Shared::Types::Numerics::UFloat(std::max(0.0f, state.line_width)));
    result->SetData(ToPortable(path));
    result->SetBlendMode(state.blend_mode == 1 ? BlendMode2D::Multiply : BlendMode2D::Normal);
    // The engine has one cap for both ends, so start and end receive the same value. Codes other
    // than 1 and 2 are read as flat, which means a triangle cap written by CreateGraphicState
    // comes back flat.
    const CapStyle cap = state.line_cap == 1 ? CapStyle::Round : state.line_cap == 2 ? CapStyle::Square : CapStyle::Flat;
    result->SetStartCap(cap);
    result->SetEndCap(cap);
    result->SetLineJoin(state.line_join == 1 ? LineJoin::Round : state.line_join == 2 ? LineJoin::Bevel : LineJoin::Miter);
    result->SetMiterLimit(Shared::Types::Numerics::UDouble(state.miter_limit));
    result->SetTransform(ToPortable(state.matrix));
    return result;
}

// Reads one engine text object into one Text2D. CreateText writes an object per line, so a text of
// three lines comes back as three separate elements.
std::shared_ptr<SdkExtensions::Text2D> SdkExtensions::AsText(const PdsText& text)
{
    const PdfTextState state = text.GetTextState();
    auto result = std::make_shared<Text2D>();
    result->SetText(text.GetText());
    result->SetFill(state.color_state.fill_type > 0 ? GetFill(state.color_state) : ColorComponents(0u));
    result->SetStroke(state.color_state.stroke_type >= 1 ? GetStroke(state.color_state) : ColorComponents(0u));
    const float size = std::max(0.0f, state.font_size);
    result->SetFontSize(Shared::Types::Numerics::UFloat(size));
    // A single text object has no line spacing to read, so the font size stands in for the line
    // height.
    result->SetLineHeight(Shared::Types::Numerics::UFloat(size));
    result->SetCharacterSpacing(state.char_spacing);
    // A text state may come without a font; the family then keeps its default.
    if (state.font)
        result->SetFontFamily(state.font->GetFontName());
    // Without a text matrix the element keeps its default transform.
    if (const auto matrix = text.GetTextMatrix())
        result->SetTransform(ToPortable(*matrix));
    return result;
}

} // namespace Kestrova::Sdk
