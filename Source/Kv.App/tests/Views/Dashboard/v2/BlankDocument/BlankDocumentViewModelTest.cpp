/*
 * Runs the blank document view model against fakes and a settings store kept in a temporary
 * folder. A test prepares the settings and templates, calls Make, and waits for Initialization
 * before it looks at the outcome. Several fakes write to one shared list of steps, which is how
 * the order of calls across different services can be checked. Replacing a fixture pointer after
 * Make does not reach a view model that already exists.
 */
#include "Views/Dashboard/v2/NewDocument/NewDocumentFakes.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/BitmapImageExtensions.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {
namespace blank_document_view_model_test {

namespace {

using namespace Kestrova::Testing::NewDocuments;
using Kestrova::Testing::WaitFor;
using Shared::Document::PaperSize;
namespace Keys = AppData::Settings::Keys;

class BlankDocumentViewModelTest : public ::testing::Test
{
protected:
    // Reads the fixture's fields at the moment of the call, so a test that swaps templates must do
    // so first. The themes, the thread, the analytics, the campaign and the counters are new for
    // each view model, while the settings, the screen and the other fakes are shared by those one
    // test makes.
    std::shared_ptr<BlankDocumentViewModel> Make()
    {
        BlankDocumentViewModel::Services s;
        s.DocumentHostService = hosts;
        s.DocumentController = documents;
        s.ParentWindowService = workspace;
        s.ThemeApplicatorService = std::make_shared<Testing::CustomTemplates::TemplateThemes>();
        s.DocumentTemplateService = templates;
        s.ModalService = modals;
        s.UIThreadService = std::make_shared<Testing::CustomTemplates::InlineTemplateThread>();
        s.Analytics = std::make_shared<Analytics>(steps);
        s.Campaign = std::make_shared<Campaign>(steps);
        s.AppSettings = settings;
        s.CanvasSettings = std::make_shared<Counters>(steps);
        s.Screen = screen;
        s.Dialogs = dialogs;
        return BlankDocumentViewModel::Create(std::move(s));
    }
    // Searches the view model's own categories, so the result is the very instance the list offers
    // rather than an equal one made apart. A mode that is not offered gives null.
    static std::shared_ptr<OverlayHolder> Holder(const BlankDocumentViewModel& vm, PageOverlayMode mode)
    {
        for (const auto& category : vm.BackgroundPatterns())
            for (const auto& holder : category->Overlays)
                if (holder->OverlayMode() == mode)
                    return holder;
        return nullptr;
    }

    // Declared before the settings, because members are initialised in order and the settings' two
    // paths are built from this folder.
    QTemporaryDir folder;
    // The fakes below take this list in their initialisers, so it has to stay above them. It also
    // outlives them, since members are destroyed in reverse order.
    QStringList steps;
    Shared::Types::Framework::EventConnection closing;
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        folder.filePath(QStringLiteral("local.json")), folder.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<PageTemplates> templates = std::make_shared<PageTemplates>();
    std::shared_ptr<Documents> documents = std::make_shared<Documents>(steps);
    std::shared_ptr<Hosts> hosts = std::make_shared<Hosts>(steps);
    std::shared_ptr<Tabs> workspace = std::make_shared<Tabs>(steps);
    std::shared_ptr<Testing::CustomTemplates::RecordingModals> modals = std::make_shared<Testing::CustomTemplates::RecordingModals>();
    std::shared_ptr<Testing::CustomTemplates::AnsweringDialogs> dialogs = std::make_shared<Testing::CustomTemplates::AnsweringDialogs>();
    std::shared_ptr<AppData::UI::ActiveScreenState> screen = ScreenWithModal(steps, closing);
};

// Each case writes its settings, opens a dialog and compares what came out. The cases cover a
// plain start, valid saved values, and saved values that cannot be used as they are.
TEST_F(BlankDocumentViewModelTest, TheDefaultsAreReadFromTheSavedSettings)
{
    // Colours are written as ARGB, so the leading FF means opaque.
    const auto white = 0xFFFFFFFFu;
    struct Case
    {
        const char* name;
        std::function<void(AppData::Settings::AppSettings&, PageTemplates&)> saved;
        QString title;
        int pages;
        PaperSize size;
        bool landscape;
        PageOverlayMode pattern;
        std::uint32_t colour;
        std::optional<std::uint32_t> customColour;
        QString customTemplate;
    };
    const QList<Case> cases = {
        {"nothing saved", [](auto&, auto&) {}, QStringLiteral("New Document"), 1, PaperSize::A4(), false,
         PageOverlayMode::Notebook, white, std::nullopt, QString()},
        {"a saved sheet and pattern", [](AppData::Settings::AppSettings& s, auto&) {
             s.Set(Keys::DefaultBlankTitle, QStringLiteral("Minutes"));
             s.Set(Keys::DefaultBlankPageType, static_cast<std::uint8_t>(PaperSize::USLetter().Type()));
             s.Set(Keys::DefaultBlankPageCount, 7u);
             s.Set(Keys::DefaultBlankIsLandscape, true);
             s.Set(Keys::DefaultBlankPattern, static_cast<std::int32_t>(PageOverlayMode::CornellNotes));
         }, QStringLiteral("Minutes"), 7, PaperSize::USLetter(), true, PageOverlayMode::CornellNotes, white, std::nullopt, QString()},
        {"a sheet of no size falls back to A4", [](AppData::Settings::AppSettings& s, auto&) {
             s.Set(Keys::DefaultBlankPageType, std::uint8_t{200});
         }, QStringLiteral("New Document"), 1, PaperSize::A4(), false, PageOverlayMode::Notebook, white, std::nullopt, QString()},
        {"a count beyond the bound", [](AppData::Settings::AppSettings& s, auto&) {
             // 5000 is brought down to the upper bound of 1000 instead of being dropped in favour
             // of the default of 1.
             s.Set(Keys::DefaultBlankPageCount, 5000u);
         }, QStringLiteral("New Document"), 1000, PaperSize::A4(), false, PageOverlayMode::Notebook, white, std::nullopt, QString()},
        {"an unknown colour keeps it as the custom colour", [](AppData::Settings::AppSettings& s, auto&) {
             // The selected option stays white, since 0xFF123456 is not among the offered ones,
             // and the saved value is still found in CustomColor.
             s.Set(Keys::DefaultBlankColor, 0xFF123456u);
         }, QStringLiteral("New Document"), 1, PaperSize::A4(), false, PageOverlayMode::Notebook, white, 0xFF123456u, QString()},
        {"a custom template without thumbnail is forgotten", [](AppData::Settings::AppSettings& s, auto&) {
             // No thumbnail is registered for t1, so the dialog shows the Notebook pattern and the
             // checks below expect both saved keys to be empty again.
             s.Set(Keys::DefaultCustomTemplateId, QStringLiteral("t1"));
             s.Set(Keys::DefaultCustomTemplateName, QStringLiteral("Invoice"));
         }, QStringLiteral("New Document"), 1, PaperSize::A4(), false, PageOverlayMode::Notebook, white, std::nullopt, QString()},
        {"a custom template with its thumbnail", [](AppData::Settings::AppSettings& s, PageTemplates& t) {
             s.Set(Keys::DefaultCustomTemplateId, QStringLiteral("t2"));
             s.Set(Keys::DefaultCustomTemplateName, QStringLiteral("Invoice"));
             // The picture is filed under the same id as the saved template, and that is the one
             // difference from the case before it, apart from the id itself.
             t.Thumbnails.insert(QStringLiteral("t2"), Testing::CustomTemplates::Picture(100, 130));
         }, QStringLiteral("New Document"), 1, PaperSize::A4(), false, PageOverlayMode::Notebook, white, std::nullopt,
         QStringLiteral("t2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings object lives through the whole loop. Without a reset the title Minutes, the
        // 7 pages and the landscape flag from the second case would show up in the third.
        settings->DoReset();
        // Comes before Make, which hands this pointer to the view model, and drops thumbnails that
        // an earlier case registered.
        templates = std::make_shared<PageTemplates>();
        c.saved(*settings, *templates);
        auto vm = Make();
        WaitFor(vm->Initialization());
        EXPECT_EQ(vm->Title(), c.title);
        EXPECT_EQ(vm->PageCount(), c.pages);
        EXPECT_EQ(vm->SelectedPageSize(), c.size);
        EXPECT_EQ(vm->IsLandscape(), c.landscape);
        // The lines after it dereference the pattern, so a null one has to stop the test here.
        ASSERT_TRUE(vm->SelectedBackgroundPattern());
        EXPECT_EQ(vm->SelectedBackgroundPattern()->OverlayMode(), c.pattern);
        EXPECT_EQ(vm->SelectedBackgroundPattern()->TemplateId(), c.customTemplate);
        EXPECT_EQ(vm->IsCustomTemplateSelected(), !c.customTemplate.isEmpty());
        ASSERT_TRUE(vm->SelectedColorOption());
        EXPECT_EQ(vm->SelectedColorOption()->Color().Value(), c.colour);
        if (c.customColour) {
            EXPECT_EQ(vm->CustomColor().Value(), *c.customColour);
        }
        // Without a custom template both keys must read as empty, whether they were never saved or
        // were cleared on loading. With one, the title comes from the saved name and the preview
        // has to fit a height of 250.
        if (c.customTemplate.isEmpty()) {
            EXPECT_EQ(settings->Get(Keys::DefaultCustomTemplateId), QString());
            EXPECT_EQ(settings->Get(Keys::DefaultCustomTemplateName), QString());
        } else {
            EXPECT_EQ(vm->SelectedBackgroundPattern()->Title(), QStringLiteral("Invoice"));
            EXPECT_LE(vm->PreviewPageCustomHeight(), 250);
            EXPECT_GT(vm->PreviewPageCustomWidth(), 0);
        }
    }
}

// A saved Cornell pattern competes with a preset that the caller has locked. Started is completed
// by hand, after the preset is set, so the saved default gets its chance last and must still lose.
TEST_F(BlankDocumentViewModelTest, ALockedPresetTemplateOutlastsDefaultsThatArriveLate)
{
    settings->Set(Keys::DefaultBlankPattern, static_cast<std::int32_t>(PageOverlayMode::CornellNotes));
    templates = std::make_shared<PageTemplates>(false);
    auto vm = Make();
    const auto preset = OverlayHolder::Standard(PageOverlayMode::GridLightBlueOneCentimeter);
    vm->SetLockSelectedTemplate(true);
    vm->SetSelectedBackgroundPattern(preset);
    EXPECT_FALSE(vm->SelectPageTemplateCommand().CanExecute({}));
    templates->Started.TrySetResult(true);
    WaitFor(vm->Initialization());
    // Both sides are pointers, so the same holder must remain, not merely one with the same mode.
    EXPECT_EQ(vm->SelectedBackgroundPattern(), preset);
}

// IsPattern follows the last choice: true after a template, false after a colour. Choosing a
// colour must still not discard the template, which the created document shows further down.
TEST_F(BlankDocumentViewModelTest, TemplateThenColourMovesTheEmphasisAndLandscapeTurnsTheSizePassed)
{
    auto vm = Make();
    WaitFor(vm->Initialization());
    vm->SetSelectedBackgroundPattern(Holder(*vm, PageOverlayMode::CornellNotes));
    EXPECT_TRUE(vm->IsPattern());
    // Uses a different option from the one the service sets afterwards, so the later comparison
    // can only hold if the service's change arrived.
    vm->SetSelectedColorOption(templates->Standard.at(3));
    EXPECT_FALSE(vm->IsPattern());
    // The service's colour, chosen in the picker, reaches the dialog.
    templates->SetSelectedColorOption(templates->Standard.at(2));
    EXPECT_EQ(vm->SelectedColorOption(), templates->Standard.at(2));

    vm->SetIsLandscape(true);
    WaitFor(vm->DoCreate());
    // Taking the first entry of an empty list is not allowed, so the test stops here when no
    // creation was logged.
    ASSERT_FALSE(steps.filter(QStringLiteral("create")).isEmpty());
    const QString colour = templates->Standard.at(2).Color().HexArgb();
    // A4 is 595 by 842 points, and landscape swaps the two to 842 by 595 in the size that is
    // passed on.
    EXPECT_EQ(steps.filter(QStringLiteral("create")).first(),
              QStringLiteral("create New Document 1 842x595 %1 %2").arg(static_cast<int>(PageOverlayMode::CornellNotes)).arg(colour))
        << "both the template and the colour, on a turned sheet";
    EXPECT_EQ(vm->SelectedPageSize(), PaperSize::A4()) << "the list keeps the portrait sheet";
}

// The log is compared by position, so a step that moves, disappears or is added among the first
// six fails the test. The order matters to the user: the tab exists before it is shown, and the
// dialog closes after that.
TEST_F(BlankDocumentViewModelTest, CreatingRunsItsStepsInOrderThenResetsAndCloses)
{
    auto vm = Make();
    WaitFor(vm->Initialization());
    vm->SetTitle(QStringLiteral("Plan"));
    vm->SetPageCount(3);
    // Removes whatever was logged while the dialog opened, so index 0 is the first step of the
    // creation.
    steps.clear();
    WaitFor(vm->DoCreate());
    // Six named steps and at least one count must be there, which also keeps the at calls below
    // within the list.
    ASSERT_GE(steps.size(), 7);
    EXPECT_EQ(steps.at(0), QStringLiteral("event SelectCreateDocumentBlank"));
    EXPECT_TRUE(steps.at(1).startsWith(QStringLiteral("create Plan 3 595x842 1 ")));
    EXPECT_EQ(steps.at(2), QStringLiteral("tab"));
    EXPECT_EQ(steps.at(3), QStringLiteral("campaign %1").arg(static_cast<int>(Enumerations::CampaignLocation::BlankDocument)));
    EXPECT_EQ(steps.at(4), QStringLiteral("show tab"));
    EXPECT_EQ(steps.at(5), QStringLiteral("close"));
    // Everything from index 6 on must be a count. With nine entries, for example, three remain and
    // all three have to match.
    EXPECT_TRUE(steps.mid(6).filter(QStringLiteral("count")).size() == steps.size() - 6) << steps.join(u'|').toStdString();
    EXPECT_EQ(vm->Title(), QStringLiteral("New Document"));
    EXPECT_EQ(vm->PageCount(), 1);
    EXPECT_FALSE(vm->IsCreating());
    EXPECT_TRUE(vm->CommandCreate().CanExecute({}));
}

// The two failures differ in how far the creation got. When the controller fails there is no tab
// to take away; when showing fails the tab has already been made and must be removed. In both the
// dialog stays open, one message appears and no usage is counted.
TEST_F(BlankDocumentViewModelTest, AFailedCreationSaysSoClosesTheHalfMadeTabAndCanRunAgain)
{
    struct Case
    {
        const char* name;
        bool failCreate;
        bool failShow;
        bool tabRemoved;
    };
    for (const auto& c : {Case{"the controller fails", true, false, false}, Case{"the tab cannot show", false, true, true}}) {
        SCOPED_TRACE(c.name);
        steps.clear();
        dialogs->Messages.clear();
        // Both switches are written in each round, so the failure chosen by the first case is
        // turned off for the second.
        documents->Fail = c.failCreate;
        workspace->ShowFails = c.failShow;
        auto vm = Make();
        WaitFor(vm->Initialization());
        WaitFor(vm->DoCreate());
        EXPECT_FALSE(vm->IsCreating());
        EXPECT_TRUE(vm->CommandCreate().CanExecute({}));
        EXPECT_EQ(dialogs->Messages.size(), 1);
        EXPECT_EQ(steps.contains(QStringLiteral("remove tab")), c.tabRemoved);
        EXPECT_FALSE(steps.contains(QStringLiteral("close")));
        EXPECT_TRUE(steps.filter(QStringLiteral("count")).isEmpty());
    }
}

TEST_F(BlankDocumentViewModelTest, TitlesBecomeSafeFileNamesAndCountsStayInBounds)
{
    // Blank titles and a pair of dots give the default name. Slashes of both kinds and the control
    // character U+0007 become underscores, outer spaces are trimmed, and accented letters are
    // kept.
    const QList<std::pair<QString, QString>> titles = {
        {QString(), QStringLiteral("New Document")},
        {QStringLiteral("   "), QStringLiteral("New Document")},
        {QStringLiteral(" a/b "), QStringLiteral("a_b")},
        {QStringLiteral("x\\y"), QStringLiteral("x_y")},
        {QStringLiteral("bell\u0007ring"), QStringLiteral("bell_ring")},
        {QStringLiteral(".."), QStringLiteral("New Document")},
        {QStringLiteral("Résumé 2025"), QStringLiteral("Résumé 2025")},
    };
    for (const auto& [given, expected] : titles)
        EXPECT_EQ(BlankDocumentViewModel::FileTitle(given), expected) << given.toStdString();

    auto vm = Make();
    WaitFor(vm->Initialization());
    // The range is 1 to 1000 with both ends included, and values outside move to the nearer end:
    // -4 gives 1 and 1001 gives 1000.
    for (const auto& [given, expected] : QList<std::pair<int, int>>{{0, 1}, {-4, 1}, {1, 1}, {1000, 1000}, {1001, 1000}}) {
        vm->SetPageCount(given);
        EXPECT_EQ(vm->PageCount(), expected) << given;
    }
}

TEST_F(BlankDocumentViewModelTest, FittingNeverGivesLessThanOneUnit)
{
    // A wide picture is led by its width: 480 by 240 becomes 240 by 120. Others are led by the
    // 260: 100 by 200 gets the width 260 * 100 / 200 = 130, while the height stops at 250.
    // Fractions are cut, so 1 by 30 gives 8, and a side that would come to 0 is raised to 1, as in
    // 3000 by 1.
    const QList<std::pair<QSize, QSize>> cases = {
        {QSize(480, 240), QSize(240, 120)}, {QSize(100, 200), QSize(130, 250)}, {QSize(100, 100), QSize(260, 250)},
        {QSize(1, 1), QSize(260, 250)},     {QSize(1, 30), QSize(8, 250)},      {QSize(0, 0), QSize(1, 1)},
        {QSize(3000, 1), QSize(240, 1)},
    };
    for (const auto& [pixels, fitted] : cases)
        EXPECT_EQ(BitmapImageExtensions::GetFitDimensions(pixels, 240, 260), fitted) << pixels.width() << "x" << pixels.height();
}

// Values are chosen to differ from the defaults (New Document, 1 page, A4, portrait, Notebook), so
// none of the checks can pass on a fresh start alone.
TEST_F(BlankDocumentViewModelTest, SavingTheDefaultsWritesTheChoicesTheNextDialogReads)
{
    auto vm = Make();
    WaitFor(vm->Initialization());
    vm->SetTitle(QStringLiteral("Ledger"));
    vm->SetPageCount(12);
    vm->SetSelectedPageSize(PaperSize::A3());
    vm->SetIsLandscape(true);
    vm->SetSelectedBackgroundPattern(Holder(*vm, PageOverlayMode::GridLightBlueOneCentimeter));
    vm->DoSaveDefaults();
    // A second view model shares no dialog state with the first; the choices reach it through the
    // common settings object.
    auto next = Make();
    WaitFor(next->Initialization());
    EXPECT_EQ(next->Title(), QStringLiteral("Ledger"));
    EXPECT_EQ(next->PageCount(), 12);
    EXPECT_EQ(next->SelectedPageSize(), PaperSize::A3());
    EXPECT_TRUE(next->IsLandscape());
    EXPECT_EQ(next->SelectedBackgroundPattern()->OverlayMode(), PageOverlayMode::GridLightBlueOneCentimeter);
    EXPECT_TRUE(next->IsPattern());
}

} // namespace
} // namespace blank_document_view_model_test
} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
