#pragma once

#include "Kv.App/Enums.h"
#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/IAnnotationEditArgs.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Markup {
class IDocumentShape;
}
namespace Kestrova::Shared::Document::EditArgs {
class PdfShapeBaseEditArgs;
}

namespace Kestrova {

// What a change member of a map hands back: a new record for the map's
// annotation that holds a value only for what changes.
using AnnotationEditArgsPtr = std::shared_ptr<Shared::Document::IAnnotationEditArgs>;

// Colour and opacity of the outline (or of the text, or of the ink).
class IStrokeable
{
public:
    virtual ~IStrokeable() = default;
    virtual double GetStrokeOpacity() const = 0;
    virtual ColorBytes GetStrokeColor() const = 0;
    // Throws ArgumentOutOfRangeException ("value") outside 0 to 1.
    virtual AnnotationEditArgsPtr CreateStrokeOpacityChangeArgs(double opacity) const = 0;
    virtual AnnotationEditArgsPtr CreateStrokeColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                              std::uint8_t blue) const = 0;
};

class IStrokeStyleable
{
public:
    virtual ~IStrokeStyleable() = default;
    virtual StrokeStyles GetStrokeStyle() const = 0;
    virtual AnnotationEditArgsPtr CreateStrokeStyleChangeArgs(StrokeStyles style) const = 0;
};

class IFillableColour
{
public:
    virtual ~IFillableColour() = default;
    virtual ColorBytes GetFillColor() const = 0;
    virtual AnnotationEditArgsPtr CreateFillColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                            std::uint8_t blue) const = 0;
    // The fill panel's title, looked up at every read.
    virtual QString FillTitleText() const = 0;
};

class IFillableOpacity
{
public:
    virtual ~IFillableOpacity() = default;
    virtual double GetFillOpacity() const = 0;
    // Throws ArgumentOutOfRangeException ("value") outside 0 to 1.
    virtual AnnotationEditArgsPtr CreateFillOpacityChangeArgs(double opacity) const = 0;
};

class IFontStyleable
{
public:
    using TextDecoration = Shared::Types::Geometry::Enumerations::TextDecoration;

    virtual ~IFontStyleable() = default;
    virtual QString GetFontFamily() const = 0;
    virtual bool GetBold() const = 0;
    virtual bool GetItalic() const = 0;
    virtual bool GetUnderline() const = 0;
    virtual bool GetStrikethrough() const = 0;
    // An empty family and absent values leave those parts as they are.
    virtual AnnotationEditArgsPtr CreateFontStyleChangeArgs(const QString& fontFamily, std::optional<bool> bold,
                                                            std::optional<bool> italic,
                                                            std::optional<TextDecoration> textDecoration) const = 0;
};

class IFontSizeable
{
public:
    virtual ~IFontSizeable() = default;
    virtual double GetFontSize() const = 0;
    virtual AnnotationEditArgsPtr CreateFontSizeChangeArgs(double size) const = 0;
};

// The stroke thickness of a shape.
class ISizeable
{
public:
    virtual ~ISizeable() = default;
    virtual double GetSize() const = 0;
    virtual AnnotationEditArgsPtr CreateSizeChangeArgs(double size) const = 0;
};

class IThicknessAdjustable
{
public:
    virtual ~IThicknessAdjustable() = default;
    virtual double GetThicknessSize() const = 0;
    virtual AnnotationEditArgsPtr CreateThicknessChangeArgs(double thickness) const = 0;
};

class IHorizontalAlignable
{
public:
    using HorizontalAlignment = Shared::Types::Geometry::Enumerations::HorizontalAlignment;

    virtual ~IHorizontalAlignable() = default;
    virtual HorizontalAlignment GetHorizontalAlignment() const = 0;
    virtual AnnotationEditArgsPtr CreateHorizontalAlignmentChangeArgs(HorizontalAlignment horizontalAlignment) const = 0;
};

class IVerticalAlignable
{
public:
    using VerticalAlignment = Shared::Types::Geometry::Enumerations::VerticalAlignment;

    virtual ~IVerticalAlignable() = default;
    virtual VerticalAlignment GetVerticalAlignment() const = 0;
    virtual AnnotationEditArgsPtr CreateVerticalAlignmentChangeArgs(VerticalAlignment verticalAlignment) const = 0;
};

class ILinePatternStyleable
{
public:
    using LinePattern = Shared::Document::Enumerations::LinePattern;

    virtual ~ILinePatternStyleable() = default;
    virtual LinePattern GetLinePattern() const = 0;
    virtual AnnotationEditArgsPtr CreateLinePatternChangeArgs(LinePattern style) const = 0;
};

class IStartLineEndStyleable
{
public:
    using LineEndStyle = Shared::Types::Geometry::Enumerations::LineEndStyle;

    virtual ~IStartLineEndStyleable() = default;
    virtual LineEndStyle GetStartLineEndStyle() const = 0;
    virtual LineEndStyle GetEndLineEndStyle() const = 0;
    // A change sets both ends: the other keeps its current style.
    virtual AnnotationEditArgsPtr CreateStartLineEndStyleChangeArgs(LineEndStyle style) const = 0;
    virtual AnnotationEditArgsPtr CreateEndLineEndStyleChangeArgs(LineEndStyle style) const = 0;
};

class IBorderStyleable
{
public:
    using BorderStyle = Shared::Types::Geometry::Enumerations::BorderStyle;

    virtual ~IBorderStyleable() = default;
    virtual BorderStyle GetBorderStyle() const = 0;
    virtual AnnotationEditArgsPtr CreateBorderStyleChangeArgs(BorderStyle style) const = 0;
};

class ILinkAnnotationBorderStyleable
{
public:
    using LinkBorderStyle = Shared::Document::Enumerations::LinkAnnotationBorderStyle;

    virtual ~ILinkAnnotationBorderStyleable() = default;
    virtual LinkBorderStyle GetBorderStyle() const = 0;
    virtual AnnotationEditArgsPtr CreateBorderStyleChangeArgs(LinkBorderStyle style) const = 0;
};

// A shape map's annotation and a fresh record for it, which the shared
// shape rules (StrokeStylableExtensions) build on.
class IDocumentShapeStyleable
{
public:
    virtual ~IDocumentShapeStyleable() = default;
    virtual std::shared_ptr<Shared::Document::Markup::IDocumentShape> DocumentShape() const = 0;
    // A new record on every read.
    virtual std::shared_ptr<Shared::Document::EditArgs::PdfShapeBaseEditArgs> ShapeEditArgs() const = 0;
};

// Marks ink drawn in highlight mode.
class IHighlighted
{
public:
    virtual ~IHighlighted() = default;
};

} // namespace Kestrova
