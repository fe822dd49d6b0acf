#pragma once

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelInterfaces.h"

#include <QObject>
#include <QPointer>

#include <limits>

namespace Kestrova::Controls {
class SimpleNumericTextBox;
}

namespace Kestrova::Views::Parts::ContextMenus {

// The rules of the size panel behind its markup (SizePanel.qml): a slider
// and a number box showing one size, clamped into the limits and rounded to
// one decimal. The view model hears only finished input: the end of a
// drag, a released arrow key, a number committed in the box. Declared in
// the markup, so not final.
class SizePanel : public QObject, public ISizePanel
{
    Q_OBJECT
    Q_PROPERTY(double minSize READ MinSize WRITE SetMinSize NOTIFY minSizeChanged)
    Q_PROPERTY(double maxSize READ MaxSize WRITE SetMaxSize NOTIFY maxSizeChanged)
    Q_PROPERTY(double size READ Size WRITE SetSize NOTIFY sizeChanged)
    Q_PROPERTY(bool isMultiSize READ IsMultiSize WRITE SetIsMultiSize NOTIFY isMultiSizeChanged)
    Q_PROPERTY(Kestrova::Controls::SimpleNumericTextBox* textBox READ TextBox WRITE SetTextBox NOTIFY textBoxChanged)

public:
    explicit SizePanel(QObject* parent = nullptr);

    double MinSize() const { return _minSize; }
    void SetMinSize(double value);
    double MaxSize() const { return _maxSize; }
    void SetMaxSize(double value);
    double Size() const { return _size; }
    void SetSize(double value);
    bool IsMultiSize() const { return _isMultiSize; }
    void SetIsMultiSize(bool value);
    Controls::SimpleNumericTextBox* TextBox() const { return _textBox; }
    void SetTextBox(Controls::SimpleNumericTextBox* value);

    // Clamps and rounds Size and shows it ("-" while mixed).
    Q_INVOKABLE void UpdateSizeTextAndSlider();
    // The user's size: no longer mixed, clamped, rounded and reported.
    void NotifyParentOfSizeChange(double size);
    Q_INVOKABLE void OnSliderDragCompleted(double endValue);
    // A released key on the slider: the arrows commit the slider's value.
    // True when the key was one of them.
    Q_INVOKABLE bool OnSliderKeyUp(int key, double sliderValue);
    Q_INVOKABLE void OnNumericTextBoxUserInput(double value);

    // Half-way values go to the even digit: 2.25 gives 2.2.
    static double RoundToOneDecimal(double value);

signals:
    void minSizeChanged();
    void maxSizeChanged();
    void sizeChanged();
    void isMultiSizeChanged();
    void textBoxChanged();

private:
    void StoreSize(double value);

    double _minSize = 1.0;
    double _maxSize = std::numeric_limits<double>::max();
    double _size = 10.0;
    bool _isMultiSize = false;
    bool _ignoreEvents = false;
    QPointer<Controls::SimpleNumericTextBox> _textBox;
    QMetaObject::Connection _textBoxInput;
};

} // namespace Kestrova::Views::Parts::ContextMenus
