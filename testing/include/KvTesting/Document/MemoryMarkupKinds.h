/*
 * Holds the markup kinds that carry more data, as objects whose values a test can set directly.
 * Lines, polygons, paths, erased areas and redaction previews build on MemoryShape, while text
 * boxes, text marks, snapshots and rich media build on MemoryMarkup. The constructor fixes the
 * type, setters fill the fields, and the getters return them unchanged, with no validation or
 * derived values in between. These classes take no lock of their own, so changing an object while
 * another thread reads it needs protection from outside.
 */
#pragma once

#include "KvTesting/Document/MemoryShape.h"

#include "Kv.Shared.Document/Markup/IDocumentEraseContent.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"
#include "Kv.Shared.Document/Markup/IDocumentRichMedia.h"
#include "Kv.Shared.Document/Markup/IDocumentSnapshot.h"
#include "Kv.Shared.Document/Markup/IDocumentTextHighlight.h"
#include "Kv.Shared.Document/Markup/IDocumentTextRedactionPreview.h"
#include "Kv.Shared.Document/Markup/IDocumentTextSquiggly.h"
#include "Kv.Shared.Document/Markup/IDocumentTextStrikeout.h"
#include "Kv.Shared.Document/Markup/IDocumentTextUnderline.h"

#include <memory>

namespace Kestrova::Testing::Document {

namespace Geo = Shared::Types::Geometry;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

// A new line has no end styles and no pattern, so a test only has to set what it looks at.
class MemoryLine final : public MemoryShape, public virtual Shared::Document::Markup::IDocumentLine
{
public:
    MemoryLine() : MemoryShape(AnnotationType::Line) {}

    Geo::Line2D Line() const override { return _line; }
    GeoEnum::LineEndStyle StartStyle() const override { return _startStyle; }
    GeoEnum::LineEndStyle EndStyle() const override { return _endStyle; }
    Shared::Document::Enumerations::LinePattern LinePattern() const override { return _linePattern; }

    // Stores the line alone. No enclosing area is worked out from it here, so a caller that needs
    // one to match must set it separately.
    void SetLine(const Geo::Line2D& value) { _line = value; }
    // Start comes first, and both arguments have the same type, so a swapped pair still compiles
    // and puts the styles on the wrong ends.
    void SetStyles(GeoEnum::LineEndStyle start, GeoEnum::LineEndStyle end)
    {
        _startStyle = start;
        _endStyle = end;
    }
    // Kept apart from the DashedPattern and BorderStyle inherited from MemoryShape: setting one
    // leaves the other two as they were.
    void SetLinePattern(Shared::Document::Enumerations::LinePattern value) { _linePattern = value; }

private:
    Geo::Line2D _line;
    GeoEnum::LineEndStyle _startStyle = GeoEnum::LineEndStyle::None;
    GeoEnum::LineEndStyle _endStyle = GeoEnum::LineEndStyle::None;
    Shared::Document::Enumerations::LinePattern _linePattern = Shared::Document::Enumerations::LinePattern::None;
};

// Lengths are never computed here: the two flags only say whether they should be shown. For
// vertices (0,0), (3,0) and (3,4), a reader gets the three points and must work out the segments 3
// and 4 and the total 7 itself.
class MemoryPolyLine final : public MemoryShape, public virtual Shared::Document::Markup::IDocumentPolyline
{
public:
    MemoryPolyLine() : MemoryShape(AnnotationType::PolyLine) {}

    QList<Geo::Point2D> Vertices() const override { return _vertices; }
    bool ShowTotalLength() const override { return _showTotalLength; }
    bool ShowSegmentLengths() const override { return _showSegmentLengths; }
    Shared::Document::Enumerations::LinePattern LinePattern() const override { return _linePattern; }

    // Replaces the whole list and accepts any number of points, including none or one, so readers
    // have to cope with a polyline that has no segment.
    void SetVertices(QList<Geo::Point2D> value) { _vertices = std::move(value); }
    // The total comes first: SetShowLengths(true, false) shows the total length and hides the
    // segment lengths.
    void SetShowLengths(bool total, bool segments)
    {
        _showTotalLength = total;
        _showSegmentLengths = segments;
    }
    void SetLinePattern(Shared::Document::Enumerations::LinePattern value) { _linePattern = value; }

private:
    QList<Geo::Point2D> _vertices;
    bool _showTotalLength = false;
    bool _showSegmentLengths = false;
    Shared::Document::Enumerations::LinePattern _linePattern = Shared::Document::Enumerations::LinePattern::None;
};

class MemoryPolygon final : public MemoryShape, public virtual Shared::Document::Markup::IDocumentPolygon
{
public:
    MemoryPolygon() : MemoryShape(AnnotationType::Polygon) {}

    Geo::Polygon2D Shape() const override { return _shape; }
    // Taken by value and moved in, so a caller that passes a temporary or moves its polygon avoids
    // a copy.
    void SetShape(Geo::Polygon2D value) { _shape = std::move(value); }

private:
    Geo::Polygon2D _shape;
};

class MemoryPath final : public MemoryShape, public virtual Shared::Document::Markup::IDocumentPath
{
public:
    MemoryPath() : MemoryShape(AnnotationType::Path) {}

    // Null until SetInkPaths is called, so check it before use. The geometry is shared with the
    // caller, not copied.
    std::shared_ptr<const Geo::PathGeometry2D> InkPaths() const override { return _inkPaths; }
    // Swaps the pointer and leaves the old geometry untouched, so a reader that fetched it earlier
    // can go on using it. The const element type keeps readers from altering it through this
    // pointer.
    void SetInkPaths(std::shared_ptr<const Geo::PathGeometry2D> value) { _inkPaths = std::move(value); }

private:
    std::shared_ptr<const Geo::PathGeometry2D> _inkPaths;
};

// Has nothing beyond the shape values; the type and the interface are what set it apart from the
// other shapes.
class MemoryEraseContent final : public MemoryShape, public virtual Shared::Document::Markup::IDocumentEraseContent
{
public:
    MemoryEraseContent() : MemoryShape(AnnotationType::EraseContent) {}
};

// Covers an area as a shape. The preview that follows text is MemoryTextRedactionPreview below,
// which has quads and its own type.
class MemoryRedactionPreview final : public MemoryShape,
                                     public virtual Shared::Document::Markup::IDocumentRedactionPreview
{
public:
    MemoryRedactionPreview() : MemoryShape(AnnotationType::RedactionPreview) {}
};

// A text box, or a callout when made with that type.
class MemoryFreeText : public MemoryMarkup, public virtual Shared::Document::Markup::IDocumentFreeText
{
public:
    MemoryFreeText() : MemoryMarkup(AnnotationType::FreeText) {}

    QString FontFamily() const override { return _fontFamily; }
    // Marked override because the interface itself offers this change; the setters further down
    // are meant for code that holds the concrete class.
    void SetFontFamily(const QString& value) override { _fontFamily = value; }
    Shared::Types::Numerics::UFloat FontSize() const override { return _fontSize; }
    Shared::Types::Color::ColorComponents Foreground() const override { return _foreground; }
    Shared::Types::Color::ColorComponents Background() const override { return _background; }
    GeoEnum::VerticalAlignment VerticalAlignment() const override { return _verticalAlignment; }
    GeoEnum::HorizontalAlignment HorizontalAlignment() const override { return _horizontalAlignment; }
    GeoEnum::FontWeight FontWeight() const override { return _fontWeight; }
    GeoEnum::FontStyle FontStyle() const override { return _fontStyle; }
    GeoEnum::TextDecoration TextDecoration() const override { return _textDecoration; }

    void SetFontSize(Shared::Types::Numerics::UFloat value) { _fontSize = value; }
    // Foreground comes before background. Both are replaced on each call, so to change one, pass
    // the current value of the other.
    void SetColors(Shared::Types::Color::ColorComponents foreground, Shared::Types::Color::ColorComponents background)
    {
        _foreground = foreground;
        _background = background;
    }
    // Writes all five values at once and has no defaults. To make text bold and keep the rest,
    // pass the results of the other four getters along with the new weight.
    void SetLayout(GeoEnum::VerticalAlignment vertical, GeoEnum::HorizontalAlignment horizontal, GeoEnum::FontWeight weight,
                   GeoEnum::FontStyle style, GeoEnum::TextDecoration decoration)
    {
        _verticalAlignment = vertical;
        _horizontalAlignment = horizontal;
        _fontWeight = weight;
        _fontStyle = style;
        _textDecoration = decoration;
    }

protected:
    // Protected so that only a derived class can choose another type; outside code gets FreeText
    // from the public constructor. A new derived kind must pass its own type here, or it will
    // report itself as a plain text box.
    explicit MemoryFreeText(AnnotationType type) : MemoryMarkup(type) {}

private:
    // Empty until set, so a test that depends on a certain font has to name it.
    QString _fontFamily;
    Shared::Types::Numerics::UFloat _fontSize;
    Shared::Types::Color::ColorComponents _foreground;
    Shared::Types::Color::ColorComponents _background;
    GeoEnum::VerticalAlignment _verticalAlignment = GeoEnum::VerticalAlignment::Top;
    GeoEnum::HorizontalAlignment _horizontalAlignment = GeoEnum::HorizontalAlignment::Left;
    GeoEnum::FontWeight _fontWeight = GeoEnum::FontWeight::Normal;
    GeoEnum::FontStyle _fontStyle = GeoEnum::FontStyle::Normal;
    GeoEnum::TextDecoration _textDecoration = GeoEnum::TextDecoration::None;
};

// Adds a leader line and a text area to the text box, and inherits font, colours and alignment. It
// is also a MemoryFreeText, so code that tells the two apart by cast must try the callout first.
class MemoryFreeTextCallout final : public MemoryFreeText,
                                    public virtual Shared::Document::Markup::IDocumentFreeTextCallout
{
public:
    MemoryFreeTextCallout() : MemoryFreeText(AnnotationType::FreeTextCallout) {}

    Geo::Point2D LineStart() const override { return _lineStart; }
    Geo::Point2D LineKnee() const override { return _lineKnee; }
    Geo::Point2D LineEnd() const override { return _lineEnd; }
    GeoEnum::LineEndStyle LineEndStyle() const override { return _lineEndStyle; }
    Geo::Rectangle2D TextContainer() const override { return _textContainer; }

    // The points follow the leader from start over knee to end. With (0,0), (10,0) and (10,20),
    // LineKnee returns (10,0). All three have one type, so the compiler won't notice a wrong
    // order.
    void SetLeader(Geo::Point2D start, Geo::Point2D knee, Geo::Point2D end, GeoEnum::LineEndStyle style)
    {
        _lineStart = start;
        _lineKnee = knee;
        _lineEnd = end;
        _lineEndStyle = style;
    }
    // Independent of the leader: moving the text area does not move LineEnd, nor the other way
    // round.
    void SetTextContainer(const Geo::Rectangle2D& value) { _textContainer = value; }

private:
    Geo::Point2D _lineStart;
    Geo::Point2D _lineKnee;
    Geo::Point2D _lineEnd;
    GeoEnum::LineEndStyle _lineEndStyle = GeoEnum::LineEndStyle::None;
    Geo::Rectangle2D _textContainer;
};

// Every text review kind: the quads, the colour and a line width.
template <typename Interface, Shared::Document::Annotations::AnnotationType Kind>
class MemoryTextReview final : public MemoryMarkup, public virtual Interface
{
public:
    // Kind and Interface are bound together by the aliases below, so an object's type can't
    // disagree with its interface if it is made through them. Each alias is a separate class, and
    // a dynamic cast from a highlight to an underline gives null.
    MemoryTextReview() : MemoryMarkup(Kind) {}

    // Regions and Color carry override, so an Interface used with this template must declare both
    // as virtual, or it won't compile.
    QList<Geo::TextQuad2D> Regions() const override { return _regions; }
    Shared::Types::Color::ColorComponents Color() const override { return _color; }
    // Written without override so that the template also compiles for an Interface that has no
    // such getter. Where a matching virtual one exists, this method still overrides it.
    Shared::Types::Numerics::UFloat StrokeThickness() const { return _strokeThickness; }

    // Replaces all quads; to add one, read Regions, append to the copy and set it again.
    void SetRegions(QList<Geo::TextQuad2D> value) { _regions = std::move(value); }
    void SetColor(Shared::Types::Color::ColorComponents value) { _color = value; }
    void SetStrokeThickness(Shared::Types::Numerics::UFloat value) { _strokeThickness = value; }

private:
    QList<Geo::TextQuad2D> _regions;
    Shared::Types::Color::ColorComponents _color;
    Shared::Types::Numerics::UFloat _strokeThickness;
};

using MemoryTextHighlight =
    MemoryTextReview<Shared::Document::Markup::IDocumentTextHighlight, Shared::Document::Annotations::AnnotationType::TextHighlight>;
using MemoryTextUnderline =
    MemoryTextReview<Shared::Document::Markup::IDocumentTextUnderline, Shared::Document::Annotations::AnnotationType::TextUnderline>;
using MemoryTextStrikeout =
    MemoryTextReview<Shared::Document::Markup::IDocumentTextStrikeout, Shared::Document::Annotations::AnnotationType::TextStrikeout>;
using MemoryTextSquiggly =
    MemoryTextReview<Shared::Document::Markup::IDocumentTextSquiggly, Shared::Document::Annotations::AnnotationType::TextSquiggly>;
using MemoryTextRedactionPreview = MemoryTextReview<Shared::Document::Markup::IDocumentTextRedactionPreview,
                                                    Shared::Document::Annotations::AnnotationType::TextRedactionPreview>;

// Stores no image: only the markup values can be set on it.
class MemorySnapshot final : public MemoryMarkup, public virtual Shared::Document::Markup::IDocumentSnapshot
{
public:
    MemorySnapshot() : MemoryMarkup(AnnotationType::Snapshot) {}
};

// Holds no media: extraction fails as not supported.
class MemoryRichMedia final : public MemoryMarkup, public virtual Shared::Document::Markup::IDocumentRichMedia
{
public:
    MemoryRichMedia() : MemoryMarkup(AnnotationType::RichMedia) {}

    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    ExtractMediaFile(std::shared_ptr<Shared::Services::Storage::IDirectory> directory, QStringList supportedFormats) override;
};

} // namespace Kestrova::Testing::Document
