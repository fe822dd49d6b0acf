/*
 * Plays a button's press as a coroutine, awaiting one visual state change before the next starts.
 */
#include "Kv.DataModel.Win10/Extensions/ButtonExtensions.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include <QPointer>

namespace Kestrova::Extensions {

using Shared::Services::Extensions::UIFrameworkExtensions;

QCoro::Task<void> ButtonExtensions::StartVirtualPressAsync(QQuickItem* button, std::function<void()> completed)
{
    QPointer<QQuickItem> guard(button);
    auto pressing = UIFrameworkExtensions::GotoStateAsync(button, QStringLiteral("CommonStates"), QStringLiteral("Pressed"));
    co_await std::move(pressing);
    // The button may be destroyed or disabled while the pressed state plays, so both are looked at
    // again; completed runs either way.
    if (guard && guard->isEnabled()) {
        auto releasing = UIFrameworkExtensions::GotoStateAsync(guard, QStringLiteral("CommonStates"), QStringLiteral("Normal"));
        co_await std::move(releasing);
    }
    if (completed)
        completed();
}

} // namespace Kestrova::Extensions
