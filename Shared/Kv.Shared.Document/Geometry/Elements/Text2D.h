#pragma once

#include "Kv.Shared.Document/Geometry/Elements/TextRun2D.h"
#include "Kv.Shared.Document/Geometry/Elements/VectorElementBase2D.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::Geometry::Elements {

class Text2D final : public VectorElementBase2D<Text2D>
{
public:
    static constexpr std::uint16_t DefaultFontWeight = 400;
    static constexpr std::uint16_t DefaultVerticalStem = 80;

    Text2D() = default;

    VectorElementType Type() const override { return VectorElementType::Text; }

    QList<TextRun2D>& Runs() { return _runs; }
    const QList<TextRun2D>& Runs() const { return _runs; }
    const QString& FontFamily() const { return _fontFamily; }
    void SetFontFamily(const QString& value) { _fontFamily = value; }
    Types::Numerics::UFloat FontSize() const { return _fontSize; }
    void SetFontSize(Types::Numerics::UFloat value) { _fontSize = value; }
    Types::Numerics::UFloat LineHeight() const { return _lineHeight; }
    void SetLineHeight(Types::Numerics::UFloat value) { _lineHeight = value; }
    float CharacterSpacing() const { return _characterSpacing; }
    void SetCharacterSpacing(float value) { _characterSpacing = value; }
    std::uint16_t FontWeight() const { return _fontWeight; }
    void SetFontWeight(std::uint16_t value) { _fontWeight = value; }
    std::uint16_t VerticalStem() const { return _verticalStem; }
    void SetVerticalStem(std::uint16_t value) { _verticalStem = value; }

    // The runs' texts joined without separator.
    QString Text() const;
    // Replaces the runs by one run at the origin; a null text leaves none.
    void SetText(const QString& value);

    // One run with the joined text and the same font, size, line height,
    // colours, blend mode and transform; the rest takes its defaults.
    std::shared_ptr<Text2D> CloneTyped() const override;
    // The text stays; Transform becomes Transform × matrix.
    std::shared_ptr<Text2D> CloneTyped(const Types::Geometry::Matrix2D& matrix) const override;
    // Through the geometry service: the laid-out text after Transform.
    Types::Geometry::Rectangle2D ComputeBounds() const override;

private:
    QList<TextRun2D> _runs;
    QString _fontFamily;
    Types::Numerics::UFloat _fontSize;
    Types::Numerics::UFloat _lineHeight;
    float _characterSpacing = 0;
    std::uint16_t _fontWeight = DefaultFontWeight;
    std::uint16_t _verticalStem = DefaultVerticalStem;
};

} // namespace Kestrova::Shared::Document::Geometry::Elements
