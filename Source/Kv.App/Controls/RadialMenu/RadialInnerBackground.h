/*
 * A templated QML item whose own state is a single fill colour. Markup bound to the background
 * property follows backgroundChanged, so a new colour must go through SetBackground to be seen.
 */
#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>

namespace Kestrova::Controls::RadialMenu {

// The menu's inner disc, filled with the control's Background.
class RadialInnerBackground : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QColor background READ Background WRITE SetBackground NOTIFY backgroundChanged)

public:
    explicit RadialInnerBackground(QQuickItem* parent = nullptr);
    QColor Background() const { return _background; }
    void SetBackground(const QColor& value);
    static void Register();

Q_SIGNALS:
    void backgroundChanged();

private:
    QColor _background;
};

} // namespace Kestrova::Controls::RadialMenu
