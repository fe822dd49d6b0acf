/*
 * Checks the view model behind the link prompt without a window: what it launches, what it stores
 * and whether it closes. Each case of the table gets its own temporary settings, a navigation that
 * records launches and a screen state with a modal view to close, so no case sees the result of
 * another.
 */
#include "Controls/HyperLinks/HyperLinkFakes.h"

#include "Kv.App/Controls/HyperLinks/SecurityWarningPromptViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QTest>

#include <gtest/gtest.h>

namespace security_warning_prompt_test {

using Kestrova::AppData::UI::ActiveScreenState;
using Kestrova::AppData::UI::IModalView;
using Kestrova::AppData::UI::ModalViewProperties;
using Kestrova::Controls::HyperLinks::SecurityWarningPromptViewModel;
using Kestrova::Controls::HyperLinks::Testing::RecordingNavigation;
using Kestrova::Controls::HyperLinks::Testing::TemporarySettings;
namespace Keys = Kestrova::AppData::Settings::Keys;

// Gives the screen state an active modal view, so that its becoming null shows that the prompt has
// closed.
class PromptView final : public IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    ModalViewProperties ViewProperties() const override { return {}; }
};

// The address, the tick and the accept flag go in; launched and stored are what has to come out.
struct PromptCase
{
    const char* name;
    const char* address;
    bool tick;
    bool accept;
    bool launched;
    bool stored;
};

TEST(SecurityWarningPromptTest, OpensAndRemembersOnlyWhatTheUserAccepted)
{
    // Only one row expects the choice to be stored: the tick counts when the user accepts and the
    // address can really open. A tick on a blocked or refused address leaves the setting off.
    const PromptCase cases[] = {
        {"accept unticked", "https://example.org/a?b=1", false, true, true, false},
        {"accept ticked", "https://example.org/a?b=1", true, true, true, true},
        {"refuse ticked", "https://example.org/a?b=1", true, false, false, false},
        {"mail accepted", "mailto:someone@example.org", false, true, true, false},
        {"file: ticked and accepted", "file:///etc/passwd", true, true, false, false},
        {"custom scheme accepted", "ms-settings:privacy", true, true, false, false},
        {"no address at all", "not an address", true, true, false, false},
    };
    for (const auto& c : cases) {
        TemporarySettings store;
        auto navigation = std::make_shared<RecordingNavigation>();
        auto screen = std::make_shared<ActiveScreenState>();
        const auto shown = screen->SetActiveModalView(std::make_shared<PromptView>());
        auto prompt = std::make_shared<SecurityWarningPromptViewModel>(navigation, screen, store.settings,
                                                                       QString::fromUtf8(c.address));
        EXPECT_EQ(prompt->Uri(), QString::fromUtf8(c.address)) << c.name;
        // A blocked web address could still have been opened, so for "refuse ticked" the formula
        // gives false || true, which is true. For the accepted file address it gives false ||
        // false.
        EXPECT_EQ(prompt->CanOpen(), c.launched || !c.accept) << c.name;
        prompt->SetIsDismissPromptPermanently(c.tick);
        // Accepting is asynchronous and is waited for here, so that the checks below see its
        // finished result.
        if (c.accept)
            Kestrova::Shared::Types::Async::BlockingWait(prompt->DoAccept());
        else
            prompt->CommandBlock.Execute();

        EXPECT_EQ(navigation->launched.size(), c.launched ? 1 : 0) << c.name;
        if (c.launched) {
            EXPECT_EQ(navigation->launched.value(0), QUrl(QString::fromUtf8(c.address)).toString()) << c.name;
        }
        EXPECT_EQ(store.settings->Get(Keys::HasAcceptedExternalLinkRedirection), c.stored) << c.name;
        EXPECT_EQ(screen->ActiveModalView(), nullptr) << c.name << ": the prompt closes";
    }
}

// Nothing is clicked: the command has to be off from the moment the prompt is built.
TEST(SecurityWarningPromptTest, AcceptIsOffForAnAddressThatNeverOpens)
{
    TemporarySettings store;
    auto prompt = std::make_shared<SecurityWarningPromptViewModel>(
        std::make_shared<RecordingNavigation>(), std::make_shared<ActiveScreenState>(), store.settings,
        QStringLiteral("file:///home/user/.ssh/id_rsa"));
    EXPECT_FALSE(prompt->CommandAccept.IsEnabled());
    EXPECT_FALSE(prompt->CanOpen());
}

TEST(SecurityWarningPromptTest, NeedsItsServices)
{
    using Kestrova::Shared::Diagnostics::ArgumentNullException;
    TemporarySettings store;
    auto navigation = std::make_shared<RecordingNavigation>();
    auto screen = std::make_shared<ActiveScreenState>();
    // One service is null at a time, so each throw can be traced to that argument.
    EXPECT_THROW(SecurityWarningPromptViewModel(nullptr, screen, store.settings, {}), ArgumentNullException);
    EXPECT_THROW(SecurityWarningPromptViewModel(navigation, nullptr, store.settings, {}), ArgumentNullException);
    EXPECT_THROW(SecurityWarningPromptViewModel(navigation, screen, nullptr, {}), ArgumentNullException);
}

} // namespace security_warning_prompt_test
