/*
 * Drops each report without storing it or raising an event, so callers can report unconditionally
 * and listeners subscribed to this service hear nothing from it.
 */
#pragma once

#include "Kv.Shared.Canvas/Services/VisualDebugging/IVisualDebuggingToolService.h"

namespace Kestrova::Shared::Canvas::Services::VisualDebugging {

// Ignores every report: release builds show no overlay.
class IdentityVisualDebuggingToolService final : public IVisualDebuggingToolService
{
public:
    void SetTrackerValue(VisualDebuggingToolTrackerKey, const QVariant&) override {}
    void SetDisplayValue(const QString&, const QVariant&) override {}
    void ClearDisplay() override {}
};

} // namespace Kestrova::Shared::Canvas::Services::VisualDebugging
