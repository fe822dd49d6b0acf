#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QPointer>
#include <QQmlComponent>

namespace Kestrova::Controls::TextboxDropDown {

// A text box with a drop-down button that opens a flyout of free content
// (`flyoutTemplate`) under the box, and clear and search buttons. Parts:
// "PART_DropDownButton", "PART_ClearButton", "PART_SearchButton" (items with
// a `clicked` signal), "PART_TextBox" (a TextInput), "PART_Flyout" (a Popup)
// and "PART_Border" (the box the flyout opens at); any may be missing.
class TextBoxDropDown : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QString placeholderText READ PlaceholderText WRITE SetPlaceholderText NOTIFY placeholderTextChanged)
    Q_PROPERTY(QQmlComponent* flyoutTemplate READ FlyoutTemplate WRITE SetFlyoutTemplate NOTIFY flyoutTemplateChanged)

public:
    static constexpr const char* PartDropDownButton = "PART_DropDownButton";
    static constexpr const char* PartClearButton = "PART_ClearButton";
    static constexpr const char* PartSearchButton = "PART_SearchButton";
    static constexpr const char* PartTextBox = "PART_TextBox";
    static constexpr const char* PartFlyout = "PART_Flyout";
    static constexpr const char* PartBorder = "PART_Border";
    // The flyout's look, given in code: at least this wide, white, rounded.
    static constexpr double FlyoutMinimumWidth = 650;
    static constexpr double FlyoutCornerRadius = 15;

    explicit TextBoxDropDown(QQuickItem* parent = nullptr);

    // Makes the control known to QML (import Kestrova.Controls).
    static void Register();

    QString Text() const { return _text; }
    void SetText(const QString& value);
    QString PlaceholderText() const { return _placeholderText; }
    void SetPlaceholderText(const QString& value);
    // An empty template, shared by every instance, until one is set.
    QQmlComponent* FlyoutTemplate() const;
    void SetFlyoutTemplate(QQmlComponent* value);

    QObject* Flyout() const { return _flyout; }
    QQuickItem* TextBox() const { return _textBox; }

public Q_SLOTS:
    void OnToggleFlyout();
    void OnClearClicked();
    void OnSearchClicked();

public:

Q_SIGNALS:
    void textChanged();
    void placeholderTextChanged();
    void flyoutTemplateChanged();

protected:
    void OnApplyTemplate() override;

private Q_SLOTS:
    void OnTextBoxChanged();
    void OnFlyoutClosed();

private:
    void TextChanged();
    void HideFlyout();

    QString _text;
    QString _placeholderText;
    QPointer<QQmlComponent> _flyoutTemplate;
    QPointer<QQuickItem> _dropDownButton, _textBox, _border, _clearButton, _searchButton;
    QPointer<QObject> _flyout;
};

} // namespace Kestrova::Controls::TextboxDropDown
