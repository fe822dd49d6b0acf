#pragma once

#include "Kv.Cloud/Services/Private/ISocketHandler.h"

#include "Kv.DataModel/Cloud/Data/SocketRecords.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::AppData::User {
class IAppCloudState;
}

namespace Kestrova::Cloud::Services::Private {

// The page data of one cloud document on the notification hub: asks the hub
// for it, and hands each message to the action registered for its kind and page.
class DocumentDataSocketHandler
{
public:
    using AnnotationAction = std::function<void(const Data::RootSocketDto&, const Data::Annotation::AnnotationSocketDto&)>;
    using CalibrationAction =
        std::function<void(const Data::RootSocketDto&, const Data::Callibration::CalibrationSocketDto&)>;
    using BookmarkAction = std::function<void(const Data::RootSocketDto&)>;

    static inline const QString ReceiveCommand = QStringLiteral("ReceivePageData");
    static inline const QString StartListeningCommand = QStringLiteral("DocumentListenStart");
    static inline const QString StopListeningCommand = QStringLiteral("DocumentListenStop");

    // Throws ArgumentNullException ("socketHandler", "appCloudState").
    DocumentDataSocketHandler(std::shared_ptr<ISocketHandler> socketHandler,
                              std::shared_ptr<AppData::User::IAppCloudState> appCloudState, QString documentId);
    ~DocumentDataSocketHandler();

    DocumentDataSocketHandler(const DocumentDataSocketHandler&) = delete;
    DocumentDataSocketHandler& operator=(const DocumentDataSocketHandler&) = delete;

    // Once; a failed listen request still leaves the handler started.
    Shared::Types::Async::SharedTask<void> Start();
    // Each returns IsEmpty after the change; an empty action removes the entry.
    bool SetAnnotationAction(const QString& pageId, AnnotationAction action);
    bool SetCalibrationAction(const QString& pageId, CalibrationAction action);
    bool SetBookmarkAction(BookmarkAction action);
    bool IsEmpty() const;
    // Stops listening without being awaited; harmless after the connection closed.
    void Dispose();

    void HandleReceivePageData(const Data::RootSocketDto& message);
    Shared::Types::Async::SharedTask<void> OnReconnected();

private:
    struct Actions
    {
        mutable std::mutex Mutex;
        QHash<QString, AnnotationAction> Annotations;
        QHash<QString, CalibrationAction> Calibrations;
        BookmarkAction Bookmark;
        bool Started = false;
        bool Disposed = false;
    };

    static void Route(const std::shared_ptr<Actions>& actions, const Data::RootSocketDto& message);
    static Shared::Types::Async::SharedTask<void> Listen(std::shared_ptr<ISocketHandler> socket,
                                                         std::shared_ptr<AppData::User::IAppCloudState> state,
                                                         QString method, QString documentId);
    static Shared::Types::Async::SharedTask<void> StopListening(std::shared_ptr<ISocketHandler> socket,
                                                                std::shared_ptr<AppData::User::IAppCloudState> state,
                                                                QString documentId);

    QString _documentId;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<ISocketHandler> _socketHandler;
    std::shared_ptr<Actions> _actions = std::make_shared<Actions>();
    std::unique_ptr<Shared::Types::IDisposable> _subscription;
    Shared::Types::Framework::EventConnection _reconnected;
};

} // namespace Kestrova::Cloud::Services::Private
