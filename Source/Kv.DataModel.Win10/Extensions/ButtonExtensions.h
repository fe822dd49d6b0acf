#pragma once

#include <QCoro/QCoroTask>
#include <QQuickItem>

#include <functional>

namespace Kestrova::Extensions {

class ButtonExtensions
{
public:
    // Plays a button's press from code: its "CommonStates" group goes to
    // "Pressed", then, when the button is enabled, back to "Normal"; then
    // completed runs. A button without those states only runs completed.
    static QCoro::Task<void> StartVirtualPressAsync(QQuickItem* button, std::function<void()> completed = {});
};

} // namespace Kestrova::Extensions
