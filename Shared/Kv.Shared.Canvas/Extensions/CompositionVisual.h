#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>

namespace Kestrova::Shared::Canvas::Extensions {

// What the design calls an element's visual: the item with a Translate, a
// Scale and a Rotation of its own (appended to its transforms once), a
// size, a centre point, and inset clips made by a clipping parent.
class CompositionVisual : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double topInset READ TopInset WRITE SetTopInset)
    Q_PROPERTY(double bottomInset READ BottomInset WRITE SetBottomInset)
    Q_PROPERTY(double leftInset READ LeftInset WRITE SetLeftInset)
    Q_PROPERTY(double rightInset READ RightInset WRITE SetRightInset)

public:
    // The item's visual, made on first use.
    static CompositionVisual* For(QQuickItem* item);

    QQuickItem* Item() const { return _item; }
    QObject* Translation() const { return _translate; }
    QObject* ScaleTransform() const { return _scale; }
    QObject* RotationTransform() const { return _rotation; }

    QSizeF Size() const { return _size; }
    void SetSize(QSizeF value) { _size = value; }
    void SetCenterPoint(QPointF value);
    QPointF CenterPoint() const { return _center; }

    bool HasClip() const { return _clipper != nullptr; }
    QQuickItem* Clipper() const { return _clipper; }
    double TopInset() const { return _insets.top(); }
    void SetTopInset(double value);
    double BottomInset() const { return _insets.bottom(); }
    void SetBottomInset(double value);
    double LeftInset() const { return _insets.left(); }
    void SetLeftInset(double value);
    double RightInset() const { return _insets.right(); }
    void SetRightInset(double value);
    // Puts the item under a clipping parent at its place.
    void EnsureClip();

private:
    explicit CompositionVisual(QQuickItem* item);
    void UpdateClip();

    QPointer<QQuickItem> _item;
    QObject* _translate = nullptr;
    QObject* _scale = nullptr;
    QObject* _rotation = nullptr;
    QSizeF _size{0, 0};
    QPointF _center;
    QMarginsF _insets;
    QPointF _place;
    QPointer<QQuickItem> _clipper;
};

} // namespace Kestrova::Shared::Canvas::Extensions
