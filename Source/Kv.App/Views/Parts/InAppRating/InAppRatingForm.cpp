/*
 * Runs the rating question from the hello screen to a positive or negative follow-up and tells the
 * host how it ended. The screens lie in one QML face, and the constructor prepares the animations
 * that fade between them. Button handlers play an animation by name, and record an analytics event
 * or report a result. Review and share thoughts report straight from the click, whereas the close
 * buttons report through TerminatingStoryboard_Completed. Nothing is reported before BeginWorkflow
 * has stored a callback.
 */
#include "Kv.App/Views/Parts/InAppRating/InAppRatingForm.h"

#include "Kv.App/Behaviors/GestureTranslationBehavior.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Parts/InAppRating/RatingFormParts.h"
#include "Kv.App/Views/Parts/InAppRating/RatingStoryboards.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::InAppRating {

using Shared::Diagnostics::ArgumentNullException;

InAppRatingForm::InAppRatingForm(
    std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService> themeApplicator,
    std::shared_ptr<AppData::Settings::AppSettings> settings, std::shared_ptr<Services::IAnalytics> analytics)
    : _settings(std::move(settings))
    , _analytics(std::move(analytics))
{
    // The checks run before the face is created: a constructor that throws never reaches the
    // destructor, which is what retires the face. The theme applicator is used only here and is
    // not kept.
    if (!themeApplicator)
        throw ArgumentNullException(QStringLiteral("themeApplicator"));
    if (!_settings)
        throw ArgumentNullException(QStringLiteral("settings"));
    if (!_analytics)
        throw ArgumentNullException(QStringLiteral("analytics"));
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/InAppRating/InAppRatingForm.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(*this), QStringLiteral("rating prompt"));
    if (_face)
        themeApplicator->Register(_face, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette::Light);

    // Any of these may be null if the face lacks the part; Make then leaves out the steps for it.
    QQuickItem* background = RatingFormParts::FormBackground(_face);
    QQuickItem* hello = RatingFormParts::Find(_face, "helloScreen");
    QQuickItem* positive = RatingFormParts::Find(_face, "positiveScreen");
    QQuickItem* negative = RatingFormParts::Find(_face, "negativeScreen");
    const auto terminated = [this] { TerminatingStoryboard_Completed(); };
    RatingStoryboards::Make(_face, "OpeningStoryboard", {{background, "opacity", 1.0}, {hello, "opacity", 1.0}});
    RatingStoryboards::Make(_face, "HelloToPositiveStoryboard", {{hello, "opacity", 0.0}, {positive, "opacity", 1.0}});
    RatingStoryboards::Make(_face, "HelloToNegativeStoryboard", {{hello, "opacity", 0.0}, {negative, "opacity", 1.0}});
    // The two leaving animations get no completion handler, because their buttons have already
    // reported; a handler would send the host a second result, Complete.
    RatingStoryboards::Make(_face, "PositiveLeavingStoryboard", {{background, "opacity", 0.0}});
    RatingStoryboards::Make(_face, "NegativeLeavingStoryboard", {{background, "opacity", 0.0}});
    RatingStoryboards::Make(_face, "HelloClosingStoryboard", {{background, "opacity", 0.0}}, terminated);
    RatingStoryboards::Make(_face, "PositiveClosingStoryboard", {{background, "opacity", 0.0}}, terminated);
    RatingStoryboards::Make(_face, "NegativeClosingStoryboard", {{background, "opacity", 0.0}}, terminated);
}

InAppRatingForm::~InAppRatingForm()
{
    // Cleared before the face is retired, so that a closing animation ending during that step
    // finds no callback to run.
    _callback = nullptr;
    Shared::Services::Controls::RetireItem(_face);
}

QAbstractAnimation* InAppRatingForm::Storyboard(const char* name) const
{
    return _face ? _face->findChild<QAbstractAnimation*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
}

void InAppRatingForm::BeginWorkflow(InAppRatingWorkflowCallback callback)
{
    // Stored before the opening starts, so that a result has somewhere to go from the first click
    // on. A second call replaces the earlier callback.
    _callback = std::move(callback);
    RatingStoryboards::Begin(Storyboard("OpeningStoryboard"));
    // Seen whatever the answer: the prompt is never offered again.
    _settings->Set(AppData::Settings::Keys::HasSeenInAppRatingWorkflow, true);
    Track(InAppRatingAnalyticsAction::HelloViewed);
}

// Only changes the screen; the host hears nothing until a button on the positive screen is used.
void InAppRatingForm::btnHelloYes_Click()
{
    RatingStoryboards::Begin(Storyboard("HelloToPositiveStoryboard"));
    Track(InAppRatingAnalyticsAction::PositiveViewed);
}

void InAppRatingForm::btnHelloNo_Click()
{
    RatingStoryboards::Begin(Storyboard("HelloToNegativeStoryboard"));
    // Dragging goes on from where the form's panel stands in the canvas.
    auto* behaviour = qobject_cast<Behaviors::GestureTranslationBehavior*>(RatingFormParts::GestureBehaviour(_face));
    // Without the behaviour or the panel the offset is left alone, and the screen change and the
    // event still go ahead.
    if (QQuickItem* panel = RatingFormParts::FormBackground(_face); behaviour && panel) {
        // Maps the panel's top-left corner into the container's coordinates: a panel placed
        // unscaled at (40, 25) directly in the container gives (40, 25). With a null container,
        // mapToItem gives scene coordinates instead.
        const QPointF at = panel->mapToItem(RatingFormParts::Container(_face), QPointF(0, 0));
        behaviour->SetTopLeftOffset(at);
    }
    Track(InAppRatingAnalyticsAction::NegativeViewed);
}

void InAppRatingForm::btnHelloAbort_Click()
{
    // The same event is sent from all three screens; the Viewed event sent before it tells which
    // one was closed.
    Track(InAppRatingAnalyticsAction::WorkflowAborted);
    RatingStoryboards::Begin(Storyboard("HelloClosingStoryboard"));
}

void InAppRatingForm::btnPositiveReview_Click()
{
    RatingStoryboards::Begin(Storyboard("PositiveLeavingStoryboard"));
    // Has to stay the last statement: the host may destroy this form inside the callback, after
    // which no member may be touched. The animation is therefore started first.
    Report(InAppRatingWorkflowResult::ContinueWithMicrosoftStoreRating);
}

void InAppRatingForm::btnPositiveAbort_Click()
{
    Track(InAppRatingAnalyticsAction::WorkflowAborted);
    RatingStoryboards::Begin(Storyboard("PositiveClosingStoryboard"));
}

void InAppRatingForm::btnShareThoughts_Click()
{
    RatingStoryboards::Begin(Storyboard("NegativeLeavingStoryboard"));
    // Last for the same reason as in btnPositiveReview_Click.
    Report(InAppRatingWorkflowResult::ContinueWithCustomFeedback);
}

void InAppRatingForm::btnNegativeAbort_Click()
{
    Track(InAppRatingAnalyticsAction::WorkflowAborted);
    RatingStoryboards::Begin(Storyboard("NegativeClosingStoryboard"));
}

// Shared end of the three closing animations, so each close button gives the host Complete only
// after the fade.
void InAppRatingForm::TerminatingStoryboard_Completed()
{
    Report(InAppRatingWorkflowResult::Complete);
}

// Does nothing while no callback is set, which is the case before BeginWorkflow.
void InAppRatingForm::Report(InAppRatingWorkflowResult result)
{
    // A copy: the host may drop this form from inside the callback.
    if (auto callback = _callback)
        callback(result);
}

// Sends the action under the InAppRating category with no value attached. The name is read as
// Latin-1, so actions should stay plain ASCII.
void InAppRatingForm::Track(const char* action)
{
    _analytics->TrackEvent(Enumerations::AnalyticsCategory::InAppRating, QString::fromLatin1(action), std::nullopt);
}

// The command names are what the QML binds to; renaming one here means renaming it there too.
const Shared::Foundation::Qml::BindingTable<InAppRatingForm>& InAppRatingForm::Bindings()
{
    using F = InAppRatingForm;
    static const auto table = Shared::Foundation::Qml::BindingTable<F>()
                                  .Property("WidthOfFirstScreen", [](const F&) { return F::WidthOfFirstScreen; })
                                  .Command("CommandHelloYes", &F::CommandHelloYes)
                                  .Command("CommandHelloNo", &F::CommandHelloNo)
                                  .Command("CommandHelloAbort", &F::CommandHelloAbort)
                                  .Command("CommandPositiveReview", &F::CommandPositiveReview)
                                  .Command("CommandPositiveAbort", &F::CommandPositiveAbort)
                                  .Command("CommandShareThoughts", &F::CommandShareThoughts)
                                  .Command("CommandNegativeAbort", &F::CommandNegativeAbort);
    return table;
}

} // namespace Kestrova::Views::Parts::InAppRating
