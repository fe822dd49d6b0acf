#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdfGraphicState.h"
#include "Kestrova.PDF.SDK.UWP/PdfPage.h"
#include "Kestrova.PDF.SDK.UWP/PdsArray.h"
#include "Kestrova.PDF.SDK.UWP/PdsContent.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PdsPath.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <source_location>

namespace Kestrova::Shared::Document::Data {
class DataAnnotationBase;
class DataAppearance;
class DataFreeText;
class DataFreeTextCallout;
class DataLine;
class DataLink;
class DataMarkupBase;
class DataPath;
class DataPolyLine;
class DataPolygon;
class DataShapeBase;
class DataTextReviewBase;
class DataViewport;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentViewport;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
class Path2D;
class Text2D;
}

namespace Kestrova::Sdk {

// Conversions between the application's values and the engine's, readers
// of annotation dictionary entries, the writers of page and appearance
// content, and the logging of engine failures.
class SdkExtensions
{
public:
    using ColorComponents = Shared::Types::Color::ColorComponents;
    using Matrix2D = Shared::Types::Geometry::Matrix2D;
    using Point2D = Shared::Types::Geometry::Point2D;
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    using TextQuad2D = Shared::Types::Geometry::TextQuad2D;
    using PageRotation = Shared::Document::PageRotation;
    using Path2D = Shared::Document::Geometry::Elements::Path2D;
    using Text2D = Shared::Document::Geometry::Elements::Text2D;
    using IVectorElement2D = Shared::Document::Geometry::Elements::IVectorElement2D;

    SdkExtensions() = delete;

    // Logs the engine's last error at level Error as "SdkException - "
    // with "Error type" and "Error message"; without one, the exception
    // itself. Never logs the arguments of the failing call.
    static void Log(const std::exception_ptr& exception,
                    std::source_location where = std::source_location::current());

    // Normalised: a left above right or a bottom above top swaps.
    static Rectangle2D ToPortable(const PdfRect& rect);
    static PdfRect ToSdk(const Rectangle2D& rectangle);
    static Matrix2D ToPortable(const PdfMatrix& matrix);
    static PdfMatrix ToSdk(const Matrix2D& matrix);
    static Point2D ToPortable(const PdfPoint& point);
    static PdfPoint ToSdk(Point2D point);
    static PdfRGB ToSdk(ColorComponents color);
    // Components 0..255, alpha 0..1; a component outside fails with
    // "Value must be between 0 and 1.".
    static ColorComponents ToPortable(const PdfRGB& color, double alpha);
    static PdfQuad ToSdk(const TextQuad2D& quad);
    static TextQuad2D ToPortable(const PdfQuad& quad);
    // 0, 90, 180 and 270 only; anything else fails naming "rotation".
    static PageRotation ToPortableRotation(PdfRotate rotate);
    static PdfRotate ToSdk(PageRotation rotation);
    static PdfRotate ToCounterClockwise(PdfRotate rotate);

    // "D:yyyyMMddHHmmss+hh'mm'"; none for none.
    static QString ToSdkString(const std::optional<QDateTime>& date);
    // A PDF date with its offset; none for text that is not a date.
    static std::optional<QDateTime> DateToPortable(const QString& text);

    // An opacity as stored: up to 1 a proportion, above it a percentage;
    // clamped to 0..1.
    static double OpacityValue(double stored);
    // "CA"; 1 without it.
    static double GetOpacity(const PdsDictionary& annot);
    // "BS" /S /D: its /D numbers, [3 3] without /D; empty otherwise.
    static QList<double> GetDashedLineStyle(const PdsDictionary& annot);
    // "CL": two points from four numbers, else three from six; none
    // without it or with too few numbers.
    static std::optional<QList<Point2D>> GetCalloutLinePoints(const PdsDictionary& annot);
    // The three operands before "rg" in "DA", with "CA" as alpha; 0 without.
    static ColorComponents GetBorderColor(const PdsDictionary& annot);
    // A four-number array read as left, top, right, bottom, normalised;
    // the empty rectangle without it.
    static Rectangle2D GetRectangle(const PdsDictionary& dict, const QString& key);
    // "NM", "T" and "Subj"; none when absent.
    static std::optional<QString> GetUniqueID(const PdsDictionary& annot);
    static std::optional<QString> GetAuthor(const PdsDictionary& annot);
    static std::optional<QString> GetSubject(const PdsDictionary& annot);
    // "C" with "CA": three numbers give the colour, any other non-empty
    // array black; 0 without one.
    static ColorComponents GetColor(const PdsDictionary& annot);
    // "IC" of exactly three numbers with "FillOpacity"; 0 otherwise.
    static ColorComponents GetInteriorColor(const PdsDictionary& annot);
    // "H": N 0, I 1, O 2, P 3, another name 1; 0 without it.
    static int GetHighlightingMode(const PdsDictionary& annot);
    // A number clamped to 0..1; 1 without it.
    static double GetProportionF(const PdsDictionary& dict, const QString& key);
    // "BE" /I (0 without) and whether "BE" /S is C.
    static double GetBorderEffectIntensity(const PdsDictionary& annot);
    static bool IsCloudy(const PdsDictionary& annot);
    // In a group, and the primary's id (empty for the primary itself).
    static std::pair<bool, QString> IsInGroup(const PdsDictionary& annot);
    // The member ids a primary lists in "GroupNesting"; empty otherwise.
    static QList<QString> GetGroupMembers(const PdsDictionary& annot);
    // "L" numbers 0, 1 and 2, 3; the origin without them.
    static Point2D GetStartPoint(const PdsDictionary& annot);
    static Point2D GetEndPoint(const PdsDictionary& annot);
    // "Vertices" as points; point by point, their count and point i (the
    // origin past the end).
    static QList<Point2D> GetVertices(const PdsDictionary& annot);
    static std::int32_t GetVertexCount(const PdsDictionary& annot);
    static Point2D GetVertex(const PdsDictionary& annot, std::int32_t i);
    // "InkList" entry by entry: the entries, the numbers of entry i, and its
    // point j (numbers 2j and 2j + 1; the origin past either end).
    static std::int32_t GetPathCount(const PdsDictionary& annot);
    static std::int32_t GetPointCount(const PdsDictionary& annot, std::int32_t i);
    static Point2D GetPoint(const PdsDictionary& annot, std::int32_t i, std::int32_t j);
    // One open, unfilled figure per non-empty "InkList" entry.
    static std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> GetInkPaths(const PdsDictionary& annot);
    // bounds less the "RD" insets (left, bottom, right, top); none without.
    static std::optional<Rectangle2D> GetContentRect(const PdsDictionary& annot, const PdfRect& bounds);
    static std::int32_t GetInt32(const PdsDictionary& dict, const QString& key, std::int32_t defaultValue);
    static double GetDouble(const PdsDictionary& dict, const QString& key, double defaultValue);
    // Empty, or none with nullIfMissing, without the key.
    static std::optional<QString> GetText(const PdsDictionary& dict, const QString& key, bool nullIfMissing);
    // Six numbers; the identity without them.
    static Matrix2D GetMatrix(const PdsDictionary& dict, const QString& key);
    static void Put(const PdsDictionary& dict, const QString& key, const Matrix2D& matrix);
    static void Put(const PdsDictionary& dict, const QString& key, const QDateTime& date);
    // Left, Right, Center and Justify; anything else fails naming
    // "textAlignment".
    static Shared::Types::Geometry::Enumerations::CharacterAlignment ToPortable(PdfTextAlignment alignment);
    // True only for 1.
    static bool ToSdk(std::uint8_t flag) { return flag == 1; }
    // The PDF line-ending names; anything else None.
    static Shared::Types::Geometry::Enumerations::LineEndStyle LineEndToPortable(const QString& name);
    // "LE" entries 0 and 1 as names; none without them.
    static std::optional<QString> GetStartStyle(const PdsDictionary& annot);
    static std::optional<QString> GetEndStyle(const PdsDictionary& annot);
    // "LE" as one name.
    static Shared::Types::Geometry::Enumerations::LineEndStyle GetEndingStyle(const PdsDictionary& annot);
    // "LinePatternName"; None without it.
    static Shared::Document::Enumerations::LinePattern GetLinePattern(const PdsDictionary& annot);
    // "BS" /CustomBorderStyle by name.
    static Shared::Types::Geometry::Enumerations::BorderStyle GetCustomBorderStyle(const PdsDictionary& annot);
    // The colour after "color:#" in "DS"; 0 without one.
    static ColorComponents GetTextColor(const PdsDictionary& annot);
    // "DS" as a text style; none without it.
    static std::optional<Shared::Document::TextStyle> GetDefaultTextStyle(const PdsDictionary& annot);
    // From the engine's appearance record: the border colour and width,
    // the fill colour (when "C" or "IC" is a non-empty array) and the
    // border style (beveled and inset read as none).
    static ColorComponents GetStrokeColor(const PdfAnnot& annot);
    static ColorComponents GetFillColor(const PdfAnnot& annot);
    static float GetStrokeThickness(const PdfAnnot& annot);
    static Shared::Document::Enumerations::LinkAnnotationBorderStyle GetBorderStyle(const PdfAnnot& annot);
    // "CreationDate" and "M".
    static std::optional<QDateTime> GetCreationDate(const PdsDictionary& annot);
    static std::optional<QDateTime> GetModificationDate(const PdsDictionary& annot);

    // A form object of the appearance's paths, images and text, over its
    // bounds and matrix. An image the engine cannot read fails as not
    // supported.
    static std::shared_ptr<PdsStream> CreateAppearance(const PdfDoc& doc,
                                                       const Shared::Document::Data::DataAppearance& appearance);
    // An image XObject of the bytes, its format told by the bytes themselves
    // (PNG, JPEG, BMP, TIFF); none for other bytes or ones the engine
    // cannot read.
    static std::optional<PdsStream> CreateImage(const PdfDoc& doc, const QByteArray& bytes);
    // Appends the path to the content.
    static void CreatePath(const PdsContent& content, const PdfDoc& doc, const Path2D& path);
    // Appends one text object per non-empty line, each a line height below
    // the one before; the font is the first of the element's families the
    // system has, else the standard Helvetica.
    static void CreateText(const PdsContent& content, const PdfDoc& doc, const Text2D& text);
    static PdfGraphicState CreateGraphicState(const PdfDoc& doc, const IVectorElement2D& element);
    // Fills the media box with the colour and writes the content back.
    static void SetBackground(const PdfPage& page, const PdfDoc& doc, ColorComponents color);
    // Draws the paths (unknown elements skipped, text refused) and writes
    // the content back.
    static void SetBackground(const PdfPage& page, const PdfDoc& doc,
                              const QList<std::shared_ptr<IVectorElement2D>>& elements);

    // A new engine annotation of the record's kind on the page, every entry
    // written; it is not in the page's annotation array yet. Unknown and
    // widget records fail as not supported, snapshots and rich media as out
    // of range, a record of another class than its Type as out of range,
    // all before anything is made.
    static std::shared_ptr<PdfAnnot> CreateAnnotation(const PdfPage& page, const PdfDoc& doc,
                                                      const Shared::Document::Data::DataAnnotationBase& record);
    // The record writers, also used on existing annotations: each writes
    // over what an earlier write left.
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataAnnotationBase& record);
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataMarkupBase& record);
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataShapeBase& record);
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataPath& record);
    // Exactly the record's regions as QuadPoints.
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataTextReviewBase& record);
    // No points write no Vertices.
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataPolygon& record);
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataPolyLine& record);
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataLine& record);
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataFreeText& record);
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataFreeTextCallout& record);
    // Everything but the action; a negative thickness fails naming "value".
    static void Write(const PdsDictionary& annot, const Shared::Document::Data::DataLink& record);
    // The URI or go-to action (a page reference, never an index); other
    // link kinds clear the action.
    static void WriteLinkAction(const PdsDictionary& annot, const PdfDoc& doc,
                                const Shared::Document::Data::DataLink& record);
    static void SetInkPaths(const PdsDictionary& annot, const Shared::Types::Geometry::PathGeometry2D* paths);
    // A viewport dictionary: Type, BBox [MinX MinY MaxX MaxY], Name, NM and
    // Measure (left out when there is none).
    static void Write(const PdsDictionary& viewport, const Shared::Document::Data::DataViewport& record);
    static void Write(const PdsDictionary& viewport, const Shared::Document::Elements::IDocumentViewport& source);
    // A new dictionary at the end of a viewport array, written from the record.
    static PdsDictionary Append(const PdsArray& array, const Shared::Document::Data::DataViewport& record);

    // Single entries of an annotation dictionary, for the edits that change
    // one of them.
    static void SetSubject(const PdsDictionary& annot, const QString& subject);
    static void SetUniqueID(const PdsDictionary& annot, const QString& id);
    // [MinX MinY MaxX MaxY].
    static void SetRect(const PdsDictionary& annot, const Rectangle2D& rect);
    static void SetTitle(const PdsDictionary& annot, const QString& author);
    static void SetOpacity(const PdsDictionary& annot, double opacity);
    static void SetFillOpacity(const PdsDictionary& annot, double opacity);
    static void SetEndingStyle(const PdsDictionary& annot, Shared::Types::Geometry::Enumerations::LineEndStyle style);
    static void SetShowCaption(const PdsDictionary& annot, bool show);
    static void SetDefaultTextStyle(const PdsDictionary& annot, const Shared::Document::TextStyle& style);
    // "C" with the colour; its alpha is not written.
    static void SetColor(const PdsDictionary& annot, ColorComponents color);
    // "IC" and "FillOpacity", announced to the engine as a change of "IC".
    static void SetFillColor(const PdfAnnot& annot, ColorComponents color);
    // x and y at 2 * index and 2 * index + 1 of "Vertices", made when missing.
    static void SetVertex(const PdsDictionary& annot, std::int32_t index, Point2D point);
    static void RemoveAppearance(const PdsDictionary& annot);
    // QuadPoints as text quads (lower-left, lower-right, upper-right,
    // upper-left); an incomplete last quad is skipped.
    static QList<TextQuad2D> ExtractRegions(const PdsDictionary& annot);
    // The measure dictionary under the key; none without it.
    static std::optional<Shared::Document::Data::DataMeasure> GetMeasure(const PdsDictionary& dict, const QString& key);
    // The number-format array under the key; none without it.
    static std::optional<QList<Shared::Document::Data::DataNumberFormat>> GetFormatArray(const PdsDictionary& dict,
                                                                                           const QString& key);
    static QList<Shared::Document::Data::DataNumberFormat> AsNumberFormatArray(const PdsArray& array);
    // "F" Fraction, "R" Round, "T" Truncate, anything else Decimal.
    static Shared::Document::Data::NumberFormatType AsNumberFormat(const QString& text);
    // Decimal without the key.
    static Shared::Document::Data::NumberFormatType GetNumberFormatType(const PdsDictionary& dict, const QString& key);

    static std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> ToPortable(const PdsPath& path);
    static std::shared_ptr<Path2D> AsPath(const PdsPath& path);
    static std::shared_ptr<Text2D> AsText(const PdsText& text);
    static ColorComponents GetFill(const PdfColorState& state);
    static ColorComponents GetStroke(const PdfColorState& state);
};

} // namespace Kestrova::Sdk
