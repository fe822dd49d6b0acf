/*
 * Lays out and paints a ruler whose length follows the window's diagonal. Draw turns calibration,
 * zoom and window size into lists of ticks and labels, and paint only replays those lists. Joining
 * a window, resizing it, or changing the calibration or zoom runs Draw again. The tick offsets are
 * built into the lists, so they need to be set before Draw.
 */
#include "Kv.App/Controls/CircularProtractor/CircularProtractorGuide.h"

#include <QFont>
#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace Kestrova::Controls {

CircularProtractorGuide::CircularProtractorGuide(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CircularProtractorGuide::SetPageCalibration(std::shared_ptr<const CircularProtractorCalibrator> value)
{
    // Compares the pointers, not what the calibrators hold.
    if (value == _pageCalibration)
        return;
    _pageCalibration = std::move(value);
    if (_isLoaded)
        Draw();
}

void CircularProtractorGuide::SetViewspaceScaleFactor(double value)
{
    // The comparison is with the last accepted value, so a run of tiny changes still gets through
    // once it adds up to 0.001.
    if (std::abs(value - _viewspaceScaleFactor) < 0.001)
        return;
    _viewspaceScaleFactor = value;
    if (_isLoaded)
        Draw();
}

void CircularProtractorGuide::SetBrush(QColor value)
{
    _brush = value;
    update();
}

double CircularProtractorGuide::DistanceBetweenMajorTicksInDips(double dipsPerUnit)
{
    // Doubling zero never reaches the minimum.
    if (!(dipsPerUnit > 0) || !std::isfinite(dipsPerUnit))
        return 0;
    // Starts from ten units and only doubles or halves. At 2.835 view units per unit, 28.35 grows
    // to 113.4, a label every 40 units; at 72, 720 shrinks to 360, a label every 5.
    double major = dipsPerUnit * 10;
    while (major < MinMajorDistance)
        major *= 2;
    while (major > MaxMajorDistance)
        major /= 2;
    return major;
}

std::int32_t CircularProtractorGuide::GuideLengthInDips(double width, double height)
{
    return static_cast<std::int32_t>(std::ceil(std::sqrt(width * width + height * height)));
}

void CircularProtractorGuide::Draw()
{
    if (const auto* w = window())
        Draw(w->width(), w->height());
}

void CircularProtractorGuide::Draw(double width, double height)
{
    if (!_pageCalibration)
        return;
    // Points per unit times view units per point gives view units per ruler unit.
    const double dipsPerUnit = _pageCalibration->PostScriptPointsPerUnit() * _viewspaceScaleFactor;
    if (!(dipsPerUnit > 0))
        return;
    const double major = DistanceBetweenMajorTicksInDips(dipsPerUnit);
    const double minor = major / MinorTicksPerGroup;

    _ticks.clear();
    _labels.clear();
    update();
    const std::int32_t length = GuideLengthInDips(width, height);
    const auto groups = static_cast<std::int64_t>(std::ceil(length / major));
    if (groups < 2)
        return;
    // Stops on the last labelled tick inside the line. A length of 500 with 113.4 between labels
    // gives 5 groups and 41 ticks, the last at 453.6.
    const std::int64_t tickCount = MinorTicksPerGroup * groups - (MinorTicksPerGroup - 1);
    _mainGuideWidth = length;
    for (std::int64_t i = 0; i < tickCount; ++i) {
        const double x = static_cast<double>(i) * minor;
        const double tickLength = i % 10 == 0 ? 18 : (i % 5 == 0 ? 10 : 5);
        _ticks.push_back({x + _tickOffsetX, tickLength});
        if (i % 10 != 0)
            continue;
        // Dividing by the zoom takes the position back to page points, which the calibrator
        // expects.
        const QString text = _pageCalibration->GetString(x / _viewspaceScaleFactor);
        // Centres the label by estimate, counting 4.6665 view units per character: four characters
        // move it left by 9.333.
        _labels.push_back({text, x + _tickOffsetX - (text.size() * 0.5 * static_cast<double>(LabelSizeHalf)),
                           _tickOffsetY + 18 + 3});
    }
    setImplicitWidth(_tickOffsetX + _mainGuideWidth);
    setImplicitHeight(_tickOffsetY + 18 + 3 + 2 * static_cast<double>(LabelSize));
    if (width < 1 || height < 1)
        return;
    setSize({_tickOffsetX + _mainGuideWidth, _tickOffsetY + 18 + 3 + 2 * static_cast<double>(LabelSize)});
}

void CircularProtractorGuide::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(QRectF(_tickOffsetX, _tickOffsetY - 1, _mainGuideWidth, 2), _brush);
    painter->setPen(QPen(_brush, 1));
    for (const auto& tick : _ticks)
        painter->drawLine(QPointF(tick.X, _tickOffsetY), QPointF(tick.X, _tickOffsetY + tick.Length));
    QFont font = painter->font();
    font.setPixelSize(static_cast<int>(std::lround(LabelSize)));
    painter->setFont(font);
    // drawText places the baseline, so the text height is added to the label's top.
    for (const auto& label : _labels)
        painter->drawText(QPointF(label.Left, label.Top + static_cast<double>(LabelSize)), label.Text);
}

void CircularProtractorGuide::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange)
        OnWindowChanged(value.window);
}

void CircularProtractorGuide::OnWindowChanged(QQuickWindow* w)
{
    // Drops the old window's signals first, so that only the current window's size drives the
    // ruler.
    QObject::disconnect(_widthChanged);
    QObject::disconnect(_heightChanged);
    _isLoaded = w != nullptr;
    if (!w)
        return;
    // The ruler reaches across the window whatever its size.
    _widthChanged = QObject::connect(w, &QWindow::widthChanged, this, [this] { Draw(); });
    _heightChanged = QObject::connect(w, &QWindow::heightChanged, this, [this] { Draw(); });
    Draw();
}

} // namespace Kestrova::Controls
