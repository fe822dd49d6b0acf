/*
 * Declares the advisor and the event flags its callers choose from. Use goes in three steps: chain
 * the Register calls, call Start, then read the getters or wait for the callbacks. Each
 * registration turns on private switches, and these govern which objects are fetched and which
 * events are subscribed to. The advisor shares ownership of the objects it has stored, so they
 * stay alive while it holds them, even after Dispose.
 */
#pragma once

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"

#include "Kv.Shared.Document/DocumentAnnotationsChangedByPageArgs.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QFlags>

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Services {
// A forward declaration is enough, as the class holds the host only through shared_ptr; code that
// calls the host needs IDocumentHost.h.
class IDocumentHost;
}

namespace Kestrova::Utilities {

// One bit for each event, so that a callback can be registered for a set: host and ContextDoc
// changes together are 1 | 4 = 5. A new event takes the next free bit, 512, and needs a test in
// RegisterNotificationCallbackForEvents as well as a RunNotifications call where it arises.
enum class ActiveDocumentAdvisorNotificationEventFlag : std::int32_t {
    None = 0,
    ActiveDocumentHostChanged = 1,
    ActiveDocumentModelChanged = 2,
    ActiveContextDocChanged = 4,
    // Raised when the model reports a change of its IsAvailable property, not when the model
    // itself is replaced.
    DocumentIsAvailableChanged = 8,
    DocumentModelPageStructureChanged = 16,
    DocumentModelPageRenderInvalidated = 32,
    // Raised from the ContextDoc's DocDataChanged event.
    ContextDocModified = 64,
    ContextDocAnnotationsChanged = 128,
    ContextDocStructureChanged = 256,
};
using ActiveDocumentAdvisorNotificationEventFlags = QFlags<ActiveDocumentAdvisorNotificationEventFlag>;

// Keeps a view model on the document its window shows: it follows the
// display's host, that host's model and editing document, hands each new one
// to the registered setters, and subscribes only to what the registrations
// need. Registrations come before Start; single-threaded.
class ActiveDocumentAdvisor final : public Shared::Foundation::NotifyBase2
{
public:
    using Flag = ActiveDocumentAdvisorNotificationEventFlag;
    using Flags = ActiveDocumentAdvisorNotificationEventFlags;
    using Display = AppData::UI::DocumentHostDisplay;
    using Host = Services::IDocumentHost;
    using Model = DocumentManagement::IDocumentModel;
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using PropertyHandler = std::function<void(const void* sender, const QString& propertyName)>;

    // Throws ArgumentNullException naming "documentHostDisplay".
    explicit ActiveDocumentAdvisor(std::shared_ptr<Display> documentHostDisplay);
    ~ActiveDocumentAdvisor() override;

    // Each throws ArgumentNullException naming "setter" for an empty one.
    ActiveDocumentAdvisor& RegisterActiveDocumentHostSetter(std::function<void(std::shared_ptr<Host>)> setter);
    ActiveDocumentAdvisor& RegisterActiveDocumentModelSetter(std::function<void(std::shared_ptr<Model>)> setter);
    ActiveDocumentAdvisor& RegisterActiveContextDocSetter(std::function<void(std::shared_ptr<ContextDoc>)> setter);
    // Throws ArgumentNullException naming "callback" for an empty one.
    ActiveDocumentAdvisor& RegisterNotificationCallbackForEvents(std::function<void()> callback, Flags events);

    // sender is the host's address taken from a Host pointer, so a cast back must name const
    // Host*. The model and ContextDoc property handlers follow the same rule with their own types.
    ActiveDocumentAdvisor& RegisterDocumentHostPropertyChangedHandler(PropertyHandler handler);
    ActiveDocumentAdvisor& RegisterDocumentModelPropertyChangedHandler(PropertyHandler handler);
    ActiveDocumentAdvisor& RegisterContextDocPropertyChangedHandler(PropertyHandler handler);
    // The ContextDoc given to the handler is the one the model's event passes along, not the
    // advisor's own _activeContextDoc.
    ActiveDocumentAdvisor& RegisterDocumentModelPageStructureChangedHandler(
        std::function<void(const std::shared_ptr<ContextDoc>&, const DocumentManagement::DocumentPageStructureChangedArgs&)>
            handler);
    ActiveDocumentAdvisor& RegisterDocumentModelPageRenderInvalidatedHandler(
        std::function<void(const std::shared_ptr<ContextDoc>&, const QList<std::int32_t>&)> handler);
    ActiveDocumentAdvisor& RegisterContextDocAnnotationsChangedHandler(
        std::function<void(const Shared::Document::DocumentAnnotationsChangedByPageArgs&)> handler);
    ActiveDocumentAdvisor& RegisterContextDocStructureChangedHandler(
        std::function<void(const std::shared_ptr<ContextDoc>&, const Shared::Document::StructureChangedArgs&)> handler);

    // Reads the switches the registrations turned on, which is why those come first: a
    // subscription that only becomes needed later is not made at once.
    ActiveDocumentAdvisor& Start();
    // Lets go of the editing document, the model, the host and the display,
    // in this order.
    void Dispose();

    // Null before Start, when the display has no host, or when nothing registered needs the
    // object. The reference follows the field, so copy the shared_ptr to keep an object across a
    // change.
    const std::shared_ptr<Host>& ActiveDocumentHost() const { return _activeDocumentHost; }
    const std::shared_ptr<Model>& ActiveDocumentModel() const { return _activeDocumentModel; }
    const std::shared_ptr<ContextDoc>& ActiveContextDoc() const { return _activeContextDoc; }

private:
    // Each of these turns on its own switch, then calls the method for what it depends on, up to
    // the display.
    void NeedsSynchroniseActiveDocumentHost();
    void NeedsSynchroniseActiveDocumentModel();
    void NeedsSynchroniseActiveContextDoc();
    void NeedsOnDocumentHostDisplayPropertyChanged();
    void NeedsOnDocumentHostPropertyChanged();
    void NeedsOnDocumentModelPropertyChanged();
    void NeedsOnDocumentModelPageStructureChanged();
    void NeedsOnDocumentModelPageRenderInvalidated();
    void NeedsOnContextDocPropertyChanged();
    void NeedsOnActiveContextDocModified();
    void NeedsOnActiveContextDocAnnotationsChanged();
    void NeedsOnActiveContextDocStructureChanged();

    void SynchroniseActiveDocumentHost();
    void SynchroniseActiveDocumentModel();
    void SynchroniseActiveContextDoc();
    void RunNotifications(Flag flag);
    void OnDocumentHostPropertyChanged(const QString& name);

    std::shared_ptr<Display> _documentHostDisplay;
    std::shared_ptr<Host> _activeDocumentHost;
    std::shared_ptr<Model> _activeDocumentModel;
    std::shared_ptr<ContextDoc> _activeContextDoc;
    // Empty when unregistered, which the refresh tests before calling.
    std::function<void(std::shared_ptr<Host>)> _setExternalActiveDocumentHost;
    std::function<void(std::shared_ptr<Model>)> _setExternalActiveDocumentModel;
    std::function<void(std::shared_ptr<ContextDoc>)> _setExternalActiveContextDoc;
    // Each callback with its set of events, run in the order of registration.
    std::vector<std::pair<std::function<void()>, Flags>> _registeredNotifications;
    PropertyHandler _registeredDocumentHostPropertyChangedHandler;
    PropertyHandler _registeredDocumentModelPropertyChangedHandler;
    PropertyHandler _registeredContextDocPropertyChangedHandler;
    std::function<void(const std::shared_ptr<ContextDoc>&, const DocumentManagement::DocumentPageStructureChangedArgs&)>
        _registeredDocumentModelPageStructureChangedHandler;
    std::function<void(const std::shared_ptr<ContextDoc>&, const QList<std::int32_t>&)>
        _registeredDocumentModelPageRenderInvalidatedHandler;
    std::function<void(const Shared::Document::DocumentAnnotationsChangedByPageArgs&)>
        _registeredContextDocAnnotationsChangedHandler;
    std::function<void(const std::shared_ptr<ContextDoc>&, const Shared::Document::StructureChangedArgs&)>
        _registeredContextDocStructureChangedHandler;

    // The first three decide which objects are fetched, the others which events are subscribed to.
    // A switch stays on once set.
    bool _isRequiredSynchroniseActiveDocumentHost = false;
    bool _isRequiredSynchroniseActiveDocumentModel = false;
    bool _isRequiredSynchroniseActiveContextDoc = false;
    bool _isRequiredEventHandlerDocumentHostDisplayPropertyChanged = false;
    bool _isRequiredEventHandlerDocumentHostPropertyChanged = false;
    bool _isRequiredEventHandlerDocumentModelPropertyChanged = false;
    bool _isRequiredEventHandlerDocumentModelPageStructureChanged = false;
    bool _isRequiredEventHandlerDocumentModelPageRenderInvalidated = false;
    bool _isRequiredEventHandlerContextDocPropertyChanged = false;
    bool _isRequiredEventHandlerContextDocModified = false;
    bool _isRequiredEventHandlerContextDocAnnotationsChanged = false;
    bool _isRequiredEventHandlerContextDocDocStructureChanged = false;

    // Display and host need one connection each. The model and the ContextDoc have several events,
    // so theirs are lists, emptied whenever the object is fetched again.
    Shared::Types::Framework::EventConnection _displayConnection;
    Shared::Types::Framework::EventConnection _hostConnection;
    std::vector<Shared::Types::Framework::EventConnection> _modelConnections;
    std::vector<Shared::Types::Framework::EventConnection> _contextDocConnections;
};

} // namespace Kestrova::Utilities

// An enum class has no operator| of its own; this supplies one that yields the QFlags type.
Q_DECLARE_OPERATORS_FOR_FLAGS(Kestrova::Utilities::ActiveDocumentAdvisorNotificationEventFlags)
