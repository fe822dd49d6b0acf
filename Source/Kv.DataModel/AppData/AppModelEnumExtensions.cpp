/*
 * Turns chrome and app enumeration values into the answers callers need: a metric name, a layout
 * family, a visibility, or an exception when Store and Share is unavailable. The functions hold no
 * state. The two switches have no default label, so compilers can warn when an enumerator is
 * added, and a number that matches no case falls through to the throw.
 */
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QMetaEnum>

namespace Kestrova::AppData {

using Enumerations::ChromeItemVisualState;
using Enumerations::ChromeRevealStrategy;
using Shared::Diagnostics::ArgumentOutOfRangeException;

QString ChromeRevealStrategyExtensions::ToMetricValue(ChromeRevealStrategy type)
{
    switch (type) {
    case ChromeRevealStrategy::Standard_Toggle:
        return QStringLiteral("Standard_Toggle");
    // Reported under a shorter name than the enumerator's.
    case ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone:
        return QStringLiteral("Standard_Cycle");
    case ChromeRevealStrategy::Compact:
        return QStringLiteral("Compact");
    }
    throw ArgumentOutOfRangeException(QStringLiteral("type"), static_cast<int>(type), QStringLiteral("Unhandled value"));
}

bool ChromeRevealStrategyExtensions::IsCompactSystem(ChromeRevealStrategy type)
{
    return type == ChromeRevealStrategy::Compact;
}

bool ChromeRevealStrategyExtensions::IsStandardSystem(ChromeRevealStrategy type)
{
    // Relies on the enumeration's order: whatever is numbered below Compact counts as standard, so
    // a new strategy has to be placed on the right side of it.
    return static_cast<int>(type) < static_cast<int>(ChromeRevealStrategy::Compact);
}

bool AppModelEnumExtensions::IsChromeItemVisible(ChromeItemVisualState state)
{
    switch (state) {
    case ChromeItemVisualState::Dismissed:
        return false;
    case ChromeItemVisualState::Docked:
    case ChromeItemVisualState::Overlayed:
        return true;
    }
    throw ArgumentOutOfRangeException(QStringLiteral("state"), static_cast<int>(state), QStringLiteral("Unhandled state"));
}

void IAppModelAppExtensions::ThrowWhenStoreAndShareIsUnavailable(const IAppModelApp& appStateApp)
{
    if (appStateApp.IsStoreAndShareAvailable())
        return;
    const int value = static_cast<int>(appStateApp.DistributionChannel());
    // valueToKey gives null for a number without a name; the message then shows the number itself.
    const char* channel = QMetaEnum::fromType<Enumerations::DistributionChannelType>().valueToKey(value);
    throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Store and Share is Disabled in %1 builds")
                                                             .arg(channel ? QString::fromLatin1(channel) : QString::number(value)));
}

} // namespace Kestrova::AppData
