/*
 * Checks the dashboard's entry for a cloud document, with fakes for the repository, the resources,
 * the tag service and the cloud state. Record builds a document's metadata, and Make turns it into
 * a model and waits for its load. Tests then read the model, or change a fake or push a new record
 * through the repository and see what the model makes of it. The last tests call the static
 * presentation functions that local and cloud entries share.
 */
#include "AppStrings.h"
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace dashboard_online_file_model_test {

using namespace Kestrova;
using Cloud::Data::DocumentMetaDataDto;
using Cloud::Data::DocumentUserDto;
using Cloud::Enumerations::UserRole;
using Views::Dashboard::v2::Files::DashboardOnlineFileModel;
using Views::Dashboard::v2::Files::IDashboardFileModel;
using Views::Dashboard::v2::Tags::TagType;

// The count includes the user, so the entry reports one less: 3 becomes 2 others. The owner in the
// activity list has the same names whatever the role, which lets a test tell whether an author
// came from the record or from the settings.
DocumentMetaDataDto Record(const QString& id, UserRole role, int userCount, QSet<QString> tags = {})
{
    DocumentMetaDataDto record;
    record.Id = id;
    record.Title = QStringLiteral("Plan ") + id;
    record.Role = role;
    record.UserCount = userCount;
    record.FileSize = 2048;
    record.Tags = std::move(tags);
    record.LastModifiedUtc = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    record.UserLastModifiedUtc = QDateTime(QDate(2026, 2, 27), QTime(9, 0), Qt::UTC);
    record.LastAccessedUtc = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    record.UploadDate = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
    DocumentUserDto owner;
    owner.Id = QStringLiteral("owner");
    owner.Role = UserRole::Owner;
    owner.FirstName = QStringLiteral("Grace");
    owner.LastName = QStringLiteral("Hopper");
    record.RecentUserActivityFrom = std::make_shared<QList<DocumentUserDto>>(QList<DocumentUserDto>{owner});
    return record;
}

// Runs this thread's events until the condition holds or the time is up.
bool Eventually(const std::function<bool()>& condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // A pass handles events for up to about 10 ms. The condition is tested before the clock, so
    // one that already holds succeeds even with no time given.
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, as the last pass may have met the condition just when the time ran out.
    return condition();
}

class DashboardOnlineFileModelTest : public ::testing::Test
{
protected:
    DashboardOnlineFileModelTest()
    {
        Kestrova::Testing::UseAppStrings();
        settings->Set(AppData::Settings::Keys::UserFirstName, QStringLiteral("Ada"));
        settings->Set(AppData::Settings::Keys::UserLastName, QStringLiteral("Lovelace"));
    }

    std::shared_ptr<DashboardOnlineFileModel> Make(DocumentMetaDataDto record)
    {
        auto model = DashboardOnlineFileModel::Create(repository, resources,
                                                      std::make_shared<Cloud::Services::DashboardAddresses>(), tags, files,
                                                      ui, settings, cloud, std::move(record));
        // An expectation, since a GoogleTest assertion cannot be used in a function that returns a
        // value; a failed load is reported and the model handed back all the same.
        EXPECT_TRUE(Kestrova::Testing::WaitFor(model->EnsureInitialized()));
        return model;
    }

    QTemporaryDir folder;
    // Its files lie in folder, which is declared first so that its path exists for this
    // initialiser and the fixture lets go of the settings before the folder is removed.
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        folder.filePath(QStringLiteral("local.json")), folder.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<Cloud::DashboardRepository> repository = std::make_shared<Cloud::DashboardRepository>();
    std::shared_ptr<Services::DashboardResources> resources = std::make_shared<Services::DashboardResources>();
    std::shared_ptr<Views::Dashboard::v2::Tags::RecordingTagService> tags =
        std::make_shared<Views::Dashboard::v2::Tags::RecordingTagService>();
    std::shared_ptr<Services::DashboardFileSystem> files = std::make_shared<Services::DashboardFileSystem>();
    std::shared_ptr<Services::InlineUIThreadService> ui = std::make_shared<Services::InlineUIThreadService>();
    std::shared_ptr<Kestrova::Testing::CloudStateStub> cloud =
        std::make_shared<Kestrova::Testing::CloudStateStub>(QStringLiteral("me"));
};

TEST_F(DashboardOnlineFileModelTest, AnOwnedDocumentSharedWithTwoOthers)
{
    // 3 users including the signed-in one leave 2 others, and an owner with others counts as
    // sharing: hence SharedByMe. The record's owner has other names, so "Ada L" can come from the
    // settings alone.
    auto model = Make(Record(QStringLiteral("d1"), UserRole::Owner, 3, {QStringLiteral("work")}));
    EXPECT_EQ(model->Name(), "Plan d1");
    EXPECT_EQ(model->UserCount(), 2);
    EXPECT_EQ(model->SharedWithDescription(), "Shared with 2 people");
    EXPECT_TRUE(model->IsTagType(TagType::SharedByMe));
    EXPECT_FALSE(model->IsTagType(TagType::SharedWithMe));
    EXPECT_TRUE(model->IsSharable());
    EXPECT_TRUE(model->IsRenameAllowed());
    EXPECT_TRUE(model->IsDeleteAllowed());
    EXPECT_EQ(model->DeleteDescription(), "Delete");
    EXPECT_EQ(model->Author(), "Ada L") << "the signed-in user's names from the settings";
    EXPECT_EQ(model->TagsCount(), 1);
    EXPECT_TRUE(model->HasTag());
    EXPECT_EQ(model->FileSize(), 2048);
    // Comes from the user's own modification date, 27 February, not from the document's of 1
    // March.
    EXPECT_EQ(model->LastModifiedByMe(), QDateTime(QDate(2026, 2, 27), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(tags->Reported.value(QStringLiteral("d1")), QSet<QString>{QStringLiteral("work")});
    EXPECT_TRUE(IDashboardFileModel::IsShared(model->IsOnline(), model->UserCount()));
}

TEST_F(DashboardOnlineFileModelTest, ADocumentSharedWithTheUser)
{
    // Both roles that do not own the document give the same answers; the delete text then reads
    // "Remove" instead of "Delete".
    for (const auto role : {UserRole::Reader, UserRole::Collaborator}) {
        auto model = Make(Record(QStringLiteral("d2"), role, 2));
        EXPECT_FALSE(model->IsSharable());
        EXPECT_FALSE(model->IsRenameAllowed());
        EXPECT_FALSE(model->IsDeleteAllowed());
        EXPECT_EQ(model->DeleteDescription(), "Remove");
        EXPECT_EQ(model->Author(), "Grace H") << "the owner's names";
        EXPECT_TRUE(model->IsTagType(TagType::SharedWithMe));
        EXPECT_FALSE(model->IsTagType(TagType::SharedByMe));
        EXPECT_EQ(model->SharedWithDescription(), "Shared with 1");
    }
}

TEST_F(DashboardOnlineFileModelTest, OnlyTheUserAndNoTags)
{
    // A count of 1 is the user alone, which leaves 0 others and makes the entry online but not
    // shared. It still belongs to the Cloud and All tags, but not to Device.
    auto model = Make(Record(QStringLiteral("d3"), UserRole::Owner, 1));
    EXPECT_EQ(model->UserCount(), 0);
    EXPECT_FALSE(IDashboardFileModel::IsShared(true, model->UserCount()));
    EXPECT_TRUE(IDashboardFileModel::IsOnlineButNotShared(true, model->UserCount()));
    EXPECT_EQ(model->TagsCount(), 0);
    EXPECT_FALSE(model->HasTag());
    EXPECT_FALSE(model->IsTagType(TagType::SharedByMe));
    EXPECT_FALSE(model->IsTagType(TagType::Device));
    EXPECT_TRUE(model->IsTagType(TagType::Cloud));
    EXPECT_TRUE(model->IsTagType(TagType::All));
    EXPECT_FALSE(model->IsTagType(static_cast<TagType>(42)));
}

TEST_F(DashboardOnlineFileModelTest, OfflineTheDocumentOpensOnlyWhenItIsOnTheDevice)
{
    // Being on the device takes both the PDF and its record; half has just the first.
    repository->Pdfs.insert(QStringLiteral("kept"));
    repository->Records.insert(QStringLiteral("kept"));
    repository->Pdfs.insert(QStringLiteral("half"));
    auto kept = Make(Record(QStringLiteral("kept"), UserRole::Owner, 1));
    auto half = Make(Record(QStringLiteral("half"), UserRole::Owner, 1));
    EXPECT_TRUE(kept->IsDownloaded());
    EXPECT_FALSE(half->IsDownloaded()) << "the PDF without its data is not enough";
    EXPECT_TRUE(half->IsAvailableOffline()) << "online, everything opens";

    // The state is changed before the notification is raised, so that a listener reading it finds
    // the new one. The entry named half, available while online, no longer is.
    cloud->SetUserId(QString());
    cloud->PropertyChanged.Raise(QStringLiteral("IsAvailableOnlineApi"));
    EXPECT_TRUE(kept->IsAvailableOffline());
    EXPECT_FALSE(half->IsAvailableOffline());
}

TEST_F(DashboardOnlineFileModelTest, ANewerRecordOfThisDocumentReplacesEverythingAndReloadsAvatars)
{
    resources->Pictures.insert(QStringLiteral("d1"), {QImage(4, 4, QImage::Format_ARGB32)});
    auto model = Make(Record(QStringLiteral("d1"), UserRole::Owner, 2));
    ASSERT_EQ(model->UserProfiles()->Count(), 1);
    const int requests = resources->Requests;

    Cloud::Events::DocumentMetaDataEventArgs other(false);
    other.Modified = QList<DocumentMetaDataDto>{Record(QStringLiteral("d9"), UserRole::Reader, 7)};
    // Push takes effect before it returns: the checks follow with no waiting.
    repository->Push(other);
    EXPECT_EQ(model->Name(), "Plan d1");
    EXPECT_EQ(resources->Requests, requests) << "another document's change is not this one's";

    // Role, count, title and tags all differ from the first record, so a field left behind would
    // show. The second picture is added before the push, because the push is what makes the
    // avatars load again.
    auto newer = Record(QStringLiteral("d1"), UserRole::Reader, 5, {QStringLiteral("a"), QStringLiteral("b")});
    newer.Title = QStringLiteral("Renamed");
    resources->Pictures[QStringLiteral("d1")].append(QImage(4, 4, QImage::Format_ARGB32));
    Cloud::Events::DocumentMetaDataEventArgs mine(false);
    mine.Modified = QList<DocumentMetaDataDto>{newer};
    repository->Push(mine);
    EXPECT_EQ(model->Name(), "Renamed");
    EXPECT_EQ(model->UserCount(), 4);
    EXPECT_EQ(model->SharedWithDescription(), "Shared with 4 people");
    EXPECT_EQ(model->DeleteDescription(), "Remove");
    EXPECT_FALSE(model->IsDeleteAllowed());
    EXPECT_EQ(model->TagsCount(), 2);
    EXPECT_EQ(model->UserProfiles()->Count(), 2);
    EXPECT_EQ(tags->Reported.value(QStringLiteral("d1")).size(), 2);
}

TEST_F(DashboardOnlineFileModelTest, ACloudDocumentNeverLoadedItsThumbnails)
{
    // The fake returns this 60 by 80 picture whatever size is asked for, so the widths and heights
    // at the end must come from the picture and not from the request.
    resources->Thumbnail = QImage(60, 80, QImage::Format_ARGB32);
    resources->Thumbnail.fill(Qt::darkCyan);
    auto model = Make(Record(QStringLiteral("d1"), UserRole::Owner, 1, {}));
    QStringList changes;
    auto changed = model->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });

    struct Case
    {
        const char* name;
        std::function<QImage()> read;
        QString request;
    };
    // A request is logged as the id and the size asked for. The three sizes differ, so the
    // requests for one thumbnail can be counted apart from the others.
    const Case cases[] = {
        {"grid", [&] { return model->GridThumbnail(); }, QStringLiteral("d1 80x106")},
        {"list", [&] { return model->ListThumbnail(); }, QStringLiteral("d1 31x36")},
        {"details", [&] { return model->DetailsThumbnail(); }, QStringLiteral("d1 177x236")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is not used; this read serves to start the load. The polling below may read
        // many times, yet the request is logged once.
        c.read();
        ASSERT_TRUE(Eventually([&] { return !c.read().isNull(); }, 5000));
        EXPECT_EQ(c.read().size(), QSize(60, 80));
        EXPECT_EQ(resources->ThumbnailRequests.count(c.request), 1) << "a picture held is not asked again";
    }
    EXPECT_EQ(model->GridThumbnailWidth(), 60);
    EXPECT_EQ(model->GridThumbnailHeight(), 80);
    EXPECT_EQ(model->ListThumbnailWidth(), 60);
    EXPECT_EQ(model->ListThumbnailHeight(), 80);
    for (const char* name : {"GridThumbnail", "ListThumbnail", "DetailsThumbnail"})
        EXPECT_TRUE(changes.contains(QLatin1String(name))) << name;
}

TEST_F(DashboardOnlineFileModelTest, AThumbnailTheServiceHasNotIsAskedAgainOnTheNextRead)
{
    auto model = Make(Record(QStringLiteral("d2"), UserRole::Owner, 1, {}));
    model->GridThumbnail();
    // The request has to be logged before the picture is supplied, so that this first load ends
    // with nothing. An empty result is not kept: a later read asks again, and that second request
    // brings the picture and ends the asking.
    ASSERT_TRUE(Eventually([&] { return resources->ThumbnailRequests.size() == 1; }, 5000));
    resources->Thumbnail = QImage(8, 8, QImage::Format_ARGB32);
    ASSERT_TRUE(Eventually([&] { return !model->GridThumbnail().isNull(); }, 5000));
    EXPECT_EQ(resources->ThumbnailRequests, (QStringList{"d2 80x106", "d2 80x106"}));
    EXPECT_EQ(model->GridThumbnailWidth(), 8);
}

TEST_F(DashboardOnlineFileModelTest, ADisposedEntryStopsFollowingTheStream)
{
    auto model = Make(Record(QStringLiteral("d1"), UserRole::Owner, 2));
    model->Dispose();
    // Carries this document's own id, so without the disposal the title would change to "Later".
    auto newer = Record(QStringLiteral("d1"), UserRole::Owner, 2);
    newer.Title = QStringLiteral("Later");
    Cloud::Events::DocumentMetaDataEventArgs mine(false);
    mine.Modified = QList<DocumentMetaDataDto>{newer};
    repository->Push(mine);
    EXPECT_EQ(model->Name(), "Plan d1");
}

TEST_F(DashboardOnlineFileModelTest, AFailedInitialisationStillCompletes)
{
    repository->FailDocuments = true;
    // Create is called directly because Make expects a successful load. The failure comes back as
    // false from the task, not as an exception.
    auto model = DashboardOnlineFileModel::Create(repository, resources,
                                                  std::make_shared<Cloud::Services::DashboardAddresses>(), tags, files, ui,
                                                  settings, cloud, Record(QStringLiteral("d1"), UserRole::Owner, 1));
    EXPECT_FALSE(Kestrova::Testing::WaitFor(model->EnsureInitialized()));
    EXPECT_EQ(model->Name(), "Plan d1") << "the entry keeps its record";
}

TEST_F(DashboardOnlineFileModelTest, AMissingServiceIsNamed)
{
    try {
        DashboardOnlineFileModel::Create(repository, resources, std::make_shared<Cloud::Services::DashboardAddresses>(),
                                         nullptr, files, ui, settings, cloud, Record(QStringLiteral("d1"), UserRole::Owner, 1));
        ADD_FAILURE() << "made";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "fileTagService");
    }
}

TEST_F(DashboardOnlineFileModelTest, TheShortDateIsTheDateAtTheValuesOwnOffset)
{
    const QLocale before;
    // The short format depends on the locale, so a fixed one is set for the test and the former
    // default put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QDateTime lateUtc(QDate(2026, 3, 1), QTime(23, 30), Qt::OffsetFromUTC, 0);
    // Seen from +05:00 this is already 2 March; the text keeps 1 March.
    ASSERT_EQ(lateUtc.toOffsetFromUtc(5 * 3600).date(), QDate(2026, 3, 2));
    const QString expected = QLocale().toString(QDate(2026, 3, 1), QLocale::ShortFormat);
    EXPECT_EQ(IDashboardFileModel::GetShortDateString(lateUtc), expected);
    EXPECT_EQ(IDashboardFileModel::GetShortDateString(QDateTime(QDate(2026, 3, 1), QTime(23, 30), Qt::UTC)), expected);
    // 1:00 on 2 March at +05:00 is 20:00 on 1 March in UTC, so a conversion to UTC would show the
    // wrong day.
    const QDateTime earlyEast(QDate(2026, 3, 2), QTime(1, 0), Qt::OffsetFromUTC, 5 * 3600);
    EXPECT_EQ(IDashboardFileModel::GetShortDateString(earlyEast),
              QLocale().toString(QDate(2026, 3, 2), QLocale::ShortFormat))
        << "not moved back to UTC's 1 March either";
    EXPECT_TRUE(IDashboardFileModel::GetShortDateString(QDateTime()).isEmpty());
    QLocale::setDefault(before);
}

TEST_F(DashboardOnlineFileModelTest, ThePresentationFunctions)
{
    const QImage picture(2, 2, QImage::Format_ARGB32);
    EXPECT_TRUE(IDashboardFileModel::ShowDefaultIcon(QImage(), false));
    EXPECT_FALSE(IDashboardFileModel::ShowDefaultIcon(picture, false));
    EXPECT_FALSE(IDashboardFileModel::ShowDefaultIcon(QImage(), true));
    // The fill is a variant holding one of two types: a white colour without a picture, the
    // picture itself with one. A reader has to ask for the right type.
    EXPECT_EQ(IDashboardFileModel::GetFill(QImage()).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(IDashboardFileModel::GetFill(picture).value<QImage>().size(), picture.size());
    // A local entry is neither shared nor "online but not shared", whatever its count.
    EXPECT_FALSE(IDashboardFileModel::IsShared(false, 3));
    EXPECT_FALSE(IDashboardFileModel::IsOnlineButNotShared(false, 0));
}

} // namespace dashboard_online_file_model_test
