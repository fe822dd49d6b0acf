#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/ILeftSideMenuResizeable.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Views::Parts::MainMenu {
class WindowNavigationOwner;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

// A side menu that frames a list view of the window's document: the frame
// is SideMenuPanel.qml, the list fills it, the user drags its width between
// the menu's minimum and the room the host gives, and the list follows the
// document the window shows. UI thread only.
class SideMenuPanel : public ILeftSideMenuResizeable
{
public:
    ~SideMenuPanel() override;
    SideMenuPanel(const SideMenuPanel&) = delete;
    SideMenuPanel& operator=(const SideMenuPanel&) = delete;

    static QUrl ViewUrl();

    QQuickItem* Item() const { return _item.data(); }
    // The framed list's element.
    QQuickItem* Content() const { return _content.data(); }

    // ILeftSideMenu
    double MinimumMenuWidth() const override { return _minimumWidth; }
    double DefaultMenuWidth() const override { return _defaultWidth; }
    double CurrentMenuWidth() const override { return _currentMenuWidth; }
    void SetCurrentMenuWidth(double value) override { _currentMenuWidth = value; }
    bool IsResizable() const override { return true; }
    // ILeftSideMenuResizeable
    void OnResizeCompleted() override {}
    void OnMovingDragBarDoubleTapped() override;
    void RegisterUpdateMenuWidthUIAction(std::function<void()> action) override { _doUpdateMenuWidthUI = std::move(action); }
    void TryUpdateMenuWidthUI() override;

protected:
    using Follow = std::function<void(std::optional<QUuid>)>;

    // Throws InvalidOperationException when the frame cannot be made.
    SideMenuPanel(const QString& name, double minimumWidth, double defaultWidth);

    // Puts the list into the frame; follow hears every change of the
    // window's shown document. Throws ArgumentNullException ("content",
    // "owner").
    void Frame(QQuickItem* content, const std::shared_ptr<Parts::MainMenu::WindowNavigationOwner>& owner, Follow follow);

private:
    QPointer<QQuickItem> _item;
    QPointer<QQuickItem> _content;
    double _minimumWidth;
    double _defaultWidth;
    double _currentMenuWidth;
    std::function<void()> _doUpdateMenuWidthUI;
    Shared::Types::Framework::EventConnection _displayConnection;
    Shared::Types::Framework::EventConnection _firstRenderConnection;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
