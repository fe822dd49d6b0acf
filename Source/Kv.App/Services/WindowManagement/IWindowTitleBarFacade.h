#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QColor>

class QQuickItem;

namespace Kestrova::Services::WindowManagement {

// A window's title bar: the system's or our own, the element that drags the
// window, the bar's and the caption buttons' colours, and the caption area's
// metrics.
class IWindowTitleBarFacade : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    ~IWindowTitleBarFacade() override = default;

    // The caption area's metrics changed.
    Shared::Types::Framework::Event<> LayoutMetricsChanged;

    // The caption area's height, in view pixels.
    virtual double Height() const = 0;
    // The width the caption buttons cover at the right edge.
    virtual double SystemOverlayRightInset() const = 0;
    // The system (or our plain strip in its place) draws the title bar.
    virtual bool IsOperatingSystemTitleBarVisible() const = 0;
    // True: the content extends into the title bar, our caption buttons top right.
    virtual void SetCustomTitleBar(bool value) = 0;
    // A press on the element itself drags the window; a double click maximises.
    virtual void SetDragElement(QQuickItem* element) = 0;
    virtual void SetCaptionButtonBackgroundColour(QColor background, QColor hover, QColor pressed,
                                                  QColor backgroundInactive, bool isTransparentBackground) = 0;
    virtual void SetCaptionButtonForegroundColour(QColor foreground, QColor foregroundInactive) = 0;
    virtual void SetBackgroundColour(QColor background, QColor inactiveBackground) = 0;
    virtual void SetForegroundColour(QColor foreground, QColor inactiveForeground) = 0;
};

} // namespace Kestrova::Services::WindowManagement
