/*
 * Turns a pen tool's settings into the look that a page's ink surface gives its strokes. The
 * constructor subscribes to the pressure setting and to the pen tool, and raises Changed when
 * either alters something that affects that look. A page borrows this object through InkProvider,
 * which shares its ownership, and GetDrawingAttributes computes the attributes from the tool
 * afresh on each call, so no cached style can go stale.
 */
#include "Kv.Shared.Canvas.Tools/MicrosoftInkTool.h"

#include "Kv.Shared.Canvas.Tools.Model/PenTypeExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <algorithm>

namespace Kestrova::Shared::Canvas::Tools {

using KestrovaCanvas::Helpers::InkDrawingAttributes;
using KestrovaCanvas::Helpers::InkPenTip;
using Model::PenType;

// The settings are copied, not moved, into the base because the body still subscribes through this
// pointer.
MicrosoftInkTool::MicrosoftInkTool(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
                                   std::shared_ptr<Services::IInkToolSettings> inkToolSettings,
                                   std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
                                   std::shared_ptr<Services::IToolAnalytics> toolAnalytics,
                                   std::shared_ptr<Model::KvPdfTool> tool, bool isHighlightMode, PenFactory penFactory,
                                   EraserFactory eraserFactory)
    : PenWithPressureTool(std::move(toolIconService), inkToolSettings, std::move(inputTransformer),
                          std::move(toolAnalytics), std::move(tool), std::move(penFactory), std::move(eraserFactory),
                          isHighlightMode)
{
    // The base has refused a missing one already.
    _settingsConnection = inkToolSettings->EnablePressureSensitiveInkChanged.Subscribe([this] { Changed.Raise(); });
    // Without a pen tool there is nothing to watch, and Changed then follows the pressure setting
    // alone.
    if (Tool())
        _toolConnection = Tool()->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QStringLiteral("Color") || name == QStringLiteral("Thickness") ||
                name == QStringLiteral("Opacity"))
                Changed.Raise();
        });
}

MicrosoftInkTool::~MicrosoftInkTool() = default;

std::shared_ptr<KestrovaCanvas::Helpers::IInkProvider> MicrosoftInkTool::InkProvider() const
{
    // Only a tool that lives in a shared_ptr can be lent to the pages.
    const auto self = std::const_pointer_cast<ToolBase>(weak_from_this().lock());
    if (!self)
        return nullptr;
    // The aliasing constructor shares the tool's reference count but points at its IInkProvider
    // part, so a page holding the provider keeps the whole tool alive.
    std::shared_ptr<KestrovaCanvas::Helpers::IInkProvider> provider(self, static_cast<KestrovaCanvas::Helpers::IInkProvider*>(
                                                                              const_cast<MicrosoftInkTool*>(this)));
    return provider;
}

InkDrawingAttributes MicrosoftInkTool::GetDrawingAttributes(const Types::Geometry::Matrix2D& matrix) const
{
    const auto& t = *Tool();
    const int penType = static_cast<int>(t.PenType());
    if (penType < 0 || penType > 3)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("PenType"), penType,
                                                       QStringLiteral("Unknown pen type."));
    const bool highlight = IsHighlightMode();
    double width = static_cast<double>(static_cast<float>(t.Thickness()));
    // A highlighter of thickness 10 gets a width of 5; a calligraphy pen of thickness 10 gets a
    // tip 10 wide and 30 high.
    if (highlight)
        width /= 2;
    const double height = t.PenType() == PenType::Calligraphy ? width * 3 : width;
    const Types::Geometry::Matrix2D tip =
        highlight ? HighlighterTipTransform : Model::PenTypeExtensions::GetPenTipTransform(t.PenType());

    InkDrawingAttributes attributes;
    const float opacity = static_cast<float>(t.Opacity());
    // Adding 0.5 rounds to the nearest step: opacity 0.5 gives 128. The clamp keeps an opacity
    // outside 0 to 1 from wrapping in the byte.
    const auto alpha = static_cast<std::uint8_t>(std::clamp(opacity * 255.0f + 0.5f, 0.0f, 255.0f));
    // The colour's own alpha is masked out, so the tool's opacity alone decides.
    attributes.Color = Types::Color::ColorComponents((t.Color().Value() & 0x00FFFFFFu) | (std::uint32_t{alpha} << 24));
    attributes.Size = QSizeF(width, height);
    attributes.DrawAsHighlighter = highlight;
    attributes.PenTip = highlight ? InkPenTip::Rectangle : InkPenTip::Circle;
    attributes.IgnorePressure = t.PenType() == PenType::Standard;
    attributes.FitToCurve = t.PenType() == PenType::Pressure || t.PenType() == PenType::Calligraphy;
    attributes.PenTipTransform = tip.Multiply(matrix);
    return attributes;
}

} // namespace Kestrova::Shared::Canvas::Tools
