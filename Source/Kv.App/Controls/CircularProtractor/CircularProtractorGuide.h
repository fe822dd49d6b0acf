#pragma once

#include "Kv.App/Controls/CircularProtractor/CircularProtractorCalibrator.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestrova::Controls {

// One ruler of the protractor: a main line from its origin with minor,
// half and major ticks and a length label under every major tick, in the
// calibrator's unit at the current zoom. The ticks are spaced so that
// labelled ticks lie 100 to 400 view units apart.
class CircularProtractorGuide : public QQuickPaintedItem
{
public:
    static constexpr double MinMajorDistance = 100;
    static constexpr double MaxMajorDistance = 400;
    static constexpr int MinorTicksPerGroup = 10;
    static constexpr float LabelSize = 9.333f;
    static constexpr float LabelSizeHalf = 4.6665f;

    struct Tick
    {
        double X;
        double Length;
    };
    struct Label
    {
        QString Text;
        double Left;
        double Top;
    };

    explicit CircularProtractorGuide(QQuickItem* parent = nullptr);

    const std::shared_ptr<const CircularProtractorCalibrator>& PageCalibration() const { return _pageCalibration; }
    void SetPageCalibration(std::shared_ptr<const CircularProtractorCalibrator> value);
    // View units per page point.
    double ViewspaceScaleFactor() const { return _viewspaceScaleFactor; }
    void SetViewspaceScaleFactor(double value);
    double TickOffsetX() const { return _tickOffsetX; }
    void SetTickOffsetX(double value) { _tickOffsetX = value; }
    double TickOffsetY() const { return _tickOffsetY; }
    void SetTickOffsetY(double value) { _tickOffsetY = value; }
    QColor Brush() const { return _brush; }
    void SetBrush(QColor value);

    // Draws for the window's size.
    void Draw();
    void Draw(double width, double height);

    // The labelled ticks' spacing; 0 for a unit of no positive size.
    static double DistanceBetweenMajorTicksInDips(double dipsPerUnit);
    // The diagonal, rounded up.
    static std::int32_t GuideLengthInDips(double width, double height);

    const std::vector<Tick>& Ticks() const { return _ticks; }
    const std::vector<Label>& Labels() const { return _labels; }
    double MainGuideWidth() const { return _mainGuideWidth; }
    bool IsLoaded() const { return _isLoaded; }

    void paint(QPainter* painter) override;

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void OnWindowChanged(QQuickWindow* window);

    bool _isLoaded = false;
    std::shared_ptr<const CircularProtractorCalibrator> _pageCalibration;
    double _viewspaceScaleFactor = 1;
    double _tickOffsetX = 0;
    double _tickOffsetY = 0;
    double _mainGuideWidth = 0;
    QColor _brush = QColor(0x30, 0x30, 0x30);
    std::vector<Tick> _ticks;
    std::vector<Label> _labels;
    QMetaObject::Connection _widthChanged;
    QMetaObject::Connection _heightChanged;
};

} // namespace Kestrova::Controls
