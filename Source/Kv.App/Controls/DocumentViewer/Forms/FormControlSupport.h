#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QColor>
#include <QQuickItem>
#include <QString>

#include <functional>

class QQmlEngine;

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
class IDocumentWidget;
} // namespace Kestrova::Shared::Document::Annotations

namespace Kestrova::Controls::FormControlSupport {

// The widget's own size, before rotation, and the matrix that maps a box
// of that size (top left at the origin, y down) onto the page (y up) at
// the widget's place and rotation. An invalid region gives 0 × 0.
struct Placement
{
    double Width = 0;
    double Height = 0;
    Shared::Types::Geometry::Matrix2D Matrix;
};
Placement Place(const Shared::Document::Annotations::IDocumentAnnotation& annotation);

// The placement with its linear part halved and its translation kept: a
// control laid out at twice the widget's size shows at the widget's size.
Shared::Types::Geometry::Matrix2D Halved(const Shared::Types::Geometry::Matrix2D& matrix);

QColor ToColor(Shared::Types::Color::ColorComponents color);

// The control kinds, each a Qt Quick Controls item with the colour
// properties fieldColor, textColor, borderColor and borderWidth.
enum class ControlKind { TextField, TextArea, Password, CheckBox, RadioButton, ComboBox, Button };

// A new control of that kind from the engine, or null (logged) when the
// engine cannot make it.
QQuickItem* Create(QQmlEngine& engine, ControlKind kind);

// The nearest engine at or above the item (the document view's).
QQmlEngine* EngineOf(const QQuickItem* item);

// Width, height and the minimum and maximum both follow.
void SetFixedSize(QQuickItem& item, double width, double height);
// The widget's name for screen readers, and its background, text and
// border colours; border in its units.
void SetColors(QQuickItem& item, const Shared::Document::Annotations::IDocumentWidget& widget, double borderWidth);
// The item's one transform, origin at its top left.
void SetPlacement(QQuickItem& item, const Shared::Types::Geometry::Matrix2D& matrix);

// Runs handler at each emission of a control's signal (given with
// SIGNAL(), as the Controls classes are private); ends with the control.
QMetaObject::Connection OnSignal(QObject* sender, const char* signal, std::function<void()> handler);

// Calls its function from a slot: the bridge from a string signal.
class FormSignalRelay final : public QObject
{
    Q_OBJECT

public:
    FormSignalRelay(std::function<void()> handler, QObject* parent) : QObject(parent), _handler(std::move(handler)) {}

public slots:
    void Fire()
    {
        if (_handler)
            _handler();
    }

private:
    std::function<void()> _handler;
};

} // namespace Kestrova::Controls::FormControlSupport
