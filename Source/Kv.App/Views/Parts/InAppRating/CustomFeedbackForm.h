#pragma once

#include "Kv.App/Views/Parts/InAppRating/CustomFeedbackFormViewModel.h"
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
class IPackageService;
} // namespace Kestrova::Services

namespace Kestrova::Views::Parts::InAppRating {

// The feedback form after a No: topics, other feedback and a contact
// request. Submit posts the answers detached and reports
// ContinueWithThankYou once its animation ends; close posts nothing and
// reports Complete. UI thread.
class CustomFeedbackForm final : public Shared::Foundation::NotifyBase2
{
public:
    static constexpr double WidthOfFirstScreen = 480;
    static constexpr double HeightOfFirstScreen = 628;

    // Field keys of the hosted form.
    static constexpr const char* OtherFeedbackField = "entry.71093589";
    static constexpr const char* EmailField = "entry.2091699070";
    static constexpr const char* EnvironmentField = "entry.1105632500";
    static constexpr const char* OptionsOrderField = "entry.420900091";
    static constexpr const char* TopicsField = "entry.1904019665";
    static constexpr const char* ContactMeField = "entry.4939966";
    static constexpr const char* ConsentField = "entry.1657039965";

    // Throws ArgumentNullException naming "settings", "analytics" or
    // "packageService".
    CustomFeedbackForm(std::shared_ptr<AppData::Settings::AppSettings> settings,
                       std::shared_ptr<Services::IAnalytics> analytics,
                       std::shared_ptr<Services::IPackageService> packageService);
    ~CustomFeedbackForm() override;
    CustomFeedbackForm(const CustomFeedbackForm&) = delete;
    CustomFeedbackForm& operator=(const CustomFeedbackForm&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<CustomFeedbackFormViewModel>& ViewModel() const { return _viewModel; }

    // Makes the view model the form's data and fills in the user's e-mail.
    void Initialise(std::shared_ptr<CustomFeedbackFormViewModel> viewModel);
    void BeginWorkflow(InAppRatingWorkflowCallback callback);

    void btnFeedbackSubmit_Click();
    void btnFeedbackAbort_Click();
    // Posts the answers on their own; nothing of it reaches the form. With
    // no form address set nothing is sent.
    void SubmitGoogleFormData();

    // "OpeningStoryboard", "CloseStoryboard" or "SubmitStoryboard".
    QAbstractAnimation* Storyboard(const char* name) const;

    Shared::Foundation::RelayCommand<> CommandFeedbackSubmit{[this] { btnFeedbackSubmit_Click(); }};
    Shared::Foundation::RelayCommand<> CommandFeedbackAbort{[this] { btnFeedbackAbort_Click(); }};

    static const Shared::Foundation::Qml::BindingTable<CustomFeedbackForm>& Bindings();

private:
    void TerminatingStoryboard_Completed();

    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::shared_ptr<Services::IAnalytics> _analytics;
    std::shared_ptr<Services::IPackageService> _packageService;
    std::shared_ptr<CustomFeedbackFormViewModel> _viewModel;
    InAppRatingWorkflowCallback _callback;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::InAppRating
