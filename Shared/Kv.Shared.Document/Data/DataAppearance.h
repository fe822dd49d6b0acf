#pragma once

#include "Kv.Shared.Document/Data/DataImage.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Proportion.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentLink;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentAppearance;
}
namespace Kestrova::Shared::Document::Markup {
class IDocumentEllipse;
class IDocumentFreeText;
class IDocumentFreeTextCallout;
class IDocumentLine;
class IDocumentPath;
class IDocumentPolygon;
class IDocumentPolyline;
class IDocumentRectangle;
class IDocumentRedactionPreview;
class IDocumentTextHighlight;
class IDocumentTextSquiggly;
class IDocumentTextStrikeout;
class IDocumentTextUnderline;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
class Path2D;
class Text2D;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentObject;
}

namespace Kestrova::Shared::Document::Data {

class DataEllipse;
class DataFreeText;
class DataFreeTextCallout;
class DataLine;
class DataLink;
class DataPolyLine;
class DataPolygon;
class DataRectangle;
class DataRedactionPreview;
class DataTextHighlight;
class DataTextRedactionPreview;
class DataTextSquiggly;
class DataTextStrikeout;
class DataTextUnderline;

// The vector appearance of an annotation record: paths, images and text,
// and for snapshots placed page content. The lists are created once and
// only added to.
class DataAppearance : public DataPageElementBase
{
public:
    using PathPtr = std::shared_ptr<Geometry::Elements::Path2D>;
    using TextPtr = std::shared_ptr<Geometry::Elements::Text2D>;
    using ImagePtr = std::shared_ptr<DataImage>;

    // Clearance around area labels.
    static constexpr std::int32_t AreaTextPadding = 5;
    // The font of every measurement label.
    static QString DefaultFontFamily() { return QStringLiteral("Helvetica, Arial, Sans-Serif"); }

    DataAppearance();
    // A snapshot of a live appearance; its elements only with populateElements.
    DataAppearance(const Elements::IDocumentAppearance& appearance, bool populateElements);
    DataAppearance(const Types::Geometry::Rectangle2D& bounds, const std::shared_ptr<Geometry::Elements::IVectorElement2D>& element);
    DataAppearance(const Types::Geometry::Rectangle2D& bounds,
                   const QList<std::shared_ptr<Geometry::Elements::IVectorElement2D>>& elements);
    // One image; its id is 32 hexadecimal digits.
    DataAppearance(const Types::Geometry::Rectangle2D& bounds, QByteArray image, Types::Numerics::Proportion opacity);
    DataAppearance(const Types::Geometry::Rectangle2D& bounds, std::shared_ptr<Objects::IDocumentObject> referenceContent);
    DataAppearance(const Types::Geometry::Rectangle2D& bounds, std::shared_ptr<Objects::IDocumentObject> referenceContent,
                   QByteArray image, Types::Numerics::Proportion opacity);

    Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::Appearance; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return CloneAppearance(); }
    // A copy that owns copies of the elements.
    std::shared_ptr<DataAppearance> CloneAppearance() const;

    const Types::Geometry::Matrix2D& Matrix() const { return _matrix; }
    void SetMatrix(const Types::Geometry::Matrix2D& value) { _matrix = value; }
    QList<PathPtr>& Paths() { return _paths; }
    const QList<PathPtr>& Paths() const { return _paths; }
    QList<ImagePtr>& Images() { return _images; }
    const QList<ImagePtr>& Images() const { return _images; }
    QList<TextPtr>& Text() { return _text; }
    const QList<TextPtr>& Text() const { return _text; }
    const std::shared_ptr<Objects::IDocumentObject>& PdfReferenceContent() const { return _pdfReferenceContent; }
    // Always null: the record is not a live appearance.
    std::shared_ptr<Annotations::IDocumentAnnotation> Annotation() const { return nullptr; }
    std::uint32_t PathCount() const { return static_cast<std::uint32_t>(_paths.size()); }
    std::uint32_t ImageCount() const { return static_cast<std::uint32_t>(_images.size()); }
    // No paths, images or text; reference content does not count.
    bool IsEmpty() const { return _paths.isEmpty() && _images.isEmpty() && _text.isEmpty(); }

    // Paths go to Paths, texts to Text; Unknown is not supported, other
    // kinds are out of range. Bounds stay as they are.
    void AddElement(const std::shared_ptr<Geometry::Elements::IVectorElement2D>& element);
    void PopulateElements(const Elements::IDocumentAppearance& appearance);

    // The appearance of a record from its fields. A record without a page
    // is drawn unrotated.
    static std::shared_ptr<DataAppearance> From(const DataRectangle& data);
    static std::shared_ptr<DataAppearance> From(const DataRedactionPreview& data);
    static std::shared_ptr<DataAppearance> From(const DataEllipse& data);
    static std::shared_ptr<DataAppearance> From(const DataPolygon& data);
    // A link with a zero-width border gets its StrokeColor made transparent.
    static std::shared_ptr<DataAppearance> From(DataLink& data);
    // Keeps the matrix of the record's current appearance.
    static std::shared_ptr<DataAppearance> From(const DataLine& data);
    static std::shared_ptr<DataAppearance> From(const DataPolyLine& data);
    static std::shared_ptr<DataAppearance> From(const DataPolyLine& data, const Types::Geometry::Matrix2D& rotation);

    static std::shared_ptr<DataAppearance> From(const DataFreeText& data);
    static std::shared_ptr<DataAppearance> From(const DataFreeTextCallout& data);

    // The same from a live annotation's fields; one without a page is
    // drawn unrotated like a record.
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentRectangle& data);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentRedactionPreview& data);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentEllipse& data);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentPolygon& data);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentPolygon& data, const Types::Geometry::Matrix2D& rotation);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentPolyline& data);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentPolyline& data, const Types::Geometry::Matrix2D& rotation);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentLine& data);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentFreeText& data);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentFreeTextCallout& data);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentTextHighlight& textHighlight);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentTextUnderline& textUnderline);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentTextStrikeout& textStrikeout);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentTextSquiggly& textSquiggly);
    // A live link drawn with the given border instead of its own; without a
    // colour the link's own. The link is not changed.
    static std::shared_ptr<DataAppearance> From(const Annotations::IDocumentLink& data,
                                                Enumerations::LinkAnnotationBorderStyle borderStyle, float thickness,
                                                std::optional<Types::Color::ColorComponents> color,
                                                const QList<double>& lineStyle);

    // Rotated boxes: quad is the annotation's corners on the page. The
    // appearance is built on the box turned back by rotation about the
    // quad's centre, and its Matrix turns it forward again.
    static std::shared_ptr<DataAppearance> From(const DataRectangle& data, Types::Numerics::Angle rotation,
                                                const Types::Geometry::Polygon2D& quad);
    // inflateRectangle grows the unrotated box by half the stroke on every side.
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentRectangle& data, Types::Numerics::Angle rotation,
                                                const Types::Geometry::Polygon2D& quad, bool inflateRectangle);
    // Unrotated: the quad's bounding box, identity matrix.
    static std::shared_ptr<DataAppearance> From(const DataRedactionPreview& data, const Types::Geometry::Polygon2D& quad);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentRedactionPreview& data,
                                                const Types::Geometry::Polygon2D& quad, bool inflateRectangle);
    // Nothing drawn: only the unrotated box and the rotation.
    static std::shared_ptr<DataAppearance> From(Types::Numerics::Angle rotation, const Types::Geometry::Polygon2D& quad);
    static std::shared_ptr<DataAppearance> From(const DataEllipse& data, Types::Numerics::Angle rotation,
                                                const Types::Geometry::Polygon2D& quad);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentEllipse& data, Types::Numerics::Angle rotation,
                                                const Types::Geometry::Polygon2D& quad);
    static std::shared_ptr<DataAppearance> From(const DataFreeText& data, Types::Numerics::Angle rotation,
                                                const Types::Geometry::Polygon2D& quad);
    static std::shared_ptr<DataAppearance> From(const Markup::IDocumentFreeText& data, Types::Numerics::Angle rotation,
                                                const Types::Geometry::Polygon2D& quad);
    static std::shared_ptr<DataAppearance> From(const DataPolygon& data, const Types::Geometry::Matrix2D& rotation);

    // A text box: the text's outlines laid out in bounds, upright on a
    // page of that rotation; no background. A rotation other than the
    // four quarter turns is out of range.
    static std::shared_ptr<DataAppearance>
    CreateText(const QString& text, const QString& fontFamily, Types::Numerics::UFloat fontSize,
               Types::Color::ColorComponents foreground, Types::Color::ColorComponents background,
               const Types::Geometry::Rectangle2D& bounds, Document::PageRotation rotation,
               Types::Geometry::Enumerations::VerticalAlignment verticalAlignment,
               Types::Geometry::Enumerations::HorizontalAlignment horizontalAlignment,
               Types::Geometry::Enumerations::FontWeight fontWeight, Types::Geometry::Enumerations::FontStyle fontStyle,
               Types::Geometry::Enumerations::TextDecoration textDecoration);
    static std::shared_ptr<Geometry::Elements::Path2D>
    CreateTextPath(const QString& text, const QString& fontFamily, Types::Numerics::UFloat fontSize,
                   Types::Color::ColorComponents foreground, const Types::Geometry::Rectangle2D& bounds,
                   Document::PageRotation rotation, Types::Geometry::Enumerations::VerticalAlignment verticalAlignment,
                   Types::Geometry::Enumerations::HorizontalAlignment horizontalAlignment,
                   Types::Geometry::Enumerations::FontWeight fontWeight, Types::Geometry::Enumerations::FontStyle fontStyle,
                   Types::Geometry::Enumerations::TextDecoration textDecoration);
    // A callout: leader with an open head at lineStart, the bordered box
    // and the text cut to the box less 0.175 font sizes on each side.
    static std::shared_ptr<DataAppearance>
    CreateCallout(const QString& text, const QString& fontFamily, Types::Numerics::UFloat fontSize,
                  Types::Color::ColorComponents foreground, Types::Color::ColorComponents background,
                  const Types::Geometry::Rectangle2D& textContainer, Document::PageRotation rotation,
                  Types::Geometry::Point2D lineStart, Types::Geometry::Point2D lineKnee, Types::Geometry::Point2D lineEnd,
                  Types::Geometry::Enumerations::VerticalAlignment verticalAlignment,
                  Types::Geometry::Enumerations::HorizontalAlignment horizontalAlignment,
                  Types::Geometry::Enumerations::FontWeight fontWeight, Types::Geometry::Enumerations::FontStyle fontStyle,
                  Types::Geometry::Enumerations::TextDecoration textDecoration);

    // Text review marks over the record's regions; null without regions.
    static std::shared_ptr<DataAppearance> From(const DataTextHighlight& textHighlight);
    static std::shared_ptr<DataAppearance> From(const DataTextUnderline& textUnderline);
    static std::shared_ptr<DataAppearance> From(const DataTextStrikeout& textStrikeout);
    static std::shared_ptr<DataAppearance> From(const DataTextSquiggly& textSquiggly);
    static std::shared_ptr<DataAppearance> From(const DataTextRedactionPreview& textRedactionPreview);

    // Text review builders: null for no regions, else the mark's paths
    // with the mark's bounds.
    static std::shared_ptr<DataAppearance> CreateTextHighlight(const QList<Types::Geometry::TextQuad2D>& regions,
                                                               Types::Color::ColorComponents color);
    static std::shared_ptr<DataAppearance> CreateTextUnderline(const QList<Types::Geometry::TextQuad2D>& regions,
                                                               Types::Color::ColorComponents color,
                                                               Types::Numerics::UFloat strokeThickness);
    static std::shared_ptr<DataAppearance> CreateTextStrikeout(const QList<Types::Geometry::TextQuad2D>& regions,
                                                               Types::Color::ColorComponents color,
                                                               Types::Numerics::UFloat strokeThickness);
    static std::shared_ptr<DataAppearance> CreateTextSquiggly(const QList<Types::Geometry::TextQuad2D>& regions,
                                                              Types::Color::ColorComponents color,
                                                              Types::Numerics::UFloat strokeThickness);
    static std::shared_ptr<DataAppearance> CreateTextRedactionPreview(const QList<Types::Geometry::TextQuad2D>& regions,
                                                                      Types::Color::ColorComponents color);

    // Shape builders. A stroke is drawn inside the bounds, and a fill
    // inside the stroke; a rectangle deflated past its middle turns inside
    // out rather than failing. The stroke path comes first.
    static std::shared_ptr<DataAppearance> CreateRectangle(const Types::Geometry::Rectangle2D& bounds,
                                                           Types::Numerics::UFloat strokeThickness,
                                                           Types::Color::ColorComponents strokeColor,
                                                           Types::Color::ColorComponents fillColor,
                                                           const std::optional<QList<double>>& dashedPattern);
    static std::shared_ptr<DataAppearance> CreateEllipse(const Types::Geometry::Rectangle2D& bounds,
                                                         Types::Numerics::UFloat strokeThickness,
                                                         Types::Color::ColorComponents strokeColor,
                                                         Types::Color::ColorComponents fillColor,
                                                         const std::optional<QList<double>>& dashedPattern);
    // A cloud border around the rectangle, mirrored about its centre.
    static std::shared_ptr<DataAppearance> CreateCloud(const Types::Geometry::Rectangle2D& bounds,
                                                       Types::Numerics::UFloat strokeThickness,
                                                       Types::Color::ColorComponents strokeColor,
                                                       Types::Color::ColorComponents fillColor,
                                                       const std::optional<QList<double>>& dashedPattern);
    // One path, filled exactly when the fill is not transparent; bounds
    // through the geometry service.
    static std::shared_ptr<DataAppearance> CreatePolygon(const Types::Geometry::Polygon2D& shape,
                                                         Types::Numerics::UFloat strokeThickness,
                                                         Types::Color::ColorComponents strokeColor,
                                                         Types::Color::ColorComponents fillColor,
                                                         const std::optional<QList<double>>& dashedPattern);
    static std::shared_ptr<DataAppearance> CreatePolygonCloudy(const Types::Geometry::Polygon2D& shape,
                                                               Types::Numerics::UFloat strokeThickness,
                                                               Types::Color::ColorComponents strokeColor,
                                                               Types::Color::ColorComponents fillColor,
                                                               const std::optional<QList<double>>& dashedPattern);
    // Cloud when asked for (isCloudy or the Cloud border style), else the
    // measured rectangle with its area label, else the plain rectangle.
    static std::shared_ptr<DataAppearance>
    CreateRectangleAppearance(const Types::Geometry::Rectangle2D& bounds, Types::Numerics::UFloat thickness,
                              Types::Color::ColorComponents fillColor, Types::Color::ColorComponents strokeColor,
                              bool isCloudy, const std::optional<DataMeasure>& measure, Types::Numerics::Angle rotation,
                              const std::optional<QList<double>>& dashedPattern,
                              Types::Geometry::Enumerations::BorderStyle borderStyle);
    // The shape with its area as a label centred in it, shrunk to fit
    // inside the stroke and never enlarged.
    static std::shared_ptr<DataAppearance> CreateRectangleArea(const Types::Geometry::Rectangle2D& bounds,
                                                               Types::Numerics::Angle rotation,
                                                               Types::Numerics::UFloat strokeThickness,
                                                               Types::Color::ColorComponents strokeColor,
                                                               Types::Color::ColorComponents fillColor,
                                                               const DataMeasure& measure,
                                                               const std::optional<QList<double>>& dashedPattern);
    static std::shared_ptr<DataAppearance> CreatePolygonArea(const Types::Geometry::Polygon2D& shape,
                                                             Types::Numerics::Angle rotation,
                                                             Types::Numerics::UFloat strokeThickness,
                                                             Types::Color::ColorComponents strokeColor,
                                                             Types::Color::ColorComponents fillColor,
                                                             const std::optional<QList<double>>& dashedPattern,
                                                             const DataMeasure& measure);
    // Link borders: dashed when there are dashes, else a plain rectangle,
    // invisible at width 0.
    static std::shared_ptr<DataAppearance> CreateDashedRectangle(const Types::Geometry::Rectangle2D& bounds,
                                                                 Types::Numerics::UFloat strokeThickness,
                                                                 Types::Color::ColorComponents strokeColor,
                                                                 const QList<double>& dashedPattern);
    // An ink stroke with round caps and joins.
    static std::shared_ptr<Geometry::Elements::Path2D> CreateInk(std::shared_ptr<Types::Geometry::PathGeometry2D> geometry,
                                                                 Types::Numerics::UFloat strokeThickness,
                                                                 Types::Color::ColorComponents strokeColor,
                                                                 Types::Color::ColorComponents fillColor);
    // A live ink annotation's strokes, on a copy of its geometry.
    static std::shared_ptr<Geometry::Elements::Path2D> CreateInk(const Markup::IDocumentPath& ink);

    // Lines and polylines. A zero-length line gives an empty appearance
    // with the identity matrix; without a matrix the identity is used.
    static std::shared_ptr<DataAppearance>
    CreateLineAppearance(const Types::Geometry::Line2D& line, Types::Numerics::UFloat strokeThickness,
                         Types::Color::ColorComponents strokeColor, Types::Color::ColorComponents fillColor,
                         Types::Geometry::Enumerations::LineEndStyle startStyle,
                         Types::Geometry::Enumerations::LineEndStyle endStyle, Enumerations::LinePattern linePattern,
                         const std::optional<QList<double>>& dashedPattern, Document::PageRotation pageRotation,
                         const std::optional<DataMeasure>& measure, const std::optional<Types::Geometry::Matrix2D>& matrix);
    // rotation is the page angle the labels stand upright in. The total
    // label needs two segments; a shape of fewer than two points gets no
    // labels at all.
    static std::shared_ptr<DataAppearance>
    CreatePolyline(const QList<Types::Geometry::Point2D>& shape, Types::Numerics::Angle rotation,
                   Types::Numerics::UFloat strokeThickness, Types::Color::ColorComponents strokeColor,
                   const std::optional<QList<double>>& dashedPattern, Enumerations::LinePattern linePattern,
                   const std::optional<DataMeasure>& measure, bool showTotalLength, bool showSegmentLengths);
    // One path broken where the labels stand, with dots at the vertices, and
    // one length label per segment placed clear of the earlier ones where it
    // can be. No segments give an empty path and no labels.
    struct Polylength
    {
        PathPtr path;
        QList<TextPtr> labels;
    };
    static Polylength CreatePolylength(const QList<Types::Geometry::Line2D>& segments,
                                       Types::Numerics::UFloat strokeThickness, Types::Color::ColorComponents strokeColor,
                                       const std::optional<QList<double>>& dashedPattern, const DataMeasure& measure);
    // The size of every line and polyline measurement label.
    static Types::Numerics::UFloat ComputeOptimalFontSize(Types::Numerics::UFloat strokeThickness);
    static TextPtr CreateTextGraphic(Types::Color::ColorComponents strokeColor, const QString& text, float fontSize);
    // Shrinks the label to fit limitBounds (never enlarges it), turns it by
    // −rotation and centres it there; returns it with its box.
    struct FittedText
    {
        TextPtr text;
        Types::Geometry::Rectangle2D bounds;
    };
    static FittedText FitText(TextPtr textGraphics, const Types::Geometry::Rectangle2D& limitBounds, float fontSize,
                              Types::Numerics::Angle rotation);

private:
    DataAppearance(const DataAppearance& other);
    // The label is measured in its own frame, then centred on frame.
    // The link rules: an underline, else the dashed or plain border.
    static std::shared_ptr<DataAppearance> CreateLinkBorder(const Types::Geometry::Rectangle2D& bounds,
                                                            Enumerations::LinkAnnotationBorderStyle borderStyle,
                                                            float thickness, Types::Color::ColorComponents color,
                                                            const QList<double>& dashedPattern);
    static void AddAreaLabel(DataAppearance& appearance, const Types::Geometry::Rectangle2D& frame, float area,
                             Types::Numerics::Angle rotation, Types::Numerics::UFloat strokeThickness,
                             Types::Color::ColorComponents strokeColor, const DataMeasure& measure);

    Types::Geometry::Matrix2D _matrix;
    QList<PathPtr> _paths;
    QList<ImagePtr> _images;
    QList<TextPtr> _text;
    std::shared_ptr<Objects::IDocumentObject> _pdfReferenceContent;
};

} // namespace Kestrova::Shared::Document::Data
