/*
 * Carries a tip's face from creation to removal. MakeFace creates it and starts the fade-in,
 * FadeOut only lowers the opacity, and closing means setting the screen state's active tip to
 * None. FadeOutThenClose joins the last two in an action that can outlive the view.
 */
#include "Kv.App/Views/ContextTip/ContextTipViewBase.h"

#include "Kv.App/Behaviors/OpacityFade.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/ContextTip/ContextTipFades.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::ContextTip {

namespace {

// Takes its arguments by value, so the coroutine frame owns them across the wait, when the view
// may already be gone.
Shared::Types::Async::SharedTask<void> FadeOutAndCloseTip(QPointer<QQuickItem> item,
                                                          std::weak_ptr<AppData::UI::ActiveScreenState> screen)
{
    auto fading = Behaviors::OpacityFade::FadeTo(item, 0, ContextTipFades::FadeOut);
    co_await std::move(fading);
    if (const auto alive = screen.lock())
        alive->SetActiveContextTip(AppData::UI::ContextTipType::None);
}

} // namespace

ContextTipViewBase::ContextTipViewBase(std::shared_ptr<AppData::UI::AppModelUI> appModelUI)
    : _appModelUI(std::move(appModelUI))
{
    Shared::Diagnostics::Guard::IsNotNull(_appModelUI, "appModelUI");
}

ContextTipViewBase::~ContextTipViewBase()
{
    Shared::Services::Controls::RetireItem(_item);
}

void ContextTipViewBase::MakeFace(const QUrl& markup, Shared::Foundation::Qml::BoundViewModel bindings,
                                  const QString& description)
{
    _item = CreateBoundFace(markup, std::move(bindings), description);
    if (!_item)
        return;
    // Keeps the QML engine from garbage collecting the face; the destructor gives it up instead.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    // Starts transparent, so the face doesn't flash up at full opacity before the fade-in.
    _item->setOpacity(0);
    Shared::Types::Async::FireAndForget(Behaviors::OpacityFade::FadeTo(_item, 1, ContextTipFades::FadeIn),
                                        QStringLiteral("Unable to fade a tip in"));
}

void ContextTipViewBase::Close()
{
    _appModelUI->Screen()->SetActiveContextTip(AppData::UI::ContextTipType::None);
}

Shared::Types::Async::SharedTask<void> ContextTipViewBase::FadeOut() const
{
    return Behaviors::OpacityFade::FadeTo(_item, 0, ContextTipFades::FadeOut);
}

std::function<void()> ContextTipViewBase::FadeOutThenClose() const
{
    // Captures no pointer to the view: the view owns the view model that stores this action, so a
    // shared pointer back would form a cycle. The face is copied as it is now, so MakeFace has to
    // run before this.
    return [item = QPointer<QQuickItem>(_item), screen = std::weak_ptr(_appModelUI->Screen())] {
        Shared::Types::Async::FireAndForget(FadeOutAndCloseTip(item, screen), QStringLiteral("Unable to close a tip"));
    };
}

} // namespace Kestrova::Views::ContextTip
