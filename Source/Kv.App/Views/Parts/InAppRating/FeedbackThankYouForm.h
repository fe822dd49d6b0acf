/*
 * Declares the thank-you note, which a host creates, places through Item and starts with
 * BeginWorkflow.
 */
#pragma once

#include "Kv.App/Views/Parts/InAppRating/InAppRatingWorkflowResult.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Views::Parts::InAppRating {

// The closing thank-you note: it stays until its button is pressed, then
// reports Complete when its closing animation ends. UI thread.
class FeedbackThankYouForm final : public Shared::Foundation::NotifyBase2
{
public:
    static constexpr double WidthOfFirstScreen = 432;
    // Both the height bound by the QML and the end value of the opening animation.
    static constexpr double HeightOfFirstScreen = 236;

    FeedbackThankYouForm();
    ~FeedbackThankYouForm() override;
    // Not copyable: the command and the closing animation's handler capture this, so a copy would
    // act on the original.
    FeedbackThankYouForm(const FeedbackThankYouForm&) = delete;
    FeedbackThankYouForm& operator=(const FeedbackThankYouForm&) = delete;

    // Null once the item has been destroyed, because _face is a QPointer.
    QQuickItem* Item() const { return _face.data(); }

    void BeginWorkflow(InAppRatingWorkflowCallback callback);
    void btnThanksFinish_Click();

    // "BlankToThanksStoryboard" or "ThanksClosingStoryboard".
    QAbstractAnimation* Storyboard(const char* name) const;

    Shared::Foundation::RelayCommand<> CommandThanksFinish{[this] { btnThanksFinish_Click(); }};

    static const Shared::Foundation::Qml::BindingTable<FeedbackThankYouForm>& Bindings();

private:
    void ClosingStoryboard_Completed();

    // Empty until BeginWorkflow; closing the note before that reports nothing.
    InAppRatingWorkflowCallback _callback;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::InAppRating
