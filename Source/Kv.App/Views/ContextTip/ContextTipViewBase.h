#pragma once

#include "Kv.App/Views/ContextTip/IContextTipView.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <functional>
#include <memory>

namespace Kestrova::AppData::UI {
class ActiveScreenState;
class AppModelUI;
} // namespace Kestrova::AppData::UI

namespace Kestrova::Views::ContextTip {

// What the three tips share: the face over its bindings, the fade in when
// made, the fade out and closing through the screen state.
class ContextTipViewBase : public IContextTipView
{
public:
    ~ContextTipViewBase() override;
    ContextTipViewBase(const ContextTipViewBase&) = delete;
    ContextTipViewBase& operator=(const ContextTipViewBase&) = delete;

    QQuickItem* Item() const override { return _item; }
    Shared::Types::Async::SharedTask<void> DoCloseAnimations() override { return FadeOut(); }
    void Close() override;

    const std::shared_ptr<AppData::UI::AppModelUI>& AppModelUI() const { return _appModelUI; }

protected:
    // Throws ArgumentNullException ("appModelUI").
    ContextTipViewBase(std::shared_ptr<AppData::UI::AppModelUI> appModelUI);
    // Makes the face and starts its fade-in; a face that fails is logged.
    void MakeFace(const QUrl& markup, Shared::Foundation::Qml::BoundViewModel bindings, const QString& description);

    Shared::Types::Async::SharedTask<void> FadeOut() const;
    // Fades out, then closes; safe when the view has gone by then.
    std::function<void()> FadeOutThenClose() const;

private:
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::ContextTip
