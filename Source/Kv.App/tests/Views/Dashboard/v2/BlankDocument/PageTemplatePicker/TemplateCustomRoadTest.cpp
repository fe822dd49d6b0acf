// The whole application against the reference cloud service on 127.0.0.1:
// the settings screen's templates page signs in, a page of a real PDF
// dropped on the creation dialog becomes a template the page lists with its
// picture, and the template is renamed and deleted there, on both sides.
#include "Views/Workspace/CloudRoad.h"

#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace Kestrova::App {
namespace template_custom_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Views::Screens::SectionType;

// Adds steps for the settings and templates pages to the base that launches the application and
// the cloud service. Steps that assert are called through ASSERT_NO_FATAL_FAILURE, because a
// failed ASSERT returns only from the helper it is in.
class TemplateCustomRoadTest : public whole_app_road::CloudRoad
{
protected:
    // The application over the file.
    void StartOn(const QString& path)
    {
        ASSERT_NO_FATAL_FAILURE(Launch({path}));
        app->MainWindow()->resize(1200, 860);
        // The document must be ready and the startup tasks finished before keys are sent.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 20000));
        ASSERT_TRUE(WaitForStartupTasks());
    }

    std::shared_ptr<Views::Screens::Settings> ShownSettings() const
    {
        // Null when no modal is open or when it is of another kind, so the test also uses it to
        // see that the settings have closed.
        return std::dynamic_pointer_cast<Views::Screens::Settings>(Modal());
    }
    QQuickItem* OnPage(const QString& name) const
    {
        const auto settings = ShownSettings();
        // Null while the settings, their page or the item is not there yet, so it can be polled.
        // Callers that click the result wait for it first.
        return settings && settings->PageItem() ? Shown(settings->PageItem(), name) : nullptr;
    }
    // The templates the page lists, by their titles.
    QStringList Listed() const
    {
        QStringList titles;
        const auto settings = ShownSettings();
        // Walks the tree depth first and skips any hidden branch whole, so a template counts only
        // if it and its parents up to the page are visible. Without settings the result is empty.
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (!item || !item->isVisible())
                return;
            if (item->objectName() == u"customTemplate") {
                if (auto* title = Shown(item, QStringLiteral("title")))
                    titles << title->property("text").toString();
            }
            for (auto* child : item->childItems())
                collect(child);
        };
        if (settings)
            collect(settings->PageItem());
        return titles;
    }
    // Ctrl+K opens the settings; the templates come second in its menu.
    void OpenTheTemplates()
    {
        QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("SettingsMenuListView")) != nullptr; }, 15000));
        // The menu names count from zero, so item 1 is the second entry.
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("SettingsMenuItem_1"))));
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                // The click only asks for the change; the step ends once the settings report the
                // templates section as selected.
                const auto shown = ShownSettings();
                return shown && shown->ViewModel()->SelectedSetting()->SettingType() == SectionType::DocumentTemplate;
            },
            15000));
    }
    void Retype(QQuickItem* box, const QString& text) const
    {
        ASSERT_NE(box, nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(box));
        // The keys go to the window and reach whichever item has focus, so select-all and delete
        // must wait until the box has it.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return box->hasActiveFocus(); }, 10000));
        // Clears the old text first, since typing alone would add to it.
        QTest::keyClick(app->MainWindow(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(app->MainWindow(), Qt::Key_Delete);
        Type(text);
    }
    // Drags the file from another program onto the item and drops it there.
    void DropFile(QQuickItem* onto, const QString& path) const
    {
        ASSERT_NE(onto, nullptr);
        // The drag events are sent to the window and not to the item, so the item's centre is
        // given in scene coordinates.
        const QPoint at = onto->mapToScene(QPointF(onto->width() / 2, onto->height() / 2)).toPoint();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The enter event has to come before the drop, because Qt Quick picks the item that
        // receives the drop when the drag enters. sendEvent returns after delivery, so acceptance
        // can be read at once and the mime data may live on the stack.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(app->MainWindow(), &enter);
        ASSERT_TRUE(enter.isAccepted()) << "the drop zone takes the PDF";
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(app->MainWindow(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    // The names of the templates the service keeps.
    QStringList Stored()
    {
        QStringList kept;
        // Qualified because this method hides the base's Stored(); a plain call would call itself
        // without end.
        for (const auto value : CloudRoad::Stored().value(QStringLiteral("templates")).toArray())
            kept << value.toObject().value(QStringLiteral("name")).toString();
        return kept;
    }
};

TEST_F(TemplateCustomRoadTest, PageTwoBecomesATemplateThatIsListedRenamedAndDeleted)
{
    const QString path = root.filePath(QStringLiteral("Planner.pdf"));
    // With three pages, page 2 is neither the dialog's first page nor the last.
    ASSERT_NO_FATAL_FAILURE(Write(path, kit_test::text_pdf(3)));
    ASSERT_NO_FATAL_FAILURE(StartOn(path));

    ASSERT_NO_FATAL_FAILURE(OpenTheTemplates());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return OnPage(QStringLiteral("signIn")) != nullptr; }, 15000))
        << "the page asks to sign in first";

    // Signing in closes the settings; once signed in, they are opened again.
    ASSERT_NO_FATAL_FAILURE(Click(OnPage(QStringLiteral("signIn"))));
    const auto user = app->MainWindowScope()->Resolve<AppData::User::AppUserState>();
    // Waits for both the account and the closing of the settings. With the old settings still
    // open, the next step could find their menu and click into a dialog on its way out.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return user->KestrovaAccount().IsLoggedIn() && !ShownSettings(); }, 30000))
        << "the browser came back with " << agent.CallbackStatus();
    ASSERT_NO_FATAL_FAILURE(OpenTheTemplates());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return OnPage(QStringLiteral("addFirstTemplate")) != nullptr; }, 30000))
        << "signed in, nothing kept yet";
    // Opening the templates a second time must not start another sign-in.
    EXPECT_EQ(agent.Opened(), 1);

    // The creation dialog takes the PDF dropped on it; page 2, renamed.
    ASSERT_NO_FATAL_FAILURE(Click(OnPage(QStringLiteral("addFirstTemplate"))));
    QQuickItem* zone = nullptr;
    // The lookup assigns inside the condition, so when the wait succeeds the pointer is the item
    // just seen.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (zone = Shown(Content(), QStringLiteral("dropZone"))) != nullptr; }, 15000));
    ASSERT_NO_FATAL_FAILURE(DropFile(zone, path));
    QQuickItem* page = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (page = Shown(Content(), QStringLiteral("pageNumber"))) != nullptr; }, 15000))
        << "the dialog took the dropped file";
    auto* name = Shown(Content(), QStringLiteral("templateName"));
    ASSERT_NE(name, nullptr);
    // The suggested name is the file's name without its extension plus "-template": Planner.pdf
    // gives "Planner-template".
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Planner-template"));
    ASSERT_NO_FATAL_FAILURE(Click(page));
    QTest::keyClick(app->MainWindow(), Qt::Key_Up);
    // One press of Up has to give 2. The value is awaited before the name box is clicked, so the
    // key has been handled before focus moves on.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return page->property("value").toInt() == 2; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Retype(name, QStringLiteral("Page two")));
    auto* create = Shown(Content(), QStringLiteral("create"));
    ASSERT_NE(create, nullptr);
    // A click on a disabled button would do nothing, and the test would then fail only much later,
    // at the wait for the stored name.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return create->isEnabled(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("template-road-create.png")));
    ASSERT_NO_FATAL_FAILURE(Click(create));

    // Made from a file, the dialog goes back to the page, which lists the
    // template with its picture; the service keeps it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Stored() == QStringList{QStringLiteral("Page two")}; }, 30000))
        << Stored().join(", ").toStdString();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Listed() == QStringList{QStringLiteral("Page two")}; }, 20000))
        << Listed().join(", ").toStdString();
    QQuickItem* picture = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // Looks up the cell and its picture on every poll, as the page may still be building
            // them. Status 1 is Image.Ready, and the painted width shows that the picture takes up
            // room on screen.
            auto* cell = OnPage(QStringLiteral("customTemplate"));
            picture = cell ? Shown(cell, QStringLiteral("picture")) : nullptr;
            return picture && picture->property("status").toInt() == 1 && picture->property("paintedWidth").toDouble() > 0;
        },
        20000))
        << "the thumbnail is drawn";
    // Compares only the first character, so the rest of the count text, with its limit, is left
    // open.
    EXPECT_EQ(OnPage(QStringLiteral("count"))->property("text").toString().left(1), QStringLiteral("1"));
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("template-road-listed.png")));

    // Renamed through its menu.
    ASSERT_NO_FATAL_FAILURE(Click(OnPage(QStringLiteral("more"))));
    QQuickItem* rename = nullptr;
    // The menu entry is looked for in the whole window content, while the card that follows is
    // looked for on the page.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (rename = Shown(Content(), QStringLiteral("rename"))) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(rename));
    QQuickItem* newName = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* card = OnPage(QStringLiteral("card"));
        return card && (newName = Shown(card, QStringLiteral("name"))) != nullptr;
    }, 10000));
    ASSERT_NO_FATAL_FAILURE(Retype(newName, QStringLiteral("Lined page")));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(OnPage(QStringLiteral("card")), QStringLiteral("update"))));
    // The page's list and the service's store are checked separately: one could change without the
    // other.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Listed() == QStringList{QStringLiteral("Lined page")}; }, 20000))
        << Listed().join(", ").toStdString();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Stored() == QStringList{QStringLiteral("Lined page")}; }, 20000));

    // Deleted through its menu, after the question, once the rename's card
    // has gone.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !OnPage(QStringLiteral("card")) && !Shown(Content(), QStringLiteral("rename")); }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(OnPage(QStringLiteral("more"))));
    QQuickItem* remove = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (remove = Shown(Content(), QStringLiteral("delete"))) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(remove));
    QQuickItem* confirm = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* card = OnPage(QStringLiteral("card"));
        // The card alone is not enough; its confirm button shows that it is the delete question.
        return card && (confirm = Shown(card, QStringLiteral("confirm"))) != nullptr;
    }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(confirm));
    // Removing the only template brings back the item shown before the first one was added.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return OnPage(QStringLiteral("addFirstTemplate")) != nullptr; }, 20000))
        << Listed().join(", ").toStdString();
    EXPECT_TRUE(Listed().isEmpty());
    // Read once without waiting, so the service must have dropped the template by the time the
    // page shows itself empty.
    EXPECT_TRUE(Stored().isEmpty());
}

} // namespace

} // namespace template_custom_road_test
} // namespace Kestrova::App
