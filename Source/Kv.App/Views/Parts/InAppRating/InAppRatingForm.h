#pragma once

#include "Kv.App/Views/Parts/InAppRating/InAppRatingWorkflowResult.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IAnalytics;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Parts::InAppRating {

// The rating question and its two follow-ups in one form: hello (Yes, No,
// close), positive (review, close) and negative (share thoughts, close).
// Review and share thoughts report at once, while their leaving animation
// runs on; the closes report Complete when their animation ends. UI thread.
class InAppRatingForm final : public Shared::Foundation::NotifyBase2
{
public:
    static constexpr double WidthOfFirstScreen = 300;

    // Throws ArgumentNullException naming "themeApplicator", "settings" or
    // "analytics".
    InAppRatingForm(std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService> themeApplicator,
                    std::shared_ptr<AppData::Settings::AppSettings> settings,
                    std::shared_ptr<Services::IAnalytics> analytics);
    ~InAppRatingForm() override;
    InAppRatingForm(const InAppRatingForm&) = delete;
    InAppRatingForm& operator=(const InAppRatingForm&) = delete;

    QQuickItem* Item() const { return _face.data(); }

    // Keeps the callback, brings in the hello screen and marks the flow seen.
    void BeginWorkflow(InAppRatingWorkflowCallback callback);

    void btnHelloYes_Click();
    void btnHelloNo_Click();
    void btnHelloAbort_Click();
    void btnPositiveReview_Click();
    void btnPositiveAbort_Click();
    void btnShareThoughts_Click();
    void btnNegativeAbort_Click();

    // By name: "OpeningStoryboard", "HelloToPositiveStoryboard",
    // "HelloToNegativeStoryboard", "PositiveLeavingStoryboard",
    // "NegativeLeavingStoryboard", "HelloClosingStoryboard",
    // "PositiveClosingStoryboard", "NegativeClosingStoryboard".
    QAbstractAnimation* Storyboard(const char* name) const;

    Shared::Foundation::RelayCommand<> CommandHelloYes{[this] { btnHelloYes_Click(); }};
    Shared::Foundation::RelayCommand<> CommandHelloNo{[this] { btnHelloNo_Click(); }};
    Shared::Foundation::RelayCommand<> CommandHelloAbort{[this] { btnHelloAbort_Click(); }};
    Shared::Foundation::RelayCommand<> CommandPositiveReview{[this] { btnPositiveReview_Click(); }};
    Shared::Foundation::RelayCommand<> CommandPositiveAbort{[this] { btnPositiveAbort_Click(); }};
    Shared::Foundation::RelayCommand<> CommandShareThoughts{[this] { btnShareThoughts_Click(); }};
    Shared::Foundation::RelayCommand<> CommandNegativeAbort{[this] { btnNegativeAbort_Click(); }};

    static const Shared::Foundation::Qml::BindingTable<InAppRatingForm>& Bindings();

private:
    void TerminatingStoryboard_Completed();
    void Report(InAppRatingWorkflowResult result);
    void Track(const char* action);

    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::shared_ptr<Services::IAnalytics> _analytics;
    InAppRatingWorkflowCallback _callback;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::InAppRating
