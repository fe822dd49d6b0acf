/*
 * Declares writing paper whose rules and margin are kept as plain settings, filled by
 * CreateForPage or the setters and read at each Draw.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplateBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

enum class RuledPaperType { College = 0, Narrow = 1, Legal = 2, Gregg = 3, Pitman = 4, Cornell = 5 };

// Notebook rules with an optional margin line.
class RuledPaper final : public PaperTemplateBase
{
public:
    // With spacing and margin both 0, Draw returns a single path without rules.
    RuledPaper() = default;
    // Cornell pages have their own class; it is refused here.
    static RuledPaper CreateForPage(RuledPaperType type, const Types::Geometry::Rectangle2D& bounds);

    // Returns the rules first, then the margin line if there is one, so the list holds one or two
    // elements.
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;
    double Spacing() const { return _spacing; }
    void SetSpacing(double value) { _spacing = value; }
    double Margin() const { return _margin; }
    // Distance in points from the left edge; a value within 1e-6 of 0 means no margin line.
    void SetMargin(double value) { _margin = value; }
    Types::Numerics::UFloat Thickness() const { return _thickness; }
    // Applies to the rules and the margin line alike.
    void SetThickness(Types::Numerics::UFloat value) { _thickness = value; }
    Types::Color::ColorComponents RuleColor() const { return _ruleColor; }
    void SetRuleColor(Types::Color::ColorComponents value) { _ruleColor = value; }
    Types::Color::ColorComponents MarginColor() const { return _marginColor; }
    void SetMarginColor(Types::Color::ColorComponents value) { _marginColor = value; }
    // Rule positions left blank at the top.
    std::uint32_t SkipCount() const { return _skipCount; }
    void SetSkipCount(std::uint32_t value) { _skipCount = value; }

private:
    explicit RuledPaper(const Types::Geometry::Rectangle2D& bounds);

    // In points; Draw leaves out the rules unless it is finite and above 0.
    double _spacing = 0;
    double _margin = 0;
    Types::Numerics::UFloat _thickness;
    Types::Color::ColorComponents _ruleColor;
    Types::Color::ColorComponents _marginColor;
    std::uint32_t _skipCount = 0;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
