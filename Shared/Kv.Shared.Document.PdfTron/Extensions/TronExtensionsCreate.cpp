// Records to kit annotations. The dictionary is built detached and only
// added to the document's objects once every entry is written, so a record
// that fails part-way leaves nothing behind that a page could reach.
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronMeasure.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataEraseContent.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "kit_outline.h"
#include "kit_pc_dictionary.h"
#include "pc_free_text_entries.h"
#include "pc_ink_entries.h"
#include "pc_rich_media_entries.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Document::PdfTron::Extensions {

using Annotations::AnnotationType;
using Types::Color::ColorComponents;

namespace {

pc_rgba ToRgba(ColorComponents c) { return pc_rgba{c.Alpha(), c.Red(), c.Green(), c.Blue()}; }

pc_rect ToPc(const Types::Geometry::Rectangle2D& r) { return pc_rect{r.MinX(), r.MinY(), r.MaxX(), r.MaxY()}; }

// A value outside the enumeration has no key, so its number is used instead and an error message
// still tells which type was met.
QString KindName(AnnotationType type)
{
    const char* name = QMetaEnum::fromType<AnnotationType>().valueToKey(static_cast<int>(type));
    return name ? QString::fromLatin1(name) : QString::number(static_cast<int>(type));
}

// A new dictionary of the kind's subtype and mark; the caller adds it.
kit::Obj NewAnnotation(kit::Document& document, pc_annotation_kind kind)
{
    kit::Obj annot = document.new_dict(12);
    kit::PcDictionary dict(document, annot);
    pc_write_annotation_kind(dict, kind);
    return annot;
}

// A checked downcast: Type() picked the case, but the object's real class may differ. The mismatch
// is thrown as an error here, where a static cast would read fields that do not exist.
template <class Record>
const Record& As(const Data::DataAnnotationBase& record)
{
    const auto* typed = dynamic_cast<const Record*>(&record);
    if (!typed)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("annotation"),
                                                       QStringLiteral("The record does not match its type %1.")
                                                           .arg(KindName(record.Type())));
    return *typed;
}

// Underline, strike-out and squiggly: the text markup, then its line width.
template <class Record>
void WriteMarkWidth(kit::Document& document, const kit::Obj& annot, const Record& record)
{
    // The cast selects the text markup overload, which writes the quads, the markup entries and
    // the colours. The width is added here because highlights and redaction previews share that
    // overload without having one.
    TronExtensions::Write(document, annot, static_cast<const Data::DataTextReviewBase&>(record));
    TronExtensions::SetStrokeThickness(document, annot, record.StrokeThickness().Value());
}

// None and values without a key both give an empty string, which the callers pass on as no
// pattern. The poly-line overload also relies on it to erase an old name.
std::string PatternName(Enumerations::LinePattern pattern)
{
    if (pattern == Enumerations::LinePattern::None)
        return {};
    const char* name = QMetaEnum::fromType<Enumerations::LinePattern>().valueToKey(static_cast<int>(pattern));
    return name ? std::string(name) : std::string();
}

// Collects what a link has regardless of its target: page, border, highlight and colour. The link
// kind is left to the two callers, and so are the web address and the destination area. An unknown
// border or highlight value throws, so neither caller gets half-filled entries.
pc_link_entries LinkEntries(const Data::DataLink& record)
{
    using Enumerations::LinkAnnotationBorderStyle;
    using Enumerations::LinkHighLight;
    pc_link_entries entries;
    entries.target_page = record.TargetPage();
    switch (record.BorderStyle()) {
    case LinkAnnotationBorderStyle::None: entries.border = pc_link_border::None; break;
    case LinkAnnotationBorderStyle::Solid: entries.border = pc_link_border::Solid; break;
    case LinkAnnotationBorderStyle::Dashed: entries.border = pc_link_border::Dashed; break;
    case LinkAnnotationBorderStyle::Underline: entries.border = pc_link_border::Underline; break;
    default:
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("style"), static_cast<int>(record.BorderStyle()),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    }
    // A negative thickness is written as 0.
    entries.border_width = std::max(0.0f, record.StrokeThickness());
    // Without a pattern, dash stays unset, which keeps "no dash given" apart from an empty list.
    if (!record.DashedPattern().isEmpty())
        entries.dash = std::vector<double>(record.DashedPattern().begin(), record.DashedPattern().end());
    switch (record.HighLightMode()) {
    case LinkHighLight::None: entries.highlight = pc_link_highlight::None; break;
    case LinkHighLight::Invert: entries.highlight = pc_link_highlight::Invert; break;
    case LinkHighLight::Outline: entries.highlight = pc_link_highlight::Outline; break;
    case LinkHighLight::Push: entries.highlight = pc_link_highlight::Push; break;
    default:
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("highlight"), static_cast<int>(record.HighLightMode()),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    }
    entries.color = ToRgba(record.StrokeColor());
    return entries;
}

// Shared by plain free text, which passes no callout, and callouts. A temporary TextStyle gathers
// the text fields, because the PDF font name and the style string are both derived from it and so
// agree with each other.
void WriteTextBox(kit::Document& document, const kit::Obj& annot, const Data::DataTextBoxFields& fields,
                  std::optional<pc_callout> callout)
{
    TextStyle style;
    style.SetFontFamily(fields.FontFamily());
    style.SetFontSize(static_cast<float>(fields.FontSize()));
    style.SetColor(fields.Foreground());
    style.SetTextAlignment(fields.HorizontalAlignment());
    style.SetVerticalAlignment(fields.VerticalAlignment());
    style.SetFontWeight(fields.FontWeight());
    style.SetFontStyle(fields.FontStyle());
    style.SetTextDecoration(fields.TextDecoration());
    pc_free_text_entries entries;
    // The foreground is written twice, here and inside the style string built above; both come
    // from the same field and must be changed together.
    entries.foreground = ToRgba(fields.Foreground());
    entries.background = ToRgba(fields.Background());
    entries.font_name = style.GetFontFamilyPdf().toStdString();
    entries.font_size = static_cast<float>(fields.FontSize());
    entries.style = style.ToString().toStdString();
    entries.callout = std::move(callout);
    kit::PcDictionary dict(document, annot);
    pc_write_free_text(dict, entries);
}

// Media are embedded whole; a file larger than this is refused rather than
// read into memory.
constexpr qint64 MaxMediaBytes = 256LL * 1024 * 1024;

// Reads the whole file into memory, or throws when it cannot be opened or exceeds the limit. A
// file of exactly 268435456 bytes is still accepted.
std::vector<unsigned char> ReadMedia(const Shared::Services::Storage::IFile& file)
{
    QFile in(file.Path());
    if (!in.open(QIODevice::ReadOnly))
        throw Diagnostics::IOException(QStringLiteral("The media file cannot be read: %1").arg(file.Path()));
    if (in.size() > MaxMediaBytes)
        throw Diagnostics::IOException(QStringLiteral("The media file is too large to embed: %1").arg(file.Path()));
    // Asks for one byte more than allowed. The size test above covers the usual case; this one
    // catches a file that grew since, or one whose reported size is too small, without reading it
    // to its end.
    const QByteArray bytes = in.read(MaxMediaBytes + 1);
    if (bytes.size() > MaxMediaBytes)
        throw Diagnostics::IOException(QStringLiteral("The media file is too large to embed: %1").arg(file.Path()));
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// The markup entries, then the media: shared with the associated rich-media
// annotation when there is one, else the file embedded.
void WriteRichMedia(kit::Document& document, const kit::Obj& annot, const Data::DataRichMedia& record)
{
    TronExtensions::Write(document, annot, static_cast<const Data::DataMarkupBase&>(record));
    kit::PcDictionary dict(document, annot);
    // The order of the conditions matters: the last one does the writing, so it must run only for
    // an associated annotation known to be rich media. If it returns false, the file is embedded
    // below as though there were no association.
    if (const auto associated = std::dynamic_pointer_cast<PdfTronAnnotationBase>(record.AssociatedAnnotation());
        associated && associated->Type() == AnnotationType::RichMedia
        && pc_write_rich_media_shared(dict, kit::PcDictionary(document, associated->TronObject())))
        return;
    if (!record.MediaFile())
        throw Diagnostics::ArgumentException(QStringLiteral("A rich-media record needs its media file."),
                                             QStringLiteral("MediaFile"));
    const std::vector<unsigned char> bytes = ReadMedia(*record.MediaFile());
    // Just the file name goes into the document, not the folder: /clips/intro.mp4 is stored as
    // intro.mp4.
    const std::string name = QFileInfo(record.MediaFile()->Path()).fileName().toStdString();
    kit::Obj streamDict = document.new_dict(2);
    streamDict.put("Type", document.new_name("EmbeddedFile"));
    const kit::Obj embedded = document.add_stream(streamDict, bytes, true);
    kit::Obj filespec = document.new_dict(4);
    kit::PcDictionary filespecEntries(document, filespec);
    pc_write_filespec(filespecEntries, name);
    kit::Obj files = document.new_dict(1);
    // The nesting is file specification, then EF, then F, then the embedded stream. This is the
    // PDF structure for an embedded file, so a viewer finds the bytes by following these keys.
    files.put("F", embedded);
    filespec.put("EF", files);
    // The specification becomes an object of the document only after EF is in place; the
    // rich-media entries are then written against that object.
    const kit::Obj indirect = document.add_object(filespec);
    pc_write_rich_media(dict, kit::PcDictionary(document, indirect), name);
}

} // namespace

// Picks the annotation kind and the matching Write overload by the record's type, and returns the
// finished object. It does not place the annotation on a page; that is left to the caller. A new
// type needs a case here, otherwise it ends in the out-of-range error.
kit::Obj TronExtensions::CreateAnnotation(kit::Document& document, const Data::DataAnnotationBase& record)
{
    kit::Obj annot;
    switch (record.Type()) {
    case AnnotationType::Rectangle:
        annot = NewAnnotation(document, pc_annotation_kind::Rectangle);
        // As checks the class first; the outer cast then names the overload meant, since
        // rectangles, ellipses and redaction previews have none of their own.
        Write(document, annot, static_cast<const Data::DataShapeBase&>(As<Data::DataRectangle>(record)));
        break;
    case AnnotationType::Ellipse:
        annot = NewAnnotation(document, pc_annotation_kind::Ellipse);
        Write(document, annot, static_cast<const Data::DataShapeBase&>(As<Data::DataEllipse>(record)));
        break;
    case AnnotationType::Path:
        annot = NewAnnotation(document, pc_annotation_kind::Path);
        Write(document, annot, As<Data::DataPath>(record));
        break;
    case AnnotationType::RedactionPreview:
        annot = NewAnnotation(document, pc_annotation_kind::RedactionPreview);
        Write(document, annot, static_cast<const Data::DataShapeBase&>(As<Data::DataRedactionPreview>(record)));
        break;
    case AnnotationType::Snapshot:
        annot = NewAnnotation(document, pc_annotation_kind::Snapshot);
        Write(document, annot, As<Data::DataSnapshot>(record));
        break;
    case AnnotationType::EraseContent:
        annot = NewAnnotation(document, pc_annotation_kind::EraseContent);
        Write(document, annot, As<Data::DataEraseContent>(record));
        break;
    case AnnotationType::TextHighlight:
        annot = NewAnnotation(document, pc_annotation_kind::TextHighlight);
        Write(document, annot, static_cast<const Data::DataTextReviewBase&>(As<Data::DataTextHighlight>(record)));
        break;
    case AnnotationType::TextRedactionPreview:
        annot = NewAnnotation(document, pc_annotation_kind::TextRedactionPreview);
        Write(document, annot, static_cast<const Data::DataTextReviewBase&>(As<Data::DataTextRedactionPreview>(record)));
        break;
    case AnnotationType::TextUnderline:
        annot = NewAnnotation(document, pc_annotation_kind::TextUnderline);
        WriteMarkWidth(document, annot, As<Data::DataTextUnderline>(record));
        break;
    case AnnotationType::TextStrikeout:
        annot = NewAnnotation(document, pc_annotation_kind::TextStrikeout);
        WriteMarkWidth(document, annot, As<Data::DataTextStrikeout>(record));
        break;
    case AnnotationType::TextSquiggly:
        annot = NewAnnotation(document, pc_annotation_kind::TextSquiggly);
        WriteMarkWidth(document, annot, As<Data::DataTextSquiggly>(record));
        break;
    case AnnotationType::Polygon:
        annot = NewAnnotation(document, pc_annotation_kind::Polygon);
        Write(document, annot, As<Data::DataPolygon>(record));
        break;
    case AnnotationType::Line:
        annot = NewAnnotation(document, pc_annotation_kind::Line);
        Write(document, annot, As<Data::DataLine>(record));
        break;
    case AnnotationType::PolyLine:
        annot = NewAnnotation(document, pc_annotation_kind::PolyLine);
        Write(document, annot, As<Data::DataPolyLine>(record));
        break;
    case AnnotationType::Link: {
        const auto& link = As<Data::DataLink>(record);
        annot = NewAnnotation(document, pc_annotation_kind::Link);
        // A link takes two steps: this one writes the action and refuses a bad target, then Write
        // adds the remaining entries without an action.
        WriteLinkAction(document, annot, link);
        Write(document, annot, link);
        break;
    }
    case AnnotationType::FreeText:
        annot = NewAnnotation(document, pc_annotation_kind::FreeText);
        Write(document, annot, As<Data::DataFreeText>(record));
        break;
    case AnnotationType::FreeTextCallout:
        annot = NewAnnotation(document, pc_annotation_kind::FreeTextCallout);
        Write(document, annot, As<Data::DataFreeTextCallout>(record));
        break;
    case AnnotationType::Note:
        // The icon: the record's appearance, else the kit draws one once a page is known.
        annot = NewAnnotation(document, pc_annotation_kind::Note);
        // A note adds no entries beyond those of any markup, so the markup overload is enough.
        Write(document, annot, static_cast<const Data::DataMarkupBase&>(As<Data::DataNote>(record)));
        break;
    case AnnotationType::RichMedia:
        annot = NewAnnotation(document, pc_annotation_kind::RichMedia);
        WriteRichMedia(document, annot, As<Data::DataRichMedia>(record));
        break;
    // These are known types that cannot be created from a record, hence "not supported"; a number
    // outside the enumeration gets the out-of-range error below instead.
    case AnnotationType::Unknown:
    case AnnotationType::WidgetCheckBox:
    case AnnotationType::WidgetTextBox:
    case AnnotationType::WidgetComboBox:
    case AnnotationType::WidgetRadioButton:
    case AnnotationType::WidgetSignature:
        throw Diagnostics::NotSupportedException(
            QStringLiteral("Annotation type %1 is not supported.").arg(KindName(record.Type())));
    default:
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("Type"), static_cast<int>(record.Type()),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    }
    // The first moment the annotation belongs to the document. An exception in any case above
    // skips this line, and the detached dictionary is simply dropped.
    return document.add_object(annot);
}

// The last link of each chain of overloads: the more specific ones end up here through the markup
// overload. It writes bounds, contents, id, dates and rotation.
void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataAnnotationBase& record)
{
    kit::PcDictionary dict(document, annot);
    pc_common_entries entries;
    entries.bounds = ToPc(record.Bounds());
    entries.contents = record.Contents().toStdString();
    entries.id = record.Id().toStdString();
    // A record without a modification date is stamped with the current time, whereas a missing
    // creation date is left out and not invented.
    entries.modified = ToTron(record.DateModified().value_or(QDateTime::currentDateTime()));
    if (record.DateCreated())
        entries.created = ToTron(*record.DateCreated());
    if (const auto& appearance = record.Appearance()) {
        const Types::Geometry::Matrix2D& m = appearance->Matrix();
        // The rotation is read from the matrix's first row, the cosine and sine times the scale. A
        // quarter turn has M11 = 0 and M12 = 1, giving atan2(1, 0), about 1.5708; at double size
        // the row is 0 and 2 and the angle is the same. Without an appearance the default rotation
        // stays.
        entries.rotation_radians = std::atan2(m.M12(), m.M11());
    }
    pc_write_common(dict, entries);
}

// Writes author, opacity and group links, then hands over to the common entries.
void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataMarkupBase& record)
{
    kit::PcDictionary dict(document, annot);
    pc_write_markup(dict, pc_markup_entries{record.Author().toStdString(), record.Opacity().Value()});
    if (record.IsInGroup()) {
        const std::optional<QStringList>& members = record.GroupMemberIds();
        // A grouped record is the primary only if it lists at least two members. With no list, or
        // a list of one, it counts as an ordinary member and needs a link to its primary.
        if (!members || members->size() < 2) {
            // A member points at its primary, when that is on the record's page.
            const auto page = std::dynamic_pointer_cast<PdfTronPage>(record.Page());
            // A record without a page of this kind, or a page without a cache, leaves no way to
            // find the primary. The group link is then left out without an error.
            const auto cache = page ? page->AnnotationCache() : nullptr;
            if (cache) {
                // The lookup by id works on the finished cache, so the construction is waited for
                // here; this may take time on a page with many annotations.
                cache->EnsureCacheIsConstructedSynchronously();
                const auto primary = std::dynamic_pointer_cast<PdfTronMarkupBase>(
                    cache->GetById(record.PrimaryGroupMemberId()));
                // A member refers to its primary as an object of the document, which a primary
                // held as a direct dictionary cannot offer.
                if (primary && primary->TronObject().is_indirect())
                    SetGroupMember(document, annot, primary->TronObject());
            }
        } else {
            SetGroupPrimaryMember(document, annot, *members);
        }
    }
    // The cast is essential here. Without it the call would resolve to this same overload and
    // recurse without end. The other overloads cast to their base for the same reason.
    Write(document, annot, static_cast<const Data::DataAnnotationBase&>(record));
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataShapeBase& record)
{
    // Goes first because it writes the record's opacity, while the stroke colour set below carries
    // its own alpha as the opacity. In the reverse order the record's opacity would have the last
    // word.
    Write(document, annot, static_cast<const Data::DataMarkupBase&>(record));
    // The border is the record's alone: a dash an earlier write left must
    // not outlive a solid record.
    kit::Obj target = annot;
    // BS is the PDF border style dictionary, with width, style and dash, so it is cleared before
    // the setters below describe the border anew. The copy is a handle to the same dictionary,
    // needed because annot is const.
    target.erase("BS");
    SetStrokeThickness(document, annot, record.StrokeThickness().Value());
    if (!record.DashedPattern().isEmpty())
        SetDashedLineStyle(document, annot, record.DashedPattern());
    SetCustomBorderStyle(document, annot, record.BorderStyle());
    // The stroke's alpha is the annotation's opacity.
    SetStrokeColor(document, annot, record.StrokeColor());
    SetFillColor(document, annot, record.FillColor());
    SetCloudy(document, annot, record.IsCloudy(), record.BorderEffectIntensity());
    if (record.Measure())
        PdfTronMeasure::Put(document, annot, "Measure", *record.Measure());
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataPath& record)
{
    // A record without ink paths passes null, and an empty ink list is written.
    SetInkPaths(document, annot, record.InkPaths().get());
    Write(document, annot, static_cast<const Data::DataShapeBase&>(record));
}

// Writes one quad per region with its four points in the record's order. A record without regions
// still writes an empty list, so quads from an earlier write do not stay.
void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataTextReviewBase& record)
{
    kit::PcDictionary dict(document, annot);
    std::vector<pc_quad> quads;
    if (record.Regions())
        for (const Types::Geometry::TextQuad2D& q : *record.Regions())
            quads.push_back(pc_quad{{q.Point1().X(), q.Point1().Y()},
                                    {q.Point2().X(), q.Point2().Y()},
                                    {q.Point3().X(), q.Point3().Y()},
                                    {q.Point4().X(), q.Point4().Y()}});
    pc_write_quads(dict, quads);
    // Before the colours for the same reason as in the shape overload: this call writes the
    // record's opacity, and the mark's colour then decides it.
    Write(document, annot, static_cast<const Data::DataMarkupBase&>(record));
    // The mark's colour carries its opacity.
    SetStrokeColor(document, annot, record.Color());
    // Stroke and fill get the same colour, as a text mark has just one.
    SetFillColor(document, annot, record.Color());
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataPolygon& record)
{
    pc_poly_entries entries;
    entries.polygon = true;
    // Tells the writer of the vertices that a measure belongs to the shape. The measure itself is
    // added later by the shape overload, from the same field.
    entries.has_measure = record.Measure().has_value();
    for (const Types::Geometry::Point2D& p : record.Shape().Points())
        entries.vertices.push_back(pc_point{p.X(), p.Y()});
    kit::PcDictionary dict(document, annot);
    pc_write_poly(dict, entries);
    Write(document, annot, static_cast<const Data::DataShapeBase&>(record));
}

// Replaces the vertices alone, without touching border, colours or measure, for a caller that
// moves points of an existing annotation. The polygon flag must match the annotation's kind.
void TronExtensions::SetVertices(kit::Document& document, const kit::Obj& annot,
                                 const QList<Types::Geometry::Point2D>& vertices, bool polygon)
{
    // Leaving early keeps the vertices that are already there; SetInkPaths, in contrast, writes an
    // empty list when given nothing.
    if (vertices.isEmpty())
        return; // an empty list writes nothing
    pc_poly_entries entries;
    entries.polygon = polygon;
    for (const Types::Geometry::Point2D& p : vertices)
        entries.vertices.push_back(ToTron(p));
    kit::PcDictionary dict(document, annot);
    pc_write_poly(dict, entries);
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataLine& record)
{
    pc_line_entries entries;
    entries.start = ToTron(record.Line().Point1());
    entries.end = ToTron(record.Line().Point2());
    // The two enumerations share their values.
    entries.start_style = static_cast<pc_line_end>(record.StartStyle());
    entries.end_style = static_cast<pc_line_end>(record.EndStyle());
    // Pattern None arrives as an empty name.
    entries.pattern_name = PatternName(record.LinePattern());
    kit::PcDictionary dict(document, annot);
    pc_write_line(dict, entries);
    Write(document, annot, static_cast<const Data::DataShapeBase&>(record));
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataFreeText& record)
{
    Write(document, annot, static_cast<const Data::DataMarkupBase&>(record));
    // The record converts to its text box fields; nullopt marks it as a plain box without a
    // callout line.
    WriteTextBox(document, annot, record, std::nullopt);
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataFreeTextCallout& record)
{
    Write(document, annot, static_cast<const Data::DataMarkupBase&>(record));
    pc_callout callout;
    callout.line_start = ToTron(record.LineStart());
    callout.line_knee = ToTron(record.LineKnee());
    callout.line_end = ToTron(record.LineEnd());
    callout.end_style = static_cast<pc_line_end>(record.LineEndStyle());
    // The text area is separate from the annotation's bounds, which the common entries took from
    // record.Bounds().
    callout.text_area = ToPc(record.TextContainer());
    WriteTextBox(document, annot, record, callout);
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataPolyLine& record)
{
    // The polygon flag keeps its default here, where the polygon overload sets it.
    pc_poly_entries entries;
    for (const Types::Geometry::Point2D& p : record.Vertices())
        entries.vertices.push_back(ToTron(p));
    entries.pattern_name = PatternName(record.LinePattern());
    entries.has_measure = record.Measure().has_value();
    entries.show_total_length = true;
    entries.show_segment_lengths = true;
    kit::PcDictionary dict(document, annot);
    pc_write_poly(dict, entries);
    // Without this, a poly-line rewritten from a pattern to None would keep the old name, because
    // an empty entry does not by itself remove the key.
    if (entries.pattern_name.empty())
        dict.erase("LinePatternName");
    Write(document, annot, static_cast<const Data::DataShapeBase&>(record));
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataSnapshot& record)
{
    kit::PcDictionary(document, annot).put_text("Subj", "Snapshot");
    Write(document, annot, static_cast<const Data::DataMarkupBase&>(record));
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataEraseContent& record)
{
    kit::PcDictionary(document, annot).put_text("Subj", "EraseContent");
    Write(document, annot, static_cast<const Data::DataMarkupBase&>(record));
}

void TronExtensions::Write(kit::Document& document, const kit::Obj& annot, const Data::DataLink& record)
{
    // The author and opacity too: a link reads them back.
    Write(document, annot, static_cast<const Data::DataMarkupBase&>(record));
    pc_link_entries entries = LinkEntries(record);
    entries.kind = pc_link_kind::None; // the action is written on its own
    kit::PcDictionary dict(document, annot);
    // No page lookup is passed: with kind None there is no destination to turn into a page.
    // WriteLinkAction passes a real one.
    pc_write_link(dict, entries, {});
}

// Sets or replaces just the link's action, so it can also run on an annotation whose other entries
// must stay as they are. The area and link type are checked, and the action is built, before the
// annotation is touched; a failure leaves it unchanged.
void TronExtensions::WriteLinkAction(kit::Document& document, const kit::Obj& annot, const Data::DataLink& record)
{
    using Enumerations::LinkType;
    pc_link_entries entries = LinkEntries(record);
    switch (record.LinkType()) {
    case LinkType::Website:
        entries.kind = pc_link_kind::Website;
        entries.web_address = record.WebAddress().toStdString();
        break;
    case LinkType::Page:
        // No further value is needed here, since LinkEntries has already set the target page.
        entries.kind = pc_link_kind::Page;
        break;
    case LinkType::AreaInDocument:
        if (!record.DestinationArea())
            throw Diagnostics::ArgumentException(QStringLiteral("An area link needs a destination area."),
                                                 QStringLiteral("data"));
        entries.kind = pc_link_kind::AreaInDocument;
        entries.destination_area = ToPc(*record.DestinationArea());
        break;
    default:
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("LinkType"), static_cast<int>(record.LinkType()),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    }
    // Only the action: the other entries come from Write.
    const kit::Obj scratch = document.new_dict(4);
    // pc_write_link writes border, highlight and colour along with the action, so it works on a
    // throwaway dictionary and just the A entry is carried over.
    kit::PcDictionary scratchDict(document, scratch);
    try {
        pc_write_link(scratchDict, entries, PageLookup(document));
    } catch (const pc_argument_error& error) {
        // Translated into the exception type used elsewhere here, with the name of the offending
        // argument kept, so callers need not know the writer's own error class.
        throw Diagnostics::ArgumentException(QString::fromStdString(error.what()),
                                             QString::fromStdString(error.argument()));
    }
    kit::Obj target = annot; // a handle of the same object
    target.put("A", scratch.get("A"));
    // The PDF standard does not allow Dest beside A on a link, so a destination from an earlier
    // state has to go.
    target.erase("Dest");
}

// Turns page numbers counted from 1 into the document's index from 0: number 1 is page(0). Zero,
// negative numbers and numbers past the last page give null. The function holds a reference to the
// document and must not outlive it.
pc_page_lookup TronExtensions::PageLookup(kit::Document& document)
{
    return [&document](int number) -> std::unique_ptr<pc_dictionary> {
        if (number < 1 || number > document.page_count())
            return nullptr;
        return std::make_unique<kit::PcDictionary>(document, document.page(number - 1).object());
    };
}

// The counterpart of PageLookup: from a page's dictionary back to its number from 1, with 0 for a
// page that is not found. Pages are compared by object identity, so two pages with equal content
// stay distinct. Each call scans from the first page, which is slow when repeated over a long
// document.
pc_page_number TronExtensions::PageNumberOf(kit::Document& document)
{
    return [&document](const pc_dictionary& page) {
        const int count = document.page_count();
        for (int i = 0; i < count; ++i)
            if (kit::PcDictionary(document, document.page(i).object()).same_object(page))
                return i + 1;
        return 0;
    };
}

// Returns null when the name leads nowhere, so the caller must test the result. As with the page
// functions, the document is captured by reference and has to live as long as the returned
// function.
pc_named_destination TronExtensions::NamedDestinationOf(kit::Document& document)
{
    return [&document](std::string_view name) -> std::unique_ptr<pc_array> {
        // Looked up as a string: the name tree and the catalog's Dests both
        // answer a string, while a name finds only the latter.
        const kit::Obj found = kit::resolve_destination(document, document.new_string(name));
        if (found.is_null())
            return nullptr;
        return std::make_unique<kit::PcArray>(document, found);
    };
}

// Writes one stroke per figure: its start, then the end point of each segment. Control points are
// not kept, so a curve from (0, 0) to (10, 0) becomes the two points (0, 0) and (10, 0). Null
// figures add no stroke.
void TronExtensions::SetInkPaths(kit::Document& document, const kit::Obj& annot,
                                 const Types::Geometry::PathGeometry2D* paths)
{
    std::vector<pc_ink_stroke> strokes;
    if (paths)
        for (const auto& figure : paths->Figures()) {
            if (!figure)
                continue;
            // The reference stays valid only until the next emplace_back, so it must not be used
            // beyond this pass of the loop.
            pc_ink_stroke& stroke = strokes.emplace_back();
            stroke.push_back(ToTron(figure->StartPoint()));
            for (const auto& segment : figure->Segments())
                stroke.push_back(ToTron(segment->Point()));
        }
    kit::PcDictionary dict(document, annot);
    // Also reached when paths is null, so an earlier ink list is replaced by an empty one.
    pc_write_ink_list(dict, strokes);
}

} // namespace Kestrova::Shared::Document::PdfTron::Extensions
