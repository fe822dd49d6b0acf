/*
 * Two templated controls hold values for their QML templates to bind to. The balloon turns a
 * placement number into four arrow flags, while its other properties are plain members that Qt
 * writes and announces itself. The ring control has only such plain members.
 */
#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QMarginsF>
#include <QVariant>

namespace Kestrova::Themes::Controls {

// A box with an arrow on one side; of the four arrows exactly the one of
// the placement shows, none before a placement is set. Looks live in
// Themes/Generic/Balloon.qml.
class Balloon : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QVariant content MEMBER _content NOTIFY contentChanged)
    Q_PROPERTY(int arrowPlacement READ ArrowPlacement WRITE SetArrowPlacement NOTIFY arrowsChanged)
    Q_PROPERTY(int arrowHorizontalAlignment MEMBER _horizontal NOTIFY arrowLayoutChanged)
    Q_PROPERTY(int arrowVerticalAlignment MEMBER _vertical NOTIFY arrowLayoutChanged)
    Q_PROPERTY(QMarginsF arrowMargin MEMBER _arrowMargin NOTIFY arrowLayoutChanged)
    Q_PROPERTY(bool topArrowVisibility READ TopArrowVisible NOTIFY arrowsChanged)
    Q_PROPERTY(bool bottomArrowVisibility READ BottomArrowVisible NOTIFY arrowsChanged)
    Q_PROPERTY(bool leftArrowVisibility READ LeftArrowVisible NOTIFY arrowsChanged)
    Q_PROPERTY(bool rightArrowVisibility READ RightArrowVisible NOTIFY arrowsChanged)

public:
    // The numbers index _visible and bound the loop in SynchroniseArrows, so they must run from 0
    // to 3 without gaps, Top first and Right last.
    enum ArrowPlacementOption { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    Q_ENUM(ArrowPlacementOption)
    static constexpr int Unset = -1;

    explicit Balloon(QQuickItem* parent = nullptr);

    int ArrowPlacement() const { return _placement; }
    // Takes an int, not the enum, so Unset can be written back to hide the arrows.
    void SetArrowPlacement(int value);
    bool TopArrowVisible() const { return _visible[Top]; }
    bool BottomArrowVisible() const { return _visible[Bottom]; }
    bool LeftArrowVisible() const { return _visible[Left]; }
    bool RightArrowVisible() const { return _visible[Right]; }

Q_SIGNALS:
    void contentChanged();
    // Emitted after the placement and all four flags are stored, so a handler sees them agree.
    void arrowsChanged();
    void arrowLayoutChanged();

private:
    void SynchroniseArrows();

    QVariant _content;
    int _placement = Unset;
    int _horizontal = Qt::AlignLeft;
    int _vertical = Qt::AlignTop;
    QMarginsF _arrowMargin;
    // Indexed by ArrowPlacementOption and rewritten as a whole on each placement change.
    bool _visible[4] = {false, false, false, false};
};

// A value in its range for the template to draw as a ring; nothing is
// clamped here.
class RadialProgressBarEx : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QVariant content MEMBER _content NOTIFY contentChanged)
    Q_PROPERTY(double value MEMBER _value NOTIFY valueChanged)
    Q_PROPERTY(double minimum MEMBER _minimum NOTIFY valueChanged)
    Q_PROPERTY(double maximum MEMBER _maximum NOTIFY valueChanged)

public:
    explicit RadialProgressBarEx(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void contentChanged();
    // Shared by value, minimum and maximum, so a binding on one is also re-evaluated when another
    // changes.
    void valueChanged();

private:
    QVariant _content;
    double _value = 0;
    double _minimum = 0;
    double _maximum = 100;
};

} // namespace Kestrova::Themes::Controls
