/*
 * Runs the feedback form from opening to result: it builds the QML face and its animations, takes
 * the view model, posts the answers and reports how the form ended. Initialise has to supply the
 * view model before a submit can do anything, and BeginWorkflow stores the callback and opens the
 * form. Submit and abort each start their own closing animation, and both animations end in
 * TerminatingStoryboard_Completed. That handler picks the result from the view model's submitted
 * state.
 */
#include "Kv.App/Views/Parts/InAppRating/CustomFeedbackForm.h"

#include "Kv.App/Services/Ticket/GoogleFormsSubmissionService.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Parts/InAppRating/RatingDeploymentSettings.h"
#include "Kv.App/Views/Parts/InAppRating/RatingFormParts.h"
#include "Kv.App/Views/Parts/InAppRating/RatingStoryboards.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Analytics/AnalyticsScreenName.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::InAppRating {

using Services::Ticket::GoogleFormsSubmissionService;
using Shared::Diagnostics::ArgumentNullException;

namespace {

// The service lives in the post's frame until the answer is in.
Shared::Types::Async::SharedTask<void> PostFeedbackDetached(std::shared_ptr<GoogleFormsSubmissionService> service)
{
    auto posting = service->SubmitAsync();
    co_await std::move(posting);
}

} // namespace

CustomFeedbackForm::CustomFeedbackForm(std::shared_ptr<AppData::Settings::AppSettings> settings,
                                       std::shared_ptr<Services::IAnalytics> analytics,
                                       std::shared_ptr<Services::IPackageService> packageService)
    : _settings(std::move(settings))
    , _analytics(std::move(analytics))
    , _packageService(std::move(packageService))
{
    // The checks run before the face is created, so a missing dependency leaves no QML item
    // behind. With several missing, the first in this order is the one named.
    if (!_settings)
        throw ArgumentNullException(QStringLiteral("settings"));
    if (!_analytics)
        throw ArgumentNullException(QStringLiteral("analytics"));
    if (!_packageService)
        throw ArgumentNullException(QStringLiteral("packageService"));
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/InAppRating/CustomFeedbackForm.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(*this), QStringLiteral("feedback form"));
    QQuickItem* background = RatingFormParts::FormBackground(_face);
    QQuickItem* mask = RatingFormParts::Find(_face, "formMask");
    const auto terminated = [this] { TerminatingStoryboard_Completed(); };
    // Opening gets no completion handler; only the close and submit animations end the workflow.
    RatingStoryboards::Make(_face, "OpeningStoryboard",
                            {{background, "height", HeightOfFirstScreen}, {background, "opacity", 1.0}});
    RatingStoryboards::Make(_face, "CloseStoryboard", {{background, "opacity", 0.0}}, terminated);
    RatingStoryboards::Make(_face, "SubmitStoryboard", {{mask, "opacity", 1.0}, {background, "opacity", 0.0}},
                            terminated);
}

CustomFeedbackForm::~CustomFeedbackForm()
{
    // Cleared before the face is retired, so an animation that completes during teardown finds no
    // callback to run.
    _callback = nullptr;
    Shared::Services::Controls::RetireItem(_face);
}

QAbstractAnimation* CustomFeedbackForm::Storyboard(const char* name) const
{
    // _face is a QPointer and turns null if the item is deleted elsewhere. The result is also null
    // for a name that matches no direct child, so callers must allow for null.
    return _face ? _face->findChild<QAbstractAnimation*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
}

void CustomFeedbackForm::Initialise(std::shared_ptr<CustomFeedbackFormViewModel> viewModel)
{
    Shared::Diagnostics::Guard::IsNotNull(viewModel, "viewModel");
    _viewModel = std::move(viewModel);
    // The address is filled in before the change is raised, so bindings that read the view model
    // then already find it. Filling it in does not mean it is sent; that depends on consent at
    // submit.
    _viewModel->SetEmailAddress(_settings->Get(AppData::Settings::Keys::UserEmail));
    RaisePropertyChanged("ViewModel");
}

void CustomFeedbackForm::BeginWorkflow(InAppRatingWorkflowCallback callback)
{
    _callback = std::move(callback);
    RatingStoryboards::Begin(Storyboard("OpeningStoryboard"));
    _analytics->TrackScreen(QString::fromLatin1(Services::AnalyticsScreenName::InAppRatingCustomFeedback));
}

void CustomFeedbackForm::btnFeedbackSubmit_Click()
{
    // Ignores a click before Initialise, a repeated click after a submit, and one while the view
    // model does not allow submitting. This keeps the answers from being posted twice.
    if (!_viewModel || _viewModel->IsSubmitted() || !_viewModel->IsAllowedSubmit())
        return;
    SubmitGoogleFormData();
    // Must be set before the animation starts, because its completion handler reads this state;
    // left unset, the workflow would report Complete instead of ContinueWithThankYou.
    _viewModel->SetIsSubmitted(true);
    RatingStoryboards::Begin(Storyboard("SubmitStoryboard"));
}

void CustomFeedbackForm::btnFeedbackAbort_Click()
{
    // The submitted state is left alone, so closing a form that was not submitted reports
    // Complete.
    _analytics->TrackEvent(Enumerations::AnalyticsCategory::InAppRating,
                           QString::fromLatin1(InAppRatingAnalyticsAction::WorkflowAborted), std::nullopt);
    RatingStoryboards::Begin(Storyboard("CloseStoryboard"));
}

void CustomFeedbackForm::TerminatingStoryboard_Completed()
{
    const bool submitted = _viewModel && _viewModel->IsSubmitted();
    // Calls a copy, so the function object survives if the callback destroys this form or replaces
    // _callback. No member is touched after the call.
    if (auto callback = _callback)
        callback(submitted ? InAppRatingWorkflowResult::ContinueWithThankYou : InAppRatingWorkflowResult::Complete);
}

void CustomFeedbackForm::SubmitGoogleFormData()
{
    if (!_viewModel)
        return;
    const auto& vm = *_viewModel;
    const auto& options = vm.RandomOrderedOptions();
    // The options are in shuffled order, and checkbox i belongs to the option at position i, not
    // to a fixed topic. This array must keep that order and have at least as many entries as there
    // are options.
    const bool ticked[] = {vm.IsCheckedOption1(), vm.IsCheckedOption2(), vm.IsCheckedOption3()};
    QStringList topics;
    // An unticked option still adds an entry, so topics keeps one place per option plus one for
    // Other: three options give four entries.
    for (std::size_t i = 0; i < options.size(); ++i)
        topics.append(ticked[i] ? options[i].GoogleFormFieldValue() : QString());
    topics.append(vm.IsCheckedOtherFeedback() ? QStringLiteral("Other") : QString());
    // A contact request counts only together with other feedback; ticking contact alone sends No.
    const QString contact = vm.IsCheckedOtherFeedback() && vm.IsCheckedContactMe() ? QStringLiteral("Yes")
                                                                                     : QStringLiteral("No");
    // A tick left in a disabled consent box does not count. Without consent the e-mail address is
    // withheld and the consent field says No.
    const bool consent = vm.IsEnabledGDPR() && vm.IsCheckedGDPR();
    const QString email = consent ? vm.EmailAddress() : QString();
    const QString orderText = vm.OptionsOrderText();

    // Trimmed so that a setting of blanks counts as no address.
    const QString address = _settings->Get(RatingDeploymentSettings::FeedbackFormAddress).trimmed();
    // Answers travel encrypted, or stay on this machine.
    if (address.isEmpty() || !Services::Telemetry::TelemetryTransport::IsAllowedAddress(QUrl(address))) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("No usable feedback form address is set")).Write();
    } else {
        // An exception while preparing the post is logged and goes no further, so
        // btnFeedbackSubmit_Click still marks the form submitted and plays its animation. The
        // posting itself runs detached, with its own failure message passed to FireAndForget.
        try {
            auto service = std::make_shared<GoogleFormsSubmissionService>(address);
            service->SetFieldValues({{QString::fromLatin1(OtherFeedbackField), vm.OtherFeedbackText()},
                                     {QString::fromLatin1(EmailField), email},
                                     {QString::fromLatin1(EnvironmentField), _packageService->RuntimeEnvironmentName()},
                                     {QString::fromLatin1(OptionsOrderField), orderText}});
            service->SetCheckboxValues(QString::fromLatin1(TopicsField), topics);
            service->SetCheckboxValues(QString::fromLatin1(ContactMeField), {contact});
            service->SetCheckboxValues(QString::fromLatin1(ConsentField),
                                       {consent ? QStringLiteral("Yes") : QStringLiteral("No")});
            // Nobody waits: the form has moved on to the thank-you note.
            Shared::Types::Async::FireAndForget(PostFeedbackDetached(std::move(service)),
                                                QStringLiteral("The feedback could not be posted"));
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                        QStringLiteral("The feedback could not be posted"));
        }
    }
    // Tracked even when no usable address is set or preparing the post failed, so this event does
    // not prove delivery. It carries the order of the options, not the answers or the e-mail
    // address.
    _analytics->TrackEvent(Enumerations::AnalyticsCategory::InAppRating,
                           QString::fromLatin1(InAppRatingAnalyticsAction::CustomFeedbackSubmitted), orderText);
}

const Shared::Foundation::Qml::BindingTable<CustomFeedbackForm>& CustomFeedbackForm::Bindings()
{
    using F = CustomFeedbackForm;
    // Built once and shared by all forms. The strings are the names the QML face binds to, so
    // renaming one here means changing the QML with it.
    static const auto table = Shared::Foundation::Qml::BindingTable<F>()
                                  .Property("WidthOfFirstScreen", [](const F&) { return F::WidthOfFirstScreen; })
                                  .Property("HeightOfFirstScreen", [](const F&) { return F::HeightOfFirstScreen; })
                                  .ViewModel("ViewModel", [](const F& f) { return f.ViewModel(); })
                                  .Command("CommandFeedbackSubmit", &F::CommandFeedbackSubmit)
                                  .Command("CommandFeedbackAbort", &F::CommandFeedbackAbort);
    return table;
}

} // namespace Kestrova::Views::Parts::InAppRating
