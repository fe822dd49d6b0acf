#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>
#include <QPointer>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

// The handle at one end of a text selection: a knob with a bar that runs
// down the height of the text line. It lies on the page in page units; the
// bar is scaled by the page scale so the knob keeps its size on screen.
class TextSelectionGripper : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(double size READ Size WRITE SetSize NOTIFY sizeChanged)
    Q_PROPERTY(double strokeThickness READ StrokeThickness WRITE SetStrokeThickness NOTIFY appearanceChanged)
    Q_PROPERTY(double barHeight READ BarHeight WRITE SetBarHeight NOTIFY appearanceChanged)
    Q_PROPERTY(QColor stroke READ Stroke WRITE SetStroke NOTIFY appearanceChanged)
    Q_PROPERTY(QColor fill READ Fill WRITE SetFill NOTIFY appearanceChanged)
    Q_PROPERTY(double pageScale READ PageScale WRITE SetPageScale NOTIFY appearanceChanged)

public:
    static inline const QString PartBar = QStringLiteral("PART_Bar");

    explicit TextSelectionGripper(QQuickItem* parent = nullptr);

    double Size() const { return _size; }
    void SetSize(double value);
    double StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(double value);
    double BarHeight() const { return _barHeight; }
    void SetBarHeight(double value);
    QColor Stroke() const { return _stroke; }
    void SetStroke(const QColor& value);
    QColor Fill() const { return _fill; }
    void SetFill(const QColor& value);
    double PageScale() const { return _pageScale; }
    void SetPageScale(double value);
    QQuickItem* Bar() const { return _bar; }

    // Places the bar below the knob.
    void UpdateSize();

Q_SIGNALS:
    void sizeChanged();
    void appearanceChanged();

protected:
    void OnApplyTemplate() override;

private:
    QPointer<QQuickItem> _bar;
    double _size = 0;
    double _strokeThickness = 0;
    double _barHeight = 0;
    QColor _stroke;
    QColor _fill;
    double _pageScale = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
