// The rename dialog: filled from the template, the name counted and cut at
// the limit, no update for a blank name, and only the actions it was given.
#include "AppStrings.h"
#include "Views/Dashboard/v2/BlankDocument/CustomTemplateFakes.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"

#include <gtest/gtest.h>

namespace edit_template_view_model_test {

using namespace Kestrova::Testing::CustomTemplates;
using Kestrova::Views::Dashboard::v2::BlankDocument::OverlayHolder;
using Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate::EditTemplateViewModel;

// The picture address is built from the id, so a preview check also tells which template the
// dialog was filled from.
std::shared_ptr<OverlayHolder> Holder(const QString& id, const QString& title)
{
    auto holder = std::make_shared<OverlayHolder>(id, OverlayHolder::PageOverlayMode::None);
    holder->SetTitle(title);
    holder->SetListImage(QUrl(QStringLiteral("image://templatepicture/") + id));
    return holder;
}

TEST(EditTemplateViewModelTest, ShowsTheTemplateAndCountsItsNameAgainstTheLimit)
{
    EditTemplateViewModel dialog(std::make_shared<TemplateThemes>(), std::make_shared<FakeTemplateService>());
    EXPECT_EQ(dialog.MaxTemplateNameLength(), 150);
    EXPECT_FALSE(dialog.IsBusy());
    QStringList changes;
    // Subscribed before Initialize, so that the notifications raised while the dialog is being
    // filled are caught too.
    auto changed = dialog.PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    dialog.Initialize(Holder(QStringLiteral("t1"), QStringLiteral("Week plan")), {}, {});
    EXPECT_EQ(dialog.TemplateName(), QStringLiteral("Week plan"));
    EXPECT_EQ(dialog.TemplateNameLength(), 9);
    EXPECT_EQ(dialog.PreviewPage(), QUrl(QStringLiteral("image://templatepicture/t1")));
    EXPECT_FALSE(dialog.IsBusy()) << "the opener shows it";
    // The length is derived from the name, yet a view bound to it needs a notification under its
    // own name. Other names and repeats may be in the list as well.
    EXPECT_TRUE(changes.contains(QStringLiteral("TemplateNameLength")));

    struct Case
    {
        QString typed;
        int length;
        bool canUpdate;
    };
    // Length and permission are separate: three spaces count as 3 but can't be saved. 151 letters
    // are cut to 150 and stay valid. The length is in UTF-16 units, so the notebook emoji takes
    // two and, with the six characters of " notes", gives 8.
    const Case cases[] = {
        {QStringLiteral(""), 0, false},
        {QStringLiteral("   "), 3, false},
        {QStringLiteral("Plan"), 4, true},
        {QString(149, QLatin1Char('a')), 149, true},
        {QString(151, QLatin1Char('b')), 150, true},
        {QStringLiteral("\U0001F4D2 notes"), 8, true},
    };
    // All cases go through the same dialog, so the permission also has to change from refused to
    // allowed as the name is replaced.
    for (const auto& c : cases) {
        dialog.SetTemplateName(c.typed);
        EXPECT_EQ(dialog.TemplateNameLength(), c.length) << c.typed.toStdString();
        // The stored name itself must be cut; a capped counter over a longer name would fail here.
        EXPECT_EQ(dialog.TemplateName().size(), c.length);
        EXPECT_EQ(dialog.UpdateCommand().CanExecute(QVariant()), c.canUpdate) << c.typed.toStdString();
    }
}

TEST(EditTemplateViewModelTest, RunsOnlyTheActionsOfTheLatestShowing)
{
    EditTemplateViewModel dialog(std::make_shared<TemplateThemes>(), std::make_shared<FakeTemplateService>());
    // Before any showing both commands do nothing.
    dialog.UpdateCommand().Execute(QVariant());
    dialog.CancelCommand().Execute(QVariant());
    QStringList ran;
    // The first showing is left open and never answered, so its actions are still held when the
    // second Initialize arrives.
    dialog.Initialize(Holder(QStringLiteral("t1"), QStringLiteral("First")), [&] { ran.append(QStringLiteral("update 1")); },
                      [&] { ran.append(QStringLiteral("close 1")); });
    dialog.Initialize(Holder(QStringLiteral("t2"), QStringLiteral("Second")), [&] { ran.append(QStringLiteral("update 2")); },
                      [&] { ran.append(QStringLiteral("close 2")); });
    EXPECT_EQ(dialog.TemplateName(), QStringLiteral("Second"));
    EXPECT_EQ(dialog.PreviewPage(), QUrl(QStringLiteral("image://templatepicture/t2")));
    // Cancel runs first, and the update after it still has to work: running one action does not
    // drop the other.
    dialog.CancelCommand().Execute(QVariant());
    dialog.UpdateCommand().Execute(QVariant());
    dialog.SetTemplateName(QStringLiteral("  "));
    // Execute is called without asking CanExecute, so the blank name has to be refused by the
    // command itself. That is why "update 2" is expected just once below.
    dialog.UpdateCommand().Execute(QVariant());
    EXPECT_EQ(ran, (QStringList{QStringLiteral("close 2"), QStringLiteral("update 2")}));
}

} // namespace edit_template_view_model_test
