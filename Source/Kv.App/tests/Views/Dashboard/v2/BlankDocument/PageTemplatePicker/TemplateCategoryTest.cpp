// The template picker's category pages: their lists in catalogue order, a
// pick handed on once per change, and the grids page in a window.
#include "AppStrings.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCategoryViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateGridsNGraphsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateMusicViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateNotetakingViewModel.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace template_category_test {

using namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker;
using Kestrova::Shared::Document::Enumerations::PageOverlayMode;
using Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
using Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;
using Kestrova::Views::Dashboard::v2::BlankDocument::OverlayHolder;

// Keeps each registration instead of theming anything. The two lists grow together, so entry i in
// both comes from the same Register call.
class CountingThemes final : public IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override {}
    void Register(QObject* rootElement, ThemeSystemElementThemePalette palette) override
    {
        Registered.append(rootElement);
        Palettes.append(palette);
    }
    QList<QObject*> Registered;
    QList<ThemeSystemElementThemePalette> Palettes;
};

// A Qt message handler is a plain function and can't capture a test's locals, so the messages land
// in a global. Tests that use it clear it first, or they would fail on messages left by an earlier
// test.
QStringList g_categoryWarnings;
void CollectCategoryWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info messages are dropped; warnings and worse are kept. While this handler is
    // installed nothing is printed, which is why the tests join the list into their failure text.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_categoryWarnings.append(message);
}

// Turns a holder list into plain numbers, so a whole category compares against one literal list
// and a mismatch prints readably. Any list with Count() and an index operator yielding pointers to
// holders will do.
template <typename List>
QList<int> Modes(const List& holders)
{
    QList<int> modes;
    for (int i = 0; i < holders.Count(); ++i)
        modes.append(static_cast<int>(holders[i]->OverlayMode()));
    return modes;
}

class TemplateCategoryTest : public ::testing::Test
{
protected:
    void SetUp() override { Kestrova::Testing::UseAppStrings(); }
    // GoogleTest builds a new fixture for each test, so the registrations start empty and can be
    // compared exactly.
    std::shared_ptr<CountingThemes> themes = std::make_shared<CountingThemes>();
};

TEST_F(TemplateCategoryTest, EachPageListsItsCategoryInCatalogueOrder)
{
    const TemplateNotetakingViewModel notes(themes);
    const TemplateGridsNGraphsViewModel grids(themes);
    const TemplateMusicViewModel music(themes);
    EXPECT_EQ(Modes(notes.NotetakingsOverlayHolders()), (QList<int>{0, 1, 2, 3, 4})) << "a plain page first";
    // The page order is not the enum order: 18 stands before 17. The window test sees the same
    // swap in the titles, where row 12 (value 18) is the 1/4 inch hexagon and row 13 (value 17)
    // the 1/2 inch one.
    EXPECT_EQ(Modes(grids.GridsAndGraphsOverlayHolders()),
              (QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 17, 19}));
    EXPECT_EQ(Modes(music.MusicsOverlayHolders()), (QList<int>{20, 21, 22}));
    // Each fills only its own list.
    EXPECT_EQ(notes.GridsAndGraphsOverlayHolders().Count(), 0);
    EXPECT_EQ(grids.MusicsOverlayHolders().Count(), 0);
    EXPECT_EQ(music.NotetakingsOverlayHolders().Count(), 0);
    // The custom list is held by pointer and is null on a built-in category page, unlike the other
    // lists, which exist but are empty.
    EXPECT_FALSE(grids.CustomOverlayHolders());
    for (int i = 0; i < grids.GridsAndGraphsOverlayHolders().Count(); ++i) {
        const auto& holder = grids.GridsAndGraphsOverlayHolders()[i];
        EXPECT_FALSE(holder->IsCustomTemplate());
        EXPECT_EQ(holder->ListImage(), OverlayHolder::PatternPicture(holder->OverlayMode()));
    }
    EXPECT_EQ(grids.ThemeApplicatorService(), themes);
}

TEST_F(TemplateCategoryTest, APickIsHandedOnOncePerChange)
{
    TemplateMusicViewModel music(themes);
    QList<int> picked;
    // This early pick is not replayed once an action is set: the first step below expects 21
    // alone, without the 20 at index 0.
    music.SetSelectedIndex(0);
    EXPECT_TRUE(picked.isEmpty()) << "no action set: the pick is ignored";
    music.SetSetBackgroundPatternAction(
        [&](const std::shared_ptr<OverlayHolder>& holder) { picked.append(static_cast<int>(holder->OverlayMode())); });
    struct Step
    {
        int index;
        QList<int> picked;
    };
    // The steps run in order on one page and the expected list is cumulative. Index 1 gives 21 and
    // repeating it adds nothing; 2 gives 22; -1 and the out-of-range 7 hand on nothing. The last 2
    // gives 22 again, because the selection had moved away in between.
    const Step steps[] = {{1, {21}}, {1, {21}}, {2, {21, 22}}, {-1, {21, 22}}, {7, {21, 22}}, {2, {21, 22, 22}}};
    for (const auto& step : steps) {
        music.SetSelectedIndex(step.index);
        EXPECT_EQ(picked, step.picked) << step.index;
    }
    EXPECT_EQ(music.SelectedIndex(), 2);
}

TEST_F(TemplateCategoryTest, TheGridsPageShowsItsFifteenTemplatesAndHandsOnAPickOnce)
{
    g_categoryWarnings.clear();
    // Swaps the handler on construction and puts the old one back on destruction, so it is
    // restored even when a failed ASSERT returns from the test early.
    struct Collecting
    {
        QtMessageHandler previous = qInstallMessageHandler(CollectCategoryWarnings);
        ~Collecting() { qInstallMessageHandler(previous); }
    } collecting;
    {
        // The inner block ends before the warnings are checked, so messages from tearing down the
        // view count too. The window is declared before the view and outlives it, as the view is
        // built on its engine.
        Kestrova::Testing::QuickWindow window(520, 760);
        auto viewModel = std::make_shared<TemplateGridsNGraphsViewModel>(themes);
        QList<int> picked;
        viewModel->SetSetBackgroundPatternAction(
            [&](const std::shared_ptr<OverlayHolder>& holder) { picked.append(static_cast<int>(holder->OverlayMode())); });
        TemplateGridsNGraphsView view(window.Engine, viewModel);
        ASSERT_NE(view.Item(), nullptr);
        // Building the view registers its root item exactly once, before it has a parent or a
        // size.
        EXPECT_EQ(themes->Registered, QList<QObject*>{view.Item()});
        EXPECT_EQ(themes->Palettes, QList<ThemeSystemElementThemePalette>{ThemeSystemElementThemePalette::Light});
        // The view has to be put into the window's scene and given a size before the grid can lay
        // out cells to inspect and click.
        view.Item()->setParentItem(window.Root());
        view.Item()->setSize(QSizeF(520, 760));
        window.ProcessEvents();

        auto* grid = view.Item()->findChild<QQuickItem*>(QStringLiteral("templates"));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(window.WaitUntil([&] { return grid->property("count").toInt() == 15; }));
        auto* model = grid->property("model").value<QAbstractItemModel*>();
        ASSERT_NE(model, nullptr);
        // roleNames() maps numbers to names, so key() looks the role up backwards by its name.
        const int titleRole = model->roleNames().key("title");
        QStringList titles;
        for (int row = 0; row < model->rowCount(); ++row)
            titles.append(model->data(model->index(row, 0), titleRole).toString());
        EXPECT_EQ(titles.first(), QStringLiteral("Engineering grid"));
        // Rows 11 to 14 are the last four of fifteen and hold the values 16, 18, 17 and 19.
        EXPECT_EQ(titles.mid(11), (QStringList{"Hexagonal 1 inch", "Hexagonal 1/4 inch", "Hexagonal 1/2 inch",
                                               "Hexagonal 1/8 inch"}));

        // The pictures of the visible cells are drawn before the picture is kept.
        auto* content = grid->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(content, nullptr);
        // The grid makes its cells as it lays them out; at this size all fit.
        QList<QQuickItem*> cells;
        // Collects afresh on each poll, since cells appear over time and pointers from an earlier
        // round should not be kept. On success the last round stays in cells for the click below.
        const auto gatherCells = [&] {
            cells.clear();
            for (auto* child : content->childItems()) {
                // The content item can hold children that are not cells, so only those with the
                // cell's object name count.
                if (child->objectName() == QStringLiteral("standardTemplate"))
                    cells.append(child);
            }
            return cells.size() >= 15;
        };
        ASSERT_TRUE(window.WaitUntil(gatherCells)) << cells.size() << " cells";
        // A std::function, because the lambda calls itself by name. Status 1 is Image.Ready; an
        // image that failed or has no source never gets there, so the wait times out instead of
        // passing a half-drawn grid.
        const std::function<bool(QQuickItem*)> loaded = [&](QQuickItem* at) {
            if (at->inherits("QQuickImage") && at->property("status").toInt() != 1)
                return false;
            for (auto* child : at->childItems()) {
                if (!loaded(child))
                    return false;
            }
            return true;
        };
        ASSERT_TRUE(window.WaitUntil([&] { return loaded(content); }));

        // Click the third template twice: one pick.
        QQuickItem* third = nullptr;
        for (auto* cell : cells) {
            // The order of child items need not be the grid order, so the cell is found by its own
            // index. Index 2 is the third template.
            if (cell->property("index").toInt() == 2)
                third = cell;
        }
        ASSERT_NE(third, nullptr);
        for (int click = 0; click < 2; ++click) {
            // mouseClick takes window coordinates, hence the mapping from the cell to the scene.
            // The point is worked out anew for each click and lies a third of the way down the
            // cell.
            const QPointF centre = third->mapToScene(QPointF(third->width() / 2, third->height() / 3));
            QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
            window.ProcessEvents();
        }
        // The grid list begins 5, 6, 7, so index 2 is the mode with value 7. The second click
        // leaves the index at 2 and is no change.
        EXPECT_EQ(picked, QList<int>{static_cast<int>(PageOverlayMode::GridLightBlueOneEighthInch)});
        EXPECT_EQ(grid->property("currentIndex").toInt(), 2) << "the grid shows the pick";

        window.ProcessEvents();
        const QImage shot = window.Window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        QTemporaryDir temporary;
        const QString file = temporary.filePath(QStringLiteral("template-grids.png"));
        ASSERT_TRUE(shot.save(file));
        // The temporary directory deletes itself at the end of the block, so the picture must be
        // kept before then.
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(file, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("template-grids.png")));
    }
    // The collector lives outside the inner block, so it is still installed while the view and
    // window are destroyed.
    EXPECT_TRUE(g_categoryWarnings.isEmpty()) << g_categoryWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TemplateCategoryTest, TheNotetakingAndMusicPagesShowTheirTemplates)
{
    g_categoryWarnings.clear();
    struct Collecting
    {
        QtMessageHandler previous = qInstallMessageHandler(CollectCategoryWarnings);
        ~Collecting() { qInstallMessageHandler(previous); }
    } collecting;
    {
        Kestrova::Testing::QuickWindow window(520, 420);
        // Both views exist at once on the same engine, each with its own view model but sharing
        // the theme service.
        TemplateNotetakingView notes(window.Engine, std::make_shared<TemplateNotetakingViewModel>(themes));
        TemplateMusicView music(window.Engine, std::make_shared<TemplateMusicViewModel>(themes));
        struct Case
        {
            QQuickItem* view;
            int count;
            QString first;
        };
        for (const auto& c : {Case{notes.Item(), 5, QStringLiteral("Plain")},
                              Case{music.Item(), 3, QStringLiteral("Piano double stave")}}) {
            ASSERT_NE(c.view, nullptr);
            // The first view is not taken out, so the music page is laid over the notetaking page
            // at the same size. Each lookup starts from its own view and can't find the other's
            // grid.
            c.view->setParentItem(window.Root());
            c.view->setSize(QSizeF(520, 420));
            auto* grid = c.view->findChild<QQuickItem*>(QStringLiteral("templates"));
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(window.WaitUntil([&] { return grid->property("count").toInt() == c.count; })) << c.count;
            auto* model = grid->property("model").value<QAbstractItemModel*>();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->data(model->index(0, 0), model->roleNames().key("title")).toString(), c.first);
            EXPECT_EQ(grid->property("currentIndex").toInt(), -1) << "a new page starts with nothing picked";
        }
        // One registration for each view; parenting and sizing add none.
        EXPECT_EQ(themes->Registered.size(), 2);
    }
    EXPECT_TRUE(g_categoryWarnings.isEmpty()) << g_categoryWarnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace template_category_test
