// The page template service: the colour file, the catalogue and the user's
// templates kept in step with the cloud cache.
#include "Views/Dashboard/v2/BlankDocument/PageTemplateFakes.h"

#include "AppStrings.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/DocumentTemplateOperations.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>

namespace document_template_service_test {

using namespace Kestrova::Testing::PageTemplates;
using Kestrova::AppData::User::AppUserKestrovaAccountSystemState;
using Kestrova::Cloud::Data::Document::DocumentTemplateDto;
using Kestrova::Cloud::Events::DocumentTemplatesDataEventArgs;
using Kestrova::Data::ColorOption;
using Kestrova::Enumerations::UserLoginStatus;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Shared::Diagnostics::Logging::Testing::LoggerFixture;
using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Document::Enumerations::OverlayCategoryType;
using Kestrova::Shared::Document::Enumerations::PageOverlayMode;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Testing::WaitFor;
using Kestrova::Views::Dashboard::v2::BlankDocument::DocumentTemplateOperations;
using Kestrova::Views::Dashboard::v2::BlankDocument::DocumentTemplateService;

// A cloud record with just an id and a name. The default name "T" lets a test tell whether a held
// template was renamed or replaced.
std::shared_ptr<const DocumentTemplateDto> Dto(const char* id, const char* name = "T")
{
    auto dto = std::make_shared<DocumentTemplateDto>();
    dto->Id = QString::fromLatin1(id);
    dto->Name = QString::fromLatin1(name);
    return dto;
}

// Keeps the list's order, so comparing ids checks the order as well.
QStringList Ids(const DocumentTemplateService::TemplateList& templates)
{
    QStringList ids;
    for (const auto& entry : templates)
        ids.append(entry->Id);
    return ids;
}

// The ARGB values in list order; names and kinds are not compared.
QList<std::uint32_t> Colours(const QList<ColorOption>& options)
{
    QList<std::uint32_t> colours;
    for (const auto& option : options)
        colours.append(option.Color().Value());
    return colours;
}

// Runs the real service on a real colour file in a folder of its own, with fakes for the cloud,
// the downloads, the PDF service and the template cache.
class DocumentTemplateServiceTest : public LoggerFixture
{
protected:
    void SetUp() override
    {
        Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
        Kestrova::Testing::UseAppStrings();
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath("local"));
        QDir().mkpath(dir.filePath("cache"));
        repository = std::make_shared<TemplateRepository>(dir.filePath("cache"));
        // Wraps the real upload operations, so a test can count the calls while the request itself
        // still reaches the fake cloud.
        uploads = std::make_shared<TemplateUploads>(std::make_shared<DocumentTemplateOperations>(cloud));
    }

    QString ColoursPath() const { return dir.filePath("local/CustomOverlayColors.json"); }

    // Opening for writing empties the file first. Call this before Make, because the service reads
    // its colours while it initialises.
    void WriteColours(const QByteArray& bytes)
    {
        QFile file(ColoursPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray StoredColours() const
    {
        QFile file(ColoursPath());
        // A missing file and an empty one both read as no bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each call builds a new service over the same account, cloud, repository and folder, so what
    // an earlier one stored is there for the next.
    std::shared_ptr<DocumentTemplateService> Make()
    {
        auto service = DocumentTemplateService::Create(
            std::make_shared<TemplateSettings>(), account, downloads, pdf, uploads, cloud, repository,
            std::make_shared<TemplateFileSystem>(dir.filePath("local")), cache);
        WaitFor(service->WaitForInitialization());
        return service;
    }

    // The list is pushed before the service exists, as a cloud cache that was filled before the
    // service asked.
    std::shared_ptr<DocumentTemplateService> SignedInWith(const QStringList& ids)
    {
        account->SetLoginStatus(UserLoginStatus::IsLoggedIn);
        DocumentTemplatesDataEventArgs first(true);
        // An empty list is still a list: SignedInWith({}) reports a user without templates, which
        // differs from reporting no list.
        first.List.emplace();
        for (const auto& id : ids)
            first.List->append(Dto(id.toLatin1().constData()));
        // The temporary Latin-1 bytes above live until the end of their statement, and Dto copies
        // them into a QString before that.
        repository->Push(first);
        auto service = Make();
        // Template changes are applied through the event loop, so tests process events here and
        // after each later Push.
        QCoreApplication::processEvents();
        return service;
    }

    // Declared first and so destroyed last, after the objects that use the folder.
    QTemporaryDir dir;
    std::shared_ptr<AppUserKestrovaAccountSystemState> account = std::make_shared<AppUserKestrovaAccountSystemState>();
    std::shared_ptr<TemplateDownloads> downloads = std::make_shared<TemplateDownloads>();
    std::shared_ptr<TemplatePdfService> pdf = std::make_shared<TemplatePdfService>();
    std::shared_ptr<TemplateCloud> cloud = std::make_shared<TemplateCloud>();
    std::shared_ptr<TemplateUploads> uploads;
    std::shared_ptr<TemplateRepository> repository;
    std::shared_ptr<SwitchableCache> cache = std::make_shared<SwitchableCache>();
};

// ARGB values. Entries 0 and 3 are equal, which the removal tests rely on.
const QList<std::uint32_t> kDefaultColours{0xFFFF4D5C, 0xFFD44021, 0xFFE453AA, 0xFFFF4D5C, 0xFFF48400,
                                           0xFFFFA42B, 0xFFFFCC18, 0xFFFFE13A, 0xFF7BF068, 0xFF0CCD77,
                                           0xFF578EFF, 0xFF3B76EC, 0xFFA467F3, 0xFF8039DC};

TEST_F(DocumentTemplateServiceTest, NoColourFileGivesTheFourteenDefaultsWrittenInMemberOrder)
{
    const auto service = Make();
    EXPECT_EQ(Colours(service->CustomColorOptions()), kDefaultColours);
    for (const auto& option : service->CustomColorOptions()) {
        EXPECT_EQ(option.Name(), QStringLiteral("Custom color"));
        EXPECT_TRUE(option.IsColor());
    }
    // ordered_json keeps the keys as they stand in the file. The plain json type sorts them, which
    // would hide a wrong member order.
    const auto written = nlohmann::ordered_json::parse(StoredColours().toStdString());
    ASSERT_EQ(written.size(), 14u);
    // Pins one whole record: the eight ARGB digits without a prefix, and IsCustomColor false even
    // for the user's own colours.
    EXPECT_EQ(written[0].dump(),
              R"({"Color":"FFFF4D5C","Name":"Custom color","IsColor":true,"IsCustomColor":false,"IsCamera":false,"IsPattern":false})");
    EXPECT_EQ(written[3]["Color"], "FFFF4D5C");
    // Standard colours first, White to Brown bag.
    const auto all = service->AllColorOptions();
    ASSERT_EQ(all.size(), 9 + 14);
    EXPECT_EQ(all.first().Key(), QStringLiteral("White"));
    EXPECT_EQ(all[8].Key(), QStringLiteral("BrownBag"));
    // The custom colours start at position 9, straight after the standard ones.
    EXPECT_EQ(Colours(all.mid(9)), kDefaultColours);
}

TEST_F(DocumentTemplateServiceTest, TheColourFileDecidesTheUsersColours)
{
    struct Case
    {
        const char* file;
        QList<std::uint32_t> colours;
        bool logsFailure;
    };
    // An empty array is a valid choice and does not bring the defaults back. Keys are read in
    // either case and missing members are fine. The last three fail as a whole and give the
    // defaults: text cut short, an object in place of the array, and a colour that is not
    // hexadecimal.
    const Case cases[] = {
        {"[]", {}, false},
        {R"([{"Color":"FF00FF00"},{"color":"80112233","name":"Mine","IsCamera":true}])", {0xFF00FF00, 0x80112233}, false},
        {"[{\"Color\":", kDefaultColours, true},
        {R"({"Color":"FF00FF00"})", kDefaultColours, true},
        {R"([{"Color":"blue"}])", kDefaultColours, true},
    };
    for (const auto& c : cases) {
        // A new sink for each row, so an error logged by an earlier row cannot satisfy this one.
        auto sink = AttachSink(SeverityLevel::Information);
        WriteColours(c.file);
        const auto service = Make();
        EXPECT_EQ(Colours(service->CustomColorOptions()), c.colours) << c.file;
        // Holds for the entry stored with IsCamera true as well: what is read back is a plain
        // colour.
        for (const auto& option : service->CustomColorOptions())
            EXPECT_TRUE(option.IsColor()) << c.file;
        // A file that cannot be read is not overwritten with the defaults, so its contents are not
        // lost.
        EXPECT_EQ(StoredColours(), QByteArray(c.file)) << "the file is kept as it is: " << c.file;
        const auto failure = std::find_if(sink->Entries.begin(), sink->Entries.end(), [](const auto& e) {
            return e.IsError && e.OtherInfo == QStringLiteral("Failed to deserialize custom color option - Adding defaults");
        });
        EXPECT_EQ(failure != sink->Entries.end(), c.logsFailure) << c.file;
        if (failure != sink->Entries.end()) {
            ASSERT_TRUE(failure->Properties.has_value());
            // The log entry carries the text that failed to parse.
            EXPECT_EQ(failure->Properties->Value(QStringLiteral("json")), QString::fromUtf8(c.file));
        }
    }
}

TEST_F(DocumentTemplateServiceTest, TwoQuickAddsAreBothStoredInCallOrder)
{
    // Starting from no colours leaves just the two added ones to compare.
    WriteColours("[]");
    const auto service = Make();
    // Both adds are started before either is waited for. The second must build on the first one's
    // result: saving from the list as it stood at the call would lose a colour.
    auto first = service->AddCustomColor(ColorOption(QString(), ColorComponents(0xFF000001u), ColorOption::Type::Color));
    auto second = service->AddCustomColor(ColorOption(QString(), ColorComponents(0xFF000002u), ColorOption::Type::Color));
    WaitFor(first);
    WaitFor(second);
    EXPECT_EQ(Colours(service->CustomColorOptions()), (QList<std::uint32_t>{0xFF000001u, 0xFF000002u}));
    // The file is read back as well, because a lost update could show there and not in memory.
    EXPECT_EQ(Colours(DocumentTemplateService::DeserializeColorOptions(StoredColours())),
              (QList<std::uint32_t>{0xFF000001u, 0xFF000002u}));
    // The file was empty when the service initialised, so this list was made as 9 + 0 and the two
    // later colours are not in it.
    EXPECT_EQ(service->AllColorOptions().size(), 9) << "the all-colours list is computed once";
}

TEST_F(DocumentTemplateServiceTest, RemovingOneOfTwoEqualColoursDropsBoth)
{
    const auto service = Make();
    // Entry 3 is the second of the two equal reds. Removal goes by colour value, so entry 0 goes
    // with it.
    WaitFor(service->RemoveCustomColor(service->CustomColorOptions()[3]));
    auto expected = kDefaultColours;
    // Built from the defaults without both reds: 14 - 2 = 12, the rest in their old order.
    expected.removeAll(0xFFFF4D5Cu);
    ASSERT_EQ(expected.size(), 12);
    EXPECT_EQ(Colours(service->CustomColorOptions()), expected);
    EXPECT_EQ(Colours(DocumentTemplateService::DeserializeColorOptions(StoredColours())), expected);
    // A colour not held changes nothing.
    WaitFor(service->RemoveCustomColor(ColorOption(QString(), ColorComponents(0xFF123456u), ColorOption::Type::Color)));
    EXPECT_EQ(Colours(service->CustomColorOptions()), expected);
}

TEST_F(DocumentTemplateServiceTest, AFailingSaveChangesNeitherTheListNorTheFile)
{
    const auto service = Make();
    const QByteArray before = StoredColours();
    // Set after Make, so the defaults are already in the file and the bytes kept above are a full
    // list.
    cache->FailSaves = true;
    // Both failures reach the caller, and the held list changes only once the save has succeeded.
    // Otherwise memory and file would differ until the next start.
    EXPECT_ANY_THROW(WaitFor(service->AddCustomColor(ColorOption(QString(), ColorComponents(0xFF010203u), ColorOption::Type::Color))));
    EXPECT_ANY_THROW(WaitFor(service->RemoveCustomColor(service->CustomColorOptions()[1])));
    EXPECT_EQ(Colours(service->CustomColorOptions()), kDefaultColours);
    EXPECT_EQ(StoredColours(), before);
    cache->FailSaves = false;
    // The same colour again, now saved: 14 + 1 = 15. A lock still held after the failures would
    // leave this waiting.
    WaitFor(service->AddCustomColor(ColorOption(QString(), ColorComponents(0xFF010203u), ColorOption::Type::Color)));
    EXPECT_EQ(service->CustomColorOptions().size(), 15) << "the lock was released by the failures";
}

TEST_F(DocumentTemplateServiceTest, TheSelectedColourIsWhiteUntilChosenAndNotifiesOnChange)
{
    const auto service = Make();
    // Declared before the subscription, whose handler writes to it by reference, so it outlives
    // the handler.
    QStringList changes;
    auto changed = service->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    EXPECT_EQ(service->SelectedColorOption().Key(), QStringLiteral("White"));
    // Reading the default does not count as choosing it, so nothing is raised.
    EXPECT_TRUE(changes.isEmpty());
    const ColorOption beige = service->StandardColorOptions()[5];
    service->SetSelectedColorOption(beige);
    // The second call sets an equal value and must stay silent: two calls, one notification.
    service->SetSelectedColorOption(beige);
    EXPECT_EQ(changes, QStringList{QStringLiteral("SelectedColorOption")});
    EXPECT_EQ(service->SelectedColorOption(), beige);
}

TEST_F(DocumentTemplateServiceTest, TheCatalogueListsTheHexagonalGridsInTheirOwnOrder)
{
    const auto service = Make();
    const auto& catalogue = service->StandardTemplates();
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue.at(OverlayCategoryType::Notetaking).first(), PageOverlayMode::None);
    const auto& grids = catalogue.at(OverlayCategoryType::GridsAndGraphs);
    // Fatal, because positions 11 to 14 are read next.
    ASSERT_EQ(grids.size(), 15);
    QList<int> hexagonal;
    // The last four of the 15 grids. Their enum values come out as 16, 18, 17, 19, so the
    // catalogue's order must not be rebuilt by sorting the values.
    for (int i = 11; i < 15; ++i)
        hexagonal.append(static_cast<int>(grids[i]));
    EXPECT_EQ(hexagonal, (QList<int>{16, 18, 17, 19}));
    EXPECT_EQ(catalogue.at(OverlayCategoryType::Music).size(), 3);
    EXPECT_EQ(service->MaxCustomTemplateCount(), 20);
    EXPECT_EQ(service->MaxTemplateNameLength(), 150);
}

TEST_F(DocumentTemplateServiceTest, CloudChangesAddRemoveAndReplaceTheHeldTemplates)
{
    const auto service = SignedInWith({"a", "b"});
    EXPECT_EQ(Ids(service->DocumentTemplates()), (QStringList{"a", "b"}));
    QStringList changes;
    auto changed = service->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });

    DocumentTemplatesDataEventArgs known(false);
    // Same id as a held template but another name. The held entry keeps its name, so an addition
    // does not serve as a rename.
    known.Added = DocumentTemplatesDataEventArgs::Templates{Dto("a", "again")};
    repository->Push(known);
    QCoreApplication::processEvents();
    EXPECT_EQ(Ids(service->DocumentTemplates()), (QStringList{"a", "b"}));
    EXPECT_EQ(service->DocumentTemplates().first()->Name, QStringLiteral("T"));
    EXPECT_TRUE(changes.isEmpty()) << "a template already held is not added again";

    DocumentTemplatesDataEventArgs removal(false);
    // One id that is held and one that is not. Each raises its own notification, so two are
    // expected while one template goes.
    removal.Removed = DocumentTemplatesDataEventArgs::Templates{Dto("b"), Dto("x")};
    repository->Push(removal);
    QCoreApplication::processEvents();
    EXPECT_EQ(Ids(service->DocumentTemplates()), QStringList{"a"});
    EXPECT_EQ(changes, (QStringList{"RemovedTemplateId", "RemovedTemplateId"})) << "also for one not held";
    // Keeps the last id reported. A listener that wants each of them has to read it during the
    // notification.
    EXPECT_EQ(service->RemovedTemplateId(), QStringLiteral("x"));

    // Forgets the removals, so the next comparison sees what the addition raises.
    changes.clear();
    DocumentTemplatesDataEventArgs added(false);
    added.Added = DocumentTemplatesDataEventArgs::Templates{Dto("c", "New")};
    // The list comes along with the addition. Only AddedTemplate is raised, not DocumentTemplates
    // as well, which would make the pages take in the same change twice.
    added.List = DocumentTemplatesDataEventArgs::Templates{Dto("c", "New"), Dto("a")};
    repository->Push(added);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, QStringList{"AddedTemplate"});
    ASSERT_TRUE(service->AddedTemplate());
    EXPECT_EQ(service->AddedTemplate()->Name, QStringLiteral("New"));
    EXPECT_EQ(Ids(service->DocumentTemplates()), (QStringList{"c", "a"})) << "the list replaces, in its order";
}

// A first list is the whole list of whoever is signed in now: an empty one
// (the next user's, who has none) was taken as no news, and a list that
// named no change replaced the held one without telling the pages.
TEST_F(DocumentTemplateServiceTest, AFirstListReplacesTheHeldTemplatesEvenEmptyAndTellsThePages)
{
    const auto service = SignedInWith({"a", "b"});
    QStringList changes;
    auto changed = service->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });

    struct Case
    {
        const char* what;
        // Unset means that the cloud cache sent no list, which is not the same as sending an empty
        // one.
        std::optional<QStringList> listed;
        QStringList held;
        QStringList told;
    };
    // The rows run one after the other on one service, so each starts from what the last one left:
    // a and b become c, c stays without a notification, then nothing is held, then d, and a
    // missing list empties it again.
    const Case cases[] = {
        {"another user's list", QStringList{"c"}, {"c"}, {"DocumentTemplates"}},
        {"the same list again", QStringList{"c"}, {"c"}, {}},
        {"an empty list", QStringList{}, {}, {"DocumentTemplates"}},
        {"a user with nothing stored", QStringList{"d"}, {"d"}, {"DocumentTemplates"}},
        {"no list at all", std::nullopt, {}, {"DocumentTemplates"}},
    };
    for (const auto& row : cases) {
        changes.clear();
        DocumentTemplatesDataEventArgs first(true);
        // Without a value, List stays unset and the first event carries no list.
        if (row.listed) {
            first.List.emplace();
            for (const auto& id : *row.listed)
                first.List->append(Dto(id.toLatin1().constData()));
        }
        repository->Push(first);
        QCoreApplication::processEvents();
        EXPECT_EQ(Ids(service->DocumentTemplates()), row.held) << row.what;
        EXPECT_EQ(changes, row.told) << row.what;
    }
}

TEST_F(DocumentTemplateServiceTest, SignOutClearsTheTemplatesAndTellsTheListeners)
{
    const auto service = SignedInWith({"a", "b"});
    // Brings the refreshed flag to true, so that the sign-out has something to reset.
    WaitFor(service->RefreshCloudTemplates());
    EXPECT_EQ(downloads->Refreshed, QList<int>{16});
    EXPECT_TRUE(service->HasRefreshedCloudTemplatesAtLeastOnce());
    // Chosen before the subscription below, so its own notification is not among the changes
    // compared.
    service->SetSelectedColorOption(service->StandardColorOptions()[2]);
    QStringList changes;
    auto changed = service->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    // Both steps of a sign-out, handled in one go: the listeners hear of it once and not once per
    // status.
    account->SetLoginStatus(UserLoginStatus::IsLoggingOut);
    account->SetLoginStatus(UserLoginStatus::IsLoggedOut);
    QCoreApplication::processEvents();
    EXPECT_TRUE(service->DocumentTemplates().isEmpty());
    // Reset, so that the next user's first refresh is not taken as already done.
    EXPECT_FALSE(service->HasRefreshedCloudTemplatesAtLeastOnce());
    EXPECT_EQ(changes, QStringList{"DocumentTemplates"});
    EXPECT_EQ(service->SelectedColorOption().Key(), QStringLiteral("DarkGray")) << "colours stay";
    EXPECT_EQ(service->CustomColorOptions().size(), 14);
}

TEST_F(DocumentTemplateServiceTest, ASignInStartedWhileSignedInEmptiedTheTemplates)
{
    struct Case
    {
        const char* name;
        QList<UserLoginStatus> steps;
        QStringList held;
    };
    // Starting a sign-in keeps the templates, because it may end with the user still signed in.
    // They go only when it ends signed out.
    const Case cases[] = {
        {"a sign-in that starts", {UserLoginStatus::IsLoggingIn}, {"a", "b"}},
        {"a sign-in that ends signed in", {UserLoginStatus::IsLoggingIn, UserLoginStatus::IsLoggedIn}, {"a", "b"}},
        {"a sign-in that ends signed out", {UserLoginStatus::IsLoggingIn, UserLoginStatus::IsLoggedOut}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each row. SignedInWith also puts the shared account back to logged in
        // after the row before it changed the status.
        const auto service = SignedInWith({"a", "b"});
        for (const UserLoginStatus step : c.steps) {
            account->SetLoginStatus(step);
            // Processed after each step, so the service handles the status in between and not just
            // the final one.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Ids(service->DocumentTemplates()), c.held);
    }
}

TEST_F(DocumentTemplateServiceTest, FewerWantedThanHeldGivesACopyElseTheHeldList)
{
    const auto service = SignedInWith({"a", "b", "c"});
    // Asking for exactly as many as are held gives a copy already; the held list itself comes back
    // only for a larger number.
    const auto copy = service->GetDocumentTemplates(3);
    EXPECT_EQ(Ids(copy), (QStringList{"a", "b", "c"}));
    // Tells a copy from the list itself: QList shares its buffer when simply assigned, so equal
    // entries in separate buffers mean a copy was built.
    EXPECT_FALSE(copy.isSharedWith(service->DocumentTemplates()));
    EXPECT_EQ(Ids(service->GetDocumentTemplates(2)), (QStringList{"a", "b"}));
    // Four wanted of three held: the same buffer as the held list, with nothing copied.
    EXPECT_TRUE(service->GetDocumentTemplates(4).isSharedWith(service->DocumentTemplates()));
    EXPECT_TRUE(service->GetDocumentTemplates(0).isEmpty());
}

TEST_F(DocumentTemplateServiceTest, AMissingThumbnailIsReadOnceMore200msLater)
{
    const auto service = Make();
    auto time = std::make_shared<Kestrova::Shared::Types::Async::VirtualTimeSource>();
    // The time source is shared by the whole process, so the old one is kept and put back at the
    // end. Otherwise later tests would wait on a clock that nobody advances.
    auto previous = Kestrova::Shared::Types::Async::TimeSource::SetCurrent(time);
    // One entry per read: the first finds nothing, the second finds the picture.
    repository->PendingThumbnails = {std::nullopt, QByteArray("png")};
    auto reading = service->GetTemplateThumbnail(QStringLiteral("t"));
    // Lets the read get as far as its wait before the clock moves.
    QCoreApplication::processEvents();
    EXPECT_EQ(repository->ThumbnailReads, 1);
    // One millisecond short of the delay, so there must still be one read. The step below makes it
    // exactly 200.
    time->Advance(std::chrono::milliseconds(199));
    QCoreApplication::processEvents();
    EXPECT_EQ(repository->ThumbnailReads, 1);
    time->Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(WaitFor(reading), QByteArray("png"));
    EXPECT_EQ(repository->ThumbnailReads, 2);

    // Still missing after the retry: empty, with no third read.
    repository->PendingThumbnails = {QByteArray(), std::nullopt};
    auto again = service->GetTemplateThumbnail(QStringLiteral("t"));
    time->Advance(std::chrono::milliseconds(200));
    EXPECT_TRUE(WaitFor(again).isEmpty());
    EXPECT_EQ(repository->ThumbnailReads, 4);

    repository->Thumbnails.insert(QStringLiteral("t"), "jpg");
    // The virtual clock is not advanced here, so a read that waited would not finish.
    EXPECT_EQ(WaitFor(service->GetTemplateThumbnail(QStringLiteral("t"))), QByteArray("jpg")) << "no wait when present";
    Kestrova::Shared::Types::Async::TimeSource::SetCurrent(previous);
}

TEST_F(DocumentTemplateServiceTest, AnAddedTemplateIsUploadedWithItsRecordAndHeld)
{
    const auto service = SignedInWith({});
    auto page = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 612, 792}})->GetPage(1);
    auto thumbnail = Kestrova::Shared::Services::Storage::ByteStream::FromBytes("thumb");
    // Leaves the stream at its end, as a caller that has already used it would. Unless the service
    // rewinds it, the stored thumbnail would be empty.
    thumbnail->ReadAll();
    QStringList changes;
    auto changed = service->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    ASSERT_TRUE(WaitFor(service->AddTemplate(page, 1, QStringLiteral("Lined"), PaperSize::USLetter(), true, thumbnail)));
    ASSERT_EQ(service->DocumentTemplates().size(), 1);
    const auto held = service->DocumentTemplates().first();
    // The generated id is 32 characters in lower case. It names the cached file and the cloud
    // record, so the three have to agree.
    EXPECT_EQ(held->Id.size(), 32);
    EXPECT_EQ(held->Id, held->Id.toLower());
    EXPECT_EQ(held->Name, QStringLiteral("Lined"));
    EXPECT_EQ(held->PaperSize, PaperSize::USLetter());
    // The same object as the one in the list, not an equal copy.
    EXPECT_EQ(service->AddedTemplate(), held);
    EXPECT_EQ(changes, QStringList{"AddedTemplate"});
    // The entry carries the template's name and shows that the flatten flag, passed as true,
    // reached the PDF service.
    EXPECT_EQ(pdf->Written, QStringList{"Lined by Ada flat"});
    EXPECT_EQ(cloud->Record.Id, held->Id);
    EXPECT_EQ(cloud->Record.Name, QStringLiteral("Lined"));
    EXPECT_EQ(cloud->Record.PageSize, QStringLiteral("USLetter"));
    // The uploaded file is named after the id and not after the template's name, which the user
    // can change.
    EXPECT_EQ(cloud->FileName, held->Id + QStringLiteral("-template.pdf"));
    EXPECT_EQ(cloud->UploadedBytes, QByteArray("%PDF-1.7 page"));
    EXPECT_EQ(cloud->Compression, Kestrova::Enumerations::FileCompressionType::None);
    EXPECT_EQ(cloud->CorrelationId.size(), 32);
    EXPECT_EQ(repository->Thumbnails.value(held->Id), QByteArray("thumb")) << "read from its start";
    // The PDF stays in the cache after a good upload, so the template can be opened from there.
    EXPECT_TRUE(QFile::exists(repository->PdfPath(held->Id)));

    // A custom size is sent as such.
    WaitFor(service->AddTemplate(page, 1, QStringLiteral("Odd"), PaperSize(Kestrova::Shared::Types::Numerics::UDouble(100.0), Kestrova::Shared::Types::Numerics::UDouble(200.0)), false, nullptr));
    // 100 by 200 matches no named paper size.
    EXPECT_EQ(cloud->Record.PageSize, QStringLiteral("Custom"));
}

TEST_F(DocumentTemplateServiceTest, AFailedUploadReturnsFalseDeletesTheFileAndChangesNothing)
{
    const auto service = SignedInWith({"a"});
    auto page = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 612, 792}})->GetPage(1);
    // The cloud can fail in two ways, by answering false and by throwing. The caller gets false
    // both times.
    for (const bool throws : {false, true}) {
        // A new sink for each way, since only the second is expected to log an error.
        auto sink = AttachSink(SeverityLevel::Warning);
        cloud->UploadAnswer = false;
        cloud->ThrowOnUpload = throws;
        QStringList changes;
        auto changed = service->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
        EXPECT_FALSE(WaitFor(service->AddTemplate(page, 1, QStringLiteral("Lined"), PaperSize::A4(), false, nullptr)));
        EXPECT_EQ(Ids(service->DocumentTemplates()), QStringList{"a"});
        // The template is held and announced only after the upload succeeded, so there is nothing
        // to take back.
        EXPECT_TRUE(changes.isEmpty());
        // The PDF is written to the cache before it can be uploaded, so a failure has to remove it
        // or files would pile up without a template.
        EXPECT_TRUE(QDir(dir.filePath("cache")).entryList(QDir::Files).isEmpty()) << "the cache file is deleted";
        EXPECT_TRUE(repository->Thumbnails.isEmpty());
        const bool logged = std::any_of(sink->Entries.begin(), sink->Entries.end(), [](const auto& e) {
            return e.IsError && e.OtherInfo == QStringLiteral("Failed to upload document custom template to the cloud.");
        });
        // A plain refusal is an answer and is not logged as an error; an exception is.
        EXPECT_EQ(logged, throws);
    }
}

TEST_F(DocumentTemplateServiceTest, ATemplateThePdfServiceDidNotWriteIsNotUploaded)
{
    const auto service = SignedInWith({});
    auto sink = AttachSink(SeverityLevel::Warning);
    // The PDF service reports no failure but leaves no file. The service has to notice that itself
    // and stop before the upload.
    pdf->WritesNothing = true;
    auto page = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 612, 792}})->GetPage(1);
    EXPECT_FALSE(WaitFor(service->AddTemplate(page, 1, QStringLiteral("Lined"), PaperSize::A4(), false, nullptr)));
    EXPECT_EQ(uploads->Calls, 0);
    EXPECT_TRUE(std::any_of(sink->Entries.begin(), sink->Entries.end(),
                            [](const auto& e) { return e.Message == QStringLiteral("Fail to create template pdf file"); }));
}

// The limits belong to the dialogs and the custom templates page: a page
// saved as a template from a document is kept whatever the count or name.
TEST_F(DocumentTemplateServiceTest, NamesAndATwentyFirstTemplateAreKeptAsGiven)
{
    // Ids t0 to t19, as many as MaxCustomTemplateCount reports.
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(QStringLiteral("t%1").arg(i));
    auto page = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 612, 792}})->GetPage(1);
    struct Case
    {
        QStringList held;
        QString name;
        bool added;
    };
    // An empty name, a blank one, 151 characters against a reported limit of 150, and one template
    // more than the reported 20 are all accepted. The rows at 150 characters and with 19 held sit
    // just inside the limits.
    const Case cases[] = {
        {{}, QString(), true},
        {{}, QStringLiteral("  \t"), true},
        {{}, QString(151, u'x'), true},
        {{}, QString(150, u'x'), true},
        {twenty.mid(0, 19), QStringLiteral("Twentieth"), true},
        {twenty, QStringLiteral("Twenty-first"), true},
    };
    for (const auto& c : cases) {
        const auto service = SignedInWith(c.held);
        auto sink = AttachSink(SeverityLevel::Warning);
        // The upload counter runs on across the rows, so each row compares the difference.
        const int before = uploads->Calls;
        EXPECT_EQ(WaitFor(service->AddTemplate(page, 1, c.name, PaperSize::A4(), false, nullptr)), c.added) << c.name.size();
        EXPECT_EQ(uploads->Calls - before, c.added ? 1 : 0) << c.name.size();
        EXPECT_EQ(service->DocumentTemplates().size(), c.held.size() + (c.added ? 1 : 0));
        // Not even a warning is logged for going over a limit.
        EXPECT_TRUE(sink->Entries.empty()) << c.name.size();
        if (c.added) {
            // The name is kept to the character, blanks included, and the new template goes to the
            // end of the list.
            EXPECT_EQ(service->DocumentTemplates().back()->Name, c.name);
        }
    }
}

TEST_F(DocumentTemplateServiceTest, TheDocumentOpenedForATemplateIsClosedOnceItsPageIsWritten)
{
    const auto service = SignedInWith({});
    // Two pages, because the template is made from page 2.
    auto opened = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 612, 792}, {0, 0, 595, 842}});
    pdf->OpenedDocument = opened;
    auto source = std::make_shared<Kestrova::Shared::Services::Storage::FileWrapper>(
        dir.filePath("Source.pdf"), Kestrova::Shared::Services::Storage::StorageType::External);
    // The first null is the document: the service opens one from the file itself, so it also has
    // to close it.
    EXPECT_TRUE(WaitFor(service->AddTemplate(source, 2, QStringLiteral("Second"), PaperSize::A4(), false, nullptr, nullptr)));
    EXPECT_EQ(pdf->Opened, QStringList{"Source.pdf"});
    EXPECT_TRUE(pdf->OpenedWithRepair);
    // Checked after the add has finished. Disposing of it earlier would take the page away while
    // it is being written.
    EXPECT_TRUE(opened->IsDisposed());

    // A document the caller opened stays open.
    auto callers = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 612, 792}});
    // The caller's document is used as it is, and closing it stays the caller's task.
    EXPECT_TRUE(WaitFor(service->AddTemplate(source, 1, QStringLiteral("Mine"), PaperSize::A4(), false, callers, nullptr)));
    EXPECT_FALSE(callers->IsDisposed());
}

TEST_F(DocumentTemplateServiceTest, RemovalsAndRenamesTheCloudRefusesChangeNothing)
{
    const auto service = SignedInWith({"a", "b"});
    // Gives the template a cached thumbnail that a refused removal could wrongly delete.
    repository->Thumbnails.insert(QStringLiteral("a"), "png");
    cloud->RemoveAnswer = false;
    cloud->RenameAnswer = false;
    EXPECT_FALSE(WaitFor(service->RemoveTemplate(QStringLiteral("a"))));
    EXPECT_FALSE(WaitFor(service->EditTemplateName(QStringLiteral("a"), QStringLiteral("Renamed"))));
    EXPECT_EQ(Ids(service->DocumentTemplates()), (QStringList{"a", "b"}));
    EXPECT_EQ(service->DocumentTemplates().first()->Name, QStringLiteral("T"));
    // The cloud is asked first and the cached files go only after it agreed. Otherwise a template
    // still held would have lost its files.
    EXPECT_TRUE(repository->Deleted.isEmpty());

    cloud->RemoveAnswer = true;
    cloud->RenameAnswer = true;
    QStringList changes;
    auto changed = service->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    EXPECT_TRUE(WaitFor(service->EditTemplateName(QStringLiteral("b"), QStringLiteral("Renamed"))));
    EXPECT_EQ(service->DocumentTemplates()[1]->Name, QStringLiteral("Renamed"));
    EXPECT_TRUE(WaitFor(service->RemoveTemplate(QStringLiteral("a"))));
    EXPECT_EQ(Ids(service->DocumentTemplates()), QStringList{"b"});
    // Both cached parts go, the thumbnail before the PDF.
    EXPECT_EQ(repository->Deleted, (QStringList{"a.thumbnail", "a.pdf"}));
    // Just the removal is announced. The rename changed the held name without a property change,
    // so a page that renames has to update its own display.
    EXPECT_EQ(changes, QStringList{"RemovedTemplateId"});
    // The refused rename is in the list too, since the cloud was asked both times.
    EXPECT_EQ(cloud->Renamed, (QStringList{"a=Renamed", "b=Renamed"}));
    // Renaming is stricter than adding: AddTemplate keeps a blank name, while this returns false
    // without asking the cloud.
    EXPECT_FALSE(WaitFor(service->EditTemplateName(QStringLiteral("b"), QStringLiteral(" "))));
    EXPECT_EQ(cloud->Renamed.size(), 2) << "a blank name is not sent";
}

TEST_F(DocumentTemplateServiceTest, ATemplateDocumentIsItsCachedPdfOpenedWithRepair)
{
    const auto service = SignedInWith({"a"});
    pdf->OpenedDocument = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 612, 792}});
    EXPECT_EQ(WaitFor(service->GetTemplateDocument(QStringLiteral("a"))), pdf->OpenedDocument);
    // The document is opened from the cached file, whose name is the id followed by
    // "-template.pdf".
    EXPECT_EQ(pdf->Opened, QStringList{"a-template.pdf"});
    EXPECT_TRUE(pdf->OpenedWithRepair);
    EXPECT_EQ(WaitFor(service->GetTemplateFile(QStringLiteral("a")))->Path(), repository->PdfPath("a"));
}

// A writer adding colours in a loop is killed at random moments; the file
// always reads as a whole list: the last one reported or the next.
TEST_F(DocumentTemplateServiceTest, AWriterKilledWhileAddingColoursLeavesAWholeList)
{
    // The path of a separate writer program, set by the build. A process of its own can be killed
    // in the middle of a save without ending the test.
    const QByteArray program = QByteArrayLiteral(KV_CUSTOM_COLOUR_WRITER);
    const QByteArray folder = dir.filePath("local").toLocal8Bit();
    auto* random = QRandomGenerator::global();
    // The folder is not emptied between rounds, so each writer starts from the file the killed one
    // left behind.
    for (int round = 0; round < 20; ++round) {
        // Built before the fork, because a forked child should do as little as possible before it
        // runs another program. execv wants plain char pointers and a null at the end.
        std::array<char*, 3> arguments{const_cast<char*>(program.constData()), const_cast<char*>(folder.constData()),
                                       nullptr};
        int output[2];
        ASSERT_EQ(::pipe(output), 0);
        const pid_t child = ::fork();
        // Checked before the value is used: kill with -1 would signal every process it is allowed
        // to reach.
        ASSERT_GE(child, 0);
        // The child sends its standard output into the pipe and becomes the writer. If execv
        // fails, _exit leaves at once, without running the test program's own exit handlers, and
        // the missing reports fail the round below.
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            ::close(output[1]);
            ::execv(arguments[0], arguments.data());
            ::_exit(127);
        }
        ::close(output[1]);
        // The parent has closed its own writing end first. With that still open, the reads after
        // the child's death would wait for ever and not meet the end of the pipe.
        FILE* lines = ::fdopen(output[0], "r");
        ASSERT_NE(lines, nullptr);
        // The upper bound is excluded, so the writer is killed after 1 to 5 reports.
        const int wanted = random->bounded(1, 6);
        int reports = 0;
        int count = -1;
        char line[64];
        // Also ends when the writer stops early and the pipe closes; the check on reports below
        // then fails the round.
        while (reports < wanted && std::fgets(line, sizeof line, lines)) {
            // Other output is passed over. The number in a report is the count of colours the
            // writer has stored so far.
            if (std::sscanf(line, "wrote %d", &count) == 1)
                ++reports;
        }
        ::kill(child, SIGKILL);
        // Once the wait returns, the writer is gone: it can neither add to the pipe nor touch the
        // colour file while they are read below.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Reports the writer made before it died may still wait in the pipe.
        while (std::fgets(line, sizeof line, lines))
            std::sscanf(line, "wrote %d", &count);
        // Closes the pipe's reading end as well, because fdopen took it over. Each round would
        // otherwise leave a descriptor open.
        std::fclose(lines);
        ASSERT_EQ(reports, wanted) << "the writer stopped early in round " << round;
        // Proves that the kill ended the writer, and not a crash or an exit of its own.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << round;
        QList<ColorOption> stored;
        // A file cut off in the middle of a save would not parse and would throw here.
        ASSERT_NO_THROW(stored = DocumentTemplateService::DeserializeColorOptions(StoredColours())) << round;
        // The kill can fall between a save and its report. If 7 was the last number reported, the
        // file holds 7 colours, or 8 when the next save had finished already.
        EXPECT_TRUE(stored.size() == count || stored.size() == count + 1)
            << "round " << round << ": " << stored.size() << " stored, " << count << " reported";
    }
}

} // namespace document_template_service_test
