/*
 * Base item for tool previews that holds the current stroke, fill and number settings and draws
 * nothing itself. Setters store a value and then signal; a subclass reacts through the signals, or
 * through the OnDisplayNumberChanged hook for the number.
 */
#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QQuickItem>

namespace Kestrova::Controls {

// What a tool preview is told of the current tool; the drawing itself is
// the subclass's.
class ToolPreviewBase : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool isFillApplicable READ IsFillApplicable WRITE SetIsFillApplicable NOTIFY previewChanged)
    Q_PROPERTY(double strokeOpacity READ StrokeOpacity WRITE SetStrokeOpacity NOTIFY previewChanged)
    Q_PROPERTY(double fillOpacity READ FillOpacity WRITE SetFillOpacity NOTIFY previewChanged)
    Q_PROPERTY(double displayNumber READ DisplayNumber WRITE SetDisplayNumber NOTIFY displayNumberChanged)
    Q_PROPERTY(bool isDisplayNumberRelevant READ IsDisplayNumberRelevant WRITE SetIsDisplayNumberRelevant NOTIFY
                   isDisplayNumberRelevantChanged)

public:
    explicit ToolPreviewBase(QQuickItem* parent = nullptr);

    bool IsFillApplicable() const { return _isFillApplicable; }
    void SetIsFillApplicable(bool value);
    double StrokeOpacity() const { return _strokeOpacity; }
    void SetStrokeOpacity(double value);
    // The two colours are not Q_PROPERTYs, so they are set from C++, but they share previewChanged
    // with the opacities.
    Shared::Types::Color::ColorComponents StrokeColor() const { return _strokeColor; }
    void SetStrokeColor(Shared::Types::Color::ColorComponents value);
    double FillOpacity() const { return _fillOpacity; }
    void SetFillOpacity(double value);
    Shared::Types::Color::ColorComponents FillColor() const { return _fillColor; }
    void SetFillColor(Shared::Types::Color::ColorComponents value);
    double DisplayNumber() const { return _displayNumber; }
    void SetDisplayNumber(double value);
    bool IsDisplayNumberRelevant() const { return _isDisplayNumberRelevant; }
    void SetIsDisplayNumberRelevant(bool value);

    // Empty by default, and no setter here calls Show or UpdateCanvas, so a changed colour or
    // opacity does not redraw by itself.
    virtual void Show() {}
    virtual void UpdateCanvas() {}

Q_SIGNALS:
    // Carries no hint of which value changed, so a receiver has to read them all again.
    void previewChanged();
    void displayNumberChanged();
    void isDisplayNumberRelevantChanged();

protected:
    // Gets the old value as an argument because the field is already overwritten: going from 0 to
    // 5 calls it with 0 and 5, and setting 5 again does not call it.
    virtual void OnDisplayNumberChanged(double oldValue, double newValue)
    {
        Q_UNUSED(oldValue);
        Q_UNUSED(newValue);
    }

private:
    bool _isFillApplicable = false;
    double _strokeOpacity = 1.0;
    Shared::Types::Color::ColorComponents _strokeColor;
    double _fillOpacity = 1.0;
    Shared::Types::Color::ColorComponents _fillColor;
    // Starting at 0 means that setting 0 on a new preview raises neither signal nor hook.
    double _displayNumber = 0;
    bool _isDisplayNumberRelevant = false;
};

} // namespace Kestrova::Controls
