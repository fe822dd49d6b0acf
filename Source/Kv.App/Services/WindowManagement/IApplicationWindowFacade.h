#pragma once

#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QQuickItem;

namespace Kestrova::Services::WindowManagement {

class IApplicationWindowFacade;

// A window's content, closing, full-screen mode, bounds and pointer.
class IApplicationWindowFacade
{
public:
    // Answers whether the window may close.
    using CloseWindowHandler = std::function<Shared::Types::Async::SharedTask<bool>()>;

    virtual ~IApplicationWindowFacade() = default;

    virtual QQuickItem* Content() const = 0;
    // The window shows the item filling it; the previous content is
    // taken out, not deleted.
    virtual void SetContent(QQuickItem* content) = 0;
    // Closes the window without asking the close handler.
    virtual Shared::Types::Async::SharedTask<void> Close() = 0;
    // Asked when the user closes the window: the close waits for it and
    // goes ahead only when it answers true. A handler that fails keeps the
    // window open (logged).
    virtual void RegisterCloseWindowHandler(CloseWindowHandler closeWindowHandler) = 0;

    virtual const Shared::Foundation::Observable<bool>& IsFullScreenMode() const = 0;
    // Whether the window entered full-screen mode within maxAttempts requests.
    virtual Shared::Types::Async::SharedTask<bool> TryEnterFullScreenMode(int maxAttempts) = 0;
    virtual void ExitFullScreenMode() = 0;

    // Whether the window fills a display's work area. A facade that cannot
    // tell answers never, an empty area, no title and the origin.
    virtual const Shared::Foundation::Observable<bool>& IsWindowProbablyMaximised() const
    {
        static const Shared::Foundation::Observable<bool> never{false};
        return never;
    }
    // The window's area in view pixels (see each facade).
    virtual QRectF Size() const { return {}; }
    virtual QString Title() const { return {}; }
    virtual void SetTitle(const QString& /*title*/) {}
    // The last position OnPointerMoved reported, in the content's coordinates.
    virtual QPointF GetPointerPosition() const { return {}; }

    // Raised on the UI thread after the window has closed.
    Shared::Types::Framework::Event<IApplicationWindowFacade*> Closed;
    // The visible area of the window changed.
    Shared::Types::Framework::Event<IApplicationWindowFacade*> VisibleBoundsChanged;
    // The pointer moved over the content; the point is in the content's coordinates.
    Shared::Types::Framework::Event<IApplicationWindowFacade*, QPointF> OnPointerMoved;
};

// The application object's marker.
class IApplicationFacade
{
public:
    virtual ~IApplicationFacade() = default;
};

} // namespace Kestrova::Services::WindowManagement
