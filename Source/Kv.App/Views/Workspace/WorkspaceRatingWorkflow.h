#pragma once

#include "Kv.App/Views/Parts/InAppRating/InAppRatingWorkflowResult.h"
#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <memory>

class QQuickItem;

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IAnalytics;
class INavigationService;
class InAppRatingTriggerService;
class IPackageService;
class KeyboardShortcutManager;
} // namespace Kestrova::Services
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}
namespace Kestrova::Views::Parts::InAppRating {
class CustomFeedbackForm;
class FeedbackThankYouForm;
class InAppRatingForm;
class InAppRatingFormContainer;
} // namespace Kestrova::Views::Parts::InAppRating

namespace Kestrova::Views::Workspace {

// The window's rating workflow in "_InAppRatingPlaceholder": the trigger,
// made when the user qualifies, starts the prompt once; each form's result
// leads to the store's review, the feedback form, the thank-you note or the
// end. While the feedback form shows, the overlay is masked and the
// keyboard shortcuts are off. Callbacks that arrive after this window's
// workflow is gone do nothing. UI thread.
class WorkspaceRatingWorkflow final : public QObject
{
public:
    using Result = Parts::InAppRating::InAppRatingWorkflowResult;
    using StoreResponse = WorkspaceViewInteraction::InAppRatingStoreFlowResponse;

    // Throws InvalidOperationException when the view lacks the placeholder
    // or the document area.
    WorkspaceRatingWorkflow(QQuickItem& workspaceRoot, Shared::Services::DependencyInjection::Scope& windowScope);
    ~WorkspaceRatingWorkflow() override;

    // What the trigger calls: shows the prompt over the document.
    void BeginInAppRatingWorkflow();

    bool IsRunning() const { return _container != nullptr; }
    Services::InAppRatingTriggerService* Trigger() const { return _trigger.get(); }
    Parts::InAppRating::InAppRatingFormContainer* FormContainer() const { return _container.get(); }
    Parts::InAppRating::InAppRatingForm* Prompt() const { return _prompt.get(); }
    Parts::InAppRating::CustomFeedbackForm* Feedback() const { return _feedback.get(); }
    Parts::InAppRating::FeedbackThankYouForm* ThankYou() const { return _thanks.get(); }

private:
    void OnFlowComplete(Result result);
    Shared::Types::Async::SharedTask<void> BeginMicrosoftRatingReview();
    Shared::Types::Async::SharedTask<StoreResponse> ShowMicrosoftRatingReviewDialog();
    void BeginCustomFeedbackWorkflow();
    void BeginThankYouWorkflow();
    void RemoveInsertedUI();
    void OnOverlayAnimationComplete();
    void OnServiceComplete();

    // Adds the form's face over the earlier ones, placed on the document
    // and draggable within the overlay.
    void Insert(QQuickItem* face, QSizeF firstScreen, bool isPrompt);
    void InitialiseGestureBehaviour(QQuickItem* face);
    Parts::InAppRating::InAppRatingWorkflowCallback Callback();

    QPointer<QQuickItem> _placeholder;
    QPointer<QQuickItem> _document;
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::shared_ptr<Services::IAnalytics> _analytics;
    std::shared_ptr<Services::IPackageService> _package;
    std::shared_ptr<Services::INavigationService> _navigation;
    std::shared_ptr<Services::KeyboardShortcutManager> _shortcuts;
    std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService> _themes;

    std::shared_ptr<Services::InAppRatingTriggerService> _trigger;
    Shared::Types::Framework::EventConnection _serviceComplete;

    // One run's state.
    std::unique_ptr<Parts::InAppRating::InAppRatingFormContainer> _container;
    std::unique_ptr<Parts::InAppRating::InAppRatingForm> _prompt;
    std::unique_ptr<Parts::InAppRating::CustomFeedbackForm> _feedback;
    std::unique_ptr<Parts::InAppRating::FeedbackThankYouForm> _thanks;
    bool _isSimulatingModalDialog = false;
};

} // namespace Kestrova::Views::Workspace
