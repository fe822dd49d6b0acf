/*
 * Checks how view settings travel between the handlers of a display and a ViewSettings.json in the
 * document's scratch folder. On a save the registered handlers fill a record that is written to
 * the file; on a load the file is read and handed back to them. Handlers must be registered for a
 * display before it is saved, and the document has to be the one that display shows. WriteRecord
 * is the way round both the handlers and the shown document.
 */
#include "Services/FileRoadFixture.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/IDocScratch.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Services::FileRoad {
namespace document_view_settings_cache_service_test {

namespace {

using FileManagement::DocumentViewSettingsCacheService;
using FileManagement::DocumentViewSettingsDto;

class DocumentViewSettingsCacheServiceTest : public FileRoadFixture
{
public:
    // A short throttle keeps the tests quick; the rule is the same.
    std::shared_ptr<DocumentViewSettingsCacheService> service =
        std::make_shared<DocumentViewSettingsCacheService>(std::chrono::milliseconds(50));
    AppData::UI::DocumentHostDisplay display;
    // Counts how often the save handler was asked, which stands for the number of collected
    // records in the tests below.
    int saves = 0;
    int currentPage = 7;

    // The fixture acts as the view: the page number is copied out of a loaded record and into a
    // saved one. Passing this as the owner means that a second call registers the same owner
    // again.
    void Register()
    {
        service->RegisterHandlers(
            &display, this, [this](const DocumentViewSettingsDto& settings) { currentPage = settings.CurrentPage; },
            [this](DocumentViewSettingsDto& settings) {
                ++saves;
                settings.CurrentPage = currentPage;
            });
    }

    // Each document has its own scratch folder, so a file found here can only have been written
    // for that host.
    QString SettingsPath(const Host& host) const
    {
        return host.Doc()->Scratch()->Directory()->Path() + "/ViewSettings.json";
    }
};

TEST_F(DocumentViewSettingsCacheServiceTest, ASavedStateIsLoadedBackForTheShownDocument)
{
    auto host = Open(QStringLiteral("Report"), false);
    display.SetDocumentHost(host);
    Register();
    WaitFor(service->Save(&display, host, true));
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(QFile::exists(SettingsPath(*host)));

    // Moved away from 7, so that finding 7 after the load proves it came from the file.
    currentPage = 1;
    int postLoads = 0;
    // The address of postLoads serves as a second owner, so these handlers join the first ones
    // instead of standing for them. The load then reaches both: the page is set by the first and
    // the count raised by the second.
    service->RegisterHandlers(&display, &postLoads, [](const DocumentViewSettingsDto&) {},
                              [](DocumentViewSettingsDto&) {}, [&postLoads] { ++postLoads; });
    EXPECT_TRUE(WaitFor(service->Load(&display, host)));
    EXPECT_EQ(currentPage, 7);
    EXPECT_EQ(postLoads, 1);

    // A host the display no longer shows is neither asked nor written.
    auto other = Open(QStringLiteral("Other"), false);
    WaitFor(service->Save(&display, other, true));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(QFile::exists(SettingsPath(*other)));
    EXPECT_FALSE(WaitFor(service->Load(&display, other)));
}

TEST_F(DocumentViewSettingsCacheServiceTest, QuickSavesOfOneDocumentWriteOnceButOfTwoDocumentsBoth)
{
    auto a = Open(QStringLiteral("A"), false);
    auto b = Open(QStringLiteral("B"), false);
    AppData::UI::DocumentHostDisplay second;
    display.SetDocumentHost(a);
    second.SetDocumentHost(b);
    Register();
    int secondSaves = 0;
    // The owner is the same but the display differs, so this registration is separate from the one
    // made by Register.
    service->RegisterHandlers(&second, this, [](const DocumentViewSettingsDto&) {},
                              [&secondSaves](DocumentViewSettingsDto&) { ++secondSaves; });

    // All three are started before any is waited for. Waiting for the first one here would let the
    // throttle time pass, and the repeat would then be a save of its own. The expected counts, one
    // for each document, show that the throttle holds back repeats of one document without
    // swallowing the save of another.
    auto first = service->Save(&display, a, false);
    auto again = service->Save(&display, a, false);
    auto other = service->Save(&second, b, false);
    WaitFor(std::move(first));
    WaitFor(std::move(again));
    WaitFor(std::move(other));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(secondSaves, 1);
}

TEST_F(DocumentViewSettingsCacheServiceTest, RegistrationsAreCountedOncePerOwnerAndTheLastOneLeavesTheScope)
{
    auto host = Open(QStringLiteral("Report"), false);
    display.SetDocumentHost(host);
    Register();
    Register();
    WaitFor(service->Save(&display, host, true));
    EXPECT_EQ(saves, 1);

    // A single call undoes both registrations, as they were counted as one. With no handlers left
    // for the display, asking for a save is an error and not a silent no-op.
    service->UnregisterHandlers(&display, this);
    EXPECT_THROW(WaitFor(service->Save(&display, host, true)), Shared::Diagnostics::InvalidOperationException);
    // An empty load handler is refused at registration, before it could fail during a load.
    EXPECT_THROW(service->RegisterHandlers(&display, this, {}, [](DocumentViewSettingsDto&) {}),
                 Shared::Diagnostics::ArgumentNullException);
}

// A view let go after its window moved on hands its record over whole: it
// is written for its own document, the markup list's part as stored, and
// no handler of the display (which now speaks for another) is asked.
TEST_F(DocumentViewSettingsCacheServiceTest, ARecordHandedOverIsWrittenForItsDocumentWhateverTheDisplayShows)
{
    auto host = Open(QStringLiteral("Report"), false);
    auto other = Open(QStringLiteral("Other"), false);
    display.SetDocumentHost(host);
    service->RegisterHandlers(&display, this, [](const DocumentViewSettingsDto&) {},
                              [](DocumentViewSettingsDto& settings) {
                                  settings.MarkupMenu.SearchText = QStringLiteral("kept");
                              });
    // Puts a file with the search text "kept" in place, which the record written later has to
    // preserve.
    WaitFor(service->Save(&display, host, true));
    display.SetDocumentHost(other);
    Register();

    DocumentViewSettingsDto record;
    record.CurrentPage = 3;
    record.Scale = 0.75;
    // This value must not reach the file: the page and scale come from the record, the markup part
    // from what was stored before.
    record.MarkupMenu.SearchText = QStringLiteral("not the list's");
    WaitFor(service->WriteRecord(host, record));
    EXPECT_EQ(saves, 0);
    QFile file(SettingsPath(*host));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto written = DocumentViewSettingsDto::Deserialize(file.readAll());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->CurrentPage, 3);
    EXPECT_DOUBLE_EQ(written->Scale, 0.75);
    EXPECT_EQ(written->MarkupMenu.SearchText, QStringLiteral("kept"));
    EXPECT_FALSE(QFile::exists(SettingsPath(*other)));
}

// A save asked for before the tab was left and picked again would collect
// the state of views that have yet to load what the last ones left.
TEST_F(DocumentViewSettingsCacheServiceTest, ASaveAskedBeforeTheDocumentWasShownAgainWritesNothing)
{
    auto host = Open(QStringLiteral("Report"), false);
    auto other = Open(QStringLiteral("Other"), false);
    display.SetDocumentHost(host);
    Register();
    auto waiting = service->Save(&display, host, false);
    // Leaving and coming back ends with the same host shown as when the save was asked for.
    // Comparing hosts would see no difference, so the test requires that each showing counts
    // separately.
    display.SetDocumentHost(other);
    display.SetDocumentHost(host);
    WaitFor(waiting);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(QFile::exists(SettingsPath(*host)));
    WaitFor(service->Save(&display, host, false));
    EXPECT_EQ(saves, 1) << "one asked for during this showing is written";
}

TEST_F(DocumentViewSettingsCacheServiceTest, AnUnreadableFileLoadsNothing)
{
    auto host = Open(QStringLiteral("Report"), false);
    display.SetDocumentHost(host);
    Register();
    Put(SettingsPath(*host), "{ not json");
    EXPECT_FALSE(WaitFor(service->Load(&display, host)));
    // The load handler was not called with a half-filled record, so the view keeps its page.
    EXPECT_EQ(currentPage, 7);
}

} // namespace

} // namespace document_view_settings_cache_service_test
} // namespace Kestrova::Services::FileRoad
