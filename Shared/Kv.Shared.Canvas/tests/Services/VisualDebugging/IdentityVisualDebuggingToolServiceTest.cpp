/*
 * Checks that the service stays silent: handlers on both of its events count their calls while
 * tracker values, display values and a clear go in. The counters are declared before the
 * subscriptions that capture them by reference, so they outlive those, and both must still be zero
 * at the end.
 */
#include "Kv.Shared.Canvas/Services/VisualDebugging/IdentityVisualDebuggingToolService.h"

#include <QPointF>
#include <QVariant>

#include <gtest/gtest.h>

namespace identity_visual_debugging_tool_service_test {

namespace {

using namespace Kestrova::Shared::Canvas::Services::VisualDebugging;

// The service every window registers: whatever is reported, the overlay
// hears nothing.
TEST(IdentityVisualDebuggingToolServiceTest, ReportsOfAnyValueRaiseNoEvent)
{
    IdentityVisualDebuggingToolService service;
    int changes = 0;
    int clears = 0;
    const auto changed = service.PropertyChanged.Subscribe(
        [&](const IVisualDebuggingToolService&, const VisualDebuggingToolEventArgs&) { ++changes; });
    const auto cleared = service.DisplayListCleared.Subscribe([&] { ++clears; });

    // An invalid QVariant, a bool, a point and a string: each of the five keys gets all four,
    // whatever type would suit it, which makes 20 tracker calls.
    const QVariant values[] = {QVariant(), QVariant(true), QVariant(QPointF(3, 4)), QVariant(QStringLiteral("text"))};
    for (const auto key : {VisualDebuggingToolTrackerKey::CoreWindowCoordinate,
                           VisualDebuggingToolTrackerKey::DocViewerCoordinate, VisualDebuggingToolTrackerKey::IsOverPage,
                           VisualDebuggingToolTrackerKey::PageNumber, VisualDebuggingToolTrackerKey::PageCoordinate}) {
        for (const auto& value : values)
            service.SetTrackerValue(key, value);
    }
    for (const auto& value : values)
        service.SetDisplayValue(QStringLiteral("name"), value);
    service.ClearDisplay();

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(clears, 0);
}

} // namespace

} // namespace identity_visual_debugging_tool_service_test
