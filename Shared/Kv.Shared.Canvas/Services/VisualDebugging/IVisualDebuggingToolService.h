/*
 * Defines how diagnostic values are reported and how listeners hear of them. Callers pass a
 * QVariant under a tracker key or a free name, and listeners receive text through the public
 * events, which the implementation has to raise itself.
 */
#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace Kestrova::Shared::Canvas::Services::VisualDebugging {

enum class VisualDebuggingToolTarget : std::int32_t { Tracker = 0, DisplayList = 1 };

enum class VisualDebuggingToolTrackerKey : std::int32_t {
    CoreWindowCoordinate = 0,
    DocViewerCoordinate = 1,
    IsOverPage = 2,
    PageNumber = 3,
    PageCoordinate = 4,
};

// One reported value: a tracker value under its key, or a named value of
// the display list.
struct VisualDebuggingToolEventArgs
{
    VisualDebuggingToolEventArgs(VisualDebuggingToolTrackerKey key, QString value)
        : Target(VisualDebuggingToolTarget::Tracker), Key(key), Value(std::move(value))
    {
    }
    // Key keeps its default here, so a reader has to check Target before using it; otherwise a
    // named value would look like a CoreWindowCoordinate report.
    VisualDebuggingToolEventArgs(QString name, QString value)
        : Target(VisualDebuggingToolTarget::DisplayList), Name(std::move(name)), Value(std::move(value))
    {
    }

    VisualDebuggingToolTarget Target;
    VisualDebuggingToolTrackerKey Key = VisualDebuggingToolTrackerKey::CoreWindowCoordinate;
    // Empty for tracker values, which are told apart by Key alone.
    QString Name;
    QString Value;
};

// The channel through which live diagnostic values reach a developer
// overlay.
class IVisualDebuggingToolService
{
public:
    virtual ~IVisualDebuggingToolService() = default;

    virtual void SetTrackerValue(VisualDebuggingToolTrackerKey key, const QVariant& value) = 0;
    virtual void SetDisplayValue(const QString& name, const QVariant& value) = 0;
    virtual void ClearDisplay() = 0;

    Types::Framework::Event<const IVisualDebuggingToolService&, const VisualDebuggingToolEventArgs&> PropertyChanged;
    // Carries no arguments: it concerns the named values as a whole, not the tracker values.
    Types::Framework::Event<> DisplayListCleared;
};

} // namespace Kestrova::Shared::Canvas::Services::VisualDebugging
