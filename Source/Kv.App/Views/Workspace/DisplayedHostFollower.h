#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
class IAppRecordingState;
}
namespace Kestrova::Services {
class IDocumentHost;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}

namespace Kestrova::Views::Workspace {

// Follows the tab the window displays: the window is named after its
// document, and the recording state knows whether that document holds a
// sound note waiting for its recording. Changes may come on any thread; the
// window and the state are written on this object's thread.
class DisplayedHostFollower final : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        std::shared_ptr<AppData::UI::DocumentHostDisplay> Display;
        std::shared_ptr<Kestrova::Services::WindowManagement::IApplicationWindowFacade> Window;
        std::shared_ptr<AppData::UI::IAppRecordingState> Recording;
    };

    // Throws ArgumentNullException ("Display", "Window", "Recording").
    // Without a document the window keeps the name it had, or the
    // application's when it had none: a window is never left unnamed.
    explicit DisplayedHostFollower(Services services, QObject* parent = nullptr);
    ~DisplayedHostFollower() override;

    const QString& DefaultTitle() const { return _defaultTitle; }

private:
    void OnViewThread(std::function<void()> work);
    void FollowDocumentHost();
    void SynchroniseTitle();

    Services _services;
    QString _defaultTitle;
    std::shared_ptr<Kestrova::Services::IDocumentHost> _host;
    Shared::Types::Framework::EventConnection _displayChanged;
    Shared::Types::Framework::EventConnection _hostChanged;
};

} // namespace Kestrova::Views::Workspace
