/*
 * Runs the in-app rating flow over the document: a prompt, then a store review, a feedback form or
 * a thank-you form, and finally removal of all of it. A trigger service starts the run through
 * BeginInAppRatingWorkflow, and each form reports its result to OnFlowComplete, which picks the
 * next step. A non-null _container marks a run in progress. Because results arrive from inside a
 * form's own call, forms stay alive until RemoveInsertedUI hands them to a later turn of the event
 * loop. Callbacks hold a QPointer, so one that arrives after the workflow's end does nothing.
 */
#include "Kv.App/Views/Workspace/WorkspaceRatingWorkflow.h"

#include "Kv.App/Behaviors/CompositeTransform.h"
#include "Kv.App/Behaviors/GestureTranslationBehavior.h"
#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/TestingOverrides.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/InAppRating/InAppRatingTriggerService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Parts/InAppRating/CustomFeedbackForm.h"
#include "Kv.App/Views/Parts/InAppRating/FeedbackThankYouForm.h"
#include "Kv.App/Views/Parts/InAppRating/InAppRatingForm.h"
#include "Kv.App/Views/Parts/InAppRating/InAppRatingFormContainer.h"
#include "Kv.App/Views/Parts/InAppRating/RatingDeploymentSettings.h"
#include "Kv.App/Views/Parts/InAppRating/RatingFormParts.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Analytics/AnalyticsScreenName.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QQuickItem>
#include <QTimer>
#include <QUrl>

namespace Kestrova::Views::Workspace {

using namespace Parts::InAppRating;
using Shared::Diagnostics::Logging::Logger;

namespace {

QQuickItem* RequireRatingRegion(QQuickItem& root, const QString& name)
{
    // findChild does not consider the root itself, so the root's name is compared first.
    auto* found = root.objectName() == name ? &root : root.findChild<QQuickItem*>(name);
    if (!found)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The workspace has no %1").arg(name));
    return found;
}

// What one run inserted, dropped once no form's signal is on the stack.
struct InsertedRatingUI
{
    // Members are destroyed in reverse order, so the forms go before the container whose root
    // their faces are parented to. The workflow's destructor keeps the same order.
    std::unique_ptr<InAppRatingFormContainer> Container;
    std::unique_ptr<InAppRatingForm> Prompt;
    std::unique_ptr<CustomFeedbackForm> Feedback;
    std::unique_ptr<FeedbackThankYouForm> Thanks;
};

} // namespace

WorkspaceRatingWorkflow::WorkspaceRatingWorkflow(QQuickItem& workspaceRoot,
                                                 Shared::Services::DependencyInjection::Scope& windowScope)
    : _placeholder(RequireRatingRegion(workspaceRoot, QStringLiteral("_InAppRatingPlaceholder")))
    , _document(RequireRatingRegion(workspaceRoot, QStringLiteral("DocumentArea")))
    , _settings(windowScope.Resolve<AppData::Settings::AppSettings>())
    , _analytics(windowScope.Resolve<Services::IAnalytics>())
    , _package(windowScope.Resolve<Services::IPackageService>())
    , _navigation(windowScope.Resolve<Services::INavigationService>())
    , _shortcuts(windowScope.Resolve<Services::KeyboardShortcutManager>())
    , _themes(windowScope.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>())
{
    const auto overrides = windowScope.Resolve<Services::TestingOverrides>();
    const QPointer<WorkspaceRatingWorkflow> self(this);
    // The trigger may come back null when none is required, so the code below checks it before
    // subscribing.
    _trigger = Services::InAppRatingTriggerService::CreateIfRequired(
        _settings, windowScope.Resolve<Services::IDocumentSaveService>()->SaveAsCompleted(),
        windowScope.Resolve<Services::IUIThreadService>(),
        [self] {
            if (self)
                self->BeginInAppRatingWorkflow();
        },
        overrides ? overrides->Values : nullptr);
    if (_trigger) {
        // Raised right after the start, from the trigger's own call: it is
        // dropped once that call has returned.
        _serviceComplete = _trigger->ServiceComplete.Subscribe([self](Services::InAppRatingTriggerService*) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self)
                        self->OnServiceComplete();
                },
                Qt::QueuedConnection);
        });
    }
}

WorkspaceRatingWorkflow::~WorkspaceRatingWorkflow()
{
    // Disconnected before the trigger is destroyed, then the forms go before their container.
    _serviceComplete.Disconnect();
    _trigger.reset();
    _thanks.reset();
    _feedback.reset();
    _prompt.reset();
    _container.reset();
}

void WorkspaceRatingWorkflow::OnServiceComplete()
{
    // The connection is dropped ahead of the service that raises the event.
    _serviceComplete.Disconnect();
    _trigger.reset();
}

InAppRatingWorkflowCallback WorkspaceRatingWorkflow::Callback()
{
    // A fresh callback is made for each form; all of them lead to OnFlowComplete.
    return [self = QPointer<WorkspaceRatingWorkflow>(this)](Result result) {
        if (self)
            self->OnFlowComplete(result);
    };
}

void WorkspaceRatingWorkflow::BeginInAppRatingWorkflow()
{
    // A trigger that fires during a run is ignored, since _container is set from here until
    // RemoveInsertedUI. The regions are checked as well because the view may have been destroyed.
    if (_container || !_placeholder || !_document)
        return;
    // Cleared for each run; only the feedback step sets it, and OnFlowComplete reads it to choose
    // how to finish.
    _isSimulatingModalDialog = false;
    try {
        _container = std::make_unique<InAppRatingFormContainer>();
        _prompt = std::make_unique<InAppRatingForm>(_themes, _settings, _analytics);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The rating prompt could not be made"));
        // Both pointers are emptied on failure. A container left behind would count as a run in
        // progress and block later prompts.
        _prompt.reset();
        _container.reset();
        return;
    }
    if (!_container->Item() || !_prompt->Item()) {
        _prompt.reset();
        _container.reset();
        return;
    }
    // The prompt passes 0 as its height, while the later forms pass both their sizes.
    Insert(_prompt->Item(), QSizeF(InAppRatingForm::WidthOfFirstScreen, 0), true);
    // The container joins the scene only after the prompt has been positioned, so the prompt does
    // not show up at the origin first.
    _container->Item()->setParentItem(_placeholder);
    // Started last, because the callback it is given relies on the container and form set up
    // above.
    _prompt->BeginWorkflow(Callback());
}

void WorkspaceRatingWorkflow::Insert(QQuickItem* face, QSizeF firstScreen, bool isPrompt)
{
    // The left edge of the document in the placeholder's coordinates. With the document starting
    // at x 300 of the window and the placeholder at 0, both unscaled, this is 300.
    const double offsetX = _document->mapToItem(_placeholder, QPointF(0, 0)).x();
    const QPointF at = WorkspaceViewInteraction::RatingFormTranslate(
        {offsetX}, QSizeF(_document->width(), _document->height()), firstScreen, isPrompt);
    // A face without such a container is still inserted below, only without the translation.
    if (auto* canvas = RatingFormParts::Container(face)) {
        auto* transform = Behaviors::CompositeTransform::Ensure(canvas);
        transform->SetTranslateX(at.x());
        transform->SetTranslateY(at.y());
    }
    InitialiseGestureBehaviour(face);
    // _container must exist before Insert is called: the face is parented to its root, and the
    // gesture set-up reads its item.
    face->setParentItem(_container->Root());
}

void WorkspaceRatingWorkflow::InitialiseGestureBehaviour(QQuickItem* face)
{
    auto* behaviour = qobject_cast<Behaviors::GestureTranslationBehavior*>(RatingFormParts::GestureBehaviour(face));
    // A face that has no such behaviour is left as it is; the cast also gives null for a null
    // object.
    if (!behaviour)
        return;
    // The limits for moving the form come from the container's item, the size to keep within them
    // from the form's background.
    behaviour->SetBoundingContainer(_container->Item());
    behaviour->SetSizeElement(RatingFormParts::FormBackground(face));
}

void WorkspaceRatingWorkflow::OnFlowComplete(Result result)
{
    // A result that arrives after the forms were handed over for removal finds no container and is
    // dropped.
    if (!_container)
        return;
    switch (result) {
    case Result::ContinueWithMicrosoftStoreRating:
        Shared::Types::Async::FireAndForget(BeginMicrosoftRatingReview(), QStringLiteral("The store's review failed"));
        return;
    case Result::ContinueWithCustomFeedback:
        BeginCustomFeedbackWorkflow();
        return;
    case Result::ContinueWithThankYou:
        BeginThankYouWorkflow();
        return;
    case Result::Complete:
    default:
        // After prompt, feedback, Complete the mask is up, so it is hidden first and the removal
        // waits for that animation. After prompt, Complete there is no mask and the forms go at
        // once. Values not listed above end the run the same way.
        if (_isSimulatingModalDialog) {
            const QPointer<WorkspaceRatingWorkflow> self(this);
            _container->HideOverlayMask([self] {
                if (self)
                    self->OnOverlayAnimationComplete();
            });
        } else {
            RemoveInsertedUI();
        }
        return;
    }
}

Shared::Types::Async::SharedTask<void> WorkspaceRatingWorkflow::BeginMicrosoftRatingReview()
{
    // The workflow can be destroyed during an await, so self is checked after each one before
    // members are used.
    const QPointer<WorkspaceRatingWorkflow> self(this);
    _container->ShowOverlayMask();
    // No platform store here: the product's review page, when a deployment
    // names one, opens in the browser first.
    const QString reviewPage = _settings->Get(RatingDeploymentSettings::ReviewPageAddress).trimmed();
    const QUrl review(reviewPage, QUrl::StrictMode);
    // Only http and https addresses are opened; one with another scheme, such as file:, is passed
    // over and the review goes on without it.
    if (review.isValid() && (review.scheme() == QStringLiteral("https") || review.scheme() == QStringLiteral("http"))) {
        // A local copy keeps the service alive while the page opens, even if the workflow is
        // destroyed meanwhile.
        const auto navigation = _navigation;
        try {
            auto opening = navigation->LaunchUri(review);
            co_await std::move(opening);
        } catch (...) {
            // Failing to open the page is logged and does not end the flow; the review step still
            // follows.
            Logger::Write(std::current_exception(), true, QStringLiteral("The review page could not be opened"));
        }
        if (!self)
            co_return;
    }
    // If the workflow is gone when this runs, the plain dialog call takes its place, without the
    // analytics.
    auto reviewing = WorkspaceViewInteraction::RunStoreRatingReview([self]() -> Shared::Types::Async::SharedTask<StoreResponse> {
        return self ? self->ShowMicrosoftRatingReviewDialog() : WorkspaceViewInteraction::ShowStoreRatingReviewDialog();
    });
    co_await std::move(reviewing);
    // The container is checked too, because the run may have been cleaned up while the review was
    // open.
    if (!self || !self->_container)
        co_return;
    self->_container->HideOverlayMask([self] {
        if (self)
            self->OnOverlayAnimationComplete();
    });
}

Shared::Types::Async::SharedTask<WorkspaceRatingWorkflow::StoreResponse> WorkspaceRatingWorkflow::ShowMicrosoftRatingReviewDialog()
{
    // The local copy means no member is touched after the await below, so the rest still works if
    // the workflow is destroyed in between.
    const auto analytics = _analytics;
    analytics->TrackScreen(QString::fromLatin1(Services::AnalyticsScreenName::InAppRatingStoreRating));
    auto showing = WorkspaceViewInteraction::ShowStoreRatingReviewDialog();
    const StoreResponse response = co_await std::move(showing);
    const auto track = [&analytics](const char* action) {
        analytics->TrackEvent(Enumerations::AnalyticsCategory::InAppRating, QString::fromLatin1(action), std::nullopt);
    };
    // A response outside the named ones is tracked as aborted, together with AbortedOrError.
    switch (response) {
    case StoreResponse::Submitted:
        Logger::AsInformation(QStringLiteral("Microsoft store rating (and maybe review) submitted")).Write();
        track(InAppRatingAnalyticsAction::StoreSubmitted);
        break;
    case StoreResponse::ErrorGeneric:
        track(InAppRatingAnalyticsAction::StoreErrorGeneric);
        Logger::AsError(QStringLiteral("Microsoft store rating screen had an internal error: ")).Write();
        break;
    case StoreResponse::AbortedOrError:
    default:
        track(InAppRatingAnalyticsAction::WorkflowAborted);
        Logger::AsInformation(QStringLiteral("Microsoft store rating screen aborted")).Write();
        break;
    }
    co_return response;
}

void WorkspaceRatingWorkflow::BeginCustomFeedbackWorkflow()
{
    _container->ShowOverlayMask();
    if (_shortcuts)
        _shortcuts->Disable();
    // Set before the form is made, so the failure paths below, which report Complete, also hide
    // the mask and enable the shortcuts again.
    _isSimulatingModalDialog = true;
    try {
        auto viewModel = std::make_shared<CustomFeedbackFormViewModel>();
        _feedback = std::make_unique<CustomFeedbackForm>(_settings, _analytics, _package);
        _feedback->Initialise(std::move(viewModel));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The feedback form could not be made"));
        // The half-made form is dropped here; the prompt and container are left to the Complete
        // path.
        _feedback.reset();
        OnFlowComplete(Result::Complete);
        return;
    }
    if (!_feedback->Item()) {
        OnFlowComplete(Result::Complete);
        return;
    }
    // Insert comes before BeginWorkflow, so the form is placed and parented when it starts.
    Insert(_feedback->Item(), QSizeF(CustomFeedbackForm::WidthOfFirstScreen, CustomFeedbackForm::HeightOfFirstScreen),
           false);
    _feedback->BeginWorkflow(Callback());
}

void WorkspaceRatingWorkflow::BeginThankYouWorkflow()
{
    // _isSimulatingModalDialog is left as it was. Coming from the feedback form the run ends
    // through the mask animation, and coming straight from the prompt it ends at once.
    _thanks = std::make_unique<FeedbackThankYouForm>();
    // Without a face there is nothing to thank with, so the run is finished as if the form had
    // completed.
    if (!_thanks->Item()) {
        OnFlowComplete(Result::Complete);
        return;
    }
    Insert(_thanks->Item(),
           QSizeF(FeedbackThankYouForm::WidthOfFirstScreen, FeedbackThankYouForm::HeightOfFirstScreen), false);
    _thanks->BeginWorkflow(Callback());
}

void WorkspaceRatingWorkflow::RemoveInsertedUI()
{
    // Moving everything out empties the members at once, so a new run can begin while the old
    // forms still exist. The shared pointer captured by the timer becomes their last owner, and as
    // the timer's context is the application, destroying the workflow does not cancel it.
    auto inserted = std::make_shared<InsertedRatingUI>();
    inserted->Container = std::move(_container);
    inserted->Prompt = std::move(_prompt);
    inserted->Feedback = std::move(_feedback);
    inserted->Thanks = std::move(_thanks);
    if (inserted->Container && inserted->Container->Item()) {
        // The forms vanish from the screen now, although they are destroyed only on a later turn.
        inserted->Container->Item()->setVisible(false);
        inserted->Container->Item()->setParentItem(nullptr);
    }
    // A form's animation may be reporting right now: the forms go after it.
    QTimer::singleShot(0, QCoreApplication::instance(), [inserted] { (void)inserted; });
}

void WorkspaceRatingWorkflow::OnOverlayAnimationComplete()
{
    // Reached after the mask has finished hiding, so the shortcuts come back only once the forms
    // are off the screen.
    RemoveInsertedUI();
    if (_shortcuts)
        _shortcuts->Enable();
}

} // namespace Kestrova::Views::Workspace
