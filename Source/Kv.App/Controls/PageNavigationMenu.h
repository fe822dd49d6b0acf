#pragma once

#include "Kv.App/Controls/Enums.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls {

// One entry of a two-level menu: its icon and title on the root level, its
// own content on the second.
class PageNavigationMenuItem final : public QQuickItem
{
    Q_OBJECT

public:
    explicit PageNavigationMenuItem(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    KestrovaIcon Icon() const { return _icon; }
    void SetIcon(KestrovaIcon value) { _icon = value; }
    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { _title = value; }
    QQmlComponent* MenuContentTemplate() const { return _menuContentTemplate; }
    void SetMenuContentTemplate(QQmlComponent* value) { _menuContentTemplate = value; }

private:
    KestrovaIcon _icon = KestrovaIcon::Blank;
    QString _title;
    QPointer<QQmlComponent> _menuContentTemplate;
};

using PageNavigationItemsCollection = Shared::Types::Collections::ObservableCollection<PageNavigationMenuItem*>;

// A root list of items and, once one is chosen, that item's content with a
// way back ("GlobalStates": "Default", "SubMenu"). Hidden, it goes back to
// the root.
class PageNavigationMenu final : public QQuickItem
{
    Q_OBJECT

public:
    static inline const QString DefaultState = QStringLiteral("Default");
    static inline const QString SubMenuState = QStringLiteral("SubMenu");

    explicit PageNavigationMenu(QQuickItem* parent = nullptr);
    ~PageNavigationMenu() override;

    const std::shared_ptr<PageNavigationItemsCollection>& MenuItems() const { return _menuItems; }
    void SetMenuItems(std::shared_ptr<PageNavigationItemsCollection> value) { _menuItems = std::move(value); }
    PageNavigationMenuItem* SelectedItem() const { return _selectedItem; }
    void SetSelectedItem(PageNavigationMenuItem* value);
    // −1 without a selection or when the selected item left the list. A
    // negative index goes back to the root; one beyond the items is ignored.
    int SelectedIndex() const;
    void SetSelectedIndex(int value);
    Shared::Foundation::DelegateCommand<void>* CommandBack() const { return _commandBack.get(); }
    // "Default" or "SubMenu".
    const QString& GlobalState() const { return _globalState; }

    // Wires a sidebar button, once it is first shown, to the back command
    // of the menu around it; the value itself is not read.
    static bool GetIsBackButton(const QQuickItem* element);
    static void SetIsBackButton(QQuickItem* element, bool value);

    void OnApplyTemplate();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void GoToState(const QString& state);

    std::shared_ptr<PageNavigationItemsCollection> _menuItems;
    QPointer<PageNavigationMenuItem> _selectedItem;
    std::unique_ptr<Shared::Foundation::DelegateCommand<void>> _commandBack;
    QString _globalState;
};

} // namespace Kestrova::Controls
