#include "Views/Dashboard/v2/NewDocument/NewDocumentFakes.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/InsertTemplateViewModel.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <limits>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {
namespace insert_template_view_model_test {

namespace {

using namespace Kestrova::Testing::NewDocuments;
using Kestrova::Testing::WaitFor;
using Shared::Document::PaperSize;
using Shared::Types::Async::SharedTask;


class InsertTemplateViewModelTest : public ::testing::Test
{
protected:
    // Returns a dialog that is already initialized. Both operations capture the fixture, so the
    // dialog must not run them after the test has ended.
    std::shared_ptr<InsertTemplateViewModel> Make(QList<InsertPageTargetItem> pages, InsertPageTargetItem selected)
    {
        auto vm = std::make_shared<InsertTemplateViewModel>(
            std::make_shared<Testing::CustomTemplates::TemplateThemes>(), settings, templates, modals,
            std::make_shared<Testing::CustomTemplates::InlineTemplateThread>(),
            [this](InsertPageTargetItem target, bool before, std::int32_t count, QList<std::uint32_t> import,
                   std::shared_ptr<Shared::Document::IDocument> source) -> SharedTask<void> {
                // Written as page, before flag, count, imported page and whether a source came
                // along. The flags print as 0 or 1, and an import list without exactly one entry
                // prints as -1, so a wrong list can't pass for a page.
                Calls.append(QStringLiteral("import %1 %2 %3 [%4] %5")
                                 .arg(target.PageNumber())
                                 .arg(before)
                                 .arg(count)
                                 .arg(import.size() == 1 ? static_cast<int>(import.first()) : -1)
                                 .arg(source != nullptr));
                // Thrown after the call is recorded, so a failing import still shows up in the
                // list with its arguments.
                if (FailImport)
                    throw std::runtime_error("the pages did not fit");
                co_return;
            },
            [this](InsertPageTargetItem target, bool before, std::int32_t count, PaperSize size,
                   Shared::Types::Color::ColorComponents colour, PageOverlayMode pattern) -> SharedTask<void> {
                // The width and height are those the operation receives, so any turning of the
                // sheet must have happened before this point.
                Calls.append(QStringLiteral("add %1 %2 %3 %4x%5 %6 %7")
                                 .arg(target.PageNumber())
                                 .arg(before)
                                 .arg(count)
                                 .arg(size.Dimensions().Width())
                                 .arg(size.Dimensions().Height())
                                 .arg(colour.HexArgb())
                                 .arg(static_cast<int>(pattern)));
                co_return;
            },
            std::move(pages), std::move(selected), PickerPages{}, dialogs);
        vm->Initialize();
        return vm;
    }
    static QList<InsertPageTargetItem> Pages(int count)
    {
        QList<InsertPageTargetItem> pages;
        // Page numbers start at 1 while the list starts at 0: page 3 is at index 2.
        for (int i = 1; i <= count; ++i)
            pages.append(InsertPageTargetItem(QStringLiteral("Report.pdf"), QStringLiteral("Report.pdf"), i));
        return pages;
    }

    // Declared before the settings, since members are initialized in order and both settings files
    // are placed inside this folder.
    QTemporaryDir folder;
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        folder.filePath(QStringLiteral("local.json")), folder.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<PageTemplates> templates = std::make_shared<PageTemplates>();
    std::shared_ptr<Testing::CustomTemplates::RecordingModals> modals = std::make_shared<Testing::CustomTemplates::RecordingModals>();
    std::shared_ptr<Testing::CustomTemplates::AnsweringDialogs> dialogs = std::make_shared<Testing::CustomTemplates::AnsweringDialogs>();
    QStringList Calls;
    // Read when the import runs, not when the dialog is made.
    bool FailImport = false;
};

TEST_F(InsertTemplateViewModelTest, TheTargetAndSideAreHandedOverAsChosenWithTheSheetTurnedForLandscape)
{
    const QString white = QStringLiteral("FFFFFFFF");
    struct Case
    {
        int page;
        bool before;
        int count;
        bool landscape;
        QString expected;
    };
    const int notebook = static_cast<int>(PageOverlayMode::Notebook);
    // Turning A4 swaps 595x842 into 842x595 in the third case. The white colour and the notebook
    // pattern are never set here, so they also pin the starting choices.
    const QList<Case> cases = {
        {3, false, 2, false, QStringLiteral("add 3 0 2 595x842 %1 %2").arg(white).arg(notebook)},
        {1, true, 1, false, QStringLiteral("add 1 1 1 595x842 %1 %2").arg(white).arg(notebook)},
        {2, false, 4, true, QStringLiteral("add 2 0 4 842x595 %1 %2").arg(white).arg(notebook)},
    };
    for (const auto& c : cases) {
        Calls.clear();
        modals->Steps.clear();
        auto vm = Make(Pages(4), Pages(4).at(c.page - 1));
        vm->SetIsBeforeAtPage(c.before);
        vm->SetPageCount(c.count);
        vm->SetIsLandscape(c.landscape);
        WaitFor(vm->DoInsertTemplate());
        EXPECT_EQ(Calls, QStringList{c.expected});
        EXPECT_EQ(modals->Steps, QStringList{QStringLiteral("close")});
        // Landscape changes only the dimensions handed over; the chosen paper size stays A4.
        EXPECT_EQ(vm->SelectedPageSize(), PaperSize::A4());
    }
}

TEST_F(InsertTemplateViewModelTest, TheDefaultsAreReadAndNeverWritten)
{
    namespace Keys = AppData::Settings::Keys;
    // Stored before Make, which initializes the dialog and so reads them.
    settings->Set(Keys::DefaultBlankPageCount, 3u);
    settings->Set(Keys::DefaultBlankPattern, static_cast<std::int32_t>(PageOverlayMode::None));
    settings->Set(Keys::DefaultBlankPageType, std::uint8_t{200});
    auto vm = Make(Pages(2), Pages(2).at(0));
    EXPECT_EQ(vm->PageCount(), 3);
    EXPECT_EQ(vm->SelectedBackgroundPattern(), vm->DefaultBackgroundPattern());
    EXPECT_EQ(vm->SelectedPageSize(), PaperSize::A4()) << "a sheet of no size falls back to A4";
    // Moves the dialog away from the stored values before inserting, so that a write-back would
    // show as 9 pages or a landscape default.
    vm->SetPageCount(9);
    vm->SetIsLandscape(true);
    WaitFor(vm->DoInsertTemplate());
    EXPECT_EQ(settings->Get(Keys::DefaultBlankPageCount), 3u);
    EXPECT_FALSE(settings->Get(Keys::DefaultBlankIsLandscape));
}

TEST_F(InsertTemplateViewModelTest, BadCountsAndTargetsNeverReachTheOperations)
{
    auto vm = Make(Pages(2), Pages(2).at(1));
    // Fractions are cut, not rounded, so 2.9 gives 2; the range is 1 to 1000. NaN compares false
    // with every bound and has no defined conversion to an integer, so it needs its own answer,
    // here 1000.
    for (const auto& [given, expected] : QList<std::pair<double, int>>{{0, 1}, {2.9, 2}, {5000, 1000},
                                                                       {std::numeric_limits<double>::quiet_NaN(), 1000}}) {
        vm->SetPageCountValue(given);
        EXPECT_EQ(vm->PageCount(), expected) << given;
    }
    EXPECT_TRUE(vm->InsertTemplateCommand().CanExecute({}));

    // Page 1 also exists in Report.pdf, so the number alone is not enough: the target must match a
    // listed page by its document too.
    auto stranger = Make(Pages(2), InsertPageTargetItem(QStringLiteral("Other.pdf"), QStringLiteral("Other.pdf"), 1));
    EXPECT_FALSE(stranger->InsertTemplateCommand().CanExecute({}));
    auto none = Make({}, InsertPageTargetItem({}, {}, 0));
    EXPECT_FALSE(none->InsertTemplateCommand().CanExecute({}));
    // Called directly, past the command's check: the task must still finish, with no operation run
    // and the dialog left open.
    WaitFor(none->DoInsertTemplate());
    EXPECT_TRUE(Calls.isEmpty());
    EXPECT_TRUE(modals->Steps.isEmpty());
}

TEST_F(InsertTemplateViewModelTest, ACustomTemplateImportsItsFirstPageAndIsClosedWhateverHappens)
{
    struct Case
    {
        const char* name;
        bool failOpen;
        bool failImport;
        bool closes;
    };
    for (const auto& c : {Case{"imported", false, false, true}, Case{"the import fails", false, true, false},
                          Case{"the template does not open", true, false, false}}) {
        SCOPED_TRACE(c.name);
        Calls.clear();
        modals->Steps.clear();
        dialogs->Messages.clear();
        // A new document for each case, because the disposal checked below can't be undone.
        auto document = Kestrova::Testing::Document::MemoryDocument::Create({Shared::Types::Geometry::Rectangle2D(0, 0, 595, 842)});
        templates->TemplateDocument = document;
        templates->FailOpening = c.failOpen;
        FailImport = c.failImport;
        auto vm = Make(Pages(3), Pages(3).at(2));
        vm->SetPageCount(2);
        auto custom = std::make_shared<OverlayHolder>(QStringLiteral("t1"), PageOverlayMode::None);
        vm->SetSelectedBackgroundPattern(custom);
        // Stops here if the holder isn't taken as a custom template, since the insert would then
        // not exercise the import.
        ASSERT_TRUE(vm->IsCustomTemplateSelected());
        WaitFor(vm->DoInsertTemplate());
        // Page 3, after it, two copies, template page 1, source present. The imported page is
        // counted from 1.
        if (!c.failOpen) {
            EXPECT_EQ(Calls, QStringList{QStringLiteral("import 3 0 2 [1] 1")});
        }
        // Once opened, the document is disposed after a failed import as well as after a
        // successful one. If opening fails, the dialog never receives it and it stays undisposed.
        EXPECT_EQ(document->IsDisposed(), !c.failOpen);
        EXPECT_EQ(modals->Steps.contains(QStringLiteral("close")), c.closes);
        // A failure gives exactly one message and keeps the dialog open.
        EXPECT_EQ(dialogs->Messages.size(), c.closes ? 0 : 1);
        EXPECT_TRUE(vm->InsertTemplateCommand().CanExecute({})) << "the dialog can try again";
    }
}

TEST_F(InsertTemplateViewModelTest, PagesAreGroupedByDocumentInOrderOfFirstAppearance)
{
    // The pages of A are split by one of B, so grouping only neighbours would give three groups
    // instead of two.
    QList<InsertPageTargetItem> pages = {InsertPageTargetItem(QStringLiteral("A"), QStringLiteral("a"), 1),
                                         InsertPageTargetItem(QStringLiteral("B"), QStringLiteral("b"), 1),
                                         InsertPageTargetItem(QStringLiteral("A"), QStringLiteral("a"), 2)};
    auto vm = Make(pages, pages.at(2));
    const auto groups = vm->GroupedPages();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0).first.Name, QStringLiteral("A"));
    EXPECT_EQ(groups.at(0).second.size(), 2);
    EXPECT_EQ(groups.at(1).first.Name, QStringLiteral("B"));

    // A colour chosen in the picker reaches the dialog and takes the emphasis.
    vm->SetSelectedBackgroundPattern(OverlayHolder::Standard(PageOverlayMode::CornellNotes));
    EXPECT_TRUE(vm->IsPattern());
    // Set on the template service rather than on the dialog, which has to follow the change.
    templates->SetSelectedColorOption(templates->Standard.at(3));
    EXPECT_EQ(vm->SelectedColorOption(), templates->Standard.at(3));
    EXPECT_FALSE(vm->IsPattern());
}

} // namespace
} // namespace insert_template_view_model_test
} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
