/*
 * Builds Qt Quick controls for form widgets from QML text, then sizes, colours and places them.
 * Create picks the text for a kind, compiles it through a cached component and returns an item
 * that C++ owns. The setters work on that item afterwards: SetColors relies on the properties the
 * shared QML block gives every kind, and SetPlacement takes a matrix such as Place or Halved
 * returns. The component cache is a static used without a lock, so Create belongs on the engine's
 * thread.
 */
#include "Kv.App/Controls/DocumentViewer/Forms/FormControlSupport.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidget.h"

#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cmath>

namespace Kestrova::Controls::FormControlSupport {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Geometry::Matrix2D;

// Every control draws its own box in the widget's colours; the Basic style
// keeps the look the same whatever style the application runs.
constexpr const char* kFormFieldColours = R"(
    property string fieldName
    Accessible.name: fieldName
    property color fieldColor: "white"
    property color textColor: "black"
    property color borderColor: "transparent"
    property real borderWidth: 0
)";

// Each body opens its root object and leaves the brace open, because the shared properties and the
// closing brace are appended after the switch. A new kind must do the same and use the id
// "control". A value with no case leaves the body empty, which does not parse, so Create logs the
// error and returns null.
QByteArray FormControlSource(ControlKind kind)
{
    QByteArray body;
    switch (kind) {
    case ControlKind::TextField:
        body = R"(TextField {
    id: control
    padding: 2
    verticalAlignment: TextInput.AlignVCenter
    color: control.textColor
    selectByMouse: true
    background: Rectangle { color: control.fieldColor; border.color: control.borderColor; border.width: control.borderWidth }
)";
        break;
    case ControlKind::TextArea:
        body = R"(TextArea {
    id: control
    padding: 2
    wrapMode: TextEdit.Wrap
    verticalAlignment: TextEdit.AlignTop
    color: control.textColor
    selectByMouse: true
    background: Rectangle { color: control.fieldColor; border.color: control.borderColor; border.width: control.borderWidth }
)";
        break;
    // revealSize starts at 0, so the eye has no width and takes no presses until the caller sets
    // it. Set to 20, it reserves a right padding of 22, which keeps the typed text clear of the
    // eye.
    case ControlKind::Password:
        // Held down, the eye shows the password; let go, it hides again.
        body = R"(TextField {
    id: control
    padding: 2
    property real revealSize: 0
    rightPadding: revealSize + 2
    verticalAlignment: TextInput.AlignVCenter
    color: control.textColor
    property bool revealed: revealArea.pressed
    echoMode: revealed ? TextInput.Normal : TextInput.Password
    background: Rectangle { color: control.fieldColor; border.color: control.borderColor; border.width: control.borderWidth }
    Item {
        objectName: "PasswordReveal"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: control.revealSize
        Text { anchors.centerIn: parent; text: "\u25C9"; color: control.textColor; font.pixelSize: parent.height * 0.6 }
        MouseArea { id: revealArea; anchors.fill: parent }
    }
)";
        break;
    // The indicator fills the whole control, and the content and background are empty items, so no
    // label or style margin takes up room. The 12 by 12 implicit size matters only until a size is
    // set. On a control 20 high the tick is 16 pixels.
    case ControlKind::CheckBox:
        body = R"(CheckBox {
    id: control
    padding: 0
    spacing: 0
    indicator: Rectangle {
        implicitWidth: 12; implicitHeight: 12
        width: control.width; height: control.height
        color: control.fieldColor; border.color: control.borderColor; border.width: control.borderWidth
        Text { anchors.centerIn: parent; visible: control.checked; text: "\u2714"; color: control.textColor; font.pixelSize: parent.height * 0.8 }
    }
    contentItem: Item {}
    background: Item {}
)";
        break;
    // Qt makes radio buttons under one parent exclude each other by default. With autoExclusive
    // off, checking one leaves its siblings alone, and grouping is up to the caller. The radius
    // follows the shorter side: 20 by 12 gives 6 for the outline and 3 for the 10 by 6 dot.
    case ControlKind::RadioButton:
        body = R"(RadioButton {
    id: control
    padding: 0
    spacing: 0
    autoExclusive: false
    indicator: Rectangle {
        implicitWidth: 12; implicitHeight: 12
        width: control.width; height: control.height
        radius: Math.min(width, height) / 2
        color: control.fieldColor; border.color: control.borderColor; border.width: control.borderWidth
        Rectangle { anchors.centerIn: parent; visible: control.checked; width: parent.width / 2; height: parent.height / 2; radius: Math.min(width, height) / 2; color: control.textColor }
    }
    contentItem: Item {}
    background: Item {}
)";
        break;
    // With a 10 pixel font, a field 40 wide and 20 high gets an arrow of size 10 and width 10, so
    // the right padding is 12. At 12 wide a quarter is 3, and the lower limit makes the arrow 4
    // wide. A value that is still too long is clipped at the edge, not shortened with dots.
    case ControlKind::ComboBox:
        // The style's own text and arrow took wide margins and elided the
        // value on a field a few letters wide: a narrow arrow, the value whole.
        body = R"(ComboBox {
    id: control
    padding: 0
    leftPadding: 2
    rightPadding: indicator.width + 2
    background: Rectangle { color: control.fieldColor; border.color: control.borderColor; border.width: control.borderWidth }
    indicator: Text {
        x: control.width - width - 1
        height: control.height
        // No larger than the value's letters, however tall the field.
        readonly property real size: Math.max(1, Math.min(control.height * 0.6, control.font.pixelSize))
        width: Math.max(4, Math.min(size, control.width / 4))
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        text: "▾"
        color: control.textColor
        font.pixelSize: size
        Accessible.ignored: true
    }
    contentItem: Text {
        objectName: "ComboValue"
        text: control.displayText
        font: control.font
        color: control.textColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideNone
        clip: true
        Accessible.name: text
    }
)";
        break;
    case ControlKind::Button:
        body = R"(Button {
    id: control
    padding: 0
    font.bold: true
    palette.buttonText: control.textColor
    background: Rectangle { color: control.fieldColor; border.color: control.borderColor; border.width: control.borderWidth }
    // The style presses a button with Space only; a form's button takes Enter too.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
)";
        break;
    }
    // The shared properties can follow the child objects because QML accepts members in any order
    // within an object.
    return QByteArray("import QtQuick\nimport QtQuick.Controls.Basic\n") + body + kFormFieldColours + "}\n";
}

// One component per engine and kind, made once.
QQmlComponent* FormControlComponent(QQmlEngine& engine, ControlKind kind)
{
    // The key is the engine's address, which a later engine may reuse. The component is a child of
    // its engine, so the QPointer turns null when the engine goes, and the slot is then filled
    // anew; a raw pointer would dangle.
    static QHash<QPair<QQmlEngine*, int>, QPointer<QQmlComponent>> components;
    auto& slot = components[qMakePair(&engine, static_cast<int>(kind))];
    if (!slot) {
        slot = new QQmlComponent(&engine, &engine);
        // The URL is the base for relative names and appears in error messages. A component that
        // fails to compile stays cached, so each later Create for that engine and kind fails too.
        slot->setData(FormControlSource(kind), QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/DocumentViewer/Forms/")));
    }
    return slot;
}

} // namespace

Placement Place(const Shared::Document::Annotations::IDocumentAnnotation& annotation)
{
    const auto bounds = annotation.Bounds();
    if (!bounds.IsValid())
        return {};
    const auto [box, matrix] =
        Shared::Canvas::KestrovaCanvas::DocumentViewerPage::DecomposePageRegion(bounds, annotation.Rotation());
    // Infinite and NaN sizes are turned into the empty placement here, so they never reach an
    // item's geometry.
    if (!std::isfinite(box.Width()) || !std::isfinite(box.Height()))
        return {};
    return {box.Width(), box.Height(), matrix};
}

Matrix2D Halved(const Matrix2D& m)
{
    using Shared::Types::Geometry::TransformationMode;
    // A widget 80 wide is laid out at 160, and 160 times 0.5 shows as 80 again; M31 and M32 stay
    // whole, so the top left corner does not move. Scale is added to the flags because a pure
    // translation starts to scale once it is halved.
    return Matrix2D(m.M11() / 2, m.M12() / 2, m.M21() / 2, m.M22() / 2, m.M31(), m.M32(),
                    m.Composition() | TransformationMode::Scale);
}

QColor ToColor(Shared::Types::Color::ColorComponents color)
{
    return QColor(color.Red(), color.Green(), color.Blue(), color.Alpha());
}

QQuickItem* Create(QQmlEngine& engine, ControlKind kind)
{
    QQmlComponent* component = FormControlComponent(engine, kind);
    QObject* made = component->create();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        delete made;
        Logger::AsError(QStringLiteral("Unable to make a form field control: ") + component->errorString()).Write();
        return nullptr;
    }
    // The item comes back with no parent of either kind. C++ ownership keeps the QML garbage
    // collector from deleting it, so the caller must delete it or give it an owner.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

QQmlEngine* EngineOf(const QQuickItem* item)
{
    // An item made in plain C++ has no QML context and so no engine of its own, hence the walk up
    // the visual parents. A null item, or a chain without an engine, ends in null.
    for (auto* at = item; at; at = at->parentItem())
        if (auto* engine = qmlEngine(at))
            return engine;
    return nullptr;
}

void SetFixedSize(QQuickItem& item, double width, double height)
{
    item.setImplicitWidth(width);
    item.setImplicitHeight(height);
    // The explicit size overrides the implicit one, so content that later changes its implicit
    // size does not resize the control.
    item.setSize(QSizeF(width, height));
}

void SetColors(QQuickItem& item, const Shared::Document::Annotations::IDocumentWidget& widget, double borderWidth)
{
    // A screen reader names the control after its field.
    item.setProperty("fieldName", widget.Name());
    // These names must match the QML block exactly: for an undeclared name, setProperty just adds
    // a dynamic property that no binding reads.
    item.setProperty("fieldColor", ToColor(widget.Background()));
    item.setProperty("textColor", ToColor(widget.Foreground()));
    item.setProperty("borderColor", ToColor(widget.Stroke()));
    // The width is in the item's own units: under a halved matrix, a border of 2 shows as 1.
    item.setProperty("borderWidth", borderWidth);
}

void SetPlacement(QQuickItem& item, const Matrix2D& matrix)
{
    item.setTransformOrigin(QQuickItem::TopLeft);
    // The matrix already carries the translation, so a position left on the item would shift it a
    // second time.
    item.setPosition(QPointF(0, 0));
    Shared::Canvas::KestrovaCanvas::AffineTransform2D::Set(&item, matrix);
}

QMetaObject::Connection OnSignal(QObject* sender, const char* signal, std::function<void()> handler)
{
    // The relay is the sender's child and is deleted with it. Disconnecting the returned
    // connection stops the calls, but the handler and what it captured live on until the sender
    // goes. Fire takes no arguments, so those of the signal are dropped.
    auto* relay = new FormSignalRelay(std::move(handler), sender);
    return QObject::connect(sender, signal, relay, SLOT(Fire()));
}

} // namespace Kestrova::Controls::FormControlSupport
