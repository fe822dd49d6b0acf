#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QString>

namespace Kestrova::AppData {

class IAppModelApp;

class ChromeRevealStrategyExtensions
{
public:
    // The analytics value; throws ArgumentOutOfRangeException ("type",
    // "Unhandled value") for a value outside the enumeration.
    static QString ToMetricValue(Enumerations::ChromeRevealStrategy type);
    static bool IsCompactSystem(Enumerations::ChromeRevealStrategy type);
    static bool IsStandardSystem(Enumerations::ChromeRevealStrategy type);
};

class AppModelEnumExtensions
{
public:
    // Throws ArgumentOutOfRangeException ("state", "Unhandled state") for a
    // value outside the enumeration.
    static bool IsChromeItemVisible(Enumerations::ChromeItemVisualState state);
};

class IAppModelAppExtensions
{
public:
    // Throws InvalidOperationException when the build has no cloud service;
    // called before every request to it.
    static void ThrowWhenStoreAndShareIsUnavailable(const IAppModelApp& appStateApp);
};

} // namespace Kestrova::AppData
