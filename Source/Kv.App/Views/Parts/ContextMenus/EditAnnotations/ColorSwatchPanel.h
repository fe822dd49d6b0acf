#pragma once

#include "Kv.App/Controls/SimpleNumericTextBox.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelInterfaces.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Views::Parts::ContextMenus {

// The rules of the colour swatch panel behind its markup
// (ColorSwatchPanel.qml): a colour picker and an opacity row (slider and
// number box, in percent). A colour is reported when the picker settles on
// a new one; an opacity at the end of a drag, on a released arrow key and
// when a number is committed in the box. Declared in the markup, so not
// final.
class ColorSwatchPanel : public QObject, public IColorSwatchPanel
{
    Q_OBJECT
    Q_PROPERTY(QColor selectedColor READ QmlSelectedColor NOTIFY selectedColorChanged)
    Q_PROPERTY(bool isMultiColored READ IsMultiColored WRITE SetIsMultiColored NOTIFY isMultiColoredChanged)
    Q_PROPERTY(double colorOpacityPercentage READ ColorOpacityPercentage WRITE SetColorOpacityPercentage NOTIFY
                   colorOpacityPercentageChanged)
    Q_PROPERTY(bool isMultiOpacity READ IsMultiOpacity WRITE SetIsMultiOpacity NOTIFY isMultiOpacityChanged)
    Q_PROPERTY(bool useHighlightColors READ UseHighlightColors WRITE SetUseHighlightColors NOTIFY useHighlightColorsChanged)
    Q_PROPERTY(bool isAvailableOpacity READ IsAvailableOpacity WRITE SetIsAvailableOpacity NOTIFY isAvailableOpacityChanged)
    // The colour the opacity slider's track runs towards.
    Q_PROPERTY(QColor gradientEndColor READ GradientEndColor NOTIFY gradientEndColorChanged)
    // The colour picker of the markup (a ColorPicker).
    Q_PROPERTY(QQuickItem* picker READ Picker WRITE SetPicker NOTIFY pickerChanged)
    Q_PROPERTY(Kestrova::Controls::SimpleNumericTextBox* opacityTextBox READ OpacityTextBox WRITE SetOpacityTextBox NOTIFY
                   opacityTextBoxChanged)

public:
    using ColorComponents = ::Kestrova::Shared::Types::Color::ColorComponents;

    explicit ColorSwatchPanel(bool useHighlightColors = false, QObject* parent = nullptr);

    ColorComponents SelectedColor() const { return _selectedColor; }
    // A value from the view model: shown, never reported.
    void SetSelectedColor(ColorComponents value);
    bool IsMultiColored() const { return _isMultiColored; }
    void SetIsMultiColored(bool value);
    double ColorOpacityPercentage() const { return _colorOpacityPercentage; }
    void SetColorOpacityPercentage(double value);
    bool IsMultiOpacity() const { return _isMultiOpacity; }
    void SetIsMultiOpacity(bool value);
    bool UseHighlightColors() const { return _useHighlightColors; }
    void SetUseHighlightColors(bool value);
    bool IsAvailableOpacity() const { return _isAvailableOpacity; }
    void SetIsAvailableOpacity(bool value);
    QColor GradientEndColor() const { return _gradientEndColor; }
    QQuickItem* Picker() const { return _picker; }
    void SetPicker(QQuickItem* value);
    Controls::SimpleNumericTextBox* OpacityTextBox() const { return _opacityTextBox; }
    void SetOpacityTextBox(Controls::SimpleNumericTextBox* value);

    // The picker's palette for the panel's kind and the slider's track.
    Q_INVOKABLE void UpdateColorPaletteAndSlider();
    // The box shows "-" while mixed, else the whole percentage.
    Q_INVOKABLE void UpdateOpacityTextAndSlider();
    // The picker settled on a colour: reported when it is a new one.
    Q_INVOKABLE void OnPickerColorSettled(const QColor& color);
    void OnPickerColorSettled(ColorComponents color);
    // The user's percentage: no longer mixed, shown and reported as an
    // opacity from 0 to 1. A percentage that is no finite number is dropped.
    void NotifyParentOfOpacityChange(double percentage);
    Q_INVOKABLE void OnSliderDragCompleted(double endValue);
    // True when the key was an arrow, which commits the slider's value.
    Q_INVOKABLE bool OnSliderKeyUp(int key, double sliderValue);
    Q_INVOKABLE void OnNumericTextBoxUserInput(double value);

signals:
    void selectedColorChanged();
    void isMultiColoredChanged();
    void colorOpacityPercentageChanged();
    void isMultiOpacityChanged();
    void useHighlightColorsChanged();
    void isAvailableOpacityChanged();
    void gradientEndColorChanged();
    void pickerChanged();
    void opacityTextBoxChanged();

private:
    QColor QmlSelectedColor() const;

    ColorComponents _selectedColor{255, 255, 255, 255};
    bool _isMultiColored = false;
    double _colorOpacityPercentage = 100;
    bool _isMultiOpacity = false;
    bool _useHighlightColors = false;
    bool _isAvailableOpacity = true;
    QColor _gradientEndColor = Qt::white;
    QPointer<QQuickItem> _picker;
    QPointer<Controls::SimpleNumericTextBox> _opacityTextBox;
    QMetaObject::Connection _textBoxInput;
};

} // namespace Kestrova::Views::Parts::ContextMenus
