#pragma once

#include "Kv.App/Controls/Toolbar/Enums.h"
#include "Kv.App/Controls/Toolbar/ToolIconPresentation.h"

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>

#include <array>

namespace Kestrova::Controls::Toolbar {

// A tool type's layered icon painted in the tool's colours. The template's
// ten path shapes ("PART_DynamicColoredStrokePath" and the others) get the
// catalogue's layers; a change of the tool redraws everything, a change of
// a colour, the opacity, the display or the thickness only what it touches.
class ToolIcon : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType tool READ Tool WRITE SetTool NOTIFY toolChanged)
    Q_PROPERTY(double fillOpacity READ FillOpacity WRITE SetFillOpacity NOTIFY fillOpacityChanged)
    Q_PROPERTY(QColor fill READ Fill WRITE SetFill NOTIFY fillChanged)
    Q_PROPERTY(QColor stroke READ Stroke WRITE SetStroke NOTIFY strokeChanged)
    Q_PROPERTY(int strokeThickness READ StrokeThickness WRITE SetStrokeThickness NOTIFY strokeThicknessChanged)
    Q_PROPERTY(Kestrova::Controls::Toolbar::ToolIconType iconType READ IconType WRITE SetIconType NOTIFY iconTypeChanged)
    Q_PROPERTY(QMarginsF toolMargin READ ToolMargin WRITE SetToolMargin NOTIFY toolMarginChanged)
    Q_PROPERTY(QRectF artworkRect READ ArtworkRect NOTIFY artworkRectChanged)
    Q_PROPERTY(Kestrova::Controls::Toolbar::ToolIconDisplay display READ Display WRITE SetDisplay NOTIFY displayChanged)

public:
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;

    static constexpr double ForcedFillOpacity = 0.6;
    static constexpr double ForcedStrokeOpacity = 1.0;

    explicit ToolIcon(QQuickItem* parent = nullptr);

    // Makes the control and its enumerations known to QML (import Kestrova.Controls).
    static void Register();

    KvPdfToolType Tool() const { return _tool; }
    void SetTool(KvPdfToolType value);
    double FillOpacity() const { return _fillOpacity; }
    // Kept within 0 to 1.
    void SetFillOpacity(double value);
    QColor Fill() const { return _fill; }
    void SetFill(const QColor& value);
    QColor Stroke() const { return _stroke; }
    void SetStroke(const QColor& value);
    int StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(int value);
    ToolIconType IconType() const { return _iconType; }
    // Shows at the next full redraw.
    void SetIconType(ToolIconType value);
    QMarginsF ToolMargin() const { return _toolMargin; }
    void SetToolMargin(const QMarginsF& value);
    // The control's box less the margin: where the template draws the artwork.
    QRectF ArtworkRect() const;
    ToolIconDisplay Display() const { return _display; }
    void SetDisplay(ToolIconDisplay value);

    // Full redraw: layers, colours, opacity, display and thickness.
    Q_INVOKABLE void SetTool();
    // The colour rule over the current fill and stroke.
    void SetColors();
    // The opacity rule.
    void SetOpacity();
    // Which parts show for the current display.
    void SetDisplay();
    void SetStrokeThickness();

    // A colour that stands out against the given one: darker for a bright
    // colour, lighter for a dark one; alpha kept.
    static QColor AddContrast(const QColor& color);

    // The catalogue entry the icon draws: the secondary one when asked for
    // and present, else the primary; Pen2 draws Pen1's artwork. Null for a
    // type without artwork.
    const ToolIconPresentation* GetToolData() const;

    // The parts, for the template's users and tests; null before the template.
    QQuickItem* StrokePart() const { return _strokePart; }
    QQuickItem* FillPart() const { return _fillPart; }
    QQuickItem* StaticPart() const { return _staticPart; }
    QQuickItem* OutlinePart() const { return _outlinePart; }
    QQuickItem* OverlayPart(int overlay) const { return _overlayParts.at(overlay - 1); }

Q_SIGNALS:
    void toolChanged();
    void fillOpacityChanged();
    void fillChanged();
    void strokeChanged();
    void strokeThicknessChanged();
    void iconTypeChanged();
    void toolMarginChanged();
    void artworkRectChanged();
    void displayChanged();

protected:
    void OnApplyTemplate() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void SetToolType();
    void ClearParts();

    KvPdfToolType _tool = KvPdfToolType::Pan;
    double _fillOpacity = 1.0;
    QColor _fill{QColor::fromRgba(0)};
    QColor _stroke{QColor::fromRgba(0)};
    int _strokeThickness = 0;
    ToolIconType _iconType = ToolIconType::Primary;
    QMarginsF _toolMargin;
    ToolIconDisplay _display = ToolIconDisplay::StrokeAndFill;

    QPointer<QQuickItem> _strokePart, _fillPart, _staticPart, _outlinePart;
    std::array<QPointer<QQuickItem>, 6> _overlayParts;
};

} // namespace Kestrova::Controls::Toolbar
