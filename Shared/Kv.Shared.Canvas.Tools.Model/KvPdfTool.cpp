/*
 * Builds, copies, edits, compares and hashes the record of one tool. Create fills a blank record
 * through the property setters and lets the fixed redaction values win at the end; Duplicate goes
 * through Create too. The current kind steers SetThickness, which may rewrite the display number,
 * so the order in which kind, number and thickness are set matters. Equals and GetHashCode read
 * the same mutable fields, so editing a tool can change its hash while a hashed container holds
 * it.
 */
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Numerics/FloatHash.h"

namespace Kestrova::Shared::Canvas::Tools::Model {

using Types::Numerics::CombineHash;
using Types::Numerics::HashOf;

namespace {

// Folds the id into 32 bits by exclusive-or; of the last eight bytes only those at index 2 and 7
// take part. With data1 1, data2 2, data3 3 and those bytes 4 and 5, 0x00000001 ^ 0x00020003 ^
// 0x04000005 gives 0x04020007.
int32_t HashOfId(const QUuid& id)
{
    // Widened to unsigned first, since a byte of 0x80 or more shifted left by 24 would not fit a
    // signed int.
    const auto d4 = [&](int i) { return static_cast<uint32_t>(id.data4[i]); };
    const uint32_t mixed = id.data1 ^ ((uint32_t{id.data2} << 16) | id.data3) ^ ((d4(2) << 24) | d4(7));
    return static_cast<int32_t>(mixed);
}

template <typename E>
int32_t HashOfEnum(E value)
{
    return static_cast<int32_t>(value);
}

} // namespace

std::shared_ptr<KvPdfTool> KvPdfTool::Create(
    KvPdfToolType type, ProportionF opacity, UFloat thickness, ColorComponents color, DashList dashStyle,
    LineEndStyle startStyle, LineEndStyle endStyle, LinePatterns linePattern, ColorComponents fillColor,
    ProportionF fillOpacity, bool isToolLocked, QUuid id, LinkAnnotationBorderStyle borderStyle,
    Model::LinkBorderThickness borderThickness, bool isPartialErase, bool isInkToLine, bool isInkToShape,
    Model::PenType penType, float inkPressure, std::optional<QString> displayNumber,
    HorizontalAlignments horizontalAlignment, VerticalAlignments verticalAlignment, std::optional<QString> fontFamily,
    FontStyles fontStyle, FontWeights fontWeight, TextDecorations textDecoration)
{
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<KvPdfTool> tool(new KvPdfTool());
    tool->_id = id.isNull() ? QUuid::createUuid() : id;
    // The kind comes before the thickness because SetThickness looks it up.
    tool->SetType(type);
    // Set before the thickness, so a kind that shows its thickness replaces the number passed
    // here, while a Signature keeps it.
    tool->SetDisplayNumber(std::move(displayNumber));
    tool->SetOpacity(opacity);
    tool->SetThickness(thickness);
    tool->SetColor(color);
    tool->_dashStyle = std::move(dashStyle);
    tool->SetStartStyle(startStyle);
    tool->SetEndStyle(endStyle);
    tool->SetLinePattern(linePattern);
    tool->SetFillColor(fillColor);
    tool->SetFillOpacity(fillOpacity);
    tool->SetLinkBorderStyle(borderStyle);
    tool->SetLinkBorderThickness(borderThickness);
    tool->SetIsToolLocked(isToolLocked);
    tool->SetIsPartialErase(isPartialErase);
    tool->SetIsInkToLine(isInkToLine);
    tool->SetIsInkToShape(isInkToShape);
    tool->SetPenType(penType);
    // The negated test also refuses not-a-number.
    if (!(inkPressure >= 0.0f && inkPressure <= 1.0f))
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("value"), QVariant(inkPressure),
                                                       QStringLiteral("Value must be between 0 and 1."));
    // Reached only with a value in range; on the throw above, the shared pointer frees the
    // half-filled record.
    tool->SetInkPressure(ProportionF(inkPressure));
    tool->SetHorizontalAlignment(horizontalAlignment);
    tool->SetVerticalAlignment(verticalAlignment);
    tool->SetFontFamily(std::move(fontFamily));
    tool->SetFontStyle(fontStyle);
    tool->SetFontWeight(fontWeight);
    tool->SetTextDecoration(textDecoration);
    // Last, so that the redaction values overwrite the dash style and thickness passed in.
    tool->ConfigureImmutableToolPropertiesByType();
    return tool;
}

// Does nothing for other kinds. The redaction kinds do not show their thickness, so the 1.5 set
// here leaves their display number alone.
void KvPdfTool::ConfigureImmutableToolPropertiesByType()
{
    if (_type != KvPdfToolType::Redaction && _type != KvPdfToolType::TextRedaction)
        return;
    _isSuppressFillOpacity = true;
    // Looked up once and stored as text; the record keeps this wording until it is set again.
    _fillColourDescriptionText =
        Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("RedactedArea"), QVariantList{});
    SetDashStyle(std::make_shared<const QList<double>>(QList<double>{3.0, 3.0}));
    SetThickness(UFloat(1.5f));
}

std::shared_ptr<KvPdfTool> KvPdfTool::Duplicate(bool isToolLocked) const
{
    // The null id makes Create generate a new one. The defaults are spelled out because the pen
    // type, ink pressure and display number come after them in the parameter list.
    return Create(_type, _opacity, _thickness, _color, _dashStyle, _startStyle, _endStyle, _linePattern, _fillColor,
                  _fillOpacity, isToolLocked, QUuid(), LinkAnnotationBorderStyle::Solid, Model::LinkBorderThickness::Thin,
                  true, false, false, _penType, _inkPressure, _displayNumber);
}

void KvPdfTool::SetToolType(KvPdfToolType type)
{
    // The kinds zeroed here have no stroke properties, so the repair below never undoes this.
    if (KvPdfToolTypeExtensions::RequiresZeroThickness(type))
        SetThickness(UFloat(0.0f));
    // TextInsert and Callout are named separately because they are not stroke kinds. A highlight
    // of thickness 0 turned into Pen1 gets 0.5, while a thickness of 2 stays 2.
    if (KvPdfToolTypeExtensions::HasStrokeProperties(type) || type == KvPdfToolType::TextInsert
        || type == KvPdfToolType::Callout) {
        if (_opacity.Value() == 0.0f)
            SetOpacity(ProportionF(1.0f));
        if (_thickness.Value() == 0.0f)
            SetThickness(UFloat(0.5f));
    }
    SetType(type);
}

void KvPdfTool::SetThickness(UFloat value)
{
    SetValue(_thickness, value, "Thickness");
    // Runs even when the thickness did not change, so a display number that was set by hand is
    // brought back in line.
    if (KvPdfToolTypeExtensions::HasThicknessAsDisplayNumber(_type))
        SetDisplayNumber(_thickness.ToString());
}

void KvPdfTool::SetDashStyle(DashList value)
{
    if (_dashStyle == value)
        return;
    // Stored before the notification, so a handler that reads the property sees the new list.
    _dashStyle = std::move(value);
    RaisePropertyChanged("DashStyle");
}

bool KvPdfTool::Equals(const KvPdfTool* other) const
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    // Dash lists are compared by pointer, so two separate lists with the same numbers make the
    // tools unequal.
    return _id == other->_id && _type == other->_type && _opacity == other->_opacity
        && _thickness == other->_thickness && _color == other->_color && _dashStyle == other->_dashStyle
        && _startStyle == other->_startStyle && _endStyle == other->_endStyle && _linePattern == other->_linePattern
        && _fillColor == other->_fillColor && _fillOpacity == other->_fillOpacity
        && _linkBorderStyle == other->_linkBorderStyle && _linkBorderThickness == other->_linkBorderThickness
        && _isPartialErase == other->_isPartialErase && _isInkToLine == other->_isInkToLine
        && _isInkToShape == other->_isInkToShape;
}

int32_t KvPdfTool::GetHashCode() const
{
    int32_t h = HashOfId(_id);
    h = CombineHash(h, HashOfEnum(_type));
    h = CombineHash(h, _opacity.GetHashCode());
    h = CombineHash(h, _thickness.GetHashCode());
    h = CombineHash(h, _color.GetHashCode());
    // Hashes the numbers, not the pointer. Equal tools share one list and so still hash alike; a
    // null and an empty list also hash alike, though Equals tells them apart.
    if (_dashStyle)
        for (double dash : *_dashStyle)
            h = CombineHash(h, HashOf(dash));
    h = CombineHash(h, HashOfEnum(_startStyle));
    h = CombineHash(h, HashOfEnum(_endStyle));
    h = CombineHash(h, HashOfEnum(_linePattern));
    h = CombineHash(h, _fillColor.GetHashCode());
    h = CombineHash(h, _fillOpacity.GetHashCode());
    h = CombineHash(h, _isPartialErase ? 1 : 0);
    h = CombineHash(h, _isInkToLine ? 1 : 0);
    h = CombineHash(h, _isInkToShape ? 1 : 0);
    // The link border values count in Equals but not here, which costs only collisions. A field
    // added to the hash must be in Equals too, or equal tools could hash differently.
    return h;
}

} // namespace Kestrova::Shared::Canvas::Tools::Model
