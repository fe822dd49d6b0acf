#include "CloudDownloadFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace download_operations_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
using Services::CloudResource;
using Type = Enumerations::CloudResourceType;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;

// "id@revision" of each record, in order.
QStringList Described(const CachedAnnotations& list)
{
    QStringList out;
    if (list)
        for (const auto& a : *list)
            out.append(a.AnnotationId + QLatin1Char('@') + QString::number(a.Revision));
    return out;
}

class DownloadOperationsTest : public CloudDownloadFixture
{
protected:
    CachedAnnotations CachedPage(const QString& documentId, const QString& pageId)
    {
        const auto stream = Wait(Repository->GetAnnotations(documentId, pageId));
        const auto kept = stream->KeptValues();
        return kept.empty() ? nullptr : kept.back();
    }
    qsizetype RequestCount() const { return Requests().size(); }
    // The requests made since the count was `from`.
    QStringList RequestsSince(qsizetype from) const { return Requests().mid(from); }

    // A sent command for annotation id, as the cache keeps it once sent,
    // started from the given revision.
    Data::UploadAnnotationDto SentCommand(const QString& documentId, const QString& pageId, const QString& id,
                                          int revision = 0)
    {
        Data::AnnotationDto annotation;
        annotation.AnnotationId = id;
        annotation.Revision = revision + 1;
        Data::UploadAnnotationDto command(std::make_shared<Data::AnnotationChangeCommandDto>(
            annotation, Enumerations::AnnotationCommandType::UpdateAnnot));
        Wait(Repository->AddPendingAnnotationCommands(documentId, pageId, {command}, {}));
        Wait(Repository->UpdatePendingAnnotationCommands(documentId, pageId, {{command.Data->Id, command.Data}}, {},
                                                         Enumerations::CommandState::Sent));
        const auto pending = Wait(Repository->GetPendingAnnotationCommands(documentId, pageId));
        EXPECT_EQ(pending.size(), 1);
        return pending.value(0);
    }
};

TEST_F(DownloadOperationsTest, AMissingCollaboratorIsNamed)
{
    const char* names[] = {"appCloudState", "documentService", "documentDataService", "userCloudService",
                           "dataRepository", "webService", "appSettings"};
    for (int missing = 0; missing < 7; ++missing) {
        try {
            Services::DownloadOperations operations(
                missing == 0 ? nullptr : Online, missing == 1 ? nullptr : Documents,
                missing == 2 ? nullptr : DataService, missing == 3 ? nullptr : Users,
                missing == 4 ? nullptr : Repository, missing == 5 ? nullptr : Web, missing == 6 ? nullptr : Settings);
            ADD_FAILURE() << names[missing];
        } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(names[missing]));
        }
    }
}

TEST_F(DownloadOperationsTest, NothingIsFetchedOfflineOrForKindsWithoutAnOperation)
{
    const QString document = SeedAnnotatedDocument({QStringLiteral("p1")});
    struct Case
    {
        bool online;
        CloudResource resource;
    };
    const std::vector<Case> cases{
        {false, CloudResource::CreateDocumentsResource()},
        {false, CloudResource::CreateAnnotationResource(document, QStringLiteral("p1"))},
        {true, CloudResource::CreateUsersResource()},
        {true, CloudResource::CreatePageTemplateResource(QStringLiteral("t1"))},
    };
    for (const auto& c : cases) {
        Online->SetOnline(c.online);
        Refresh(c.resource);
    }
    EXPECT_TRUE(Requests().isEmpty()) << Requests().join(QLatin1Char('\n')).toStdString();
    const auto documents = Wait(Repository->GetDocuments());
    EXPECT_TRUE(documents->KeptValues().empty() || !documents->KeptValues().front() ||
                !documents->KeptValues().front()->List || documents->KeptValues().front()->List->isEmpty());
}

TEST_F(DownloadOperationsTest, ADocumentIsFetchedOnlyWhenItsVersionIsNotTheCachedOne)
{
    struct Case
    {
        const char* name;
        bool cachedFirst;
        std::int32_t requested;
        QStringList methods;
    };
    const std::vector<Case> cases{
        {"nothing cached, explicit version", false, 3, {QStringLiteral("GET")}},
        {"nothing cached, any version", false, -1, {QStringLiteral("GET")}},
        {"cached, any version, current", true, -1, {QStringLiteral("HEAD")}},
        {"cached, the same explicit version", true, 3, {}},
        {"cached, another explicit version", true, 4, {QStringLiteral("GET")}},
    };
    for (const auto& c : cases) {
        const QString id = SeedDocument({{QStringLiteral("version"), 3}});
        if (c.cachedFirst)
            Refresh(CloudResource::CreateDocumentResource(id, 3));
        const qsizetype before = RequestCount();
        Refresh(CloudResource::CreateDocumentResource(id, c.requested));
        QStringList methods;
        for (const QString& line : RequestsSince(before))
            methods.append(line.section(QLatin1Char(' '), 0, 0));
        EXPECT_EQ(methods, c.methods) << c.name;
        ASSERT_TRUE(Wait(Repository->HasDocument(id))) << c.name;
        const auto kept = Wait(Repository->GetDocument(id))->KeptValues();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.back()->Version, 3) << c.name;
    }
}

TEST_F(DownloadOperationsTest, APageRefreshReplacesChangedRecordsAddsNewOnesAndDropsTheRemoved)
{
    const QString page = QStringLiteral("p1");
    const QString document = SeedAnnotatedDocument({page}, {{page, QStringLiteral("A")}, {page, QStringLiteral("B")}});
    const auto resource = CloudResource::CreateAnnotationResource(document, page);
    Refresh(resource);
    EXPECT_EQ(Described(CachedPage(document, page)), (QStringList{QStringLiteral("A@1"), QStringLiteral("B@1")}));
    const QString firstHash = Wait(Repository->GetHash(document, page));
    EXPECT_FALSE(firstHash.isEmpty());

    // A changes on the service, C is new there, and X was cached but is gone.
    AddServiceAnnotation(document, page, QStringLiteral("A"));
    AddServiceAnnotation(document, page, QStringLiteral("C"));
    Data::AnnotationDto stale;
    stale.AnnotationId = QStringLiteral("X");
    Wait(Repository->AddAnnotations(document, page, {stale}));
    Refresh(resource);

    EXPECT_EQ(Described(CachedPage(document, page)),
              (QStringList{QStringLiteral("B@1"), QStringLiteral("A@2"), QStringLiteral("C@1")}));
    const QString secondHash = Wait(Repository->GetHash(document, page));
    EXPECT_NE(secondHash, firstHash);
    const QStringList fetches = Requests(QStringLiteral("fetch-batch"));
    EXPECT_EQ(fetches.size(), 2) << "only the new and changed records are fetched";
}

TEST_F(DownloadOperationsTest, ACurrentHashLeavesTheCacheAndThePendingCommandsAlone)
{
    const QString page = QStringLiteral("p1");
    const QString document = SeedAnnotatedDocument({page}, {{page, QStringLiteral("A")}});
    const auto resource = CloudResource::CreateAnnotationResource(document, page);
    Refresh(resource);
    const auto sent = SentCommand(document, page, QStringLiteral("A"));
    Operations->UtcNow = [at = sent.TimeSent] { return at.addSecs(3600); };

    const qsizetype before = RequestCount();
    Refresh(resource);
    const QStringList made = RequestsSince(before);
    ASSERT_EQ(made.size(), 1) << made.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(made.front().startsWith(QStringLiteral("GET"))) << "the hash check alone";
    EXPECT_EQ(Wait(Repository->GetPendingAnnotationCommands(document, page)).size(), 1);
}

TEST_F(DownloadOperationsTest, AnUnchangedIndexWritesNothingYetConfirmsTheSentCommandsItShows)
{
    struct Case
    {
        int secondsAgo;
        qsizetype left;
    };
    // The index holds the record the command makes: it went through, however
    // recently it was sent.
    for (const Case c : {Case{0, 0}, Case{59, 0}, Case{600, 0}}) {
        const QString page = QStringLiteral("p1");
        const QString document = SeedAnnotatedDocument({page}, {{page, QStringLiteral("A")}});
        const auto resource = CloudResource::CreateAnnotationResource(document, page);
        Refresh(resource);
        const auto sent = SentCommand(document, page, QStringLiteral("A"));
        // A stale hash, so the index is read; it matches the cache.
        Wait(Repository->SetHash(document, page, QStringLiteral("stale")));
        Operations->UtcNow = [at = sent.TimeSent, s = c.secondsAgo] { return at.addSecs(s); };

        Refresh(resource);
        EXPECT_EQ(Wait(Repository->GetHash(document, page)), QStringLiteral("stale"))
            << c.secondsAgo << " s: nothing changed, nothing is written";
        EXPECT_EQ(Described(CachedPage(document, page)), QStringList{QStringLiteral("A@1")}) << c.secondsAgo << " s";
        EXPECT_EQ(Wait(Repository->GetPendingAnnotationCommands(document, page)).size(), c.left) << c.secondsAgo << " s";
    }
}

// The service kept a sent command whose records never reached this client
// (its hub was down): only the queue holds the annotation until the refresh.
TEST_F(DownloadOperationsTest, ASentCommandsAnnotationOnlyTheQueueHoldsIsFetchedBeforeTheCommandIsConfirmed)
{
    const QString page = QStringLiteral("p1");
    const QString document = SeedAnnotatedDocument({page}, {{page, QStringLiteral("A")}});
    SentCommand(document, page, QStringLiteral("A"));
    ASSERT_EQ(Described(CachedPage(document, page)), QStringList{QStringLiteral("A@1")});

    Refresh(CloudResource::CreateAnnotationResource(document, page));
    EXPECT_EQ(Described(CachedPage(document, page)), QStringList{QStringLiteral("A@1")});
    EXPECT_EQ(Wait(Repository->GetAnnotationFromServerOnly(document, page, QStringLiteral("A"))).has_value(), true);
    EXPECT_TRUE(Wait(Repository->GetPendingAnnotationCommands(document, page)).isEmpty());
}

TEST_F(DownloadOperationsTest, ASentCommandTheIndexDoesNotShowIsConfirmedAMinuteAfterItWasSent)
{
    struct Case
    {
        int secondsAgo;
        qsizetype left;
    };
    for (const Case c : {Case{59, 1}, Case{60, 0}, Case{600, 0}}) {
        const QString page = QStringLiteral("p1");
        const QString document = SeedAnnotatedDocument({page}, {{page, QStringLiteral("A")}});
        const auto resource = CloudResource::CreateAnnotationResource(document, page);
        Refresh(resource);
        // Started from the service's revision 1: its records are still to come.
        const auto sent = SentCommand(document, page, QStringLiteral("A"), 1);
        Wait(Repository->SetHash(document, page, QStringLiteral("stale")));
        Operations->UtcNow = [at = sent.TimeSent, s = c.secondsAgo] { return at.addSecs(s); };

        Refresh(resource);
        EXPECT_EQ(Wait(Repository->GetPendingAnnotationCommands(document, page)).size(), c.left) << c.secondsAgo << " s";
    }
}

TEST_F(DownloadOperationsTest, ResourcesAreFetchedWhenMissingAndAMissingReferenceFetchesNothing)
{
    const QString page = QStringLiteral("p1");
    const QString document = SeedAnnotatedDocument({page}, {{page, QStringLiteral("A")}});
    const QByteArray image = QByteArrayLiteral("\x89PNG-bytes");
    Control("POST", QStringLiteral("/__test__/resources"),
            {{QStringLiteral("documentId"), document}, {QStringLiteral("pageId"), page},
             {QStringLiteral("annotationId"), QStringLiteral("A")}, {QStringLiteral("resourceId"), QStringLiteral("r1")},
             {QStringLiteral("base64"), QString::fromLatin1(image.toBase64())}});

    Refresh(CloudResource::CreateAnnotationResource(document, page));
    EXPECT_EQ(Wait(Repository->GetResource(QStringLiteral("r1"))), std::optional<QByteArray>(image));
    EXPECT_EQ(Requests(QStringLiteral("/blobs/")).size(), 1);

    // The resource kind always downloads; an unknown reference downloads nothing.
    Refresh(CloudResource::CreateAnnotationDownloadResource(document, page, QStringLiteral("r1"), QStringLiteral("A")));
    EXPECT_EQ(Requests(QStringLiteral("/blobs/")).size(), 2);
    Refresh(CloudResource::CreateAnnotationDownloadResource(document, page, QStringLiteral("r9"), QStringLiteral("A")));
    EXPECT_EQ(Requests(QStringLiteral("/blobs/")).size(), 2);
    EXPECT_FALSE(Wait(Repository->HasResource(QStringLiteral("r9"))));
}

TEST_F(DownloadOperationsTest, ACalibrationIsStoredAndItsPendingCommandConfirmedByValueOnly)
{
    Data::CalibrationDto onService;
    onService.FromValue = 10;
    onService.ToValue = 25.4;
    onService.Precision = 2;
    Data::CalibrationDto other = onService;
    other.ToValue = 30;
    struct Case
    {
        const char* name;
        bool serviceHasOne;
        Data::CalibrationDto pending;
        bool confirmed;
    };
    for (const Case& c : {Case{"equal", true, onService, true}, Case{"different", true, other, false},
                          Case{"none on the service", false, onService, false}}) {
        const QString page = QStringLiteral("p1");
        const QString document = SeedAnnotatedDocument({page});
        if (c.serviceHasOne)
            Wait(DataService->SetCalibration(document, page, onService, QStringLiteral("c")));
        Data::UploadCalibrationDto command(c.pending);
        command.State = Enumerations::CommandState::Sent;
        Wait(Repository->SetPendingCalibrationCommand(document, page, command));

        Refresh(CloudResource::CreateCalibrationResource(document, page));
        // An acknowledged command leaves the cache; any other stays as it was.
        const auto stored = Wait(Repository->GetPendingCalibrationCommand(document, page));
        EXPECT_EQ(!stored.has_value(), c.confirmed) << c.name;
        if (stored) {
            EXPECT_EQ(stored->State, Enumerations::CommandState::Sent) << c.name;
        }
    }
}

TEST_F(DownloadOperationsTest, ACachedPdfIsNotFetchedAgain)
{
    const QByteArray pdf = QByteArrayLiteral("%PDF-1.7\n%%EOF\n");
    const QString document = SeedDocument({{QStringLiteral("pdfBase64"), QString::fromLatin1(pdf.toBase64())}});
    Refresh(CloudResource::CreateDocumentPdfResource(document));
    Refresh(CloudResource::CreateDocumentPdfResource(document));
    EXPECT_EQ(Wait(Repository->GetPdf(document)), std::optional<QByteArray>(pdf));
    EXPECT_EQ(Requests(QStringLiteral("/blobs/")).size(), 1);
}

TEST_F(DownloadOperationsTest, ListsAndTheConfigurationAreTakenAsTheyCome)
{
    const QString document = SeedDocument({{QStringLiteral("title"), QStringLiteral("Listed")}});
    Refresh(CloudResource::CreateDocumentsResource());
    Refresh(CloudResource::CreateConfigResource());
    const auto kept = Wait(Repository->GetDocuments())->KeptValues();
    ASSERT_FALSE(kept.empty());
    ASSERT_TRUE(kept.back());
    ASSERT_TRUE(kept.back()->List.has_value());
    ASSERT_EQ(kept.back()->List->size(), 1);
    EXPECT_EQ(kept.back()->List->front().Id, document);
    EXPECT_EQ(Online->AnnotationProcessingVersion(), 1);
}

TEST_F(DownloadOperationsTest, ATemplateWithoutAThumbnailStillRefreshesAndBringsItsPdf)
{
    const QString id = Control("POST", QStringLiteral("/__test__/templates"),
                               {{QStringLiteral("userId"), AdaId()},
                                {QStringLiteral("name"), QStringLiteral("Dots")},
                                {QStringLiteral("pdfBase64"), QString::fromLatin1(QByteArray("%PDF-1.4 dots").toBase64())}})
                           .value(QStringLiteral("id"))
                           .toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_NO_THROW(Refresh(CloudResource::CreateDocumentTemplatesResource()));
    EXPECT_TRUE(Wait(Repository->HasDocumentTemplate(id)));
    EXPECT_FALSE(Wait(Repository->HasDocumentTemplateThumbnail(id)));
}

} // namespace download_operations_test
