// The markup list's sort order kept in a document's view settings, through
// the store the window uses and a document with its scratch folder.
#include "Services/FileRoadFixture.h"
#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsDto.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/IDocScratch.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <thread>

namespace Kestrova::Services::FileRoad {
namespace markup_history_view_settings_test {

namespace {

using FileManagement::DocumentViewSettingsCacheService;
using FileManagement::DocumentViewSettingsDto;
using FileManagement::MarkupMenuSortOrder;
using Views::Parts::MainMenu::MarkupHistory::MarkupHistoryViewModel;
namespace Fakes = Views::Parts::MainMenu::Testing;

// Lists made in one test share the store, the display and the UI thread service, so a second list
// meets the settings the first one left behind. The owner, the dialogs and the search display are
// fresh fakes for each list.
class MarkupHistoryViewSettingsTest : public FileRoadFixture
{
public:
    std::shared_ptr<MarkupHistoryViewModel> MakeList()
    {
        MarkupHistoryViewModel::Services services;
        services.Delegate = std::make_shared<Fakes::FakeMarkupOwner>();
        services.ModalService = std::make_shared<Fakes::FakeMarkupModals>();
        services.UIThreadService = ui;
        // This fake is the list's own display; the DocumentHostDisplay of the fixture serves
        // solely as the scope of its settings.
        services.Display = std::make_shared<Fakes::FakeSearchDisplay>();
        services.CreateAdapter = [] { return std::make_shared<Fakes::FakeMarkupAdapter>(); };
        services.ViewSettings = store;
        // The tests pass this same display to Save and Load, which is what ties those calls to the
        // list.
        services.ViewSettingsScope = display;
        return std::make_shared<MarkupHistoryViewModel>(std::move(services));
    }
    DocumentViewSettingsDto Written(const Host& host) const
    {
        // The file is read directly instead of through the store, so a value found here has
        // reached the scratch folder. A file that cannot be opened fails the expectation without
        // ending the test, and a record that cannot be parsed becomes a default one.
        QFile file(host.Doc()->Scratch()->Directory()->Path() + "/ViewSettings.json");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return DocumentViewSettingsDto::Deserialize(file.readAll()).value_or(DocumentViewSettingsDto{});
    }

    // Declared before ui, whose initializer takes its address. Members are destroyed in reverse
    // order, so the context also outlasts the fixture's hold on the service.
    QObject context;
    std::shared_ptr<UIThreadService> ui = std::make_shared<UIThreadService>(&context);
    std::shared_ptr<DocumentViewSettingsCacheService> store =
        std::make_shared<DocumentViewSettingsCacheService>(std::chrono::milliseconds(10));
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display = std::make_shared<AppData::UI::DocumentHostDisplay>();
};

TEST_F(MarkupHistoryViewSettingsTest, TheSortOrderIsWrittenAndReadBackAndTheRestOfTheRecordKept)
{
    auto host = Open(QStringLiteral("Report"), false);
    display->SetDocumentHost(host);
    auto list = MakeList();

    // A record from before, with a search text and a collapsed group.
    DocumentViewSettingsDto before;
    before.MarkupMenu.SearchText = QStringLiteral("plans");
    before.MarkupMenu.CollapsedGroups[MarkupMenuSortOrder::PageLowToHigh] = {QStringLiteral("3")};
    // The address of before is the key of this registration and is needed again to remove it. The
    // first callback ignores what is loaded; the second puts the whole of before into the record
    // being saved.
    store->RegisterHandlers(display.get(), &before, [](const DocumentViewSettingsDto&) {},
                            [&before](DocumentViewSettingsDto& record) { record = before; });
    WaitFor(store->Save(display.get(), host, true));
    // The handlers must go before the next save. They replace the entire record, so leaving them
    // in place could put the old sort order over the one chosen below.
    store->UnregisterHandlers(display.get(), &before);
    // After the load the events are pumped, so that work queued for this thread is done before the
    // sort changes.
    EXPECT_TRUE(WaitFor(store->Load(display.get(), host)));
    QCoreApplication::processEvents();

    // With the other handlers gone, the search text and the collapsed group checked below can come
    // from nowhere but the record saved earlier.
    list->SetSelectedSortOption(static_cast<int>(MarkupMenuSortOrder::AuthorAtoZ));
    WaitFor(store->Save(display.get(), host, true));
    const DocumentViewSettingsDto written = Written(*host);
    EXPECT_EQ(written.MarkupMenu.SortOrder, MarkupMenuSortOrder::AuthorAtoZ);
    EXPECT_EQ(written.MarkupMenu.SearchText, QStringLiteral("plans"));
    EXPECT_EQ(written.MarkupMenu.CollapsedGroups.value(MarkupMenuSortOrder::PageLowToHigh),
              QSet<QString>{QStringLiteral("3")});

    // The list of the next start reads it back; the one gone asks nothing.
    list->Dispose();
    list.reset();
    auto next = MakeList();
    // The new list starts at 0 although the store has already seen another order. The saved choice
    // arrives with Load, not with construction.
    EXPECT_EQ(next->SelectedSortOption(), 0);
    EXPECT_TRUE(WaitFor(store->Load(display.get(), host)));
    QCoreApplication::processEvents();
    EXPECT_EQ(next->SelectedSortOption(), static_cast<int>(MarkupMenuSortOrder::AuthorAtoZ));
    next->Dispose();
}

TEST_F(MarkupHistoryViewSettingsTest, TheUsersSortIsSavedWithoutWaitingForTheView)
{
    auto host = Open(QStringLiteral("Report"), false);
    display->SetDocumentHost(host);
    auto list = MakeList();
    list->SetSelectedSortOption(static_cast<int>(MarkupMenuSortOrder::PageHighToLow));
    const QString path = host->Doc()->Scratch()->Directory()->Path() + "/ViewSettings.json";
    // Up to 200 rounds of 10 ms give the write about two seconds. Events are pumped in each round,
    // since sleeping alone would block whatever the save has queued on this thread.
    for (int i = 0; i < 200 && !QFile::exists(path); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // An assertion rather than an expectation, because the rest of the test reads this file.
    ASSERT_TRUE(QFile::exists(path)) << "a sort chosen is written without another save";
    // The write may still be under way: a forced save comes after it.
    WaitFor(store->Save(display.get(), host, true));
    EXPECT_EQ(Written(*host).MarkupMenu.SortOrder, MarkupMenuSortOrder::PageHighToLow);
    list->Dispose();
}

} // namespace

} // namespace markup_history_view_settings_test
} // namespace Kestrova::Services::FileRoad
