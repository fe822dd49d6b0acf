/*
 * Builds the thank-you note and runs it from opening to the final report. The constructor creates
 * the QML face and two named animations on it, which Storyboard later finds by name. BeginWorkflow
 * keeps the host's callback and plays the opening; the finish button plays the closing, whose end
 * reports Complete.
 */
#include "Kv.App/Views/Parts/InAppRating/FeedbackThankYouForm.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Parts/InAppRating/RatingFormParts.h"
#include "Kv.App/Views/Parts/InAppRating/RatingStoryboards.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::InAppRating {

FeedbackThankYouForm::FeedbackThankYouForm()
{
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/InAppRating/FeedbackThankYouForm.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(*this), QStringLiteral("thank-you note"));
    QQuickItem* background = RatingFormParts::FormBackground(_face);
    // The note grows to its first screen's height.
    RatingStoryboards::Make(_face, "BlankToThanksStoryboard",
                            {{background, "height", HeightOfFirstScreen}, {background, "opacity", 1.0}});
    RatingStoryboards::Make(_face, "ThanksClosingStoryboard", {{background, "opacity", 0.0}},
                            [this] { ClosingStoryboard_Completed(); });
}

FeedbackThankYouForm::~FeedbackThankYouForm()
{
    // Cleared first, so that a closing animation ending while the face is being retired reports to
    // nobody.
    _callback = nullptr;
    Shared::Services::Controls::RetireItem(_face);
}

// Searching direct children is enough because Make parents the animations to the face. Gives null
// without a face or for an unknown name.
QAbstractAnimation* FeedbackThankYouForm::Storyboard(const char* name) const
{
    return _face ? _face->findChild<QAbstractAnimation*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
}

void FeedbackThankYouForm::BeginWorkflow(InAppRatingWorkflowCallback callback)
{
    _callback = std::move(callback);
    RatingStoryboards::Begin(Storyboard("BlankToThanksStoryboard"));
}

void FeedbackThankYouForm::btnThanksFinish_Click()
{
    RatingStoryboards::Begin(Storyboard("ThanksClosingStoryboard"));
}

void FeedbackThankYouForm::ClosingStoryboard_Completed()
{
    // The copy keeps the function alive while it runs, even if the host drops this form, and
    // _callback with it, from inside the call.
    if (auto callback = _callback)
        callback(InAppRatingWorkflowResult::Complete);
}

const Shared::Foundation::Qml::BindingTable<FeedbackThankYouForm>& FeedbackThankYouForm::Bindings()
{
    using F = FeedbackThankYouForm;
    static const auto table = Shared::Foundation::Qml::BindingTable<F>()
                                  .Property("WidthOfFirstScreen", [](const F&) { return F::WidthOfFirstScreen; })
                                  .Property("HeightOfFirstScreen", [](const F&) { return F::HeightOfFirstScreen; })
                                  .Command("CommandThanksFinish", &F::CommandThanksFinish);
    return table;
}

} // namespace Kestrova::Views::Parts::InAppRating
