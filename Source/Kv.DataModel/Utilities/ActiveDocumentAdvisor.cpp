/*
 * Follows a chain of objects that can be swapped at run time: the display, its host, then the
 * host's model and ContextDoc side by side. Registrations store a callback and turn on switches,
 * which decide what Start and the Synchronise methods fetch and subscribe to. A new host refreshes
 * both lower levels, while a host property change refreshes only the one it names. Each
 * Synchronise method drops the old connections, hands the new object to the setter, runs the
 * notifications, stores the object and then subscribes. A missing host travels down the chain as
 * null.
 */
#include "Kv.DataModel/Utilities/ActiveDocumentAdvisor.h"

#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Utilities {

namespace {

// Relies on the bool conversion of std::function. Callers run it before they store anything, so a
// refused registration leaves the advisor unchanged.
template <typename F>
void RequireAdvisorDelegate(const F& f, const char* name)
{
    if (!f)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
}

} // namespace

ActiveDocumentAdvisor::ActiveDocumentAdvisor(std::shared_ptr<Display> documentHostDisplay)
    : _documentHostDisplay(std::move(documentHostDisplay))
{
    // Tests the field, since the move above emptied the parameter.
    Shared::Diagnostics::Guard::IsNotNull(_documentHostDisplay, "documentHostDisplay");
}

ActiveDocumentAdvisor::~ActiveDocumentAdvisor()
{
    // The subscribed lambdas capture this, so their connections have to go before the fields they
    // read.
    Dispose();
}

// The switches only turn on, each with those it implies.
void ActiveDocumentAdvisor::NeedsSynchroniseActiveDocumentHost()
{
    _isRequiredSynchroniseActiveDocumentHost = true;
    // The host can be replaced, so fetching it once is not enough; the display must be watched as
    // well.
    NeedsOnDocumentHostDisplayPropertyChanged();
}

// The model hangs off the host, so this reaches upward: watching the host's properties implies
// fetching the host, which implies watching the display. Asking for the model thus turns on four
// switches and leaves the ContextDoc ones as they were.
void ActiveDocumentAdvisor::NeedsSynchroniseActiveDocumentModel()
{
    _isRequiredSynchroniseActiveDocumentModel = true;
    NeedsOnDocumentHostPropertyChanged();
}

void ActiveDocumentAdvisor::NeedsSynchroniseActiveContextDoc()
{
    _isRequiredSynchroniseActiveContextDoc = true;
    NeedsOnDocumentHostPropertyChanged();
}

void ActiveDocumentAdvisor::NeedsOnDocumentHostDisplayPropertyChanged()
{
    _isRequiredEventHandlerDocumentHostDisplayPropertyChanged = true;
}

void ActiveDocumentAdvisor::NeedsOnDocumentHostPropertyChanged()
{
    _isRequiredEventHandlerDocumentHostPropertyChanged = true;
    NeedsSynchroniseActiveDocumentHost();
}

void ActiveDocumentAdvisor::NeedsOnDocumentModelPropertyChanged()
{
    _isRequiredEventHandlerDocumentModelPropertyChanged = true;
    NeedsSynchroniseActiveDocumentModel();
}

void ActiveDocumentAdvisor::NeedsOnDocumentModelPageStructureChanged()
{
    _isRequiredEventHandlerDocumentModelPageStructureChanged = true;
    NeedsSynchroniseActiveDocumentModel();
}

void ActiveDocumentAdvisor::NeedsOnDocumentModelPageRenderInvalidated()
{
    _isRequiredEventHandlerDocumentModelPageRenderInvalidated = true;
    NeedsSynchroniseActiveDocumentModel();
}

void ActiveDocumentAdvisor::NeedsOnContextDocPropertyChanged()
{
    _isRequiredEventHandlerContextDocPropertyChanged = true;
    NeedsSynchroniseActiveContextDoc();
}

void ActiveDocumentAdvisor::NeedsOnActiveContextDocModified()
{
    _isRequiredEventHandlerContextDocModified = true;
    NeedsSynchroniseActiveContextDoc();
}

void ActiveDocumentAdvisor::NeedsOnActiveContextDocAnnotationsChanged()
{
    _isRequiredEventHandlerContextDocAnnotationsChanged = true;
    NeedsSynchroniseActiveContextDoc();
}

void ActiveDocumentAdvisor::NeedsOnActiveContextDocStructureChanged()
{
    _isRequiredEventHandlerContextDocDocStructureChanged = true;
    NeedsSynchroniseActiveContextDoc();
}

// Setters and handlers have one slot each, so a second registration replaces the first; only the
// notification callbacks add up.
ActiveDocumentAdvisor&
ActiveDocumentAdvisor::RegisterActiveDocumentHostSetter(std::function<void(std::shared_ptr<Host>)> setter)
{
    RequireAdvisorDelegate(setter, "setter");
    _setExternalActiveDocumentHost = std::move(setter);
    NeedsSynchroniseActiveDocumentHost();
    return *this;
}

ActiveDocumentAdvisor&
ActiveDocumentAdvisor::RegisterActiveDocumentModelSetter(std::function<void(std::shared_ptr<Model>)> setter)
{
    RequireAdvisorDelegate(setter, "setter");
    _setExternalActiveDocumentModel = std::move(setter);
    NeedsSynchroniseActiveDocumentModel();
    return *this;
}

ActiveDocumentAdvisor&
ActiveDocumentAdvisor::RegisterActiveContextDocSetter(std::function<void(std::shared_ptr<ContextDoc>)> setter)
{
    RequireAdvisorDelegate(setter, "setter");
    _setExternalActiveContextDoc = std::move(setter);
    NeedsSynchroniseActiveContextDoc();
    return *this;
}

// One callback may cover several events. ActiveContextDocChanged | ContextDocModified is 4 + 64 =
// 68, so both of those tests match, and the ContextDoc is fetched and watched for DocDataChanged.
// With None no switch turns on and the callback does not run.
ActiveDocumentAdvisor& ActiveDocumentAdvisor::RegisterNotificationCallbackForEvents(std::function<void()> callback,
                                                                                    Flags events)
{
    RequireAdvisorDelegate(callback, "callback");
    _registeredNotifications.emplace_back(std::move(callback), events);
    if (events.testFlag(Flag::ActiveDocumentHostChanged))
        NeedsSynchroniseActiveDocumentHost();
    if (events.testFlag(Flag::ActiveDocumentModelChanged))
        NeedsSynchroniseActiveDocumentModel();
    if (events.testFlag(Flag::ActiveContextDocChanged))
        NeedsSynchroniseActiveContextDoc();
    // Availability is reported as a property of the model, so this event needs the model's
    // PropertyChanged subscription.
    if (events.testFlag(Flag::DocumentIsAvailableChanged))
        NeedsOnDocumentModelPropertyChanged();
    if (events.testFlag(Flag::DocumentModelPageStructureChanged))
        NeedsOnDocumentModelPageStructureChanged();
    if (events.testFlag(Flag::DocumentModelPageRenderInvalidated))
        NeedsOnDocumentModelPageRenderInvalidated();
    if (events.testFlag(Flag::ContextDocModified))
        NeedsOnActiveContextDocModified();
    if (events.testFlag(Flag::ContextDocAnnotationsChanged))
        NeedsOnActiveContextDocAnnotationsChanged();
    if (events.testFlag(Flag::ContextDocStructureChanged))
        NeedsOnActiveContextDocStructureChanged();
    return *this;
}

// An empty handler is accepted here, unlike an empty setter: the place that calls it tests it
// first, and the switches turn on all the same.
ActiveDocumentAdvisor& ActiveDocumentAdvisor::RegisterDocumentHostPropertyChangedHandler(PropertyHandler handler)
{
    _registeredDocumentHostPropertyChangedHandler = std::move(handler);
    NeedsOnDocumentHostPropertyChanged();
    return *this;
}

ActiveDocumentAdvisor& ActiveDocumentAdvisor::RegisterDocumentModelPropertyChangedHandler(PropertyHandler handler)
{
    _registeredDocumentModelPropertyChangedHandler = std::move(handler);
    NeedsOnDocumentModelPropertyChanged();
    return *this;
}

ActiveDocumentAdvisor& ActiveDocumentAdvisor::RegisterContextDocPropertyChangedHandler(PropertyHandler handler)
{
    _registeredContextDocPropertyChangedHandler = std::move(handler);
    NeedsOnContextDocPropertyChanged();
    return *this;
}

ActiveDocumentAdvisor& ActiveDocumentAdvisor::RegisterDocumentModelPageStructureChangedHandler(
    std::function<void(const std::shared_ptr<ContextDoc>&, const DocumentManagement::DocumentPageStructureChangedArgs&)>
        handler)
{
    _registeredDocumentModelPageStructureChangedHandler = std::move(handler);
    NeedsOnDocumentModelPageStructureChanged();
    return *this;
}

ActiveDocumentAdvisor& ActiveDocumentAdvisor::RegisterDocumentModelPageRenderInvalidatedHandler(
    std::function<void(const std::shared_ptr<ContextDoc>&, const QList<std::int32_t>&)> handler)
{
    _registeredDocumentModelPageRenderInvalidatedHandler = std::move(handler);
    NeedsOnDocumentModelPageRenderInvalidated();
    return *this;
}

ActiveDocumentAdvisor& ActiveDocumentAdvisor::RegisterContextDocAnnotationsChangedHandler(
    std::function<void(const Shared::Document::DocumentAnnotationsChangedByPageArgs&)> handler)
{
    _registeredContextDocAnnotationsChangedHandler = std::move(handler);
    NeedsOnActiveContextDocAnnotationsChanged();
    return *this;
}

ActiveDocumentAdvisor& ActiveDocumentAdvisor::RegisterContextDocStructureChangedHandler(
    std::function<void(const std::shared_ptr<ContextDoc>&, const Shared::Document::StructureChangedArgs&)> handler)
{
    _registeredContextDocStructureChangedHandler = std::move(handler);
    NeedsOnActiveContextDocStructureChanged();
    return *this;
}

// Makes the first pass over host, model and ContextDoc, so registered setters run before it
// returns and receive null where there is no object. With no registrations no switch is on, and
// the call changes nothing.
ActiveDocumentAdvisor& ActiveDocumentAdvisor::Start()
{
    // The subscription comes before the first fetch, so a host change raised during that fetch is
    // heard.
    if (_isRequiredEventHandlerDocumentHostDisplayPropertyChanged) {
        _displayConnection = _documentHostDisplay->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QLatin1String("DocumentHost"))
                SynchroniseActiveDocumentHost();
        });
    }
    SynchroniseActiveDocumentHost();
    return *this;
}

// Ends the subscriptions but keeps the stored host, model and ContextDoc, so the getters go on
// returning the last ones.
void ActiveDocumentAdvisor::Dispose()
{
    _contextDocConnections.clear();
    _modelConnections.clear();
    _hostConnection.Disconnect();
    _displayConnection.Disconnect();
}

// A callback runs once for each matching event, not once per change of document: registered for 1
// | 2 | 4, it runs three times when the host changes and all three levels are refreshed. The loop
// walks the list in place, so a callback must not register another one.
void ActiveDocumentAdvisor::RunNotifications(Flag flag)
{
    for (const auto& [callback, flags] : _registeredNotifications) {
        if (flags.testFlag(flag))
            callback();
    }
}

// There is no comparison with the current host: a report of the same host repeats the setter, the
// notifications and the refresh of the levels below.
void ActiveDocumentAdvisor::SynchroniseActiveDocumentHost()
{
    if (!_isRequiredSynchroniseActiveDocumentHost)
        return;
    // Done first, so that a late property change of the old host cannot start a refresh midway.
    _hostConnection.Disconnect();
    // Null when the display has no host or one of another type.
    auto host = std::dynamic_pointer_cast<Host>(_documentHostDisplay->DocumentHost());
    // The setter and the callbacks run before the field is stored, so inside them
    // ActiveDocumentHost() still returns the previous host.
    if (_setExternalActiveDocumentHost)
        _setExternalActiveDocumentHost(host);
    RunNotifications(Flag::ActiveDocumentHostChanged);
    _activeDocumentHost = std::move(host);
    // Both read _activeDocumentHost, so they must follow the assignment. With no host, each one
    // that is switched on hands null to its setter and clears its field.
    SynchroniseActiveDocumentModel();
    SynchroniseActiveContextDoc();
    // Subscribed last, so property changes the new host raises during the steps above do not
    // trigger a nested refresh.
    if (_activeDocumentHost && _isRequiredEventHandlerDocumentHostPropertyChanged) {
        _hostConnection = _activeDocumentHost->PropertyChanged.Subscribe(
            [this](const QString& name) { OnDocumentHostPropertyChanged(name); });
    }
}

void ActiveDocumentAdvisor::OnDocumentHostPropertyChanged(const QString& name)
{
    // The refresh comes before the handler, which therefore finds a switched-on model or
    // ContextDoc already replaced. The handler still hears of these two names, as of the host's
    // other properties.
    if (name == QLatin1String("DocumentModel"))
        SynchroniseActiveDocumentModel();
    else if (name == QLatin1String("Doc"))
        SynchroniseActiveContextDoc();
    if (_registeredDocumentHostPropertyChangedHandler)
        _registeredDocumentHostPropertyChangedHandler(_activeDocumentHost.get(), name);
}

void ActiveDocumentAdvisor::SynchroniseActiveDocumentModel()
{
    if (!_isRequiredSynchroniseActiveDocumentModel)
        return;
    // These connections belong to the previous model. Left in place, they would pile up beside the
    // ones pushed below, and events would arrive from both models.
    _modelConnections.clear();
    auto model = _activeDocumentHost ? std::dynamic_pointer_cast<Model>(_activeDocumentHost->DocumentModel()) : nullptr;
    if (_setExternalActiveDocumentModel)
        _setExternalActiveDocumentModel(model);
    RunNotifications(Flag::ActiveDocumentModelChanged);
    _activeDocumentModel = std::move(model);
    // The setter and the callbacks have been told of the null by now; only the subscriptions are
    // skipped.
    if (!_activeDocumentModel)
        return;
    if (_isRequiredEventHandlerDocumentModelPropertyChanged) {
        // Serves both the availability notification and the registered handler, either of which
        // may be absent.
        _modelConnections.push_back(_activeDocumentModel->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QLatin1String("IsAvailable"))
                RunNotifications(Flag::DocumentIsAvailableChanged);
            if (_registeredDocumentModelPropertyChangedHandler)
                _registeredDocumentModelPropertyChangedHandler(_activeDocumentModel.get(), name);
        }));
    }
    if (_isRequiredEventHandlerDocumentModelPageStructureChanged) {
        _modelConnections.push_back(_activeDocumentModel->PageStructureChanged.Subscribe(
            [this](const std::shared_ptr<ContextDoc>& sender,
                   const DocumentManagement::DocumentPageStructureChangedArgs& args) {
                RunNotifications(Flag::DocumentModelPageStructureChanged);
                if (_registeredDocumentModelPageStructureChangedHandler)
                    _registeredDocumentModelPageStructureChangedHandler(sender, args);
            }));
    }
    if (_isRequiredEventHandlerDocumentModelPageRenderInvalidated) {
        _modelConnections.push_back(_activeDocumentModel->PageRenderInvalidated.Subscribe(
            [this](const std::shared_ptr<ContextDoc>& sender, const QList<std::int32_t>& pages) {
                RunNotifications(Flag::DocumentModelPageRenderInvalidated);
                if (_registeredDocumentModelPageRenderInvalidatedHandler)
                    _registeredDocumentModelPageRenderInvalidatedHandler(sender, pages);
            }));
    }
}

// Mirrors SynchroniseActiveDocumentModel for the host's Doc(). Neither method touches the other's
// fields, so one can be refreshed without the other.
void ActiveDocumentAdvisor::SynchroniseActiveContextDoc()
{
    if (!_isRequiredSynchroniseActiveContextDoc)
        return;
    _contextDocConnections.clear();
    auto contextDoc = _activeDocumentHost ? _activeDocumentHost->Doc() : nullptr;
    if (_setExternalActiveContextDoc)
        _setExternalActiveContextDoc(contextDoc);
    RunNotifications(Flag::ActiveContextDocChanged);
    _activeContextDoc = std::move(contextDoc);
    if (!_activeContextDoc)
        return;
    if (_isRequiredEventHandlerContextDocPropertyChanged) {
        // This event has no notification flag; only the registered handler hears of it.
        _contextDocConnections.push_back(_activeContextDoc->PropertyChanged.Subscribe([this](const QString& name) {
            if (_registeredContextDocPropertyChangedHandler)
                _registeredContextDocPropertyChangedHandler(_activeContextDoc.get(), name);
        }));
    }
    if (_isRequiredEventHandlerContextDocAnnotationsChanged) {
        _contextDocConnections.push_back(_activeContextDoc->AnnotationsChanged.Subscribe(
            [this](const Shared::Document::DocumentAnnotationsChangedByPageArgs& args) {
                RunNotifications(Flag::ContextDocAnnotationsChanged);
                if (_registeredContextDocAnnotationsChangedHandler)
                    _registeredContextDocAnnotationsChangedHandler(args);
            }));
    }
    if (_isRequiredEventHandlerContextDocDocStructureChanged) {
        _contextDocConnections.push_back(_activeContextDoc->DocStructureChanged.Subscribe(
            [this](const std::shared_ptr<ContextDoc>& sender, const Shared::Document::StructureChangedArgs& args) {
                RunNotifications(Flag::ContextDocStructureChanged);
                if (_registeredContextDocStructureChangedHandler)
                    _registeredContextDocStructureChangedHandler(sender, args);
            }));
    }
    if (_isRequiredEventHandlerContextDocModified) {
        // DocDataChanged brings no arguments and has no handler slot, so it ends in notifications
        // alone.
        _contextDocConnections.push_back(
            _activeContextDoc->DocDataChanged.Subscribe([this] { RunNotifications(Flag::ContextDocModified); }));
    }
}

} // namespace Kestrova::Utilities
