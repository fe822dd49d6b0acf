// Single annotation entries and the measure readers, through the shared
// conventions.
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Document.Sdk/SdkElements/SdkMeasure.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "pc_annotation_conventions.h"

namespace Kestrova::Sdk {

void SdkExtensions::SetSubject(const PdsDictionary& annot, const QString& subject)
{
    SdkDictionary(annot).put_text("Subj", subject.toStdString());
}

// Goes through the shared id writer, not a plain put_text, so the key and form of the id stay the
// same as in a full annotation write.
void SdkExtensions::SetUniqueID(const PdsDictionary& annot, const QString& id)
{
    SdkDictionary dict(annot);
    pc_write_id(dict, id.toStdString());
}

// Corners go in as lower left, then upper right. This differs from the engine's PdfRect, which
// takes the top before the bottom.
void SdkExtensions::SetRect(const PdsDictionary& annot, const Rectangle2D& rect)
{
    SdkDictionary dict(annot);
    pc_write_rect(dict, "Rect", pc_rect{rect.MinX(), rect.MinY(), rect.MaxX(), rect.MaxY()});
}

// The author is kept under T, which PDF defines as the title bar text and by convention uses for
// the author's name.
void SdkExtensions::SetTitle(const PdsDictionary& annot, const QString& author)
{
    SdkDictionary(annot).put_text("T", author.toStdString());
}

// CA and the lower-case ca of SetFillOpacity are separate keys, as PDF names are case-sensitive.
// The value is stored as given; keeping it between 0 and 1 is up to the caller.
void SdkExtensions::SetOpacity(const PdsDictionary& annot, double opacity)
{
    SdkDictionary(annot).put_number("CA", opacity);
}

void SdkExtensions::SetFillOpacity(const PdsDictionary& annot, double opacity)
{
    SdkDictionary(annot).put_number("ca", opacity);
}

// Writes LE as a single name, the form PDF uses for a callout's one line end; a line annotation
// holds an array of two. A style the conventions don't know is rethrown as an argument out of
// range.
void SdkExtensions::SetEndingStyle(const PdsDictionary& annot, Shared::Types::Geometry::Enumerations::LineEndStyle style)
{
    try {
        // The two enumerations share their values.
        SdkDictionary(annot).put_name("LE", pc_line_end_name(static_cast<pc_line_end>(style)));
    } catch (const pc_argument_error& error) {
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QString::fromStdString(error.argument()),
                                                               QString::fromStdString(error.what()));
    }
}

void SdkExtensions::SetShowCaption(const PdsDictionary& annot, bool show) { SdkDictionary(annot).put_bool("Cap", show); }

void SdkExtensions::SetDefaultTextStyle(const PdsDictionary& annot, const Shared::Document::TextStyle& style)
{
    SdkDictionary(annot).put_text("DS", style.ToString().toStdString());
}

// Writes three numbers, which PDF reads as RGB. The alpha is dropped, so opacity has to be set
// separately. Red 255, green 128, blue 0 becomes 1, about 0.502, 0.
void SdkExtensions::SetColor(const PdsDictionary& annot, ColorComponents color)
{
    SdkDictionary dict(annot);
    const auto c = dict.put_array("C");
    for (const std::uint8_t component : {color.Red(), color.Green(), color.Blue()})
        c->push_number(component / 255.0);
}

// Takes the annotation and not just its dictionary, because the engine is notified before and
// after the change. A missing dictionary throws before the first notification, so that failure
// leaves no change half announced.
void SdkExtensions::SetFillColor(const PdfAnnot& annot, ColorComponents color)
{
    const auto dict = annot.GetObject();
    if (!dict)
        throw InvalidObjectException();
    annot.NotifyWillChange(QStringLiteral("IC"));
    SdkDictionary entries(*dict);
    pc_write_color(entries, "IC", "FillOpacity", pc_rgba{color.Alpha(), color.Red(), color.Green(), color.Blue()});
    annot.NotifyDidChange(QStringLiteral("IC"), 0);
}

// Vertices is a flat list of x and y in turn, so point n sits at 2n and 2n + 1: index 3 writes
// slots 6 and 7. The array is created when the annotation has none. Coordinates are narrowed to
// float.
void SdkExtensions::SetVertex(const PdsDictionary& annot, std::int32_t index, Point2D point)
{
    if (index < 0)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), index,
                                                               QStringLiteral("Index must not be negative."));
    std::optional<PdsArray> vertices = annot.GetArray(QStringLiteral("Vertices"));
    if (!vertices)
        vertices = annot.PutArray(QStringLiteral("Vertices"));
    if (!vertices)
        throw InvalidObjectException();
    vertices->PutNumber(2 * index, static_cast<float>(point.X()));
    vertices->PutNumber(2 * index + 1, static_cast<float>(point.Y()));
}

// With AP gone, a viewer can't go on showing a stored appearance that no longer matches the
// entries.
void SdkExtensions::RemoveAppearance(const PdsDictionary& annot) { annot.RemoveKey(QStringLiteral("AP")); }

// The four points keep the order in which the text review overload of Write passes them, so
// regions come back with their corners as written.
QList<SdkExtensions::TextQuad2D> SdkExtensions::ExtractRegions(const PdsDictionary& annot)
{
    QList<TextQuad2D> regions;
    for (const pc_quad& q : pc_read_quads(SdkDictionary(annot)))
        regions.append(TextQuad2D(Point2D(q.p1.x, q.p1.y), Point2D(q.p2.x, q.p2.y), Point2D(q.p3.x, q.p3.y),
                                  Point2D(q.p4.x, q.p4.y)));
    return regions;
}

std::optional<Shared::Document::Data::DataMeasure> SdkExtensions::GetMeasure(const PdsDictionary& dict, const QString& key)
{
    return SdkMeasure::GetMeasure(dict, key);
}

// Elements that aren't dictionaries are skipped, so the list can be shorter than the array: three
// elements with a plain number among them give two formats.
QList<Shared::Document::Data::DataNumberFormat> SdkExtensions::AsNumberFormatArray(const PdsArray& array)
{
    QList<Shared::Document::Data::DataNumberFormat> formats;
    const std::int32_t count = array.GetNumObjects();
    for (std::int32_t i = 0; i < count; ++i)
        if (const auto entry = array.GetDictionary(i))
            formats.append(SdkNumberFormat::GetDataNumberFomrat(*entry));
    return formats;
}

// Keeps a missing array apart from an empty one: nullopt for the first, an empty list for the
// second.
std::optional<QList<Shared::Document::Data::DataNumberFormat>> SdkExtensions::GetFormatArray(const PdsDictionary& dict,
                                                                                               const QString& key)
{
    const std::optional<PdsArray> array = dict.GetArray(key);
    if (!array)
        return std::nullopt;
    return AsNumberFormatArray(*array);
}

// Matching is exact and case-sensitive. Any other text, including an empty one or a lower-case f,
// means Decimal, the default PDF gives for this entry.
Shared::Document::Data::NumberFormatType SdkExtensions::AsNumberFormat(const QString& text)
{
    using Shared::Document::Data::NumberFormatType;
    if (text == QLatin1String("F"))
        return NumberFormatType::Fraction;
    if (text == QLatin1String("R"))
        return NumberFormatType::Round;
    if (text == QLatin1String("T"))
        return NumberFormatType::Truncate;
    return NumberFormatType::Decimal;
}

// An absent name gives Decimal as well, so callers can't tell a missing entry from an explicit
// decimal one.
Shared::Document::Data::NumberFormatType SdkExtensions::GetNumberFormatType(const PdsDictionary& dict, const QString& key)
{
    const auto name = SdkDictionary(dict).get_name(key.toStdString());
    return name ? AsNumberFormat(QString::fromStdString(*name)) : Shared::Document::Data::NumberFormatType::Decimal;
}

} // namespace Kestrova::Sdk
