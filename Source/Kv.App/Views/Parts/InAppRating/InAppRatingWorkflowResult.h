#pragma once

#include <functional>

namespace Kestrova::Views::Parts::InAppRating {

// What a rating form tells its host to show next.
enum class InAppRatingWorkflowResult
{
    Complete = 0,
    ContinueWithMicrosoftStoreRating = 1,
    ContinueWithCustomFeedback = 2,
    ContinueWithThankYou = 3,
};

using InAppRatingWorkflowCallback = std::function<void(InAppRatingWorkflowResult)>;

// The analytics actions of the rating flow (category InAppRating).
struct InAppRatingAnalyticsAction
{
    static constexpr const char* HelloViewed = "InAppRatingHello.Viewed";
    static constexpr const char* PositiveViewed = "InAppRatingPositive.Viewed";
    static constexpr const char* NegativeViewed = "InAppRatingNegative.Viewed";
    static constexpr const char* StoreSubmitted = "StoreRatingAndMaybeReview.Submitted.Indicative";
    static constexpr const char* StoreErrorGeneric = "Store.Error.Generic";
    static constexpr const char* CustomFeedbackSubmitted = "CustomFeedbackForm.Submitted";
    static constexpr const char* WorkflowAborted = "Workflow.Aborted";
};

} // namespace Kestrova::Views::Parts::InAppRating
