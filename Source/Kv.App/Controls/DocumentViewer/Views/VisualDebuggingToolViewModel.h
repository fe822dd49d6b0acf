/*
 * Holds the state behind the debugging read-out: the pointer texts, a page flag and an observable
 * list, all fed by the service's events. The view reads them through the getters. It also reaches
 * the service and the window facade through this class, the one to publish pointer positions and
 * the other to build its mouse tracker.
 */
#pragma once

#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolDisplayItem.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::Services::VisualDebugging {
// Declarations suffice here, as the service is held by shared_ptr and the event arguments are
// taken by reference.
class IVisualDebuggingToolService;
struct VisualDebuggingToolEventArgs;
} // namespace Kestrova::Shared::Canvas::Services::VisualDebugging
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}

namespace Kestrova::Controls::DocViewer::Layers {

// The pointer read-out and the named values of the debugging service. The
// service may report from any thread; the bound texts and list change on
// the window's UI thread only.
class VisualDebuggingToolViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using IVisualDebuggingToolService = Shared::Canvas::Services::VisualDebugging::IVisualDebuggingToolService;
    using DisplayItems = Shared::Types::Collections::ObservableCollection<std::shared_ptr<VisualDebuggingToolDisplayItem>>;

    // Throws ArgumentNullException ("vdtService"). Without a UI-thread
    // service the reports apply on the raising thread.
    VisualDebuggingToolViewModel(std::shared_ptr<IVisualDebuggingToolService> vdtService,
                                 std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
                                 std::shared_ptr<Services::IUIThreadService> uiThreadService = nullptr);
    ~VisualDebuggingToolViewModel() override;

    // The view writes pointer positions through this, so a move travels from the view to the
    // service and returns as an event that Apply turns into text.
    const std::shared_ptr<IVisualDebuggingToolService>& VisualDebugToolService() const { return _vdtService; }
    // May be null, as the constructor checks only the debugging service. The view then creates no
    // tracker.
    const std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade>& ApplicationWindowFacade() const
    {
        return _applicationWindowFacade;
    }

    const QString& CoreWindowCoordinate() const { return _coreWindowCoordinate; }
    // Takes the text as the service reports it, without parsing; the literal names the property
    // for listeners.
    void SetCoreWindowCoordinate(const QString& value) { SetValue(_coreWindowCoordinate, value, "CoreWindowCoordinate"); }
    const QString& DocViewerCoordinate() const { return _docViewerCoordinate; }
    void SetDocViewerCoordinate(const QString& value) { SetValue(_docViewerCoordinate, value, "DocViewerCoordinate"); }
    const QString& PageNumber() const { return _pageNumber; }
    void SetPageNumber(const QString& value) { SetValue(_pageNumber, value, "PageNumber"); }
    const QString& PageCoordinate() const { return _pageCoordinate; }
    void SetPageCoordinate(const QString& value) { SetValue(_pageCoordinate, value, "PageCoordinate"); }
    bool IsNotOverPageSpace() const { return _isNotOverPageSpace; }
    void SetIsNotOverPageSpace(bool value) { SetValue(_isNotOverPageSpace, value, "IsNotOverPageSpace"); }

    // Changes made through this reference skip the constructor's hand-over to the UI thread, so
    // they belong on that thread.
    DisplayItems& DisplayList() { return _displayList; }
    const DisplayItems& DisplayList() const { return _displayList; }

private:
    // Does not switch threads itself; it relies on the constructor's helper to run it on the right
    // one.
    void Apply(const Shared::Canvas::Services::VisualDebugging::VisualDebuggingToolEventArgs& e);
    void ClearDisplayList();

    std::shared_ptr<IVisualDebuggingToolService> _vdtService;
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _applicationWindowFacade;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    QString _coreWindowCoordinate;
    QString _docViewerCoordinate;
    QString _pageNumber;
    QString _pageCoordinate;
    // True until the service reports a page under the pointer.
    bool _isNotOverPageSpace = true;
    DisplayItems _displayList;
    // Holds this object's address. It is the only lasting strong reference, so destroying the view
    // model expires the weak copies in queued updates.
    std::shared_ptr<VisualDebuggingToolViewModel*> _alive;
    // Declared last and so destroyed first, before the token and the state that the callbacks use.
    std::vector<Shared::Types::Framework::EventConnection> _subscriptions;
};

} // namespace Kestrova::Controls::DocViewer::Layers
