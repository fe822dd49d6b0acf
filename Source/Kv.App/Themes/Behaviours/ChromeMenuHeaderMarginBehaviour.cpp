/*
 * Sets the margins of a menu header from the state of the surrounding chrome. Attaching an
 * element, setting a chrome state and a change to one of four chrome properties all lead to
 * ApplyMargin, which works the margin out afresh from the current state. The subscription exists
 * only while there is both a chrome state and an element.
 */
#include "Kv.App/Themes/Behaviours/ChromeMenuHeaderMarginBehaviour.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"

namespace Kestrova::Themes::Behaviours {

using Enumerations::ChromeItemVisualState;

ChromeMenuHeaderMarginBehaviour::~ChromeMenuHeaderMarginBehaviour() = default;

void ChromeMenuHeaderMarginBehaviour::SetAppModelChrome(std::shared_ptr<AppData::Chrome::AppChromeState> chrome)
{
    // The old state is let go before the new one is heard.
    _subscription = {};
    _chrome = std::move(chrome);
    // The names are the four properties ApplyMargin reads; a new condition there needs its name
    // here too.
    if (_chrome && AssociatedObject())
        _subscription = _chrome->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QLatin1String("ChromeRevealStrategy") || name == QLatin1String("TitleBarState")
                || name == QLatin1String("LeftSideBarState") || name == QLatin1String("LeftSideMenuState"))
                ApplyMargin();
        });
    ApplyMargin();
}

void ChromeMenuHeaderMarginBehaviour::OnAttached()
{
    // A state set before attaching is heard from now on.
    SetAppModelChrome(_chrome);
}

// The chrome state is kept, so attaching again can resubscribe to it.
void ChromeMenuHeaderMarginBehaviour::OnDetaching() { _subscription = {}; }

void ChromeMenuHeaderMarginBehaviour::ApplyMargin()
{
    QQuickItem* element = AssociatedObject();
    if (!element)
        return;
    const auto visible = [](ChromeItemVisualState state) {
        return state == ChromeItemVisualState::Docked || state == ChromeItemVisualState::Overlayed;
    };
    // With a strategy other than Compact and the menu Overlayed, a Docked title bar and side bar
    // give a left margin of 15; if the title bar is Overlayed instead, it is 42. No chrome state
    // gives 15.
    const bool nudged = _chrome && _chrome->ChromeRevealStrategy() != Enumerations::ChromeRevealStrategy::Compact
                        && visible(_chrome->LeftSideMenuState())
                        && !(_chrome->TitleBarState() == ChromeItemVisualState::Docked
                             && _chrome->LeftSideBarState() == ChromeItemVisualState::Docked);
    _margin = nudged ? NudgedMargin : NormalMargin;
    // An element without an anchors object keeps its layout, and only Margin() changes.
    if (auto* anchors = element->property("anchors").value<QObject*>()) {
        anchors->setProperty("leftMargin", _margin.left());
        anchors->setProperty("topMargin", _margin.top());
        anchors->setProperty("rightMargin", _margin.right());
        anchors->setProperty("bottomMargin", _margin.bottom());
    }
}

} // namespace Kestrova::Themes::Behaviours
