#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QRect>
#include <QString>
#include <Qt>

#include <vector>

class QQuickWindow;

namespace Kestrova::Services::WindowManagement {

// What the window facades ask of a platform window: geometry, states,
// screens, full screen, system move and resize. The real one wraps a Qt
// Quick window; tests give a double.
class IPlatformWindow
{
public:
    // One visible display: its whole area and its work area, in raw pixels.
    struct Display
    {
        QRect Geometry;
        QRect WorkArea;
    };

    virtual ~IPlatformWindow() = default;

    // The window that shows the content (may be null in a double).
    virtual QQuickWindow* QuickWindow() const = 0;

    // The client area in view pixels, in screen coordinates.
    virtual QRect Bounds() const = 0;
    // The outer placement, system frame included, in raw pixels.
    virtual QRect Placement() const = 0;
    // Raw pixels per view pixel.
    virtual double Scale() const = 0;
    virtual Qt::ScreenOrientation Orientation() const = 0;
    virtual std::vector<Display> Displays() const = 0;
    virtual bool IsAdjacentToLeftDisplayEdge() const = 0;
    virtual bool IsAdjacentToRightDisplayEdge() const = 0;

    virtual Qt::WindowStates States() const = 0;
    // Whether the platform reports a maximised state at all.
    virtual bool ReportsMaximisedState() const = 0;
    // Whether the reported state is the whole truth (nothing to infer).
    virtual bool IsStateAuthoritative() const = 0;

    // Asks once; true when the window is in full screen afterwards.
    virtual bool RequestFullScreen() = 0;
    virtual void RequestNormal() = 0;
    virtual void Minimise() = 0;
    virtual void ToggleMaximised() = 0;

    // Whether a client may move its own window (a system move can be asked).
    virtual bool SupportsClientMove() const = 0;
    virtual bool StartSystemMove() = 0;
    virtual bool StartSystemResize(Qt::Edges edges) = 0;
    virtual bool IsFrameless() const = 0;
    virtual void SetFrameless(bool frameless) = 0;

    virtual QString Title() const = 0;
    virtual void SetTitle(const QString& title) = 0;
    // Asks to close as the user would (the close handler decides).
    virtual void RequestClose() = 0;

    Shared::Types::Framework::Event<> GeometryChanged;
    Shared::Types::Framework::Event<> StatesChanged;
    Shared::Types::Framework::Event<> OrientationChanged;
    Shared::Types::Framework::Event<bool> ActiveChanged;
};

} // namespace Kestrova::Services::WindowManagement
