// Adding a template from a template page: sign in first, then the creation
// dialog, as both the overview and the custom page ask for it.
#include "AppStrings.h"
#include "Views/Dashboard/v2/BlankDocument/PageTemplatePicker/CustomTemplatePages.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCreation.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

namespace template_creation_test {

using namespace Kestrova::Testing::CustomTemplates;
using Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateCreation;
using Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateCreationOutcome;

// The second base supplies the parts a case is put together from: users, the view maker and the
// view model factory.
class TemplateCreationTest : public ::testing::Test, public CustomTemplatePages
{
protected:
    void SetUp() override { Kestrova::Testing::UseAppStrings(); }
};

TEST_F(TemplateCreationTest, SignInFirstThenTheDialog)
{
    // The four ways the dialog's factory can behave: it makes a view model, returns null, is not
    // set at all, or throws.
    enum class Dialog
    {
        Made,
        None,
        Missing,
        Throws,
    };
    struct Case
    {
        const char* name;
        bool hasUser;
        bool signedIn;
        bool hasLogin;
        Dialog dialog;
        TemplateCreationOutcome outcome;
        int logins;
        // The exact order of events: "listen" comes from the callback passed in and "show" from
        // the recording modal service.
        QStringList steps;
    };
    const QStringList none;
    const QStringList listenThenShow{QStringLiteral("listen"), QStringLiteral("show")};
    const Case cases[] = {
        {"signed out", true, false, true, Dialog::Made, TemplateCreationOutcome::SigningIn, 1, none},
        {"no user", false, false, true, Dialog::Made, TemplateCreationOutcome::SigningIn, 1, none},
        {"signed out without a sign-in", true, false, false, Dialog::Made, TemplateCreationOutcome::SigningIn, 0, none},
        {"signed in", true, true, true, Dialog::Made, TemplateCreationOutcome::Shown, 0, listenThenShow},
        {"no dialog made", true, true, true, Dialog::None, TemplateCreationOutcome::Unavailable, 0, none},
        {"no dialog factory", true, true, true, Dialog::Missing, TemplateCreationOutcome::Unavailable, 0, none},
        {"the dialog fails", true, true, true, Dialog::Throws, TemplateCreationOutcome::Failed, 0, none},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that counts and steps don't carry over.
        auto logins = std::make_shared<CountingLogin>();
        auto shown = std::make_shared<RecordingModals>();
        TemplateCreation::Needs needs;
        // A null user is handled like one who is signed out: both expect SigningIn and one login.
        needs.User = c.hasUser ? TemplateUser(c.signedIn) : nullptr;
        // Without a sign-in service the outcome is still SigningIn, but no login is counted and no
        // dialog is tried.
        needs.Login = c.hasLogin ? logins : nullptr;
        needs.Modals = shown;
        needs.MakeView = &CustomTemplatePages::CreationView;
        switch (c.dialog) {
        case Dialog::Made:
            needs.MakeViewModel = CreationFactory();
            break;
        case Dialog::None:
            needs.MakeViewModel = [] { return std::shared_ptr<CreateTemplateViewModel>(); };
            break;
        case Dialog::Missing:
            // MakeViewModel stays unset, which must give the same Unavailable as a factory that
            // returns null.
            break;
        case Dialog::Throws:
            // The return type is spelled out because a body that only throws would be deduced as
            // void. The exception has to be turned into the Failed outcome; if it escaped, it
            // would end the test.
            needs.MakeViewModel = []() -> std::shared_ptr<CreateTemplateViewModel> {
                throw Kestrova::Shared::Diagnostics::InvalidOperationException(QStringLiteral("no dialog"));
            };
            break;
        }

        // The callback must run after the view model is made and before the dialog shows. Run too
        // early, it would leave "listen" in the steps of the cases where no dialog comes.
        const auto outcome =
            TemplateCreation::SignInThenCreate(needs, [&shown] { shown->Steps.append(QStringLiteral("listen")); });

        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(logins->Logins, c.logins) << c.name;
        EXPECT_EQ(shown->Steps, c.steps) << c.name << ": the page listens only for a dialog about to show";
        // The number of dialogs follows from the steps: none when they are empty, otherwise one.
        EXPECT_EQ(shown->Shown.size(), c.steps.isEmpty() ? 0u : 1u) << c.name;
    }
}

} // namespace template_creation_test
