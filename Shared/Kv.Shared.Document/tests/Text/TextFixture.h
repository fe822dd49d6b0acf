#pragma once

#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QStringList>

#include <memory>

namespace Kestrova::Shared::Document::Text::Testing {

// Glyphs are CharWidth wide and words WordGap apart, upright, y up.
inline constexpr double CharWidth = 5;
inline constexpr double WordGap = 5;

inline Types::Geometry::TextQuad2D Box(double x, double bottom, double width, double height)
{
    return Types::Geometry::Rectangle2D(x, bottom, x + width, bottom + height).ToQuadrilateral();
}

// One line starting at x, bottom at `bottom`, through the builder's id path.
// The glyphs are then moved by transform, turning the text with it.
inline void AddLine(TextExtractBuilder& builder, std::int32_t flowId, std::int32_t paragraphId, double x,
                    double bottom, double height, const QStringList& words,
                    const Types::Geometry::Matrix2D& transform = Types::Geometry::Matrix2D::Identity())
{
    builder.BeginLine(flowId, paragraphId);
    for (const QString& word : words) {
        builder.BeginWord();
        for (const QChar c : word) {
            builder.CommitCharacter(Box(x, bottom, CharWidth, height).Transform(transform), c);
            x += CharWidth;
        }
        builder.CommitWord();
        x += WordGap;
    }
    builder.CommitLine();
}

inline std::shared_ptr<TextElement> AsElement(const std::shared_ptr<Elements::ITextElement>& root)
{
    return std::dynamic_pointer_cast<TextElement>(root);
}

} // namespace Kestrova::Shared::Document::Text::Testing
