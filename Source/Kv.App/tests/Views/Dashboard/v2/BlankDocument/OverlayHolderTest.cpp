// The records the template lists show, the grouping key, the column-width
// converter and the custom template's item with its popup.
#include "AppStrings.h"

#include "Kv.App/Converters/GridLengthConverter.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayCategory.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"
#include "Kv.App/Services/Modal/GroupKey.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Foundation/Qml/CommandBridge.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace overlay_holder_test {

using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Document::Enumerations::PageOverlayMode;
using Kestrova::Converters::GridLengthConverter;
using Kestrova::Views::Dashboard::v2::BlankDocument::OverlayCategory;
using Kestrova::Views::Dashboard::v2::BlankDocument::OverlayHolder;
using Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::GroupKey;

// A Qt message handler is a plain function pointer and cannot capture, so the messages it gathers
// have to live at namespace scope. The popup test clears the list before it installs the handler.
QStringList g_warnings;
// Keeps warnings, critical and fatal messages and drops debug and info. Nothing is passed on to
// the previous handler, so collected text shows up only through the expectation that joins the
// list.
void CollectOverlayWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

class OverlayHolderTest : public ::testing::Test
{
protected:
    void SetUp() override { Kestrova::Testing::UseAppStrings(); }
};

TEST_F(OverlayHolderTest, ATemplateIdMakesACustomTemplate)
{
    struct Case
    {
        QString id;
        bool custom;
    };
    // A null and an empty id both mean a standard template. A single space already counts as an
    // id, so the check must not trim.
    for (const auto& c : {Case{QString(), false}, Case{QStringLiteral(""), false}, Case{QStringLiteral("t1"), true},
                          Case{QStringLiteral(" "), true}}) {
        const OverlayHolder holder(c.id, PageOverlayMode::None);
        EXPECT_EQ(holder.IsCustomTemplate(), c.custom) << c.id.toStdString();
    }
}

TEST_F(OverlayHolderTest, OnlyTheTitleNotifiesAndOnlyOnAChange)
{
    OverlayHolder holder(QStringLiteral("t1"), PageOverlayMode::None);
    QStringList changes;
    // The subscription result is held in a local so that it lasts through the setter calls below.
    auto changed = holder.PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    holder.SetTitle(QStringLiteral("Week plan"));
    holder.SetTitle(QStringLiteral("Week plan"));
    holder.SetPreviewImage(QUrl(QStringLiteral("image://thumbnail/t1")));
    // Three setter calls leave one entry: the first title is a change, the repeated title is equal
    // and stays silent, and the preview image does not notify.
    EXPECT_EQ(changes, QStringList{QStringLiteral("Title")});
    EXPECT_EQ(holder.Title(), QStringLiteral("Week plan"));
}

TEST_F(OverlayHolderTest, AStandardTemplateShowsItsPatternAndItsLocalisedName)
{
    const auto holder = OverlayHolder::Standard(PageOverlayMode::GridEngineering);
    EXPECT_FALSE(holder->IsCustomTemplate());
    EXPECT_EQ(holder->OverlayMode(), PageOverlayMode::GridEngineering);
    EXPECT_EQ(holder->ListImage(), QUrl(QStringLiteral("image://pageoverlay/5")));
    // All three image properties give one URL for a standard template; the intended sizes differ
    // only through the constants checked below.
    EXPECT_EQ(holder->PreviewImage(), holder->ListImage());
    EXPECT_EQ(holder->ComboImage(), holder->ListImage());
    EXPECT_EQ(holder->OverlayName(), QStringLiteral("Engineering grid"));
    // A standard template is labelled through OverlayName, so its Title stays empty.
    EXPECT_TRUE(holder->Title().isEmpty());
    EXPECT_EQ(OverlayHolder::Standard(PageOverlayMode::None)->OverlayName(), QStringLiteral("Plain"));
    EXPECT_EQ(std::make_pair(OverlayHolder::PreviewImageWidth, OverlayHolder::PreviewImageHeight), std::make_pair(185, 235));
    // The list size is exactly twice the combo size: 34 x 43 doubled is 68 x 86.
    EXPECT_EQ(std::make_pair(OverlayHolder::ListImageWidth, OverlayHolder::ListImageHeight), std::make_pair(68, 86));
    EXPECT_EQ(std::make_pair(OverlayHolder::ComboImageWidth, OverlayHolder::ComboImageHeight), std::make_pair(34, 43));
}

TEST_F(OverlayHolderTest, ACategoryNotifiesItsSelectedHolder)
{
    OverlayCategory category;
    int changes = 0;
    auto changed = category.PropertyChanged.Subscribe([&](const QString& name) {
        if (name == QStringLiteral("SelectedHolder"))
            ++changes;
    });
    const auto holder = OverlayHolder::Standard(PageOverlayMode::Notebook);
    category.SetSelectedHolder(holder);
    category.SetSelectedHolder(holder);
    category.SetSelectedHolder(nullptr);
    // Selecting the holder counts once, selecting the same one again adds nothing, and clearing it
    // to null counts as the second change.
    EXPECT_EQ(changes, 2);
}

TEST_F(OverlayHolderTest, GroupKeysAreEqualByTheirIdAlone)
{
    const GroupKey a{QStringLiteral("doc-1"), QStringLiteral("Report.pdf")};
    const GroupKey b{QStringLiteral("doc-1"), QStringLiteral("Renamed.pdf")};
    const GroupKey c{QStringLiteral("doc-2"), QStringLiteral("Report.pdf")};
    const GroupKey d{QStringLiteral("DOC-1"), QStringLiteral("Report.pdf")};
    EXPECT_EQ(a, b);
    // Equal keys must hash equally, or hashed containers would keep duplicates. Both hash entry
    // points are checked, since QSet uses qHash and the standard unordered containers use
    // std::hash.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(std::hash<GroupKey>()(a), std::hash<GroupKey>()(b));
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a == d) << "ordinal";
    // Three keys go in and two remain, because a and b share the id "doc-1" although their names
    // differ.
    QSet<GroupKey> groups{a, b, c};
    EXPECT_EQ(groups.size(), 2);
}

TEST_F(OverlayHolderTest, TheColumnWidthIsAPixelCountThatCannotBeNegative)
{
    const GridLengthConverter converter;
    EXPECT_DOUBLE_EQ(converter.Convert(OverlayHolder::ComboImageWidth, {}).toDouble(), 34.0);
    EXPECT_DOUBLE_EQ(converter.Convert(QStringLiteral("12.5"), {}).toDouble(), 12.5);
    // Zero is the lowest accepted width, and an unsigned value is taken like a signed one.
    EXPECT_DOUBLE_EQ(converter.Convert(0u, {}).toDouble(), 0.0);
    // Refused are a negative number, NaN, infinity, text that is not a number and an invalid
    // QVariant. NaN needs its own case because a plain "less than zero" test is false for it.
    for (const QVariant& refused : {QVariant(-1), QVariant(std::nan("")), QVariant(std::numeric_limits<double>::infinity()),
                                    QVariant(QStringLiteral("wide")), QVariant()}) {
        try {
            (void)converter.Convert(refused, {});
            // Reached only when Convert did not throw. The failure is non-fatal, so the remaining
            // values are still tried.
            ADD_FAILURE() << refused.toString().toStdString() << " was taken";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), QStringLiteral("value"));
        }
    }
    EXPECT_THROW((void)converter.ConvertBack(34.0, {}), Kestrova::Shared::Diagnostics::NotSupportedException);
}

TEST_F(OverlayHolderTest, RenameInTheCustomTemplatesPopupClosesItAndPassesTheHolder)
{
    g_warnings.clear();
    // Installs the handler on construction and restores the previous one on destruction, so an
    // ASSERT that returns early from the test does not leave the collector installed.
    struct Collecting
    {
        QtMessageHandler previous = qInstallMessageHandler(CollectOverlayWarnings);
        ~Collecting() { qInstallMessageHandler(previous); }
    } collecting;
    {
        Kestrova::Testing::QuickWindow window(320, 360);
        auto holder = std::make_shared<OverlayHolder>(QStringLiteral("t1"), PageOverlayMode::None);
        holder->SetTitle(QStringLiteral("Week plan"));
        std::shared_ptr<OverlayHolder> renamed;
        std::shared_ptr<OverlayHolder> deleted;
        auto rename = std::make_shared<Kestrova::Shared::Foundation::RelayCommand<std::shared_ptr<OverlayHolder>>>(
            [&](const std::shared_ptr<OverlayHolder>& h) { renamed = h; });
        auto remove = std::make_shared<Kestrova::Shared::Foundation::RelayCommand<std::shared_ptr<OverlayHolder>>>(
            [&](const std::shared_ptr<OverlayHolder>& h) { deleted = h; });
        // The bridges are stack objects handed to QML as raw QObject pointers, so they are
        // declared before the item and must outlive it.
        Kestrova::Shared::Foundation::Qml::ViewModelBridge bridge(holder);
        Kestrova::Shared::Foundation::Qml::CommandBridge renameBridge({rename, rename.get()});
        Kestrova::Shared::Foundation::Qml::CommandBridge deleteBridge({remove, remove.get()});

        QQmlComponent resourcesComponent(
            &window.Engine,
            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateOverlaySharedResources.qml")));
        std::unique_ptr<QObject> resources(resourcesComponent.create());
        ASSERT_TRUE(resources) << resourcesComponent.errorString().toStdString();
        auto* custom = resources->property("customTemplate").value<QQmlComponent*>();
        ASSERT_NE(custom, nullptr);
        auto* item = qobject_cast<QQuickItem*>(custom->createWithInitialProperties(
            {{QStringLiteral("holder"), QVariant::fromValue<QObject*>(&bridge)},
             {QStringLiteral("renameCommand"), QVariant::fromValue<QObject*>(&renameBridge)},
             {QStringLiteral("deleteCommand"), QVariant::fromValue<QObject*>(&deleteBridge)}}));
        ASSERT_NE(item, nullptr) << custom->errorString().toStdString();
        // This sets the visual parent only and gives no ownership, which is why the item is
        // deleted by hand at the end of the block.
        item->setParentItem(window.Root());
        window.ProcessEvents();

        auto* title = item->findChild<QQuickItem*>(QStringLiteral("title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("Week plan"));
        holder->SetTitle(QStringLiteral("Month plan"));
        // No events are processed between the setter and this check, so the title binding has to
        // update synchronously.
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("Month plan")) << "the title follows renames";

        auto click = [&](QQuickItem* target) {
            // An ASSERT inside a lambda returns from the lambda alone, not from the test.
            ASSERT_NE(target, nullptr);
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
            window.ProcessEvents();
        };
        auto* menu = item->findChild<QObject*>(QStringLiteral("menu"));
        ASSERT_NE(menu, nullptr);
        for (const char* button : {"rename", "delete"}) {
            click(item->findChild<QQuickItem*>(QStringLiteral("more")));
            // Waits for "opened", which becomes true once any enter transition has finished, so
            // the click does not land on a popup still moving.
            ASSERT_TRUE(window.WaitUntil([&] { return menu->property("opened").toBool(); })) << button;
            auto* target = menu->findChild<QQuickItem*>(QString::fromLatin1(button));
            // A popup's visual content need not be among its QObject children, so the search falls
            // back to its content item.
            if (!target) {
                auto* content = menu->property("contentItem").value<QQuickItem*>();
                ASSERT_NE(content, nullptr);
                target = content->findChild<QQuickItem*>(QString::fromLatin1(button));
            }
            ASSERT_NE(target, nullptr) << button;
            click(target);
            // The popup must be gone before the next pass, which opens it again through "more" to
            // reach the other button.
            EXPECT_TRUE(window.WaitUntil([&] { return !menu->property("visible").toBool(); })) << button << " closes";
        }
        // Comparing shared pointers compares addresses, so each command must have received this
        // very holder, not a copy with the same id.
        EXPECT_EQ(renamed, holder);
        EXPECT_EQ(deleted, holder);
        // Must happen while the bridges and the window still exist, as the item's bindings refer
        // to them.
        delete item;
    }
    // Checked after the inner block has ended, so warnings raised while the item, resources and
    // window are torn down count too.
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace overlay_holder_test
