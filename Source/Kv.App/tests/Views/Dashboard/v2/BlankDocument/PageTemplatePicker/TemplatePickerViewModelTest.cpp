// The template picker: four or five sections, one marked, a new page per
// selection while its view is loaded, the overview's links, and the picker
// in a window on its overview over six templates.
#include "AppStrings.h"
#include "Views/Dashboard/v2/BlankDocument/PageTemplatePicker/CustomTemplatePages.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePageViews.h"

#include "KvTesting/Artifacts.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace template_picker_view_model_test {

using namespace Kestrova::Testing::CustomTemplates;
using Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplatePickerSectionType;
using Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplatePickerView;
using Section = TemplatePickerSectionType;

// A Qt message handler is a plain function without captured state, so the messages it collects
// have to live in a global. The test that uses it clears the list first.
QStringList g_pickerWarnings;
void CollectPickerWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Warnings and anything more severe are kept, debug and info messages dropped. Nothing is
    // passed on to the previous handler, so the kept texts appear only in the assertions that
    // print them.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_pickerWarnings.append(message);
}

class TemplatePickerViewModelTest : public ::testing::Test, public CustomTemplatePages
{
protected:
    void SetUp() override { Kestrova::Testing::UseAppStrings(); }

    // Builds a picker whose page factories count their calls by section before making the page, so
    // tests can tell a new page from a reused one. The factories and the pick action capture the
    // fixture and read its members when called, not when the picker is made.
    std::shared_ptr<TemplatePickerViewModel> Picker()
    {
        auto picker = std::make_shared<TemplatePickerViewModel>(
            themes, app,
            [this] {
                ++made[Section::Overview];
                return Overview();
            },
            [this] {
                ++made[Section::Notetaking];
                return std::make_shared<TemplateNotetakingViewModel>(themes);
            },
            [this] {
                ++made[Section::GridsNGraphs];
                return std::make_shared<TemplateGridsNGraphsViewModel>(themes);
            },
            [this] {
                ++made[Section::Music];
                return std::make_shared<TemplateMusicViewModel>(themes);
            },
            [this] {
                ++made[Section::Custom];
                return Custom();
            },
            edit, remove);
        picker->SetSetBackgroundPatternAction([this](const std::shared_ptr<OverlayHolder>& holder) { picked.append(holder); });
        return picker;
    }

    // Gives one entry per menu item in menu order, so comparing the result checks the number of
    // sections, that a single one is marked, and which one.
    static QList<bool> Marks(const TemplatePickerViewModel& picker)
    {
        QList<bool> marks;
        for (int i = 0; i < picker.MenuItems().Count(); ++i)
            marks.append(picker.MenuItems()[i]->IsSelected());
        return marks;
    }

    // A section that was never built reads as 0. The counts add up over all the pickers a test
    // makes.
    std::map<Section, int> made;
    QList<std::shared_ptr<OverlayHolder>> picked;
};

TEST_F(TemplatePickerViewModelTest, TheMenuHasTheCustomSectionOnlyWithTheCloudFeatures)
{
    struct Case
    {
        bool cloud;
        QStringList titles;
    };
    const Case cases[] = {
        {false, {"Overview", "Notetaking", "Grids and graphs", "Music"}},
        {true, {"Overview", "Notetaking", "Grids and graphs", "Music", "Custom templates"}},
    };
    for (const auto& c : cases) {
        // Set before the picker is built, so that its menu is made with this value.
        app->StoreAndShare = c.cloud;
        const auto picker = Picker();
        QStringList titles;
        for (int i = 0; i < picker->MenuItems().Count(); ++i)
            titles.append(picker->MenuItems()[i]->Title());
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(picker->SelectedMenuItem()->SectionType(), Section::Overview);
        QList<bool> expected(c.titles.size(), false);
        expected[0] = true;
        EXPECT_EQ(Marks(*picker), expected) << "only the overview is marked";
        // The overview is already the selected menu item at this point: the selection and the page
        // are separate, and a page exists only after SyncSelectedTemplate or a selection while
        // subscribed.
        EXPECT_FALSE(picker->SelectedTemplate()) << "no page before the opener asks";
    }
}

TEST_F(TemplatePickerViewModelTest, EverySelectionBuildsANewPageWhileSubscribed)
{
    const auto picker = Picker();
    // This builds the page for the current selection even though the picker is not subscribed yet.
    picker->SyncSelectedTemplate();
    ASSERT_TRUE(picker->SelectedTemplate().Overview);
    // The page gets the picker's own dialog view models rather than copies, so a rename or delete
    // begun on the page drives the dialogs that the picker shows.
    EXPECT_EQ(picker->SelectedTemplate().Overview->EditTemplateViewModel(), edit);
    EXPECT_EQ(picker->SelectedTemplate().Overview->DeleteTemplateViewModel(), remove);

    // Not loaded yet: a selection only moves the marks.
    picker->SetSelectedMenuIndex(3);
    EXPECT_EQ(Marks(*picker), (QList<bool>{false, false, false, true, false}));
    // The mark has moved to Music while the page is still the overview; the two agree again only
    // once a selection is made while subscribed.
    EXPECT_EQ(picker->SelectedTemplate().Section, Section::Overview);

    picker->Subscribe();
    picker->SetSelectedMenuIndex(1);
    ASSERT_TRUE(picker->SelectedTemplate().Notetaking);
    picker->SetSelectedMenuIndex(3);
    // Holding the first page keeps its address in use, so the later page cannot be allocated in
    // the same place and compare equal by chance.
    const auto firstMusic = picker->SelectedTemplate().Music;
    ASSERT_TRUE(firstMusic);
    picker->SetSelectedMenuIndex(2);
    picker->SetSelectedMenuIndex(3);
    ASSERT_TRUE(picker->SelectedTemplate().Music);
    EXPECT_NE(picker->SelectedTemplate().Music, firstMusic) << "a new page each time";
    // The subscribed selections went 1, 3, 2, 3, which makes two Music pages and one of grids. The
    // earlier move to 3, before subscribing, built none, or this count would be 3.
    EXPECT_EQ(made[Section::Music], 2);
    EXPECT_EQ(made[Section::GridsNGraphs], 1);
    EXPECT_EQ(Marks(*picker), (QList<bool>{false, false, false, true, false}));

    // A pick on the page reaches the opener's action.
    picker->SelectedTemplate().Music->SetSelectedIndex(1);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0]->OverlayMode(), OverlayHolder::PageOverlayMode::SixLineTabSheet);

    picker->SetSelectedMenuIndex(4);
    ASSERT_TRUE(picker->SelectedTemplate().Custom);
    EXPECT_EQ(picker->SelectedTemplate().Custom->EditTemplateViewModel(), edit);

    // After this the marks may still move but no page is built, so the custom page survives the
    // selection of index 0.
    picker->Dispose();
    picker->SetSelectedMenuIndex(0);
    EXPECT_TRUE(picker->SelectedTemplate().Custom) << "the old page stays once unsubscribed";
}

TEST_F(TemplatePickerViewModelTest, TheOverviewsLinksOpenTheirSectionsAndAMissingOneDoesNothing)
{
    for (const bool cloud : {true, false}) {
        app->StoreAndShare = cloud;
        const auto picker = Picker();
        picker->Subscribe();
        picker->SyncSelectedTemplate();
        // The test keeps its own reference because following a link replaces the page in the
        // picker, and the second link is followed from this same overview.
        const auto overview = picker->SelectedTemplate().Overview;
        ASSERT_TRUE(overview);
        overview->ViewAllGridsAndGraphsCommand().Execute(QVariant());
        EXPECT_EQ(picker->SelectedMenuItem()->SectionType(), Section::GridsNGraphs);
        EXPECT_TRUE(picker->SelectedTemplate().GridsNGraphs);
        EXPECT_NO_THROW(overview->ViewAllCustomCommand().Execute(QVariant()));
        // Without the cloud features there is no custom section to find, so the selection stays
        // where the previous link put it, on the grids.
        EXPECT_EQ(picker->SelectedMenuItem()->SectionType(), cloud ? Section::Custom : Section::GridsNGraphs);
    }

    // An overview kept past its picker (its loading can outlive it) opens nothing.
    std::weak_ptr<TemplatePickerViewModel> gone;
    std::shared_ptr<Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateOverviewViewModel> kept;
    {
        const auto picker = Picker();
        picker->Subscribe();
        picker->SyncSelectedTemplate();
        kept = picker->SelectedTemplate().Overview;
        // Disposed and then released by the end of the block, as a closed picker would be, while
        // the overview is still held outside.
        picker->Dispose();
        gone = picker;
    }
    // This proves that the overview does not own its picker. A link that captured a strong
    // reference would keep the picker alive for as long as the page.
    ASSERT_TRUE(gone.expired());
    ASSERT_TRUE(kept);
    EXPECT_NO_THROW(kept->ViewAllGridsAndGraphsCommand().Execute(QVariant()));
}

TEST_F(TemplatePickerViewModelTest, ThePickerShowsItsOverviewOverSixTemplatesAndTheRenameDialogWhileBusy)
{
    g_pickerWarnings.clear();
    // Restores the previous handler in its destructor, so that it also happens when a fatal
    // assertion leaves the test early.
    struct Collecting
    {
        QtMessageHandler previous = qInstallMessageHandler(CollectPickerWarnings);
        ~Collecting() { qInstallMessageHandler(previous); }
    } collecting;
    service->Hold(6);
    service->SetHasRefreshed(true);
    {
        // The window, picker and view live in an inner block, so that warnings raised while they
        // are torn down are collected before the final check.
        Kestrova::Testing::QuickWindow window(1000, 1000);
        const auto picker = Picker();
        picker->SyncSelectedTemplate();
        auto view = std::make_unique<TemplatePickerView>(picker);
        ASSERT_NE(view->Item(), nullptr);
        EXPECT_TRUE(themes->Registered.contains(view->Item()));
        // Only the visual parent is set here; the view still owns its item. Nothing lays the item
        // out, so its size is given by hand.
        view->Item()->setParentItem(window.Root());
        view->Item()->setSize(QSizeF(1000, 1000));
        window.ProcessEvents();

        // The guarded pointer turns null when the item is deleted, which lets the end of the test
        // check the page's fate without touching freed memory.
        QPointer<QQuickItem> page = view->PageItem();
        ASSERT_NE(page, nullptr);
        auto* custom = page->findChild<QQuickItem*>(QStringLiteral("custom"));
        ASSERT_NE(custom, nullptr);
        // Polled because the templates arrive after the view is built. Six are held, so the list
        // has to settle at four, with the link shown beside it.
        ASSERT_TRUE(Until([&] { return custom->property("count").toInt() == 4 && custom->isVisible(); }))
            << "four of six and a link to all of them";
        auto* viewAll = page->findChild<QQuickItem*>(QStringLiteral("viewAllCustom"));
        ASSERT_NE(viewAll, nullptr);
        EXPECT_TRUE(viewAll->isVisible());
        auto* grids = page->findChild<QQuickItem*>(QStringLiteral("gridsAndGraphs"));
        ASSERT_NE(grids, nullptr);
        EXPECT_EQ(grids->property("count").toInt(), 4);
        // The pictures of the custom templates are drawn before the picture is kept.
        EXPECT_TRUE(Until([&] { return ItemsNamed(custom, QStringLiteral("title")).size() == 4; })) << ItemsNamed(custom, QStringLiteral("customCell")).size() << g_pickerWarnings.join(QLatin1Char(10)).toStdString();
        QStringList titles;
        for (auto* title : ItemsNamed(custom, QStringLiteral("title")))
            titles.append(title->property("text").toString());
        // Sorted so that the comparison does not depend on the order in which the items are found.
        titles.sort();
        EXPECT_EQ(titles, (QStringList{"Template 1", "Template 2", "Template 3", "Template 4"}));

        auto* rename = view->EditTemplateView()->Item();
        ASSERT_NE(rename, nullptr);
        EXPECT_FALSE(rename->isVisible());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("template-picker.png"));
        // An empty grab cannot be saved and returns false, so the grab is repeated until a picture
        // is written. It goes to a temporary folder that is deleted with this block, hence the
        // hand-over right after.
        ASSERT_TRUE(Until([&] { return window.Window->grabWindow().save(path); }));
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                    QStringLiteral("template-picker.png")));

        // The flag is set directly, without a rename command, so only the link between the busy
        // state and the dialog's visibility is tested. Events are processed after each change
        // before the item is looked at.
        edit->SetIsBusy(true);
        window.ProcessEvents();
        EXPECT_TRUE(rename->isVisible()) << "shown while its view model is busy";
        edit->SetIsBusy(false);
        window.ProcessEvents();
        EXPECT_FALSE(rename->isVisible());

        // Choosing Music on the menu replaces the page.
        auto* menu = view->Item()->findChild<QQuickItem*>(QStringLiteral("menu"));
        ASSERT_NE(menu, nullptr);
        picker->SetSelectedMenuIndex(3);
        window.ProcessEvents();
        EXPECT_EQ(menu->property("currentIndex").toInt(), 3);
        // The test never subscribes this picker itself, and a selection builds a page only while
        // subscribed, so the Music page shows that the view did it.
        ASSERT_TRUE(picker->SelectedTemplate().Music);
        EXPECT_NE(view->PageItem(), nullptr);
        // The earlier page leaves the window at once and is deleted once
        // control is back in the event loop.
        if (page) {
            EXPECT_EQ(page->parentItem(), nullptr);
            EXPECT_FALSE(page->isVisible());
        }
        // Deletion was only scheduled, and processing events by hand need not carry that out.
        // Sending the deferred deletions for all objects stands in for the return to the event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(page.isNull()) << "the earlier page is gone";
        view.reset();
    }
    EXPECT_TRUE(g_pickerWarnings.isEmpty()) << g_pickerWarnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace template_picker_view_model_test
