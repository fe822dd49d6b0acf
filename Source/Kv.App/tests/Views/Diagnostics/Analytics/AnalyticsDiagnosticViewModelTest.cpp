/*
 * Checks the diagnostic page for the analytics id and the event counters. The id passes through
 * three places: the text box, the view model and the settings store. Leaving the box moves it to
 * the view model, the set command moves it on to the store, and the refresh command brings the
 * stored value back. The reset command works on the store directly, and the commands also have to
 * cope with a settings source that yields nothing.
 */
#include "Kv.App/Views/Diagnostics/Analytics/AnalyticsDiagnosticViewModel.h"
#include "Kv.App/Views/Diagnostics/DiagnosticPageView.h"

#include "DiagnosticsFakes.h"

#include "Kv.App/Themes/KvTheme.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QTest>

namespace analytics_diagnostic_view_model_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Views::Diagnostics::Analytics::AnalyticsDiagnosticViewModel;
namespace Keys = AppData::Settings::Keys;

class AnalyticsDiagnosticViewModelTest : public ::testing::Test
{
protected:
    std::shared_ptr<AnalyticsDiagnosticViewModel> Make()
    {
        // The model is given a function that returns the settings, not the settings themselves.
        // The lambda holds its own shared reference, so it does not depend on the fixture's
        // member.
        return std::make_shared<AnalyticsDiagnosticViewModel>([settings = stores.Settings] { return settings; });
    }

    Testing::Diagnostics::DiagnosticsStores stores;
};

TEST_F(AnalyticsDiagnosticViewModelTest, TheIdIsWrittenWhenTheBoxLetsGoOfTheFocus)
{
    Themes::RegisterThemeTypes();
    // Stored before Make so that the box has a value to show as soon as the page loads.
    stores.Settings->Set(Keys::CampaignSubscriptionId, QStringLiteral("stored"));
    QuickWindow window(480, 240);
    auto view = std::make_unique<Views::Diagnostics::DiagnosticPage<AnalyticsDiagnosticViewModel>>(
        window.Engine, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Analytics/AnalyticsDiagnosticView.qml"),
        Make());
    view->Item()->setParentItem(window.Root());
    // The window has to be on screen before the focus steps below can be relied on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window.get()));
    auto* box = view->Item()->findChild<QQuickItem*>(QStringLiteral("AnalyticsId"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("text").toString(), "stored");

    box->forceActiveFocus();
    // Setting the property stands in for typing: the text changes while the box keeps the focus,
    // so the view model must still hold "stored".
    box->setProperty("text", QStringLiteral("typed"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->ViewModel()->AnalyticsId(), "stored") << "not while the box has the focus";
    QuickWindow::FocusElsewhere(window.Root());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->ViewModel()->AnalyticsId(), "typed");
    EXPECT_EQ(stores.Settings->Get(Keys::CampaignSubscriptionId), "stored") << "only Set stores it";

    view->ViewModel()->SetAnalyticsCommand().Execute({});
    EXPECT_EQ(stores.Settings->Get(Keys::CampaignSubscriptionId), "typed");
    // The page goes first, while the window and the engine it was created with still exist.
    view.reset();
}

TEST_F(AnalyticsDiagnosticViewModelTest, RefreshShowsTheStoredIdAndDiscardsUnsavedText)
{
    const auto model = Make();
    EXPECT_EQ(model->AnalyticsId(), "");
    // The store changes behind the model and the model gets different unsaved text, so the
    // "elsewhere" read below can come from neither the old value nor the edit.
    stores.Settings->Set(Keys::CampaignSubscriptionId, QStringLiteral("elsewhere"));
    model->SetAnalyticsId(QStringLiteral("unsaved"));
    model->RefreshCommand().Execute({});
    EXPECT_EQ(model->AnalyticsId(), "elsewhere");

    model->SetAnalyticsId(QString());
    model->SetAnalyticsCommand().Execute({});
    EXPECT_EQ(stores.Settings->Get(Keys::CampaignSubscriptionId), "") << "an empty id is stored too";
}

TEST_F(AnalyticsDiagnosticViewModelTest, ResetWritesTheTwentyValuesAndNothingElse)
{
    // Ten events, each with a use counter and a flag saying that its event was sent, make up the
    // twenty values. The order of the rows matters, because the writes are compared in sequence.
    const std::pair<const AppData::Settings::SettingKey<int32_t>*, const AppData::Settings::SettingKey<bool>*> pairs[] = {
        {&Keys::PageInsertUses, &Keys::IsPageInsertEventSent},
        {&Keys::PageDeleteUses, &Keys::IsPageDeleteEventSent},
        {&Keys::PageRearrangeUses, &Keys::IsPageRearrangeEventSent},
        {&Keys::BookmarkAddUses, &Keys::IsBookmarkAddEventSent},
        {&Keys::DocumentSearchUses, &Keys::IsDocumentSearchEventSent},
        {&Keys::HyperlinkClickUses, &Keys::IsHyperlinkClickEventSent},
        {&Keys::UseFreehandHighlighterUses, &Keys::IsUseFreehandHighlighterEventSent},
        {&Keys::UseNoteUses, &Keys::IsUseNoteEventSent},
        {&Keys::UseTextHighlighterUses, &Keys::IsUseTextHighlighterEventSent},
        {&Keys::ViewMarkupHistoryUses, &Keys::IsViewMarkupHistoryEventSent},
    };
    for (const auto& [counter, flag] : pairs) {
        // Both values start away from 0 and false, so finding those afterwards proves that the
        // reset wrote them.
        stores.Settings->Set(*counter, 7);
        stores.Settings->Set(*flag, true);
    }
    // A counter outside the table, there to show that the reset leaves other settings alone.
    stores.Settings->Set(Keys::EraserCount, 5);
    const auto model = Make();
    QStringList written;
    // Subscribed after the values are prepared, so the list holds just the names written by the
    // reset.
    const auto watch = stores.Settings->PropertyChanged.Subscribe([&](const QString& name) { written << name; });
    model->ResetEventCountCommand().Execute({});

    QStringList expected;
    for (const auto& [counter, flag] : pairs) {
        EXPECT_EQ(stores.Settings->Get(*counter), 0) << counter->Property;
        EXPECT_FALSE(stores.Settings->Get(*flag)) << flag->Property;
        expected << QString::fromLatin1(counter->Property) << QString::fromLatin1(flag->Property);
    }
    // Comparing the whole list also catches extra writes: a setting outside the table or a second
    // write of the same one would make it longer than twenty.
    EXPECT_EQ(written, expected) << "pair by pair, in order";
    EXPECT_EQ(stores.Settings->Get(Keys::EraserCount), 5);
}

TEST_F(AnalyticsDiagnosticViewModelTest, WithoutAnApplicationModelNothingFails)
{
    // The source exists but returns null, which stands for settings that are not available. The
    // commands must then do nothing instead of throwing.
    AnalyticsDiagnosticViewModel model([] { return std::shared_ptr<AppData::Settings::AppSettings>(); });
    EXPECT_NO_THROW(model.RefreshCommand().Execute({}));
    EXPECT_NO_THROW(model.SetAnalyticsCommand().Execute({}));
    EXPECT_NO_THROW(model.ResetEventCountCommand().Execute({}));
    // A missing source is a different case from one that returns null, and is refused at
    // construction.
    EXPECT_THROW(AnalyticsDiagnosticViewModel(AnalyticsDiagnosticViewModel::SettingsSource()),
                 Shared::Diagnostics::ArgumentNullException);
}

} // namespace analytics_diagnostic_view_model_test
