// The whole application over a PDF with an outline, met through the
// window's left side bar: its bookmarks button shows the outline in the side
// menu, and a click on a row takes the viewer to that row's page.
#include "Views/Workspace/WholeAppRoad.h"
#include "Views/Parts/MainMenu/Bookmarks/OutlinedPdf.h"

#include "KvTesting/Artifacts.h"

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Kestrova::App {
namespace bookmarks_menu_road_test {

namespace {

using Kestrova::Testing::QuickWindow;

class BookmarksMenuRoadTest : public whole_app_road::WholeAppRoad
{
protected:
    // The menu, once it has slid fully out beside the side bar.
    QQuickItem* Menu() const
    {
        auto* container = FindItem(Content(), QStringLiteral("leftSideMenuContainer"));
        auto* menu = container ? Shown(container, QStringLiteral("bookmarksMenu")) : nullptr;
        if (!menu || container->width() < menu->width() - 0.5)
            return nullptr;
        return menu;
    }
    static void CollectRows(QQuickItem* under, QList<QQuickItem*>& rows)
    {
        for (auto* child : under->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == u"BookmarkRow")
                rows << child;
            CollectRows(child, rows);
        }
    }
    // The shown outline rows, top to bottom.
    QList<QQuickItem*> Rows() const
    {
        QList<QQuickItem*> rows;
        if (auto* menu = Menu())
            CollectRows(menu, rows);
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return rows;
    }
    // Shows the outline in the side menu through the side bar's drawer.
    void OpenTheOutline()
    {
        const auto scope = app->MainWindowScope();
        auto settings = scope->Resolve<AppData::Settings::AppSettings>();
        settings->Set(AppData::Settings::Keys::ChromeRevealStrategy,
                      static_cast<int32_t>(Enumerations::ChromeRevealStrategy::Compact));
        settings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem, true);
        auto chrome = scope->Resolve<AppData::Chrome::AppChromeState>();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().IsDocumentReady(); }, 20000));

        // A menu the window opened by itself is dismissed first, by a tap beside it.
        auto lightDismiss = scope->Resolve<Services::IManagedLightDismissService>();
        if (lightDismiss->IsAwaitingLightDismiss()) {
            QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(app->MainWindow()->width() - 40, app->MainWindow()->height() / 2));
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !lightDismiss->IsAwaitingLightDismiss(); }, 10000));
        }
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                return chrome->LeftSideMenuState() == Enumerations::ChromeItemVisualState::Dismissed &&
                       Shown(Content(), QStringLiteral("MenuDrawerToggleButton")) != nullptr;
            },
            20000))
            << "the side bar shows its drawer of menus";
        // The bookmarks button is in the side bar's drawer.
        if (!Shown(Content(), QStringLiteral("ShowBookmarksButton"))) {
            ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("MenuDrawerToggleButton"))));
        }
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ShowBookmarksButton")) != nullptr; }, 10000))
            << "the drawer shows the bookmarks button";
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("ShowBookmarksButton"))));
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return chrome->LeftSideMenuType() == Enumerations::LeftSideMenuType::Bookmarks; }, 10000));
    }
    // The menu's own row item inside a row of the list.
    static QQuickItem* Drawn(QQuickItem* row) { return Shown(row, QStringLiteral("BookmarksMenuItem")); }
    static QString TitleOf(QQuickItem* row)
    {
        auto* title = Shown(Drawn(row), QStringLiteral("BookmarkNameTextBlock"));
        QString text = title ? title->property("text").toString() : QString();
        for (const char* tag : {"<b>", "</b>", "<u>", "</u>"})
            text.remove(QLatin1String(tag));
        return text;
    }
    // The drawn indentation: 12 a level below the first, and 12 more where
    // a bookmark has no children and so no toggle.
    static int LevelOf(QQuickItem* row)
    {
        auto* indent = FindItem(Drawn(row), QStringLiteral("Indentation"));
        const bool toggle = Shown(Drawn(row), QStringLiteral("ExpandToggle")) != nullptr;
        return indent ? static_cast<int>(std::lround((indent->width() - (toggle ? 0 : 12)) / 12)) : -1;
    }
    // The shown outline as "title page", indented two spaces a level.
    QStringList Outline() const
    {
        QStringList lines;
        for (auto* row : Rows()) {
            auto* page = Shown(Drawn(row), QStringLiteral("PageNumber"));
            lines << QString(2 * LevelOf(row), QLatin1Char(' ')) + TitleOf(row) + QLatin1Char(' ') +
                         (page ? page->property("text").toString() : QString());
        }
        return lines;
    }
    QQuickItem* RowTitled(const QString& title) const
    {
        for (auto* row : Rows()) {
            if (TitleOf(row) == title)
                return row;
        }
        return nullptr;
    }
    // Opens the bar's menu (AddButton or MoreButton) and presses its entry.
    void Choose(const QString& bar, const QString& entry)
    {
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), bar)));
        QQuickItem* button = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                button = Shown(Content(), entry);
                return button && button->isEnabled() && button->height() > 0;
            },
            10000))
            << entry.toStdString();
        ASSERT_NO_FATAL_FAILURE(Click(button));
    }
    // Replaces the focused box's text with the typed text.
    void Retype(QQuickItem* box, const QString& text) const
    {
        ASSERT_NE(box, nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(box));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return box->hasActiveFocus(); }, 10000));
        QTest::keyClick(app->MainWindow(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(app->MainWindow(), Qt::Key_Delete);
        Type(text);
    }
    // Answers the bookmark form that shows with a title and a page.
    void AnswerTheForm(const QString& title, int page, const QString& shot = QString())
    {
        QQuickItem* form = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (form = Shown(Content(), QStringLiteral("LegacyTextForm"))); }, 10000))
            << "the bookmark form shows";
        ASSERT_NO_FATAL_FAILURE(Retype(Shown(form, QStringLiteral("FormText")), title));
        ASSERT_NO_FATAL_FAILURE(Retype(Shown(form, QStringLiteral("FormPage")), QString::number(page)));
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return Shown(form, QStringLiteral("FormText"))->property("text").toString() == title; }, 10000));
        if (!shot.isEmpty())
            Shot(shot);
        ASSERT_NO_FATAL_FAILURE(Click(Shown(form, QStringLiteral("SubmitButton"))));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("LegacyTextForm")); }, 10000))
            << "the form closes";
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The saved file's outline as its own reader sees it, "title page"
    // indented two spaces a level.
    static QStringList SavedOutline(const QString& path)
    {
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), path});
        if (!qpdf.waitForFinished(60000))
            return {QStringLiteral("qpdf did not finish")};
        const auto json = QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object();
        QStringList lines;
        std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int level) {
            for (const auto& value : items) {
                const auto item = value.toObject();
                lines << QString(2 * level, QLatin1Char(' ')) + item.value(QStringLiteral("title")).toString() +
                             QLatin1Char(' ') + QString::number(item.value(QStringLiteral("destpageposfrom1")).toInt());
                walk(item.value(QStringLiteral("kids")).toArray(), level + 1);
            }
        };
        walk(json.value(QStringLiteral("outlines")).toArray(), 0);
        return lines;
    }
};

TEST_F(BookmarksMenuRoadTest, TheSideBarShowsTheOutlineAndARowGoesToItsPage)
{
    const QString path = root.filePath(QStringLiteral("Outlined.pdf"));
    ASSERT_NO_FATAL_FAILURE(Write(path, Views::Parts::MainMenu::Bookmarks::Testing::OutlinedPdf()));
    ASSERT_NO_FATAL_FAILURE(Start({path}));
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_NO_FATAL_FAILURE(OpenTheOutline());
    auto display = app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>();
    // A row can show before its name is bound.
    QStringList titles;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            titles.clear();
            for (auto* row : Rows())
                titles << TitleOf(row);
            return titles.size() == 2 && !titles.contains(QString());
        },
        20000))
        << "the outline's two rows with their names: " << titles.join(u',').toStdString();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Chapter One"), QStringLiteral("Chapter Two")}));
    EXPECT_EQ(display->ActivePageNumber(), 1);
    Shot(QStringLiteral("bookmarks-menu.png"));

    // Chapter Two starts on page 3.
    ASSERT_NO_FATAL_FAILURE(Click(Rows().at(1)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return display->ActivePageNumber() == 3; }, 20000))
        << "the viewer shows page " << display->ActivePageNumber();
}

TEST_F(BookmarksMenuRoadTest, TheOutlineIsEditedThroughTheMenuUndoneAndSavedInThePdf)
{
    const QString path = root.filePath(QStringLiteral("Outlined.pdf"));
    ASSERT_NO_FATAL_FAILURE(Write(path, Views::Parts::MainMenu::Bookmarks::Testing::OutlinedPdf()));
    ASSERT_NO_FATAL_FAILURE(Start({path}));
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_NO_FATAL_FAILURE(OpenTheOutline());
    auto display = app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == QStringList{"Chapter One 1", "Chapter Two 3"}; }, 20000))
        << Outline().join(" | ").toStdString();
    // Docked, the menu stays while the pointer is on its forms.
    auto chrome = app->MainWindowScope()->Resolve<AppData::Chrome::AppChromeState>();
    ASSERT_NO_FATAL_FAILURE(Click(Shown(FindItem(Content(), QStringLiteral("leftSideMenuContainer")), QStringLiteral("DockButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return chrome->LeftSideMenuState() == Enumerations::ChromeItemVisualState::Docked && Menu(); }, 10000));

    // Inside Chapter One, at page 2: the new row is its first child.
    ASSERT_NO_FATAL_FAILURE(Click(RowTitled(QStringLiteral("Chapter One"))));
    ASSERT_NO_FATAL_FAILURE(Choose(QStringLiteral("AddButton"), QStringLiteral("CreateInside")));
    ASSERT_NO_FATAL_FAILURE(AnswerTheForm(QStringLiteral("Section 1.1"), 2, QStringLiteral("bookmarks-road-form.png")));
    const QStringList inside{"Chapter One 1", "  Section 1.1 2", "Chapter Two 3"};
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == inside; }, 20000)) << Outline().join(" | ").toStdString();
    // The rows as the menu draws them: a marker on the top-level parent, a
    // separator over the top-level rows not chosen, the name cut to the
    // menu's width less the page column and the indentation.
    {
        auto* chapter = Drawn(RowTitled(QStringLiteral("Chapter One")));
        auto* section = Drawn(RowTitled(QStringLiteral("Section 1.1")));
        auto* two = Drawn(RowTitled(QStringLiteral("Chapter Two")));
        ASSERT_TRUE(chapter && section && two);
        EXPECT_TRUE(Shown(chapter, QStringLiteral("FirstLevelParentMarker")));
        EXPECT_FALSE(Shown(two, QStringLiteral("FirstLevelParentMarker")));
        EXPECT_FALSE(Shown(section, QStringLiteral("FirstLevelParentMarker")));
        EXPECT_TRUE(Shown(two, QStringLiteral("Seperator")));
        EXPECT_FALSE(Shown(section, QStringLiteral("Seperator")));
        EXPECT_DOUBLE_EQ(FindItem(chapter, QStringLiteral("Indentation"))->width(), 0);
        EXPECT_DOUBLE_EQ(FindItem(two, QStringLiteral("Indentation"))->width(), 12);
        EXPECT_DOUBLE_EQ(FindItem(section, QStringLiteral("Indentation"))->width(), 24);
        auto* list = Shown(Menu(), QStringLiteral("BookmarkRows"));
        ASSERT_NE(list, nullptr);
        EXPECT_LE(FindItem(section, QStringLiteral("BookmarkNameTextBlock"))->width(), list->width() - 80 - 24 + 1e-6);
        Shot(QStringLiteral("bookmarks-menu-rows.png"));
    }

    // At the bottom.
    ASSERT_NO_FATAL_FAILURE(Choose(QStringLiteral("AddButton"), QStringLiteral("CreateBottom")));
    ASSERT_NO_FATAL_FAILURE(AnswerTheForm(QStringLiteral("Appendix"), 4));
    const QStringList withAppendix{"Chapter One 1", "  Section 1.1 2", "Chapter Two 3", "Appendix 4"};
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == withAppendix; }, 20000)) << Outline().join(" | ").toStdString();

    // Chapter Two renamed and pointed at page 4; a click on it goes there.
    ASSERT_NO_FATAL_FAILURE(Click(RowTitled(QStringLiteral("Chapter Two"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return display->ActivePageNumber() == 3; }, 20000));
    ASSERT_NO_FATAL_FAILURE(Choose(QStringLiteral("MoreButton"), QStringLiteral("Edit")));
    ASSERT_NO_FATAL_FAILURE(AnswerTheForm(QStringLiteral("Chapter 2"), 4));
    const QStringList edited{"Chapter One 1", "  Section 1.1 2", "Chapter 2 4", "Appendix 4"};
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == edited; }, 20000)) << Outline().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(RowTitled(QStringLiteral("Section 1.1"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return display->ActivePageNumber() == 2; }, 20000));
    ASSERT_NO_FATAL_FAILURE(Click(RowTitled(QStringLiteral("Chapter 2"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return display->ActivePageNumber() == 4; }, 20000))
        << "the viewer shows page " << display->ActivePageNumber();

    // Delete on the selected Appendix asks first; yes deletes it.
    ASSERT_NO_FATAL_FAILURE(Click(RowTitled(QStringLiteral("Appendix"))));
    QTest::keyClick(app->MainWindow(), Qt::Key_Delete);
    QQuickItem* yes = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (yes = Shown(Content(), QStringLiteral("OptionButton1"))) && yes->isEnabled(); }, 10000))
        << "the delete asks";
    EXPECT_TRUE(IsWithin(yes, QStringLiteral("ManagedDialogViewContainer")));
    ASSERT_NO_FATAL_FAILURE(Click(yes));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == edited.mid(0, 3); }, 20000)) << Outline().join(" | ").toStdString();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("ManagedDialog")); }, 10000));

    // Undo brings it back, at the bottom; the list is read again with
    // Chapter One still open, and its row's toggle closes it.
    QTest::keyClick(app->MainWindow(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == edited; }, 20000)) << Outline().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Drawn(RowTitled(QStringLiteral("Chapter One"))), QStringLiteral("ExpandToggle"))));
    const QStringList closed{"Chapter One 1", "Chapter 2 4", "Appendix 4"};
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == closed; }, 20000)) << Outline().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Drawn(RowTitled(QStringLiteral("Chapter One"))), QStringLiteral("ExpandToggle"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == edited; }, 20000)) << Outline().join(" | ").toStdString();
    Shot(QStringLiteral("bookmarks-road.png"));

    // Ctrl+S writes the outline into the file itself.
    const QByteArray before = Bytes(path);
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(path) != before; }, 20000)) << "Ctrl+S";
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("bookmarks-road.pdf")));
    const QStringList saved{"Chapter One 1", "  Section 1.1 2", "Chapter 2 4", "Appendix 4"};
    EXPECT_EQ(SavedOutline(path), saved);

    // Opened again, the window comes back with the outline docked and
    // lists what was saved.
    Stop();
    ASSERT_NO_FATAL_FAILURE(Start({path}));
    ASSERT_TRUE(WaitForFirstRender());
    chrome = app->MainWindowScope()->Resolve<AppData::Chrome::AppChromeState>();
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return chrome->LeftSideMenuType() == Enumerations::LeftSideMenuType::Bookmarks && Menu(); }, 20000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == closed; }, 20000)) << Outline().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Drawn(RowTitled(QStringLiteral("Chapter One"))), QStringLiteral("ExpandToggle"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Outline() == edited; }, 20000)) << Outline().join(" | ").toStdString();
}

} // namespace

} // namespace bookmarks_menu_road_test
} // namespace Kestrova::App
