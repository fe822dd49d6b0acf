/*
 * Keeps the window title and the audio recording flag in step with the document host on display. A
 * display change leads to FollowDocumentHost, which moves the subscription to the new host and
 * refreshes both; a rename on that host refreshes the title alone. Both paths go through
 * OnViewThread, so _host and the window are touched on this object's thread.
 */
#include "Kv.App/Views/Workspace/DisplayedHostFollower.h"

#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QCoreApplication>
#include <QThread>

namespace Kestrova::Views::Workspace {

DisplayedHostFollower::DisplayedHostFollower(Services services, QObject* parent)
    : QObject(parent), _services(std::move(services))
{
    Shared::Diagnostics::Guard::IsNotNull(_services.Display, "Display");
    Shared::Diagnostics::Guard::IsNotNull(_services.Window, "Window");
    Shared::Diagnostics::Guard::IsNotNull(_services.Recording, "Recording");
    // Read before FollowDocumentHost writes a title; later, a document's name would become the
    // default.
    _defaultTitle = _services.Window->Title();
    if (_defaultTitle.isEmpty())
        _defaultTitle = QCoreApplication::applicationName();
    _displayChanged = _services.Display->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"DocumentHost")
            OnViewThread([this] { FollowDocumentHost(); });
    });
    // The subscription reports later changes only, so a host already on display is picked up here.
    FollowDocumentHost();
}

DisplayedHostFollower::~DisplayedHostFollower()
{
    _displayChanged.Disconnect();
    _hostChanged.Disconnect();
}

void DisplayedHostFollower::OnViewThread(std::function<void()> work)
{
    // On the own thread the work runs before this returns; from another it is queued, and Qt drops
    // it if this object is destroyed first.
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void DisplayedHostFollower::FollowDocumentHost()
{
    _hostChanged.Disconnect();
    // Null for no host or one of another type; both give the default title and a cleared recording
    // flag.
    _host = std::dynamic_pointer_cast<Kestrova::Services::IDocumentHost>(_services.Display->DocumentHost());
    if (_host) {
        _hostChanged = _host->PropertyChanged.Subscribe([this](const QString& name) {
            if (name.isEmpty() || name == u"DisplayName")
                OnViewThread([this] { SynchroniseTitle(); });
        });
    }
    SynchroniseTitle();
    // Cleared first, so nothing carries over from the previous host: a preview on page 3 sets it
    // again, one on page 0 leaves it false.
    _services.Recording->SetIsAudioRecording(false);
    const auto preview = _host ? _host->GetAudioPreviewAnnotation() : std::nullopt;
    if (preview && preview->PageNumber() != 0)
        _services.Recording->SetIsAudioRecording(true);
}

void DisplayedHostFollower::SynchroniseTitle()
{
    const QString name = _host ? _host->DisplayName() : QString();
    _services.Window->SetTitle(name.isEmpty() ? _defaultTitle : name);
}

} // namespace Kestrova::Views::Workspace
