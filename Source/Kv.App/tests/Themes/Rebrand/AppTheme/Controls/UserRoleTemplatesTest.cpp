/*
 * Creates the user role templates from a QML dictionary and checks the texts they show for a role.
 * Each template is a component held in a property of the dictionary; Make instantiates it, places
 * it in the window and hands it the role through dataContext, and Shown reads a named part back.
 * The checks show that the texts are read when dataContext is set, and not again when the role
 * changes.
 */
#include "Kv.App/Themes/ThemeTypes.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QQmlComponent>

namespace user_role_templates_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;

// A role as the templates see it: its two texts by name.
class FakeRole : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Title MEMBER title NOTIFY changed)
    Q_PROPERTY(QString Description MEMBER description NOTIFY changed)
public:
    FakeRole(QString t, QString d) : title(std::move(t)), description(std::move(d)) {}
    QString title, description;
Q_SIGNALS:
    void changed();
};

class UserRoleTemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Themes::RegisterThemeTypes();
        dictionary = window.Load("import Kestrova.Themes\nSimpleDropDownUserRoleDictionary {}");
        ASSERT_NE(dictionary, nullptr);
    }

    QQuickItem* Make(const char* name, QObject* role)
    {
        auto* component = qvariant_cast<QQmlComponent*>(dictionary->property(name));
        EXPECT_NE(component, nullptr) << name;
        if (!component)
            return nullptr;
        // Uses the context the component was declared in, so that names in the template resolve as
        // they do in the dictionary.
        auto* item = qobject_cast<QQuickItem*>(component->create(component->creationContext()));
        EXPECT_NE(item, nullptr) << component->errorString().toStdString();
        if (!item)
            return nullptr;
        // The visual parent puts the item in the scene; the QObject parent set next takes
        // ownership, so an item the test does not delete goes with the root.
        item->setParentItem(window.Root());
        item->setParent(window.Root());
        item->setProperty("dataContext", QVariant::fromValue(role));
        return item;
    }
    static QString Shown(QQuickItem* item, const char* part)
    {
        if (item->objectName() == QLatin1String(part))
            return item->property("text").toString();
        auto* found = item->findChild<QQuickItem*>(QString::fromLatin1(part));
        // A missing part gives a marker instead of an empty text, so the check for an empty
        // description cannot pass just because the part is absent.
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }

    QuickWindow window{240, 120};
    QObject* dictionary = nullptr;
};

TEST_F(UserRoleTemplatesTest, ARoleWithoutDescriptionShowsAnEmptySecondLine)
{
    FakeRole role(QStringLiteral("Viewer"), QString());
    QQuickItem* item = Make("titleAndDescription", &role);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Shown(item, "Title"), QStringLiteral("Viewer"));
    EXPECT_EQ(Shown(item, "Description"), QString());
}

TEST_F(UserRoleTemplatesTest, EachTemplateReadsTheTextsOnceAndANullRoleChangesNothing)
{
    for (const char* name : {"titleAndDescription", "titleOnly", "titleOnlyFramed"}) {
        SCOPED_TRACE(name);
        FakeRole role(QStringLiteral("Editor"), QStringLiteral("Can change the document"));
        QQuickItem* item = Make(name, &role);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Shown(item, "Title"), QStringLiteral("Editor"));
        role.title = QStringLiteral("Owner");
        // Writing the member directly sends no signal, so it is raised by hand; a template bound
        // to the title would now show "Owner".
        Q_EMIT role.changed();
        EXPECT_EQ(Shown(item, "Title"), QStringLiteral("Editor")) << "a later change is not followed";
        // A null role must leave the last text in place, not clear it.
        item->setProperty("dataContext", QVariant::fromValue<QObject*>(nullptr));
        EXPECT_EQ(Shown(item, "Title"), QStringLiteral("Editor"));
        FakeRole next(QStringLiteral("Commenter"), QString());
        item->setProperty("dataContext", QVariant::fromValue<QObject*>(&next));
        EXPECT_EQ(Shown(item, "Title"), QStringLiteral("Commenter")) << "a recycled container shows the next role";
        // Deleted while both roles are still alive, since they are locals of this loop pass and
        // dataContext still points at one.
        delete item;
    }
}

} // namespace user_role_templates_test

#include "UserRoleTemplatesTest.moc"
