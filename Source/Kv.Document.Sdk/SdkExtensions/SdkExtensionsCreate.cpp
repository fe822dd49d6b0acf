// Records to engine annotations through the shared conventions, so files
// read alike in both back-ends. The annotation is created outside the page's
// annotation array; the page adds it only once every entry is written.
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"
#include "Kv.Document.Sdk/SdkElements/SdkMeasure.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkPage.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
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
#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "pc_annotation_conventions.h"
#include "pc_free_text_entries.h"
#include "pc_ink_entries.h"
#include "pc_link_entries.h"
#include "pc_viewport_entries.h"

#include <QMetaEnum>

#include <algorithm>
#include <cmath>

namespace Kestrova::Sdk {

using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;
namespace Data = Shared::Document::Data;
namespace Diagnostics = Shared::Diagnostics;

namespace {

// The engine's colour struct takes alpha first, so the components are handed over as alpha, red,
// green, blue, each still 0 to 255. Division by 255 happens later, where an entry needs a
// fraction.
pc_rgba ToRgba(ColorComponents c) { return pc_rgba{c.Alpha(), c.Red(), c.Green(), c.Blue()}; }
pc_rect ToPc(const Shared::Types::Geometry::Rectangle2D& r) { return pc_rect{r.MinX(), r.MinY(), r.MaxX(), r.MaxY()}; }
pc_point ToPc(const Shared::Types::Geometry::Point2D& p) { return pc_point{p.X(), p.Y()}; }

// Date and time fields are copied as local wall-clock values, with the zone carried beside them.
// The offset comes in seconds and leaves in minutes: a zone of +05:30 gives 19800 / 60 = 330, and
// zones west of UTC give a negative number.
pc_date ToPc(const QDateTime& date)
{
    const QDate d = date.date();
    const QTime t = date.time();
    return pc_date{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), true, date.offsetFromUtc() / 60};
}

// None and Undefined are spelled out as names rather than left empty, so each listed style reaches
// the border entries as text. A value outside the three cases leaves the switch and throws.
std::string CustomStyleName(Shared::Types::Geometry::Enumerations::BorderStyle style)
{
    using Shared::Types::Geometry::Enumerations::BorderStyle;
    switch (style) {
    case BorderStyle::Undefined: return "Undefined";
    case BorderStyle::None: return "None";
    case BorderStyle::Cloud: return "Cloud";
    }
    throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("style"), static_cast<int>(style),
                                                   QStringLiteral("Specified argument was out of the range of valid values."));
}

// Used to build error texts, so it must cope with values the enumeration doesn't know: valueToKey
// returns null for those, and the bare number is shown instead.
QString KindName(AnnotationType type)
{
    const char* name = QMetaEnum::fromType<AnnotationType>().valueToKey(static_cast<int>(type));
    return name ? QString::fromLatin1(name) : QString::number(static_cast<int>(type));
}

// Checked downcast from the common record to its concrete class. Type() is only what the record
// says of itself, so the dynamic_cast confirms it against the real object and throws when the two
// disagree. The returned reference is to the caller's record; nothing is copied.
template <class Record>
const Record& As(const Data::DataAnnotationBase& record)
{
    const auto* typed = dynamic_cast<const Record*>(&record);
    if (!typed)
        throw Diagnostics::ArgumentOutOfRangeException(
            QStringLiteral("annotation"), QStringLiteral("The record does not match its type %1.").arg(KindName(record.Type())));
    return *typed;
}

// An empty result stands both for no pattern and for a value with no key in the enumeration. The
// polyline overload relies on this: it takes an empty name as the signal to erase LinePatternName.
std::string PatternName(Shared::Document::Enumerations::LinePattern pattern)
{
    using Shared::Document::Enumerations::LinePattern;
    if (pattern == LinePattern::None)
        return {};
    const char* name = QMetaEnum::fromType<LinePattern>().valueToKey(static_cast<int>(pattern));
    return name ? std::string(name) : std::string();
}

// Gathers the entries that don't depend on where the link leads. Both the link overload of Write
// and WriteLinkAction start from this and then set the kind themselves, so a bad thickness or
// border style throws from either one before it changes any link entry.
pc_link_entries LinkEntries(const Data::DataLink& record)
{
    using Shared::Document::Enumerations::LinkAnnotationBorderStyle;
    using Shared::Document::Enumerations::LinkHighLight;
    if (record.StrokeThickness() < 0)
        throw Diagnostics::ArgumentException(QStringLiteral("The thickness must not be negative."), QStringLiteral("value"));
    pc_link_entries entries;
    // Filled for every link, though only a page link is meant to use it; the kind chosen by the
    // caller decides that.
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
    entries.border_width = record.StrokeThickness();
    // dash stays unset for an empty pattern, which keeps "no dash given" distinct from a dash
    // array with no numbers in it.
    if (!record.DashedPattern().isEmpty())
        entries.dash = std::vector<double>(record.DashedPattern().begin(), record.DashedPattern().end());
    // Unlike the border style above, an unlisted highlight mode is not an error. It falls back to
    // Invert, which is also the default the PDF format gives a link without a highlight entry.
    switch (record.HighLightMode()) {
    case LinkHighLight::None: entries.highlight = pc_link_highlight::None; break;
    case LinkHighLight::Outline: entries.highlight = pc_link_highlight::Outline; break;
    case LinkHighLight::Push: entries.highlight = pc_link_highlight::Push; break;
    default: entries.highlight = pc_link_highlight::Invert; break;
    }
    entries.color = ToRgba(record.StrokeColor());
    return entries;
}

// Shared by plain free text and callouts, which differ only in the callout argument: nullopt for
// plain text, the leader line and text area for a callout. Both callers write the markup entries
// first and the text box entries last.
void WriteTextBox(const PdsDictionary& annot, const Data::DataTextBoxFields& fields, std::optional<pc_callout> callout)
{
    // A temporary TextStyle does the formatting: it supplies the PDF name of the font and the
    // style string, so the font name and that string come from the same field values. The size is
    // also passed on its own as a float.
    Shared::Document::TextStyle style;
    style.SetFontFamily(fields.FontFamily());
    style.SetFontSize(static_cast<float>(fields.FontSize()));
    style.SetColor(fields.Foreground());
    style.SetTextAlignment(fields.HorizontalAlignment());
    style.SetVerticalAlignment(fields.VerticalAlignment());
    style.SetFontWeight(fields.FontWeight());
    style.SetFontStyle(fields.FontStyle());
    style.SetTextDecoration(fields.TextDecoration());
    pc_free_text_entries entries;
    entries.foreground = ToRgba(fields.Foreground());
    entries.background = ToRgba(fields.Background());
    entries.font_name = style.GetFontFamilyPdf().toStdString();
    entries.font_size = static_cast<float>(fields.FontSize());
    entries.style = style.ToString().toStdString();
    entries.callout = std::move(callout);
    entries.da_with_stroke = false;
    SdkDictionary dict(annot);
    pc_write_free_text(dict, entries);
}

// Underline, strike-out and squiggly: the text markup, then its line width.
template <class Record>
void WriteMarkWidth(const PdsDictionary& annot, const Record& record)
{
    // The cast selects the text review overload, which writes quads, colours and the common
    // entries before the width is touched.
    SdkExtensions::Write(annot, static_cast<const Data::DataTextReviewBase&>(record));
    SdkDictionary dict(annot);
    // The border is read back and only its width replaced, so whatever else pc_read_border found
    // is handed to pc_write_border again. Starting from a fresh pc_border would lose it.
    pc_border border = pc_read_border(dict);
    border.width = record.StrokeThickness().Value();
    pc_write_border(dict, border);
}

// Gives the link writer a way to turn a page number into a page dictionary without knowing the
// engine's document class. The returned function holds doc by reference, so it must not be kept
// longer than the document; WriteLinkAction uses it within a single call.
pc_page_lookup PageLookup(const PdfDoc& doc)
{
    return [&doc](int number) -> std::unique_ptr<pc_dictionary> {
        // Page numbers count from 1 while AcquirePage counts from 0. In a document of 5 pages, 1
        // becomes index 0 and 5 becomes index 4, while 0 and 6 give null.
        if (number < 1 || number > doc.GetNumPages())
            return nullptr;
        std::optional<PdfPage> page = doc.AcquirePage(number - 1);
        // A page that can't be acquired and a page without a dictionary end the same way, as null,
        // so the caller has one failure to handle.
        std::optional<PdsDictionary> dict = page ? page->GetObject() : std::nullopt;
        if (!dict)
            return nullptr;
        // The page dictionary is the document's: it outlives the page handle.
        return std::make_unique<SdkDictionary>(*dict);
    };
}

// The PDF subtype and the record's own kind travel together because the subtype alone is
// ambiguous: several kinds share one.
struct Created
{
    PdfAnnotSubtype subtype;
    pc_annotation_kind kind;
};

// Three subtypes serve two kinds each: Square for Rectangle and RedactionPreview, Highlight for
// TextHighlight and TextRedactionPreview, FreeText for FreeText and FreeTextCallout.
// CreateAnnotation writes the kind into the dictionary as well, which is what keeps such pairs
// apart. A new annotation type needs a case here and in both switches of CreateAnnotation.
Created SubtypeOf(const Data::DataAnnotationBase& record)
{
    switch (record.Type()) {
    case AnnotationType::Rectangle: return {kAnnotSquare, pc_annotation_kind::Rectangle};
    case AnnotationType::Ellipse: return {kAnnotCircle, pc_annotation_kind::Ellipse};
    case AnnotationType::Line: return {kAnnotLine, pc_annotation_kind::Line};
    case AnnotationType::TextHighlight: return {kAnnotHighlight, pc_annotation_kind::TextHighlight};
    case AnnotationType::TextUnderline: return {kAnnotUnderline, pc_annotation_kind::TextUnderline};
    case AnnotationType::TextStrikeout: return {kAnnotStrikeOut, pc_annotation_kind::TextStrikeout};
    case AnnotationType::TextSquiggly: return {kAnnotSquiggly, pc_annotation_kind::TextSquiggly};
    case AnnotationType::Polygon: return {kAnnotPolygon, pc_annotation_kind::Polygon};
    case AnnotationType::Path: return {kAnnotInk, pc_annotation_kind::Path};
    case AnnotationType::FreeText: return {kAnnotFreeText, pc_annotation_kind::FreeText};
    case AnnotationType::Note: return {kAnnotText, pc_annotation_kind::Note};
    case AnnotationType::Link: return {kAnnotLink, pc_annotation_kind::Link};
    case AnnotationType::PolyLine: return {kAnnotPolyLine, pc_annotation_kind::PolyLine};
    case AnnotationType::FreeTextCallout: return {kAnnotFreeText, pc_annotation_kind::FreeTextCallout};
    case AnnotationType::EraseContent: return {kAnnotRedact, pc_annotation_kind::EraseContent};
    case AnnotationType::RedactionPreview: return {kAnnotSquare, pc_annotation_kind::RedactionPreview};
    case AnnotationType::TextRedactionPreview: return {kAnnotHighlight, pc_annotation_kind::TextRedactionPreview};
    // These are known types that can't be created here, so they get NotSupportedException. The
    // default case is for numbers that name no listed type and reports an argument out of range.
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
}

} // namespace

// Works in three stages: choose the subtype and check the record, create the annotation, then fill
// its dictionary through the Write overload for the type. The checks come first so that most bad
// records cost nothing. An exception in the last stage leaves the page's annotation array as it
// was, since the new annotation isn't in it.
std::shared_ptr<PdfAnnot> SdkExtensions::CreateAnnotation(const PdfPage& page, const PdfDoc& doc,
                                                          const Data::DataAnnotationBase& record)
{
    // Unsupported kinds and mismatched records fail before anything exists.
    const Created created = SubtypeOf(record);
    const Rectangle2D& b = record.Bounds();
    // The engine rectangle takes left, top, right, bottom, and PDF's y axis points up, so MaxY
    // goes second and MinY last. Bounds from (10, 20) to (110, 70) become 10, 70, 110, 20.
    const PdfRect rect(static_cast<float>(b.MinX()), static_cast<float>(b.MaxY()), static_cast<float>(b.MaxX()),
                       static_cast<float>(b.MinY()));
    // The cast results are dropped on purpose: only the exception matters. Passing this switch is
    // what makes the unchecked static_casts in the second switch valid, so a type added there
    // needs its line here too.
    switch (record.Type()) {
    case AnnotationType::Rectangle: (void)As<Data::DataRectangle>(record); break;
    case AnnotationType::Ellipse: (void)As<Data::DataEllipse>(record); break;
    case AnnotationType::Line: (void)As<Data::DataLine>(record); break;
    case AnnotationType::TextHighlight: (void)As<Data::DataTextHighlight>(record); break;
    case AnnotationType::TextUnderline: (void)As<Data::DataTextUnderline>(record); break;
    case AnnotationType::TextStrikeout: (void)As<Data::DataTextStrikeout>(record); break;
    case AnnotationType::TextSquiggly: (void)As<Data::DataTextSquiggly>(record); break;
    case AnnotationType::Polygon: (void)As<Data::DataPolygon>(record); break;
    case AnnotationType::Path: (void)As<Data::DataPath>(record); break;
    case AnnotationType::FreeText: (void)As<Data::DataFreeText>(record); break;
    case AnnotationType::Note: (void)As<Data::DataNote>(record); break;
    case AnnotationType::PolyLine: (void)As<Data::DataPolyLine>(record); break;
    case AnnotationType::FreeTextCallout: (void)As<Data::DataFreeTextCallout>(record); break;
    case AnnotationType::EraseContent: (void)As<Data::DataEraseContent>(record); break;
    case AnnotationType::RedactionPreview: (void)As<Data::DataRedactionPreview>(record); break;
    case AnnotationType::TextRedactionPreview: (void)As<Data::DataTextRedactionPreview>(record); break;
    // A link has a further condition: an area link without an area has nowhere to lead, and is
    // refused while no annotation exists yet.
    case AnnotationType::Link: {
        const auto& link = As<Data::DataLink>(record);
        if (link.LinkType() == Shared::Document::Enumerations::LinkType::AreaInDocument && !link.DestinationArea())
            throw Diagnostics::ArgumentException(QStringLiteral("An area link needs a destination area."),
                                                 QStringLiteral("data"));
        break;
    }
    default: break;
    }
    // A null annotation, or one whose dictionary can't be reached, is reported as
    // InvalidObjectException, so the caller never receives a null pointer.
    std::shared_ptr<PdfAnnot> annot = page.CreateAnnot(created.subtype, rect);
    if (!annot)
        throw InvalidObjectException();
    const std::optional<PdsDictionary> dict = annot->GetObject();
    if (!dict)
        throw InvalidObjectException();
    SdkDictionary entries(*dict);
    // The kind goes in before the type's own entries, because the subtype passed to CreateAnnot
    // doesn't tell a redaction preview from an ordinary rectangle or highlight.
    pc_write_annotation_kind(entries, created.kind);
    switch (record.Type()) {
    case AnnotationType::Rectangle:
    case AnnotationType::Ellipse:
    case AnnotationType::RedactionPreview:
        // These types add nothing of their own beyond the shape entries, so the base overload does
        // all the work. The cast is not checked at run time and depends on the first switch.
        Write(*dict, static_cast<const Data::DataShapeBase&>(record));
        break;
    case AnnotationType::Line: Write(*dict, As<Data::DataLine>(record)); break;
    case AnnotationType::TextHighlight:
    case AnnotationType::TextRedactionPreview:
        Write(*dict, static_cast<const Data::DataTextReviewBase&>(record));
        break;
    case AnnotationType::TextUnderline: WriteMarkWidth(*dict, As<Data::DataTextUnderline>(record)); break;
    case AnnotationType::TextStrikeout: WriteMarkWidth(*dict, As<Data::DataTextStrikeout>(record)); break;
    case AnnotationType::TextSquiggly: WriteMarkWidth(*dict, As<Data::DataTextSquiggly>(record)); break;
    case AnnotationType::Polygon: Write(*dict, As<Data::DataPolygon>(record)); break;
    case AnnotationType::Path: Write(*dict, As<Data::DataPath>(record)); break;
    case AnnotationType::FreeText: Write(*dict, As<Data::DataFreeText>(record)); break;
    case AnnotationType::FreeTextCallout: Write(*dict, As<Data::DataFreeTextCallout>(record)); break;
    // For these two, the markup entries and the common ones are all that is written from the
    // record.
    case AnnotationType::Note:
    case AnnotationType::EraseContent:
        Write(*dict, static_cast<const Data::DataMarkupBase&>(record));
        break;
    case AnnotationType::PolyLine: Write(*dict, As<Data::DataPolyLine>(record)); break;
    // A link is written in two steps: first its look with no action, then the action, which needs
    // the document to resolve page numbers.
    case AnnotationType::Link: {
        const auto& link = As<Data::DataLink>(record);
        Write(*dict, link);
        WriteLinkAction(*dict, doc, link);
        break;
    }
    default: break;
    }
    return annot;
}

// The end of every annotation overload's chain: each one calls the overload of its base class
// until it arrives here, where the entries common to all annotations are written.
void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataAnnotationBase& record)
{
    SdkDictionary dict(annot);
    pc_common_entries entries;
    entries.date_form = pc_date_form::open;
    entries.bounds = ToPc(record.Bounds());
    entries.contents = record.Contents().toStdString();
    entries.id = record.Id().toStdString();
    // A record without a modification date is stamped with the current time, so writing such a
    // record twice can give two different dates. A missing creation date is left unset instead,
    // and no time is made up for it.
    entries.modified = ToPc(record.DateModified().value_or(QDateTime::currentDateTime()));
    if (record.DateCreated())
        entries.created = ToPc(*record.DateCreated());
    // Only the rotation is taken from the appearance matrix, as the angle of its first row. A
    // quarter turn with M11 = 0 and M12 = 1 gives atan2(1, 0), about 1.571 radians. Uniform
    // scaling by a positive factor doesn't change the angle. Without an appearance the rotation
    // isn't set.
    if (const auto& appearance = record.Appearance()) {
        const Matrix2D& m = appearance->Matrix();
        entries.rotation_radians = std::atan2(m.M12(), m.M11());
    }
    pc_write_common(dict, entries);
}

// Adds author, opacity and group membership to the common entries. Shapes, text marks, free text
// and links all pass through here.
void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataMarkupBase& record)
{
    SdkDictionary dict(annot);
    pc_write_markup(dict, pc_markup_entries{record.Author().toStdString(), record.Opacity().Value()});
    if (record.IsInGroup()) {
        const std::optional<QStringList>& members = record.GroupMemberIds();
        // The member list tells the two roles apart. A list of two or more ids marks the record as
        // the group's primary; no list, an empty one or a single id marks it as an ordinary
        // member. A list of three ids therefore takes the else branch.
        if (!members || members->size() < 2) {
            // A member points at its primary, when that is on the record's page.
            const auto page = std::dynamic_pointer_cast<SdkPage>(record.Page());
            // The primary is looked up by id through the page's cache, which exists only for an
            // SDK page. If the page, the cache or the primary is absent, the member is written
            // without a group link and nothing is thrown.
            const auto cache = page ? page->AnnotationCache() : nullptr;
            if (cache) {
                // The cache must be built before GetById is asked, or a primary that is on the
                // page could be missed.
                cache->EnsureCacheIsConstructedSynchronously();
                const auto primary = std::dynamic_pointer_cast<SdkMarkupBase>(cache->GetById(record.PrimaryGroupMemberId()));
                if (primary) {
                    const SdkDictionary target(primary->Dictionary());
                    // PDF can refer from one dictionary to another only when the target is an
                    // indirect object, so a direct one is passed over.
                    if (target.is_indirect())
                        pc_write_group_member(dict, target);
                }
            }
        } else {
            std::vector<std::string> ids;
            ids.reserve(static_cast<std::size_t>(members->size()));
            for (const QString& id : *members)
                ids.push_back(id.toStdString());
            pc_write_group_primary(dict, ids);
        }
    }
    // The cast is needed: without it the call would resolve to this same overload and recurse
    // without end. The other overloads cast to their base for the same reason.
    Write(annot, static_cast<const Data::DataAnnotationBase&>(record));
}

void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataShapeBase& record)
{
    // The markup entries go first because the record's opacity is handed over there, while the
    // stroke colour below writes CA from its own alpha. In the reverse order the stroke's alpha
    // would not have the last word.
    Write(annot, static_cast<const Data::DataMarkupBase&>(record));
    SdkDictionary dict(annot);
    pc_border border;
    border.width = record.StrokeThickness().Value();
    // border.dash stays unset for a solid line, and that unset state is tested again below to
    // decide whether the style name S is written.
    if (!record.DashedPattern().isEmpty())
        border.dash = std::vector<double>(record.DashedPattern().begin(), record.DashedPattern().end());
    border.custom_style = CustomStyleName(record.BorderStyle());
    // The border is the record's alone: a dash an earlier write left must
    // not outlive a solid record, which says so with BS S /S.
    dict.erase("BS");
    pc_write_border(dict, border);
    // The dictionary is fetched again after pc_write_border, since the earlier one was erased. If
    // no BS was written there is nothing to mark.
    if (auto bs = dict.get_dictionary("BS"); bs && !border.dash)
        bs->put_name("S", "S");
    // The stroke's alpha is the annotation's opacity.
    pc_write_color(dict, "C", "CA", ToRgba(record.StrokeColor()));
    // The fill's alpha goes to an entry of its own, FillOpacity, so a half-transparent fill can
    // sit inside an opaque stroke.
    pc_write_color(dict, "IC", "FillOpacity", ToRgba(record.FillColor()));
    pc_write_border_effect(dict, record.IsCloudy(), record.BorderEffectIntensity());
    // A record without a measure removes the entry, so a measure from an earlier write doesn't
    // survive an update.
    if (record.Measure())
        SdkMeasure::Put(annot, QStringLiteral("Measure"), *record.Measure());
    else
        dict.erase("Measure");
}

// InkPaths may hold nothing; the null pointer is passed on and SetInkPaths turns it into an empty
// stroke list.
void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataPath& record)
{
    SetInkPaths(annot, record.InkPaths().get());
    Write(annot, static_cast<const Data::DataShapeBase&>(record));
}

// Highlights and text redaction previews need nothing more than this; underline, strike-out and
// squiggly come here through WriteMarkWidth, which then sets the line width. A record without
// regions ends up with an empty quad list.
void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataTextReviewBase& record)
{
    SdkDictionary dict(annot);
    std::vector<pc_quad> quads;
    if (record.Regions())
        for (const TextQuad2D& q : *record.Regions())
            quads.push_back(pc_quad{ToPc(q.Point1()), ToPc(q.Point2()), ToPc(q.Point3()), ToPc(q.Point4())});
    // Exactly the record's regions: quads held before go.
    dict.erase("QuadPoints");
    pc_write_quads(dict, quads);
    // Written before the colours, so that the opacity taken from the colour's alpha replaces the
    // one the markup entries carried.
    Write(annot, static_cast<const Data::DataMarkupBase&>(record));
    // The mark's colour carries its opacity, for strokes and fills alike.
    const pc_rgba colour = ToRgba(record.Color());
    pc_write_color(dict, "C", "CA", colour);
    pc_write_color(dict, "IC", "FillOpacity", colour);
    // The alpha byte becomes a fraction of 1: 255 gives 1.0 and 128 gives about 0.502.
    dict.put_number("ca", colour.a / 255.0);
}

// The vertices are written before the shape entries, and has_measure only tells the poly writer
// that a measure exists. The measure itself is written by the shape overload. A polygon without
// points skips the poly writer altogether.
void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataPolygon& record)
{
    pc_poly_entries entries;
    entries.polygon = true;
    entries.has_measure = record.Measure().has_value();
    for (const Point2D& p : record.Shape().Points())
        entries.vertices.push_back(ToPc(p));
    SdkDictionary dict(annot);
    if (!entries.vertices.empty())
        pc_write_poly(dict, entries);
    Write(annot, static_cast<const Data::DataShapeBase&>(record));
}

// Follows the polygon overload but leaves the polygon flag at its default, adds the line pattern,
// and asks for both the total and the segment lengths.
void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataPolyLine& record)
{
    pc_poly_entries entries;
    for (const Point2D& p : record.Vertices())
        entries.vertices.push_back(ToPc(p));
    entries.pattern_name = PatternName(record.LinePattern());
    entries.has_measure = record.Measure().has_value();
    entries.show_total_length = true;
    entries.show_segment_lengths = true;
    SdkDictionary dict(annot);
    // No points write no Vertices at all.
    if (!entries.vertices.empty())
        pc_write_poly(dict, entries);
    // An empty name must remove the entry explicitly, or a pattern from an earlier write would
    // remain on a polyline that no longer has one.
    if (entries.pattern_name.empty())
        dict.erase("LinePatternName");
    Write(annot, static_cast<const Data::DataShapeBase&>(record));
}

// The end points and styles are checked by the convention code, which throws its own error type;
// it is translated here so that callers see only the diagnostics exceptions. Since this happens
// before the shape overload runs, a rejected line has none of its shape or common entries written.
void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataLine& record)
{
    pc_line_entries entries;
    entries.start = ToPc(record.Line().Point1());
    entries.end = ToPc(record.Line().Point2());
    // The two enumerations share their values.
    entries.start_style = static_cast<pc_line_end>(record.StartStyle());
    entries.end_style = static_cast<pc_line_end>(record.EndStyle());
    entries.pattern_name = PatternName(record.LinePattern());
    SdkDictionary dict(annot);
    try {
        pc_write_line(dict, entries);
    } catch (const pc_argument_error& error) {
        throw Diagnostics::ArgumentOutOfRangeException(QString::fromStdString(error.argument()),
                                                       QString::fromStdString(error.what()));
    }
    Write(annot, static_cast<const Data::DataShapeBase&>(record));
}

void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataFreeText& record)
{
    Write(annot, static_cast<const Data::DataMarkupBase&>(record));
    WriteTextBox(annot, record, std::nullopt);
}

// The leader runs through three points, start, knee and end, and the text area is passed
// separately because the annotation's bounds belong to the record as a whole.
void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataFreeTextCallout& record)
{
    Write(annot, static_cast<const Data::DataMarkupBase&>(record));
    pc_callout callout;
    callout.line_start = ToPc(record.LineStart());
    callout.line_knee = ToPc(record.LineKnee());
    callout.line_end = ToPc(record.LineEnd());
    callout.end_style = static_cast<pc_line_end>(record.LineEndStyle());
    callout.text_area = ToPc(record.TextContainer());
    WriteTextBox(annot, record, callout);
}

void SdkExtensions::Write(const PdsDictionary& annot, const Data::DataLink& record)
{
    // The author and opacity too: a link reads them back.
    Write(annot, static_cast<const Data::DataMarkupBase&>(record));
    pc_link_entries entries = LinkEntries(record);
    entries.kind = pc_link_kind::None; // the action is written on its own
    SdkDictionary dict(annot);
    try {
        // The page lookup is empty because kind None has no target to resolve.
        pc_write_link(dict, entries, {});
    } catch (const pc_argument_error& error) {
        throw Diagnostics::ArgumentOutOfRangeException(QString::fromStdString(error.argument()),
                                                       QString::fromStdString(error.what()));
    }
}

// Writes or replaces where the link leads, and can be used apart from the other link entries. The
// look entries are gathered again because pc_write_link takes one struct for everything.
void SdkExtensions::WriteLinkAction(const PdsDictionary& annot, const PdfDoc& doc, const Data::DataLink& record)
{
    using Shared::Document::Enumerations::LinkType;
    pc_link_entries entries = LinkEntries(record);
    SdkDictionary dict(annot);
    switch (record.LinkType()) {
    case LinkType::Website:
        entries.kind = pc_link_kind::Website;
        entries.web_address = record.WebAddress().toStdString();
        break;
    // The page number is already in entries from LinkEntries; the lookup given to pc_write_link
    // resolves it.
    case LinkType::Page: entries.kind = pc_link_kind::Page; break;
    case LinkType::AreaInDocument:
        // Repeats the check from CreateAnnotation so that a direct call is covered too: the area
        // is dereferenced just below, which is undefined for an empty optional.
        if (!record.DestinationArea())
            throw Diagnostics::ArgumentException(QStringLiteral("An area link needs a destination area."),
                                                 QStringLiteral("data"));
        entries.kind = pc_link_kind::AreaInDocument;
        // One form for creation and update: [MinX MinY MaxX MaxY].
        entries.destination_area = ToPc(*record.DestinationArea());
        break;
    default:
        // No action for any other kind.
        dict.erase("A");
        // Both keys go, because PDF lets a link lead somewhere either through an action in A or a
        // destination in Dest; leaving one would keep the old target alive.
        dict.erase("Dest");
        return;
    }
    try {
        pc_write_link(dict, entries, PageLookup(doc));
    } catch (const pc_argument_error& error) {
        throw Diagnostics::ArgumentException(QString::fromStdString(error.what()), QString::fromStdString(error.argument()));
    }
}

// Each figure becomes one stroke: its start point, then the point of each segment in order. A
// figure starting at (0, 0) with segments to (5, 5) and (10, 0) gives a stroke of three points.
// Null paths give an empty list.
void SdkExtensions::SetInkPaths(const PdsDictionary& annot, const Shared::Types::Geometry::PathGeometry2D* paths)
{
    std::vector<pc_ink_stroke> strokes;
    if (paths)
        for (const auto& figure : paths->Figures()) {
            // Null figures are skipped, so there may be fewer strokes than figures and their
            // positions need not match.
            if (!figure)
                continue;
            // The reference stays valid while the stroke is filled, because strokes itself only
            // grows when the next figure begins.
            pc_ink_stroke& stroke = strokes.emplace_back();
            stroke.push_back(ToPc(figure->StartPoint()));
            for (const auto& segment : figure->Segments())
                stroke.push_back(ToPc(segment->Point()));
        }
    SdkDictionary dict(annot);
    pc_write_ink_list(dict, strokes);
}

// For stored records, whose measurement is always present and always written. The overload for
// live viewports below treats it as optional.
void SdkExtensions::Write(const PdsDictionary& viewport, const Data::DataViewport& record)
{
    pc_viewport_entries entries;
    entries.bounds = ToPc(record.Bounds());
    entries.name = record.Name().toStdString();
    entries.id = record.Id().toStdString();
    entries.measure = SdkMeasure::ToPc(record.Measurement());
    SdkDictionary dict(viewport);
    pc_write_viewport(dict, entries);
}

void SdkExtensions::Write(const PdsDictionary& viewport, const Shared::Document::Elements::IDocumentViewport& source)
{
    pc_viewport_entries entries;
    entries.bounds = ToPc(source.Bounds());
    entries.name = source.Name().toStdString();
    entries.id = source.Id().toStdString();
    // An absent measurement leaves Measure out.
    if (const auto measure = source.Measurement())
        entries.measure = SdkMeasure::ToPc(*measure);
    SdkDictionary dict(viewport);
    // Erased before the write, since a source without a measurement gives the writer nothing to
    // put in place of the old one.
    dict.erase("Measure");
    pc_write_viewport(dict, entries);
}

// The current object count is the index just past the last element, so the new dictionary lands at
// the end and existing viewports keep their positions. The returned handle refers to the inserted
// entry.
PdsDictionary SdkExtensions::Append(const PdsArray& array, const Data::DataViewport& record)
{
    const std::optional<PdsDictionary> dict = array.InsertDict(array.GetNumObjects());
    if (!dict)
        throw InvalidObjectException();
    Write(*dict, record);
    return *dict;
}

} // namespace Kestrova::Sdk
