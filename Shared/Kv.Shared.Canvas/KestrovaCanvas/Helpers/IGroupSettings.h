/*
 * Gives read-only access to whether ink strokes are grouped automatically and to the grouping
 * time, with the setting keys and default values that go with them.
 */
#pragma once

#include <QString>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// The settings of automatic ink grouping.
class IGroupSettings
{
public:
    static QString IsGroupInkStrokesEnableKey() { return QStringLiteral("KeyIsGroupInkStrokesEnable"); }
    static QString GroupInkStrokesTimeKey() { return QStringLiteral("KeyGroupInkStrokesTime"); }
    // The defaults are constants only; an implementation has to apply them itself.
    static constexpr bool DefaultIsGroupInkStrokesEnable = true;
    static constexpr int DefaultGroupInkStrokesTime = 1500;

    virtual ~IGroupSettings() = default;

    virtual bool IsGroupInkStrokesEnable() const = 0;
    // Milliseconds.
    virtual int GroupInkStrokesTime() const = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
