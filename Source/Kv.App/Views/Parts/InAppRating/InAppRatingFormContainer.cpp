/*
 * Shows and hides the waiting mask over the rating forms and runs a follow-up action once the mask
 * has faded out. ShowOverlayMask turns the ring on and fades the mask in; HideOverlayMask stores
 * the action and fades it out. The end of that fade turns the ring off and runs the action.
 */
#include "Kv.App/Views/Parts/InAppRating/InAppRatingFormContainer.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Parts/InAppRating/RatingFormParts.h"
#include "Kv.App/Views/Parts/InAppRating/RatingStoryboards.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Parts::InAppRating {

InAppRatingFormContainer::InAppRatingFormContainer()
{
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/InAppRating/InAppRatingFormContainer.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(*this), QStringLiteral("rating overlay"));
    QQuickItem* mask = RatingFormParts::Find(_face, "mask");
    _show = RatingStoryboards::Make(_face, "ShowStoryboard", {{mask, "opacity", 1.0}});
    _stopping = RatingStoryboards::Make(_face, "StoppingStoryboard", {{mask, "opacity", 0.0}},
                                        [this] { MsRatingScreenStoppingStoryboard_Completed(); });
}

InAppRatingFormContainer::~InAppRatingFormContainer()
{
    // Dropped first, so that a fade ending during retirement does not run the action.
    _pending = nullptr;
    Shared::Services::Controls::RetireItem(_face);
}

QQuickItem* InAppRatingFormContainer::Root() const
{
    return RatingFormParts::Find(_face, "root");
}

void InAppRatingFormContainer::ShowOverlayMask()
{
    SetValue(_isRingActive, true, "IsRingActive");
    RatingStoryboards::Begin(_show);
}

void InAppRatingFormContainer::HideOverlayMask(std::function<void()> onHidden)
{
    _pending = std::move(onHidden);
    // Restarting a fade that is still under way does not emit finished for the interrupted run, so
    // the replaced action is not run.
    RatingStoryboards::Begin(_stopping);
}

void InAppRatingFormContainer::MsRatingScreenStoppingStoryboard_Completed()
{
    SetValue(_isRingActive, false, "IsRingActive");
    // Taken first: the action may drop this container.
    auto pending = std::move(_pending);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. Doing this
    // before the call lets the action hand in a new one through HideOverlayMask without losing it.
    _pending = nullptr;
    if (pending)
        pending();
}

const Shared::Foundation::Qml::BindingTable<InAppRatingFormContainer>& InAppRatingFormContainer::Bindings()
{
    using C = InAppRatingFormContainer;
    static const auto table = Shared::Foundation::Qml::BindingTable<C>().Property("IsRingActive", &C::IsRingActive);
    return table;
}

} // namespace Kestrova::Views::Parts::InAppRating
