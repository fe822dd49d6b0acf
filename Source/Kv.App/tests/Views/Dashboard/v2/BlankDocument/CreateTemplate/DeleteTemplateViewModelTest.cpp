// The delete question: filled from the template, running only the actions
// of its latest showing.
#include "Views/Dashboard/v2/BlankDocument/CustomTemplateFakes.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"

#include <gtest/gtest.h>

namespace delete_template_view_model_test {

using namespace Kestrova::Testing::CustomTemplates;
using Kestrova::Views::Dashboard::v2::BlankDocument::OverlayHolder;
using Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate::DeleteTemplateViewModel;

TEST(DeleteTemplateViewModelTest, ShowsTheTemplateAndRunsTheLatestActions)
{
    DeleteTemplateViewModel dialog(std::make_shared<TemplateThemes>());
    // Neither command has been given an action yet, so running both here checks that they cope
    // with having nothing to call.
    dialog.UpdateCommand().Execute(QVariant());
    dialog.CancelCommand().Execute(QVariant());
    QStringList ran;
    // One dialog is shown twice with no close in between, so the second Initialize has to replace
    // the title, the picture and both actions of the first.
    for (const char* id : {"t1", "t2"}) {
        auto holder = std::make_shared<OverlayHolder>(QString::fromLatin1(id), OverlayHolder::PageOverlayMode::None);
        holder->SetTitle(QStringLiteral("Plan ") + QString::fromLatin1(id));
        holder->SetListImage(QUrl(QStringLiteral("image://templatepicture/") + QString::fromLatin1(id)));
        // The id is captured by value because the loop variable is gone by the time the commands
        // run; the literal it points to lives on.
        dialog.Initialize(holder, [&ran, id] { ran.append(QStringLiteral("confirm ") + QString::fromLatin1(id)); },
                          [&ran, id] { ran.append(QStringLiteral("cancel ") + QString::fromLatin1(id)); });
    }
    EXPECT_EQ(dialog.PreviewPage(), QUrl(QStringLiteral("image://templatepicture/t2")));
    EXPECT_EQ(dialog.TemplateName(), QStringLiteral("Plan t2"));
    dialog.UpdateCommand().Execute(QVariant());
    dialog.CancelCommand().Execute(QVariant());
    // The exact list rules out an action of t1 being kept and an action of t2 running twice.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("confirm t2"), QStringLiteral("cancel t2")}));
    EXPECT_FALSE(dialog.IsBusy());
}

} // namespace delete_template_view_model_test
