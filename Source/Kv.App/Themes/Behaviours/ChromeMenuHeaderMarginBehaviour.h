#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QMarginsF>
#include <QQuickItem>

#include <memory>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}

namespace Kestrova::Themes::Behaviours {

// Nudges a menu header right while the chrome is not compact, the left side
// menu shows and the title bar and left side bar are not both docked. Only
// the newest chrome state is listened to.
class ChromeMenuHeaderMarginBehaviour : public Behaviors::Behavior<QQuickItem>
{
    Q_OBJECT

public:
    static constexpr QMarginsF NormalMargin{15, 14, 0, 0};
    static constexpr QMarginsF NudgedMargin{42, 14, 0, 0};

    using Behavior::Behavior;
    ~ChromeMenuHeaderMarginBehaviour() override;

    std::shared_ptr<AppData::Chrome::AppChromeState> AppModelChrome() const { return _chrome; }
    void SetAppModelChrome(std::shared_ptr<AppData::Chrome::AppChromeState> chrome);
    // The margin last applied.
    QMarginsF Margin() const { return _margin; }

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    void ApplyMargin();

    std::shared_ptr<AppData::Chrome::AppChromeState> _chrome;
    Shared::Types::Framework::EventConnection _subscription;
    QMarginsF _margin;
};

} // namespace Kestrova::Themes::Behaviours
