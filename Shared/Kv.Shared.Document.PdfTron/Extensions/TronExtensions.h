#pragma once

#include "Kv.Shared.Document/Data/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/PageLabel.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"
#include "kit_content_reader.h"
#include "kit_document.h"
#include "kit_error.h"
#include "kit_page_labels.h"
#include "kit_redactor.h"
#include "pc_annotation_conventions.h"
#include "pc_link_entries.h"

#include <mupdf/pdf.h>

#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <source_location>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {
class PathGeometry2D;
}
namespace Kestrova::Shared::Document::Data {
class DataRedactionAppearance;
class DataAnnotationBase;
class DataAppearance;
class DataEraseContent;
class DataFreeText;
class DataFreeTextCallout;
class DataLine;
class DataLink;
class DataMarkupBase;
class DataPolyLine;
class DataPath;
class DataPolygon;
class DataShapeBase;
class DataSnapshot;
class DataTextReviewBase;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
class Path2D;
class Text2D;
}

namespace Kestrova::Shared::Document::PdfTron::Extensions {

// Conversions between application values and the kit's, and the logging of
// kit failures.
class TronExtensions
{
public:
    // An error entry "PDFNetException - <message>" with the properties Code,
    // File, Func, Line, Expr and Message, at the caller's location.
    static void Log(const kit::Error& error, std::source_location where = std::source_location::current());

    // A PDF date text as a date with offset; none when it is not a date.
    // A date without an offset is taken as UTC.
    static std::optional<QDateTime> ToPortable(const std::optional<std::string>& pdfDate);

    static std::string ToTron(const QString& text) { return text.toStdString(); }
    static QString ToPortable(const std::string& text) { return QString::fromStdString(text); }

    // Geometry. Kit rectangles come back normalised; kit quads are
    // upper-left, upper-right, lower-left, lower-right.
    static pc_rect ToTron(const Types::Geometry::Rectangle2D& rect);
    static Types::Geometry::Rectangle2D ToPortable(const std::optional<pc_rect>& rect);
    static pc_point ToTron(Types::Geometry::Point2D point) { return {point.X(), point.Y()}; }
    static Types::Geometry::Point2D ToPortable(pc_point point) { return {point.x, point.y}; }
    static fz_matrix ToTron(const std::optional<Types::Geometry::Matrix2D>& matrix);
    static Types::Geometry::Matrix2D ToPortable(const std::optional<fz_matrix>& matrix);
    static fz_quad ToTron(const Types::Geometry::TextQuad2D& quad);
    static Types::Geometry::TextQuad2D ToPortable(const fz_quad& quad);
    // The entry as a rectangle, normalised; all zero when absent.
    static Types::Geometry::Rectangle2D GetRectangle(const pc_dictionary& dict, std::string_view key);
    // Elements 0 to 5 of an array entry; the identity otherwise.
    static Types::Geometry::Matrix2D GetMatrix(const pc_dictionary& dict, std::string_view key);

    // Colours: alpha is the caller's (the opacity entry of the same role).
    static std::array<double, 3> ToTron(Types::Color::ColorComponents color);
    // Throws ArgumentException "value" for a component outside [0, 1].
    static Types::Color::ColorComponents ToPortable(const std::array<double, 3>& color, double opacity);
    static Types::Color::ColorComponents GetStrokeColor(const pc_dictionary& annot);
    static Types::Color::ColorComponents GetFillColor(const pc_dictionary& annot);

    // Dates. A kit date more than 14 h off UTC gives no date.
    static pc_date ToTron(const QDateTime& date);
    static std::optional<QDateTime> ToPortable(const std::optional<pc_date>& date);
    static std::optional<QDateTime> GetCreationDate(const pc_dictionary& annot);
    // M, or the creation date when M is absent or no date.
    static std::optional<QDateTime> GetModificationDate(const pc_dictionary& annot);

    // Enumerations; values outside them throw ArgumentOutOfRangeException
    // naming the argument.
    static pdf_line_ending ToTron(Types::Geometry::Enumerations::LineEndStyle style);
    static Types::Geometry::Enumerations::LineEndStyle ToPortable(pdf_line_ending style);
    static fz_linecap ToTron(Types::Geometry::Enumerations::CapStyle cap);
    static fz_linejoin ToTron(Types::Geometry::Enumerations::LineJoin join);
    static Types::Geometry::Enumerations::CapStyle ToPortable(fz_linecap tronCap);
    static Types::Geometry::Enumerations::LineJoin ToPortable(fz_linejoin tronJoin);
    // Kit rotations are quarter turns 0 to 3.
    static int ToDegrees(int rotation);
    static int ToTron(PageRotation rotation, bool inverse);
    // Kit page label styles: the name D, R, r, A, a or none.
    static PageLabelStyle ToPageLabelStyle(const std::optional<std::string>& style);
    // The label of page index (0-based) in its kit label range.
    static PageLabel ToPortable(const kit::PageLabelRange& range, int pageIndex);
    // Kit text justification (Q): 0 left, 1 centred, 2 right.
    static Types::Geometry::Enumerations::CharacterAlignment ToCharacterAlignment(int tronJustification);
    // H names N, I, O, P.
    static std::string ToTron(Enumerations::LinkHighLight highlight);
    // BS S names S, S, D, U.
    static std::string ToTron(Enumerations::LinkAnnotationBorderStyle style);
    static pc_number_format_kind ToTron(Data::NumberFormatType format);
    static Data::NumberFormatType ToPortable(pc_number_format_kind format);

    // Lookups; an entry of the wrong type counts as absent.
    static std::int32_t GetInt32(const pc_dictionary& dict, std::string_view key, std::int32_t fallback);
    static double GetDouble(const pc_dictionary& dict, std::string_view key, double fallback);
    static double GetProportionF(const pc_dictionary& dict, std::string_view key, double fallback);
    // Only http and https addresses; a text without a scheme gets "http://".
    static std::optional<QString> GetUri(const pc_dictionary& dict, std::string_view key);
    static std::optional<QString> GetSubject(const pc_dictionary& annot);
    // The name under name_key of the dictionary under key.
    static std::optional<std::string> GetNameValueByKey(const pc_dictionary& dict, std::string_view key,
                                                        std::string_view name_key);

    // Appearance streams. A new form XObject of the appearance's paths,
    // images and text (or of its reference content's page), with BBox =
    // Bounds and Matrix; none for no appearance. An image or font the kit
    // cannot make raises kit::Error before any stream exists.
    static std::optional<kit::Obj> CreateAppearance(kit::Document& document, const Data::DataAppearance* appearance);
    // A path or text element read from an appearance stream.
    static std::shared_ptr<Geometry::Elements::Path2D> AsPath(const kit::ContentElement& element);
    static std::shared_ptr<Geometry::Elements::Text2D> AsText(const kit::ContentElement& element);
    // Path data as read (pc_path_op operators): a move starts a filled open
    // figure, a rectangle starts a closed one when no figure is current,
    // segments without a current figure are dropped.
    static std::shared_ptr<Types::Geometry::PathGeometry2D> ToPathGeometry(const std::vector<std::uint8_t>& operators,
                                                                           const std::vector<double>& coordinates);
    // A colour of the content as ARGB with that opacity; 0 when not painted.
    static Types::Color::ColorComponents ToPortable(const std::string& space, const std::vector<float>& components,
                                                    double opacity);

    // Records to annotations. CreateAnnotation answers a new indirect
    // annotation dictionary, complete and on no page yet. Kinds without a
    // creator fail as not supported (Unknown and widgets) or out of range
    // (any other value); nothing is added to the document then. A record
    // value the conventions refuse raises before the object is added.
    static kit::Obj CreateAnnotation(kit::Document& document, const Data::DataAnnotationBase& record);
    // Writers by level; each overwrites what an earlier write left.
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataAnnotationBase& record);
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataMarkupBase& record);
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataShapeBase& record);
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataPath& record);
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataTextReviewBase& record);
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataPolygon& record);
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataLine& record);
    // Text boxes: DA and DS from the font values, the background as IC;
    // callouts add their line and text area (after Rect, which RD needs).
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataFreeText& record);
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataFreeTextCallout& record);
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataPolyLine& record);
    // Subj "Snapshot" or "EraseContent", then the markup entries.
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataSnapshot& record);
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataEraseContent& record);
    // The common and markup entries, the border, highlight mode, colour and
    // dashes; the action stays as it is.
    static void Write(kit::Document& document, const kit::Obj& annot, const Data::DataLink& record);
    // The link's action from its kind: a URI, a FitH on the target page or
    // a FitR on it. An area link without an area fails with an argument
    // error naming "data", a missing page with one naming "targetPage".
    static void WriteLinkAction(kit::Document& document, const kit::Obj& annot, const Data::DataLink& record);
    // Page lookups for the link conventions: the page dictionary of a
    // 1-based number (none past the last page), and the reverse (0 for a
    // dictionary that is no page of the document).
    static pc_page_lookup PageLookup(kit::Document& document);
    static pc_page_number PageNumberOf(kit::Document& document);
    // Named destinations of the document for the link conventions.
    static pc_named_destination NamedDestinationOf(kit::Document& document);
    // Vertices (and L from the first and last) of a polyline or polygon; an
    // empty list writes nothing.
    static void SetVertices(kit::Document& document, const kit::Obj& annot,
                            const QList<Types::Geometry::Point2D>& vertices, bool polygon);
    // Ink strokes: per figure its start point and each segment's end point.
    static void SetInkPaths(kit::Document& document, const kit::Obj& annot,
                            const Types::Geometry::PathGeometry2D* paths);
    // Single entries; each leaves the rest of its dictionary as it was.
    // BS W, never below 0.
    static void SetStrokeThickness(kit::Document& document, const kit::Obj& annot, double thickness);
    // C with the alpha as CA; IC with the alpha as FillOpacity.
    static void SetStrokeColor(kit::Document& document, const kit::Obj& annot, Types::Color::ColorComponents color);
    static void SetFillColor(kit::Document& document, const kit::Obj& annot, Types::Color::ColorComponents color);
    // BE S /C or /S, with BE I.
    static void SetCloudy(kit::Document& document, const kit::Obj& annot, bool cloudy, double intensity);
    // BS S /D with D; an empty pattern is solid (BS S /S, no D).
    static void SetDashedLineStyle(kit::Document& document, const kit::Obj& annot, const QList<double>& pattern);
    // BS CustomBorderStyle; a value outside the enumeration throws
    // ArgumentOutOfRangeException naming "style".
    static void SetCustomBorderStyle(kit::Document& document, const kit::Obj& annot,
                                     Types::Geometry::Enumerations::BorderStyle style);
    // LinePatternName as the value's name; None erases it.
    static void SetLinePattern(kit::Document& document, const kit::Obj& annot, Enumerations::LinePattern pattern);
    // Rotation of an angle in radians, stored as the conventions store it.
    static void SetRotation(kit::Document& document, const kit::Obj& annot, double radians);
    // CreationDate, erased for none; M.
    static void SetCreationDate(kit::Document& document, const kit::Obj& annot, const std::optional<QDateTime>& date);
    static void SetModificationDate(kit::Document& document, const kit::Obj& annot, const QDateTime& date);
    // RT /Group and IRT = primary, an indirect annotation of the document.
    static void SetGroupMember(kit::Document& document, const kit::Obj& annot, const kit::Obj& primary);
    // GroupNesting: "Group", then the member ids in order.
    static void SetGroupPrimaryMember(kit::Document& document, const kit::Obj& annot, const QStringList& memberIds);
    // DS, the style's text form.
    static void SetDefaultTextStyle(kit::Document& document, const kit::Obj& annot, const TextStyle& style);

    // Annotation entries, read through the conventions.
    // The border width, never below 0; 1 without BS.
    static double GetStrokeThickness(const pc_dictionary& annot);
    // BS D when BS S is /D ([3 3] without D); empty otherwise.
    static std::vector<double> GetDashedLineStyle(const pc_dictionary& annot);
    static bool IsCloudy(const pc_dictionary& annot);
    // BS CustomBorderStyle: Cloud for "Cloud", None otherwise.
    static Types::Geometry::Enumerations::BorderStyle GetCustomBorderStyle(const pc_dictionary& annot);
    // LinePatternName as a value name, case-sensitive; None when absent or
    // no value name.
    static Enumerations::LinePattern GetLinePattern(const pc_dictionary& annot);
    // DS parsed as a text style; none without DS.
    static std::optional<TextStyle> GetDefaultTextStyle(const pc_dictionary& annot);
    // QuadPoints, one quad per region in order; an incomplete last quad is
    // left out.
    static std::vector<Types::Geometry::TextQuad2D> ExtractRegions(const pc_dictionary& annot);
    // Vertices of a polyline or polygon in order.
    static std::vector<Types::Geometry::Point2D> GetVertices(const pc_dictionary& annot);
    // One open, unfilled figure of straight segments per non-empty stroke.
    static std::shared_ptr<Types::Geometry::PathGeometry2D> GetInkPaths(const pc_dictionary& annot);
    // Document and page helpers.
    // An image XObject from the stream's bytes (read in 16384-byte chunks,
    // at most MaximumImageBytes): what MuPDF decodes goes in as it is
    // (JPEG and JPX unchanged, the others losslessly), anything else Qt
    // reads goes in as PNG. Both stay within kit::kMaxImagePixels. Bytes
    // nothing can decode fail with an ArgumentException naming "stream".
    static constexpr qint64 MaximumImageBytes = 512LL * 1024 * 1024;
    static kit::Obj CreateImage(kit::Document& document, QIODevice& stream);
    // The page a picture fills: its pixels taken as device-independent
    // pixels (96 make 72 points), from (0, 0).
    static Types::Geometry::Rectangle2D GetPageBounds(const kit::Obj& image);
    // A form of the elements in their order, paths and text as appearances
    // write them. Any other kind of element fails as not supported before
    // anything is written; null entries are passed over.
    static kit::Obj CreateForm(kit::Document& document,
                               const QList<std::shared_ptr<Geometry::Elements::IVectorElement2D>>& elements,
                               const Types::Geometry::Rectangle2D& bounds);
    // Writes the elements onto the page after its content, as its own
    // operators (a reader of the page sees the paths, not a form); an empty
    // list writes nothing. Resource names the page already uses for other
    // objects make it place them as one form instead.
    static void SetBackground(kit::Page& page, kit::Document& document,
                              const QList<std::shared_ptr<Geometry::Elements::IVectorElement2D>>& elements);
    // One opaque rectangle of the colour from (0, 0) over the media box's
    // width and height, written onto the page.
    static void SetBackground(kit::Page& page, kit::Document& document, Types::Color::ColorComponents color);
    // An element's box in the space its content starts in: a path's points
    // (control points included) or an image's unit square, through the
    // element's CTM, normalised. Text and forms carry no box here: all zero.
    static Types::Geometry::Rectangle2D GetBounds(const kit::ContentElement& element);
    // The overlay of content deletion: no border, both overlays the
    // record's red, green and blue; a fully transparent colour paints no
    // overlay. The kit paints overlays opaque.
    static kit::RedactionAppearance ToRedactorAppearance(const Data::DataRedactionAppearance& options);
};

} // namespace Kestrova::Shared::Document::PdfTron::Extensions
