#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Canvas.Tools.Model/LinePattern.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Tools::Model {

// A dash pattern; null is no pattern, an empty list a solid line. Records
// share a list and never change it: an edit replaces the whole list, so a
// duplicate keeps its pattern when the source is edited.
using DashList = std::shared_ptr<const QList<double>>;

// The record that describes one annotation tool: its kind and every style
// value it puts on what it makes. Every property notifies a change under
// its own name, except Id, IsSuppressFillOpacity and
// FillColourDescriptionText. Used on the UI thread.
class KvPdfTool : public Foundation::NotifyBase2
{
public:
    using ColorComponents = Types::Color::ColorComponents;
    using ProportionF = Types::Numerics::ProportionF;
    using UFloat = Types::Numerics::UFloat;
    using LineEndStyle = Types::Geometry::Enumerations::LineEndStyle;
    using BorderStyles = Types::Geometry::Enumerations::BorderStyle;
    using HorizontalAlignments = Types::Geometry::Enumerations::HorizontalAlignment;
    using VerticalAlignments = Types::Geometry::Enumerations::VerticalAlignment;
    using FontStyles = Types::Geometry::Enumerations::FontStyle;
    using FontWeights = Types::Geometry::Enumerations::FontWeight;
    using TextDecorations = Types::Geometry::Enumerations::TextDecoration;
    using LinkAnnotationBorderStyle = Document::Enumerations::LinkAnnotationBorderStyle;
    using LinePatterns = Model::LinePattern;

    // The one way tools are built. A null id gets a fresh one; an ink
    // pressure outside 0 to 1 throws ArgumentOutOfRangeException ("value")
    // and returns nothing. The redaction kinds get their fixed values
    // whatever was passed.
    static std::shared_ptr<KvPdfTool> Create(
        KvPdfToolType type, ProportionF opacity, UFloat thickness, ColorComponents color, DashList dashStyle,
        LineEndStyle startStyle, LineEndStyle endStyle, LinePatterns linePattern, ColorComponents fillColor,
        ProportionF fillOpacity, bool isToolLocked = false, QUuid id = {},
        LinkAnnotationBorderStyle borderStyle = LinkAnnotationBorderStyle::Solid,
        LinkBorderThickness borderThickness = LinkBorderThickness::Thin, bool isPartialErase = true,
        bool isInkToLine = false, bool isInkToShape = false, PenType penType = PenType::Standard,
        float inkPressure = 1.0f, std::optional<QString> displayNumber = std::nullopt,
        HorizontalAlignments horizontalAlignment = HorizontalAlignments::Left,
        VerticalAlignments verticalAlignment = VerticalAlignments::Top,
        std::optional<QString> fontFamily = std::nullopt, FontStyles fontStyle = FontStyles::Normal,
        FontWeights fontWeight = FontWeights::Normal, TextDecorations textDecoration = TextDecorations::None);

    // A record of the same style under a new id; link border, erase, smart
    // ink, alignment and font values start from their defaults.
    std::shared_ptr<KvPdfTool> Duplicate(bool isToolLocked) const;
    // Changes the kind and repairs the style values the new kind needs. The
    // kind changes last, so thickness repairs follow the old kind's rule.
    void SetToolType(KvPdfToolType type);

    bool Equals(const KvPdfTool* other) const;
    bool Equals(const KvPdfTool& other) const { return Equals(&other); }
    int32_t GetHashCode() const;

    const QUuid& Id() const { return _id; }
    void SetId(const QUuid& value) { _id = value; }
    KvPdfToolType Type() const { return _type; }
    void SetType(KvPdfToolType value) { SetValue(_type, value, "Type"); }
    ProportionF Opacity() const { return _opacity; }
    void SetOpacity(ProportionF value) { SetValue(_opacity, value, "Opacity"); }
    UFloat Thickness() const { return _thickness; }
    // For the kinds that show their thickness, also writes it as the
    // display number.
    void SetThickness(UFloat value);
    ColorComponents Color() const { return _color; }
    void SetColor(ColorComponents value) { SetValue(_color, value, "Color"); }
    const DashList& DashStyle() const { return _dashStyle; }
    // Compared by identity: an equal but separate list is a change.
    void SetDashStyle(DashList value);
    BorderStyles BorderStyle() const { return _borderStyle; }
    void SetBorderStyle(BorderStyles value) { SetValue(_borderStyle, value, "BorderStyle"); }
    LineEndStyle StartStyle() const { return _startStyle; }
    void SetStartStyle(LineEndStyle value) { SetValue(_startStyle, value, "StartStyle"); }
    LineEndStyle EndStyle() const { return _endStyle; }
    void SetEndStyle(LineEndStyle value) { SetValue(_endStyle, value, "EndStyle"); }
    LinePatterns LinePattern() const { return _linePattern; }
    void SetLinePattern(LinePatterns value) { SetValue(_linePattern, value, "LinePattern"); }
    ColorComponents FillColor() const { return _fillColor; }
    void SetFillColor(ColorComponents value) { SetValue(_fillColor, value, "FillColor"); }
    ProportionF FillOpacity() const { return _fillOpacity; }
    void SetFillOpacity(ProportionF value) { SetValue(_fillOpacity, value, "FillOpacity"); }
    Model::LinkBorderThickness LinkBorderThickness() const { return _linkBorderThickness; }
    void SetLinkBorderThickness(Model::LinkBorderThickness value)
    {
        SetValue(_linkBorderThickness, value, "LinkBorderThickness");
    }
    LinkAnnotationBorderStyle LinkBorderStyle() const { return _linkBorderStyle; }
    void SetLinkBorderStyle(LinkAnnotationBorderStyle value) { SetValue(_linkBorderStyle, value, "LinkBorderStyle"); }
    bool IsToolLocked() const { return _isToolLocked; }
    void SetIsToolLocked(bool value) { SetValue(_isToolLocked, value, "IsToolLocked"); }
    bool IsPartialErase() const { return _isPartialErase; }
    void SetIsPartialErase(bool value) { SetValue(_isPartialErase, value, "IsPartialErase"); }
    Model::PenType PenType() const { return _penType; }
    void SetPenType(Model::PenType value) { SetValue(_penType, value, "PenType"); }
    bool IsInkToLine() const { return _isInkToLine; }
    void SetIsInkToLine(bool value) { SetValue(_isInkToLine, value, "IsInkToLine"); }
    bool IsInkToShape() const { return _isInkToShape; }
    void SetIsInkToShape(bool value) { SetValue(_isInkToShape, value, "IsInkToShape"); }
    ProportionF InkPressure() const { return _inkPressure; }
    void SetInkPressure(ProportionF value) { SetValue(_inkPressure, value, "InkPressure"); }
    const std::optional<QString>& DisplayNumber() const { return _displayNumber; }
    void SetDisplayNumber(std::optional<QString> value) { SetValue(_displayNumber, std::move(value), "DisplayNumber"); }
    HorizontalAlignments HorizontalAlignment() const { return _horizontalAlignment; }
    void SetHorizontalAlignment(HorizontalAlignments value)
    {
        SetValue(_horizontalAlignment, value, "HorizontalAlignment");
    }
    VerticalAlignments VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(VerticalAlignments value) { SetValue(_verticalAlignment, value, "VerticalAlignment"); }
    const std::optional<QString>& FontFamily() const { return _fontFamily; }
    void SetFontFamily(std::optional<QString> value) { SetValue(_fontFamily, std::move(value), "FontFamily"); }
    FontStyles FontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyles value) { SetValue(_fontStyle, value, "FontStyle"); }
    FontWeights FontWeight() const { return _fontWeight; }
    void SetFontWeight(FontWeights value) { SetValue(_fontWeight, value, "FontWeight"); }
    TextDecorations TextDecoration() const { return _textDecoration; }
    void SetTextDecoration(TextDecorations value) { SetValue(_textDecoration, value, "TextDecoration"); }
    const std::optional<KvPdfToolType>& OperatingModeType() const { return _operatingModeType; }
    void SetOperatingModeType(std::optional<KvPdfToolType> value)
    {
        SetValue(_operatingModeType, value, "OperatingModeType");
    }
    bool IsSuppressFillOpacity() const { return _isSuppressFillOpacity; }
    void SetIsSuppressFillOpacity(bool value) { _isSuppressFillOpacity = value; }
    const std::optional<QString>& FillColourDescriptionText() const { return _fillColourDescriptionText; }
    void SetFillColourDescriptionText(std::optional<QString> value) { _fillColourDescriptionText = std::move(value); }

private:
    KvPdfTool() = default;
    void ConfigureImmutableToolPropertiesByType();

    QUuid _id;
    KvPdfToolType _type = KvPdfToolType::Signature;
    ProportionF _opacity;
    UFloat _thickness;
    ColorComponents _color;
    DashList _dashStyle;
    BorderStyles _borderStyle = BorderStyles::None;
    LineEndStyle _startStyle = LineEndStyle::None;
    LineEndStyle _endStyle = LineEndStyle::None;
    LinePatterns _linePattern = LinePatterns::None;
    ColorComponents _fillColor;
    ProportionF _fillOpacity;
    Model::LinkBorderThickness _linkBorderThickness = Model::LinkBorderThickness::Thin;
    LinkAnnotationBorderStyle _linkBorderStyle = LinkAnnotationBorderStyle::Solid;
    bool _isToolLocked = false;
    bool _isPartialErase = true;
    Model::PenType _penType = Model::PenType::Standard;
    bool _isInkToLine = false;
    bool _isInkToShape = false;
    ProportionF _inkPressure = ProportionF(1.0f);
    std::optional<QString> _displayNumber;
    HorizontalAlignments _horizontalAlignment = HorizontalAlignments::Left;
    VerticalAlignments _verticalAlignment = VerticalAlignments::Top;
    std::optional<QString> _fontFamily;
    FontStyles _fontStyle = FontStyles::Normal;
    FontWeights _fontWeight = FontWeights::Normal;
    TextDecorations _textDecoration = TextDecorations::None;
    std::optional<KvPdfToolType> _operatingModeType;
    bool _isSuppressFillOpacity = false;
    std::optional<QString> _fillColourDescriptionText;
};

} // namespace Kestrova::Shared::Canvas::Tools::Model
