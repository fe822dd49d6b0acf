#pragma once

#include <QQuickItem>

namespace Kestrova::Behaviors {

// The translation an element is moved by without touching its layout
// position (the element's render transform).
class CompositeTransform final : public QQuickTransform
{
    Q_OBJECT
    Q_PROPERTY(double translateX READ TranslateX WRITE SetTranslateX NOTIFY translateXChanged)
    Q_PROPERTY(double translateY READ TranslateY WRITE SetTranslateY NOTIFY translateYChanged)

public:
    explicit CompositeTransform(QObject* parent = nullptr) : QQuickTransform(parent) {}

    double TranslateX() const { return _x; }
    void SetTranslateX(double value);
    double TranslateY() const { return _y; }
    void SetTranslateY(double value);
    void applyTo(QMatrix4x4* matrix) const override;

    // The element's transform when it has one of these, else null.
    static CompositeTransform* Of(QQuickItem* item);
    // The element's own one, made and appended when it has none.
    static CompositeTransform* Ensure(QQuickItem* item);
    static void Remove(QQuickItem* item, CompositeTransform* transform);

Q_SIGNALS:
    void translateXChanged();
    void translateYChanged();

private:
    double _x = 0;
    double _y = 0;
};

} // namespace Kestrova::Behaviors
