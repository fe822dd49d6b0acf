/*
 * Wires one user's cache, REST services, download operations, polling and socket hub together,
 * then adds downloads, uploads, an opened document and an editor on top. ClientServices does the
 * first part in its constructor; Client derives from it, so those services exist before the upper
 * layers take them and outlive them in teardown. Open has to return true before Page, Live,
 * Settled or Stroke is called, because they dereference Document or Editor. The socket operations
 * and the upload service are given the same UploadTracker, and the same Auth object answers for
 * both the REST client and the hub.
 */
#pragma once

// One user's whole cloud client, for tests and benchmarks that run two of
// them in one process against the reference service.
#include "CloudEndpointFixture.h"
#include "DownloadFakes.h"
#include "UploadFakes.h"

#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/OnlineDocument.h"
#include "Kv.Cloud/Model/OnlinePage.h"
#include "Kv.Cloud/Services/AnnotationUploadManager.h"
#include "Kv.Cloud/Services/CloudUploadService.h"
#include "Kv.Cloud/Services/DataRepository.h"
#include "Kv.Cloud/Services/DocumentDataService.h"
#include "Kv.Cloud/Services/DownloadOperations.h"
#include "Kv.Cloud/Services/DownloadService.h"
#include "Kv.Cloud/Services/OnlineDocumentFactory.h"
#include "Kv.Cloud/Services/PollOperations.h"
#include "Kv.Cloud/Services/Private/SocketHandler.h"
#include "Kv.Cloud/Services/SocketOperations.h"
#include "Kv.Cloud/Services/UserCloudService.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditorDelegate.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace Kestrova::Cloud::Testing {

namespace ClientStack {
namespace AppData = Kestrova::AppData;
namespace Doc = Kestrova::Shared::Document;
namespace Geo = Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Types::Color::ColorComponents;

// Gives the editor a fixed author, so strokes from two clients in one process carry the same
// author name.
class AuthorSettings final : public Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// The editor's way back to the document: it answers with Document and counts failed commands. The
// three change notices are ignored, so nothing is redrawn or saved through this delegate.
class EditorContext final : public Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate
{
public:
    // Answers null until Open has stored the document.
    std::shared_ptr<Doc::IDocument> GetPdf() override { return Document; }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Doc::StructureChangedArgs&) override {}
    void DocumentDataChanged(bool) override {}
    // A test can compare Failures before and after an edit to tell whether the editor reported a
    // failed command.
    void DataEditorCommandFailed() override { ++Failures; }
    std::shared_ptr<Doc::IDocument> Document;
    int Failures = 0;
};

// One signed-in user's cache, endpoint services, notification hub and the
// socket operations over them.
struct ClientServices
{
    // The order follows the dependencies: the folder comes first because the settings files and
    // the cache lie in it, then the state, the repository and the services that take them. Auth
    // and UploadTracker have initializers at their declarations, so the body can already use them.
    ClientServices(const QString& userId, const QString& token, const std::shared_ptr<Services::ApiVersionService>& api)
    {
        Folder = std::make_unique<QTemporaryDir>();
        // The repository works in this subfolder, while the two settings files lie beside it in
        // the folder itself.
        QDir(Folder->path()).mkpath(QStringLiteral("Cache"));
        // Token is read again at each GetAccessToken call, so a test may replace it later to
        // expire or renew the session.
        Auth->UserId = userId;
        Auth->Token = token;
        State = std::make_shared<SwitchableCloudState>(true, userId);
        Settings = std::make_shared<AppData::Settings::AppSettings>(Folder->filePath(QStringLiteral("local.json")),
                                                                    Folder->filePath(QStringLiteral("roaming.json")));
        Repository = std::make_shared<Services::DataRepository>(
            std::make_shared<Kestrova::Shared::Services::Storage::DirectoryWrapper>(
                Folder->filePath(QStringLiteral("Cache")), Kestrova::Shared::Services::Storage::StorageType::LocalState),
            State, Settings);
        auto web = std::make_shared<Services::WebService>(std::make_shared<SwitchableDevice>(), Auth,
                                                          std::make_shared<StoreAndShareApp>(), State);
        DataService = std::make_shared<Services::DocumentDataService>(web, api, State, Settings);
        auto documents = std::make_shared<Services::DocumentService>(web, api);
        auto users = std::make_shared<Services::UserCloudService>(api, web, Repository);
        Operations = std::make_shared<Services::DownloadOperations>(State, documents, DataService, users, Repository, web, Settings);
        Poll = std::make_shared<Services::PollOperations>(State, Operations);
        Hub = std::make_shared<Services::Private::SocketHandler>(api, Auth);
        // The lock callback captures the Operations pointer by value instead of this, so it stays
        // valid for as long as the socket operations hold it.
        Sockets = Services::SocketOperations::Create(
            Repository, Poll, State, Operations, Hub, Services::SocketOperations::DefaultRetryTime,
            [operations = Operations](const QString& documentId, const QString& pageId) {
                return operations->LockPage(documentId, pageId);
            },
            UploadTracker);
    }
    ~ClientServices()
    {
        // The socket operations let go of the hub before it is closed. Close is waited for in the
        // body because the members, among them the repository and the folder, are destroyed only
        // after it.
        Sockets.reset();
        Kestrova::Testing::WaitFor(Hub->Close());
    }
    // The destructor closes the hub, so each stack has exactly one owner; a copy would close the
    // same hub a second time.
    ClientServices(const ClientServices&) = delete;
    ClientServices& operator=(const ClientServices&) = delete;

    // Declared first and so destroyed last: QTemporaryDir deletes the directory in its destructor,
    // after the members below have dropped their references to the cache and settings.
    std::unique_ptr<QTemporaryDir> Folder;
    std::shared_ptr<TokenAuthentication> Auth = std::make_shared<TokenAuthentication>();
    std::shared_ptr<SwitchableCloudState> State;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<Services::DataRepository> Repository;
    std::shared_ptr<Services::DocumentDataService> DataService;
    std::shared_ptr<Services::DownloadOperations> Operations;
    std::shared_ptr<Services::PollOperations> Poll;
    std::shared_ptr<Services::Private::SocketHandler> Hub;
    std::shared_ptr<Services::SocketOperations> Sockets;
    // Shared by the hub's change processor and the upload service.
    std::shared_ptr<Services::AnnotationUploadTracker> UploadTracker = std::make_shared<Services::AnnotationUploadTracker>();
};

// One user's whole client: its services, downloads and uploads, and the
// cloud document over a PDF of its own.
struct Client : ClientServices
{
    // Hosts is still empty here. The upload service keeps working against the same query object,
    // to which Open adds a host for each document.
    Client(const QString& userId, const QString& token, const std::shared_ptr<Services::ApiVersionService>& api)
        : ClientServices(userId, token, api)
    {
        Downloads = std::make_shared<Services::DownloadService>(Poll, Sockets, Operations);
        Uploads = Services::CloudUploadService::Create(Repository, DataService, Hosts, State,
                                                       std::make_shared<Services::AnnotationUploadManager>(),
                                                       UploadTracker);
    }
    // Takes things down from the top: the editor was built over the document, and the uploads over
    // the base class's services, which ~ClientServices releases afterwards.
    ~Client()
    {
        Editor.reset();
        // Document is null when Open was not called or did not get an OnlineDocument.
        if (Document)
            Document->Dispose();
        Document.reset();
        Uploads.reset();
    }

    // Opens the document over the given local PDF, two memory pages without one.
    bool Open(const QString& documentId, const QString& userId, std::shared_ptr<Doc::IDocument> pdf = nullptr)
    {
        // The host is registered under the document id before the document is created, so it can
        // already be found when the first upload comes.
        Hosts->Add(std::make_shared<Services::Testing::StatusRecordingHost>(documentId));
        // The measure callback ignores the calibration it is given and answers with a default
        // DataMeasure.
        Model::OnlineServices services{Repository, Downloads, State, Settings,
                                       [](const Data::CalibrationDto&, Kestrova::Shared::Types::Numerics::LengthUnit) {
                                           return Doc::Data::DataMeasure();
                                       }};
        Services::OnlineDocumentFactory factory(services);
        if (!pdf)
            pdf = Kestrova::Testing::Document::MemoryDocument::Create(QList<Geo::Rectangle2D>(2, Geo::Rectangle2D(0, 0, 612, 792)));
        // Blocks until the factory's task is done. The cast leaves null when the result is not an
        // OnlineDocument, and Open then returns false with no editor and no listening.
        Document = std::dynamic_pointer_cast<Model::OnlineDocument>(
            Kestrova::Testing::WaitFor(factory.CreateOnlineDocument(documentId, pdf, userId)));
        if (!Document)
            return false;
        // Set before the editor is constructed, so GetPdf has the document from the editor's first
        // question on.
        Context.Document = Document;
        Editor = std::make_unique<Kestrova::Shared::Canvas::Model::Data::ContextDoc::DataEditor>(Context, false, Author);
        // Only the first page listens. The task is kept rather than waited for, so Open returns
        // while listening may still be starting.
        Listening = Document->Pages().first()->StartListening();
        return true;
    }

    // Needs an opened document with at least one page, as first() must not be called on an empty
    // list.
    std::shared_ptr<Model::OnlinePage> Page() const { return Document->Pages().first(); }
    std::shared_ptr<Model::Annotations::OnlineAnnotation> Live(const QString& id) const { return Page()->GetOnlineAnnotation(id); }
    // True when the repository holds no pending annotation command for the first page; commands of
    // the second page are not looked at. It reads the state once, so a test waiting for an upload
    // has to ask repeatedly.
    bool Settled(const QString& documentId) const
    {
        return Kestrova::Testing::WaitFor(Repository->GetPendingAnnotationCommands(documentId, Page()->Id())).isEmpty();
    }

    // A pen stroke across the page, through the editor as the ink tool hands
    // it in; its id, empty when the record did not convert or the editor refused it.
    QString Stroke(double y)
    {
        Data::AnnotationDto record;
        record.AnnotationId = Data::NewCloudId();
        record.PageId = Page()->Id();
        record.Type = Enumerations::CloudAnnotationType::Ink;
        record.StrokeThickness = 6;
        record.StrokeColor = ColorComponents(128, 0, 128);
        record.Opacity = 1;
        // Stroke(200) gives a level line from (100, 200) to (300, 200); different y values keep
        // several strokes apart.
        auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(100, y));
        figure->AppendLine(Geo::Point2D(300, y));
        record.InkVertices = std::make_shared<Geo::PathGeometry2D>(figure);
        // The record goes through the same conversion as cloud records, and the result must be
        // markup data for the editor to take it.
        auto data = std::dynamic_pointer_cast<Doc::Data::DataMarkupBase>(
            Data::AnnotationDtoExtensions::ToData(record, Page(), Document->Id()));
        if (!data)
            return {};
        data->SetIndex(-1);
        // A null result becomes an empty id, the same answer as for a record that did not convert.
        const auto added = Editor->AddAnnotation(data);
        return added ? added->Id() : QString();
    }

    std::shared_ptr<Services::DownloadService> Downloads;
    std::shared_ptr<Services::Testing::FakeHostQuery> Hosts = std::make_shared<Services::Testing::FakeHostQuery>();
    std::shared_ptr<Services::CloudUploadService> Uploads;
    std::shared_ptr<Model::OnlineDocument> Document;
    // Author and Context are declared before Editor, which is built over both, so they also
    // outlive it in destruction.
    AuthorSettings Author;
    EditorContext Context;
    std::unique_ptr<Kestrova::Shared::Canvas::Model::Data::ContextDoc::DataEditor> Editor;
    Kestrova::Shared::Types::Async::SharedTask<> Listening;
};

} // namespace ClientStack

using ClientStack::Client;
using ClientStack::ClientServices;

} // namespace Kestrova::Cloud::Testing
