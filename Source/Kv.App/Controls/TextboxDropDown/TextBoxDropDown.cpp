/*
 * Keeps a text value in step with a templated text box and opens or closes a flyout around it.
 * OnApplyTemplate looks up the parts and wires their signals to the slots; the other methods check
 * the parts they use, so the control also works before a template is applied or with parts absent.
 * Text flows both ways between _text and the box, and equality checks on both sides end the loop.
 */
#include "Kv.App/Controls/TextboxDropDown/TextBoxDropDown.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QColor>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::TextboxDropDown {

namespace {

// The component is built once, on first use, and is never deleted. Its URL serves as the base
// address for the inline QML, which comes from the literal here.
QQmlComponent* EmptyFlyoutTemplate()
{
    static QQmlComponent* const empty = [] {
        auto* component = new QQmlComponent(Shared::Services::Controls::TemplateEngine::For(nullptr));
        component->setData(QByteArrayLiteral("import QtQuick\nItem {}"), QUrl(QStringLiteral("qrc:/Kestrova/App/EmptyFlyout.qml")));
        return component;
    }();
    return empty;
}

// The parts are QML objects whose signals are known at run time alone, so the meta-object is asked
// first. A null object counts as having no signal, which lets callers pass absent parts.
bool HasSignal(QObject* object, const char* signature)
{
    return object && object->metaObject()->indexOfSignal(signature) >= 0;
}

} // namespace

TextBoxDropDown::TextBoxDropDown(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/TextBoxDropDown.qml")), parent)
{
    Register();
}

void TextBoxDropDown::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<TextBoxDropDown>("Kestrova.Controls", 1, 0, "TextBoxDropDown"); });
}

void TextBoxDropDown::SetText(const QString& value)
{
    if (_text == value)
        return;
    _text = value;
    Q_EMIT textChanged();
    TextChanged();
}

void TextBoxDropDown::SetPlaceholderText(const QString& value)
{
    if (_placeholderText == value)
        return;
    _placeholderText = value;
    Q_EMIT placeholderTextChanged();
}

// _flyoutTemplate is a QPointer: when the component is destroyed elsewhere, or null is set, the
// shared empty one is returned again.
QQmlComponent* TextBoxDropDown::FlyoutTemplate() const
{
    return _flyoutTemplate ? _flyoutTemplate.data() : EmptyFlyoutTemplate();
}

void TextBoxDropDown::SetFlyoutTemplate(QQmlComponent* value)
{
    if (_flyoutTemplate == value)
        return;
    _flyoutTemplate = value;
    Q_EMIT flyoutTemplateChanged();
}

void TextBoxDropDown::OnApplyTemplate()
{
    _dropDownButton = GetTemplateChild<QQuickItem>(QString::fromLatin1(PartDropDownButton));
    _textBox = GetTemplateChild<QQuickItem>(QString::fromLatin1(PartTextBox));
    _flyout = GetTemplateChild(QString::fromLatin1(PartFlyout));
    _border = GetTemplateChild<QQuickItem>(QString::fromLatin1(PartBorder));
    _clearButton = GetTemplateChild<QQuickItem>(QString::fromLatin1(PartClearButton));
    _searchButton = GetTemplateChild<QQuickItem>(QString::fromLatin1(PartSearchButton));
    if (_textBox && HasSignal(_textBox, "textChanged()"))
        connect(_textBox, SIGNAL(textChanged()), this, SLOT(OnTextBoxChanged()));
    if (HasSignal(_searchButton, "clicked()"))
        connect(_searchButton, SIGNAL(clicked()), this, SLOT(OnSearchClicked()));
    if (HasSignal(_clearButton, "clicked()"))
        connect(_clearButton, SIGNAL(clicked()), this, SLOT(OnClearClicked()));
    if (HasSignal(_dropDownButton, "clicked()"))
        connect(_dropDownButton, SIGNAL(clicked()), this, SLOT(OnToggleFlyout()));
    if (HasSignal(_flyout, "closed()"))
        connect(_flyout, SIGNAL(closed()), this, SLOT(OnFlyoutClosed()));
    else
        _flyout = nullptr;
    // Text set before the template existed reaches the box here. The box's textChanged comes back
    // through OnTextBoxChanged, where SetText finds the same value and stops.
    if (_textBox)
        _textBox->setProperty("text", _text);
    if (_flyout) {
        _flyout->setProperty("minimumWidth", FlyoutMinimumWidth);
        _flyout->setProperty("backgroundColor", QColor(Qt::white));
        _flyout->setProperty("cornerRadius", FlyoutCornerRadius);
    }
}

void TextBoxDropDown::OnTextBoxChanged()
{
    if (_textBox)
        SetText(_textBox->property("text").toString());
}

void TextBoxDropDown::TextChanged()
{
    // When the change came from typing, the box already holds this text; writing it again is
    // skipped.
    if (_textBox && _textBox->property("text").toString() != _text)
        _textBox->setProperty("text", _text);
}

void TextBoxDropDown::OnToggleFlyout()
{
    if (!_flyout || !_border)
        return;
    // The flyout opens attached to the border: under it, in its coordinates.
    _flyout->setProperty("parent", QVariant::fromValue<QQuickItem*>(_border));
    _flyout->setProperty("y", _border->height());
    QMetaObject::invokeMethod(_flyout, "open");
}

void TextBoxDropDown::OnClearClicked()
{
    SetText(QString(""));
    HideFlyout();
}

void TextBoxDropDown::OnSearchClicked()
{
    HideFlyout();
}

void TextBoxDropDown::HideFlyout()
{
    if (_flyout)
        QMetaObject::invokeMethod(_flyout, "close");
}

// Runs however the flyout was closed, so typing can go on in the box after a search, a clear or a
// click elsewhere.
void TextBoxDropDown::OnFlyoutClosed()
{
    if (_textBox)
        _textBox->forceActiveFocus(Qt::OtherFocusReason);
}

} // namespace Kestrova::Controls::TextboxDropDown
