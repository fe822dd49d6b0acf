/*
 * Switches a two-level menu between its root list and the content of a chosen item. The selection
 * drives the state: SetSelectedItem moves to the submenu for an item and to the root for null, and
 * the back command and the index setter both go through it. Leaving the window clears the
 * selection. Back buttons are marked through a static setter and find the menu by walking up their
 * parents, which works only once they are in the scene.
 */
#include "Kv.App/Controls/PageNavigationMenu.h"

#include "Kv.App/Controls/SidebarButton.h"

#include <QQuickWindow>

namespace Kestrova::Controls {

namespace {

constexpr const char* kIsBackButtonProperty = "_kvIsBackButton";

// Takes the nearest menu among the ancestors; without one the button keeps its command.
void WireBackButton(SidebarButton* button)
{
    for (auto* ancestor = button->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (auto* menu = qobject_cast<PageNavigationMenu*>(ancestor)) {
            button->SetCommand(menu->CommandBack());
            return;
        }
    }
}

} // namespace

PageNavigationMenu::PageNavigationMenu(QQuickItem* parent)
    : QQuickItem(parent), _menuItems(std::make_shared<PageNavigationItemsCollection>()),
      _commandBack(std::make_unique<Shared::Foundation::DelegateCommand<void>>([this] { SetSelectedItem(nullptr); }))
{
    GoToState(DefaultState);
}

PageNavigationMenu::~PageNavigationMenu() = default;

void PageNavigationMenu::SetSelectedItem(PageNavigationMenuItem* value)
{
    if (_selectedItem == value)
        return;
    _selectedItem = value;
    GoToState(value ? SubMenuState : DefaultState);
}

int PageNavigationMenu::SelectedIndex() const
{
    // The item is held by a QPointer, so a destroyed one reads as no selection.
    if (!_selectedItem || !_menuItems)
        return -1;
    return _menuItems->IndexOf(_selectedItem.data());
}

void PageNavigationMenu::SetSelectedIndex(int value)
{
    if (!_menuItems)
        return;
    if (value < 0) {
        SetSelectedItem(nullptr);
        return;
    }
    if (value >= _menuItems->Count())
        return;
    SetSelectedItem(_menuItems->At(value));
}

void PageNavigationMenu::OnApplyTemplate()
{
    GoToState(DefaultState);
}

void PageNavigationMenu::GoToState(const QString& state)
{
    _globalState = state;
    setState(state);
}

void PageNavigationMenu::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The window is null when the item leaves its scene.
    if (value.window)
        OnApplyTemplate();
    else
        SetSelectedItem(nullptr);
}

bool PageNavigationMenu::GetIsBackButton(const QQuickItem* element)
{
    return element && element->property(kIsBackButtonProperty).toBool();
}

void PageNavigationMenu::SetIsBackButton(QQuickItem* element, bool value)
{
    if (!element)
        return;
    element->setProperty(kIsBackButtonProperty, value);
    auto* button = qobject_cast<SidebarButton*>(element);
    if (!button)
        return;
    if (button->window()) {
        WireBackButton(button);
        return;
    }
    // The handler must disconnect itself, but connect() returns the handle only after the lambda
    // has been built. The shared pointer lets the lambda see the value assigned afterwards.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(button, &QQuickItem::windowChanged, button, [button, connection](QQuickWindow* window) {
        // Keeps waiting until there is a real window; after that the handler is gone, so the
        // button is wired once.
        if (!window)
            return;
        QObject::disconnect(*connection);
        WireBackButton(button);
    });
}

} // namespace Kestrova::Controls
