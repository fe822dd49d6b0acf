#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QQuickItem>

#include <functional>

namespace Kestrova::Views::Parts::InAppRating {

// The overlay that holds the rating forms in its "root" grid, with a mask
// and a progress ring for the waiting state. Keeps one pending action: the
// one handed to the latest HideOverlayMask. UI thread.
class InAppRatingFormContainer final : public Shared::Foundation::NotifyBase2
{
public:
    InAppRatingFormContainer();
    ~InAppRatingFormContainer() override;
    InAppRatingFormContainer(const InAppRatingFormContainer&) = delete;
    InAppRatingFormContainer& operator=(const InAppRatingFormContainer&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    // Where the forms go.
    QQuickItem* Root() const;

    bool IsRingActive() const { return _isRingActive; }

    void ShowOverlayMask();
    // Runs onHidden once the mask is gone; a later call replaces an action
    // still pending.
    void HideOverlayMask(std::function<void()> onHidden);

    QAbstractAnimation* ShowStoryboard() const { return _show; }
    QAbstractAnimation* StoppingStoryboard() const { return _stopping; }

    static const Shared::Foundation::Qml::BindingTable<InAppRatingFormContainer>& Bindings();

private:
    void MsRatingScreenStoppingStoryboard_Completed();

    QPointer<QQuickItem> _face;
    QPointer<QAbstractAnimation> _show;
    QPointer<QAbstractAnimation> _stopping;
    std::function<void()> _pending;
    bool _isRingActive = false;
};

} // namespace Kestrova::Views::Parts::InAppRating
