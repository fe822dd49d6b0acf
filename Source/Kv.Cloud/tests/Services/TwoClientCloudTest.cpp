// Two users' whole cloud clients in one process, sharing a document on the
// reference service: what one draws, moves or edits reaches the other.
#include "CloudDownloadFixture.h"
#include "UploadFakes.h"

#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/OnlineDocument.h"
#include "Kv.Cloud/Model/OnlinePage.h"
#include "Kv.Cloud/Services/AnnotationUploadManager.h"
#include "Kv.Cloud/Services/CloudUploadService.h"
#include "Kv.Cloud/Services/DownloadService.h"
#include "Kv.Cloud/Services/OnlineDocumentFactory.h"
#include "Kv.Cloud/Services/PollOperations.h"
#include "Kv.Cloud/Services/Private/SocketHandler.h"
#include "Kv.Cloud/Services/SocketOperations.h"

#include "KvTesting/Document/MemoryDocument.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditorDelegate.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/EditArgs/PdfPathEditArgs.h"
#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"
#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <gtest/gtest.h>

namespace two_client_cloud_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
namespace AppData = Kestrova::AppData;
namespace Doc = Kestrova::Shared::Document;
namespace Geo = Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Types::Color::ColorComponents;

class AuthorSettings final : public Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

class EditorContext final : public Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate
{
public:
    std::shared_ptr<Doc::IDocument> GetPdf() override { return Document; }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Doc::StructureChangedArgs&) override {}
    void DocumentDataChanged(bool) override {}
    void DataEditorCommandFailed() override { ++Failures; }
    std::shared_ptr<Doc::IDocument> Document;
    int Failures = 0;
};

// One user's client: cache, endpoint services, hub, downloads and uploads,
// and the cloud document over a PDF of its own.
struct Client
{
    Client(const QString& userId, const QString& token, const std::shared_ptr<Services::ApiVersionService>& api)
    {
        Folder = std::make_unique<QTemporaryDir>();
        QDir(Folder->path()).mkpath(QStringLiteral("Cache"));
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
        Sockets = Services::SocketOperations::Create(
            Repository, Poll, State, Operations, Hub, Services::SocketOperations::DefaultRetryTime,
            [operations = Operations](const QString& documentId, const QString& pageId) {
                return operations->LockPage(documentId, pageId);
            });
        Downloads = std::make_shared<Services::DownloadService>(Poll, Sockets, Operations);
        Uploads = Services::CloudUploadService::Create(Repository, DataService, Hosts, State,
                                                       std::make_shared<Services::AnnotationUploadManager>());
    }
    ~Client()
    {
        Editor.reset();
        if (Document)
            Document->Dispose();
        Document.reset();
        Uploads.reset();
        Sockets.reset();
        Kestrova::Testing::WaitFor(Hub->Close());
    }

    void Open(const QString& documentId, const QString& userId)
    {
        Hosts->Add(std::make_shared<Services::Testing::StatusRecordingHost>(documentId));
        Model::OnlineServices services{Repository, Downloads, State, Settings,
                                       [](const Data::CalibrationDto&, Kestrova::Shared::Types::Numerics::LengthUnit) {
                                           return Doc::Data::DataMeasure();
                                       }};
        Services::OnlineDocumentFactory factory(services);
        auto pdf = Kestrova::Testing::Document::MemoryDocument::Create(QList<Geo::Rectangle2D>(2, Geo::Rectangle2D(0, 0, 612, 792)));
        Document = std::dynamic_pointer_cast<Model::OnlineDocument>(
            Kestrova::Testing::WaitFor(factory.CreateOnlineDocument(documentId, pdf, userId)));
        ASSERT_TRUE(Document);
        Context.Document = Document;
        Editor = std::make_unique<Kestrova::Shared::Canvas::Model::Data::ContextDoc::DataEditor>(Context, false, Author);
        Listening = Document->Pages().first()->StartListening();
    }

    std::shared_ptr<Model::OnlinePage> Page() const { return Document->Pages().first(); }
    std::shared_ptr<Model::Annotations::OnlineAnnotation> Live(const QString& id) const { return Page()->GetOnlineAnnotation(id); }
    bool Settled(const QString& documentId) const
    {
        return Kestrova::Testing::WaitFor(Repository->GetPendingAnnotationCommands(documentId, Page()->Id())).isEmpty();
    }

    // A pen stroke across the page, through the editor as the ink tool hands it in.
    QString Stroke(double y)
    {
        Data::AnnotationDto record;
        record.AnnotationId = Data::NewCloudId();
        record.PageId = Page()->Id();
        record.Type = Enumerations::CloudAnnotationType::Ink;
        record.StrokeThickness = 6;
        record.StrokeColor = ColorComponents(128, 0, 128);
        record.Opacity = 1;
        auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(100, y));
        figure->AppendLine(Geo::Point2D(300, y));
        record.InkVertices = std::make_shared<Geo::PathGeometry2D>(figure);
        const auto converted = Data::AnnotationDtoExtensions::ToData(record, Page(), Document->Id());
        auto data = std::dynamic_pointer_cast<Doc::Data::DataMarkupBase>(converted);
        EXPECT_TRUE(converted) << "an ink record converts";
        EXPECT_TRUE(data) << "an ink record is a markup";
        if (!data)
            return {};
        data->SetIndex(-1);
        const auto added = Editor->AddAnnotation(data);
        return added ? added->Id() : QString();
    }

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
    std::shared_ptr<Services::DownloadService> Downloads;
    std::shared_ptr<Services::Testing::FakeHostQuery> Hosts = std::make_shared<Services::Testing::FakeHostQuery>();
    std::shared_ptr<Services::CloudUploadService> Uploads;
    std::shared_ptr<Model::OnlineDocument> Document;
    AuthorSettings Author;
    EditorContext Context;
    std::unique_ptr<Kestrova::Shared::Canvas::Model::Data::ContextDoc::DataEditor> Editor;
    Kestrova::Shared::Types::Async::SharedTask<> Listening;
};

class TwoClientCloudTest : public CloudDownloadFixture
{
protected:
    void SetUp() override
    {
        CloudDownloadFixture::SetUp();
        // Ink bounds come from the canvas's geometry.
        Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        DocumentId = SeedDocument({{QStringLiteral("users"), QJsonObject{{BobId(), QStringLiteral("Collaborator")}}},
                                   {QStringLiteral("pages"),
                                    QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("p1")}, {QStringLiteral("annotations"), QJsonArray()}},
                                               QJsonObject{{QStringLiteral("id"), QStringLiteral("p2")}, {QStringLiteral("annotations"), QJsonArray()}}}}});
        A = std::make_unique<Client>(AdaId(), TokenFor(AdaId()), Api);
        B = std::make_unique<Client>(BobId(), TokenFor(BobId()), Api);
        A->Open(DocumentId, AdaId());
        B->Open(DocumentId, BobId());
        ASSERT_TRUE(A->Document && B->Document);
    }
    void TearDown() override
    {
        A.reset();
        B.reset();
        CloudDownloadFixture::TearDown();
    }

    QString DocumentId;
    std::unique_ptr<Client> A;
    std::unique_ptr<Client> B;
};

TEST_F(TwoClientCloudTest, APenStrokeReachesTheOtherPageAndItsTileShowsTheInk)
{
    const QString id = A->Stroke(400);
    ASSERT_FALSE(id.isEmpty());

    ASSERT_TRUE(WaitUntilHolds([&] { return B->Live(id) != nullptr; }));
    EXPECT_EQ(B->Live(id)->Type(), Doc::Annotations::AnnotationType::Path);

    const auto tile = Wait(B->Page()->Rasterize(Geo::Rectangle2D(0, 0, 612, 792), 1.0, true, false, {}));
    ASSERT_TRUE(tile);
    int inked = 0;
    const int row = static_cast<int>(tile->Height()) - 400;
    for (int x = 120; x < 280; x += 10) {
        const auto* pixel = reinterpret_cast<const std::uint8_t*>(tile->Data().constData()) + row * static_cast<int>(tile->Stride()) + x * 4;
        if (pixel[0] < 200 || pixel[1] < 200 || pixel[2] < 200)
            ++inked;
    }
    EXPECT_GE(inked, 14) << "ink along the stroke";
}

TEST_F(TwoClientCloudTest, AMoveByOneIsSeenByTheOther)
{
    const QString id = A->Stroke(400);
    ASSERT_TRUE(WaitUntilHolds([&] { return B->Live(id) != nullptr && B->Settled(DocumentId) && A->Settled(DocumentId); }));
    const double x = B->Live(id)->Annotation().Matrix.M31;

    B->Editor->MoveElements(QList<std::shared_ptr<Doc::Elements::IDocumentElement>>{B->Live(id)}, 1, Geo::Point2D(40, 0));

    EXPECT_TRUE(WaitUntilHolds([&] {
        const auto live = A->Live(id);
        return live && live->Annotation().Matrix.M31 == x + 40;
    }));
    EXPECT_EQ(B->Context.Failures, 0);
}

TEST_F(TwoClientCloudTest, EditsOfOneAnnotationAtOnceEndInTheSameRecordOnBoth)
{
    const QString id = A->Stroke(400);
    ASSERT_TRUE(WaitUntilHolds([&] { return B->Live(id) != nullptr && A->Settled(DocumentId); }));
    const auto edit = [&](Client& client, ColorComponents color) {
        auto args = std::make_shared<Doc::EditArgs::PdfPathEditArgs>(1, 0, id);
        args->Color = color;
        client.Editor->EditAnnots({args});
    };
    edit(*A, ColorComponents(255, 0, 0));
    edit(*B, ColorComponents(0, 0, 255));

    ASSERT_TRUE(WaitUntilHolds([&] {
        const auto a = A->Live(id);
        const auto b = B->Live(id);
        return a && b && A->Settled(DocumentId) && B->Settled(DocumentId) && a->Annotation().Revision == b->Annotation().Revision &&
               a->Annotation().StrokeColor == b->Annotation().StrokeColor;
    }));
    const auto color = A->Live(id)->Annotation().StrokeColor;
    EXPECT_TRUE(color == ColorComponents(255, 0, 0) || color == ColorComponents(0, 0, 255));
}

TEST_F(TwoClientCloudTest, StrokesMadeOfflineReachTheOtherOnceEachWhenBackOnline)
{
    A->State->SetOnline(false);
    QStringList ids;
    for (int i = 0; i < 3; ++i)
        ids.append(A->Stroke(300 + 50 * i));
    ASSERT_EQ(ids.size(), 3);
    A->State->SetOnline(true);

    ASSERT_TRUE(WaitUntilHolds([&] { return A->Settled(DocumentId) && B->Page()->GetAnnotationCount() == 3; }));
    for (const auto& id : ids)
        EXPECT_TRUE(B->Live(id)) << id.toStdString();
    const auto stored = StoredDocument(DocumentId).value(QStringLiteral("pages")).toArray();
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored[0].toObject().value(QStringLiteral("annotations")).toArray().size(), 3) << "each stroke once on the service";
}

} // namespace two_client_cloud_test
