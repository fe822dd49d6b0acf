#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>

#include <optional>

class QAbstractAnimation;

namespace Kestrova::Controls {

// The figure of a slice's wedge or rim arc: a start point, for the wedge a
// line out to the rim, then one clockwise arc.
struct PizzaSliceFigure
{
    QPointF Start;
    std::optional<QPointF> Line;
    QPointF ArcEnd;
    double ArcRadius = 0;
    bool IsLargeArc = false;
    bool IsClosed = false;
};

// Angles in degrees, 0 straight up, growing clockwise.
class PizzaSliceShapeBase : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double startAngle READ StartAngle WRITE SetStartAngle)
    Q_PROPERTY(double endAngle READ EndAngle WRITE SetEndAngle)

public:
    explicit PizzaSliceShapeBase(QQuickItem* parent = nullptr);

    double StartAngle() const { return _startAngle; }
    void SetStartAngle(double value);
    double EndAngle() const { return _endAngle; }
    void SetEndAngle(double value);
    double Radius() const { return _radius; }
    // Sizes the shape to twice the radius first.
    void SetRadius(double value);
    double StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(double value);
    void SetColor(const QColor& value);

    // None until a size and a radius beyond half the stroke allowed one.
    const std::optional<PizzaSliceFigure>& Data() const { return _data; }
    void UpdatePath();

    void paint(QPainter* painter) override;

protected:
    virtual PizzaSliceFigure Build(double r) const = 0;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

    double _startAngle = 0;
    double _endAngle = 0;
    double _radius = 0;
    double _strokeThickness = 0;
    QColor _color;
    std::optional<PizzaSliceFigure> _data;
};

// The wedge: a closed figure from the centre (r, r).
class PizzaSlicePath final : public PizzaSliceShapeBase
{
    Q_OBJECT

public:
    explicit PizzaSlicePath(QQuickItem* parent = nullptr);

protected:
    PizzaSliceFigure Build(double r) const override;
};

// The selection arc along the rim, centred on (Radius, Radius).
class PizzaSliceArc final : public PizzaSliceShapeBase
{
    Q_OBJECT

public:
    explicit PizzaSliceArc(QQuickItem* parent = nullptr);

protected:
    PizzaSliceFigure Build(double r) const override;
};

// The offset of a slice's content from the slice's centre.
class PizzaContentTransform final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double translateX READ TranslateX WRITE SetTranslateX)
    Q_PROPERTY(double translateY READ TranslateY WRITE SetTranslateY)

public:
    explicit PizzaContentTransform(QQuickItem* content, QObject* parent = nullptr);

    double TranslateX() const { return _x; }
    void SetTranslateX(double value);
    double TranslateY() const { return _y; }
    void SetTranslateY(double value);
    void Apply();

private:
    QPointer<QQuickItem> _content;
    double _x = 0;
    double _y = 0;
};

// An item's label in its slice.
class PizzaSliceContent final : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit PizzaSliceContent(QQuickItem* parent = nullptr);
    const QString& Text() const { return _text; }
    void SetText(const QString& value);
    void paint(QPainter* painter) override;

private:
    QString _text;
};

// One item of a pie: its wedge, rim arc and content.
class PizzaSlice final : public QQuickItem
{
    Q_OBJECT

public:
    static constexpr int SweepMilliseconds = 600;
    static constexpr int ContentMilliseconds = 400;
    static constexpr int StaggerMilliseconds = 50;

    explicit PizzaSlice(QQuickItem* parent = nullptr);

    PizzaSlicePath* Shape() const { return _shape; }
    PizzaSliceArc* Select() const { return _select; }
    PizzaSliceContent* Content() const { return _content; }
    PizzaContentTransform* ContentTransform() const { return _contentTransform; }
    double SectorStart() const { return _startAngle; }
    double SectorEnd() const { return _endAngle; }
    // False, with the missing part logged, when a part is gone.
    bool OnApplyTemplate();

    void ConstructRadiusSectorShape(double radius, double startAngle, double sectorAngle, int index);
    void PositionContent(double sectorAngle, int index, bool isDialEngaged);

    QAbstractAnimation* SectorAnimation() const { return _sectorAnimation; }
    QAbstractAnimation* ContentAnimation() const { return _contentAnimation; }
    int LastContentDelay() const { return _lastDelay; }
    QPointF ContentTarget() const { return _contentTarget; }

private:
    QPointer<PizzaSlicePath> _shape;
    QPointer<PizzaSliceArc> _select;
    QPointer<PizzaSliceContent> _content;
    QPointer<PizzaContentTransform> _contentTransform;
    double _startAngle = 0;
    double _endAngle = 0;
    QPointer<QAbstractAnimation> _sectorAnimation;
    QPointer<QAbstractAnimation> _contentAnimation;
    int _lastDelay = 0;
    QPointF _contentTarget;
};

// A pie of slices, one per item, each laid out when it is first shown and
// again when the dial engages or lets go.
class Pizza final : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QStringList items READ Items WRITE SetItems)
    Q_PROPERTY(bool isDialEngaged READ IsDialEngaged WRITE SetIsDialEngaged)

public:
    explicit Pizza(QQuickItem* parent = nullptr);

    double StartAngle() const { return _startAngle; }
    void SetStartAngle(double value) { _startAngle = value; }
    double RadiusSectorAngle() const { return _radiusSectorAngle; }
    void SetRadiusSectorAngle(double value) { _radiusSectorAngle = value; }
    double Radius() const { return _radius; }
    void SetRadius(double value) { _radius = value; }
    bool IsDialEngaged() const { return _isDialEngaged; }
    void SetIsDialEngaged(bool value);

    const QStringList& Items() const { return _items; }
    void SetItems(const QStringList& value);
    const QList<PizzaSlice*>& Slices() const { return _slices; }

    void RefreshLayout();
    void UpdatePizzaSliceLayout(PizzaSlice* slice);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void LoadPending();

    double _startAngle = -22.5;
    double _radiusSectorAngle = 45.0;
    double _radius = 102.0;
    bool _isDialEngaged = false;
    QStringList _items;
    QList<PizzaSlice*> _slices;
    QList<QPointer<PizzaSlice>> _pending;
};

} // namespace Kestrova::Controls
