#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QPointer>
#include <QQmlComponent>
#include <QVariantList>

namespace Kestrova::Controls {

// A row of the drop-down's list: a source element, or the separator
// between two of them.
class ISimpleDropDownViewItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSeparator READ IsSeparator CONSTANT)

public:
    using QObject::QObject;
    virtual bool IsSeparator() const = 0;
};

class SimpleDropDownViewItem : public ISimpleDropDownViewItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant flyoutItem READ FlyoutItem CONSTANT)
    Q_PROPERTY(QQmlComponent* flyoutItemDataTemplate READ FlyoutItemDataTemplate CONSTANT)
    Q_PROPERTY(bool isSelected READ IsSelected WRITE SetIsSelected NOTIFY isSelectedChanged)

public:
    SimpleDropDownViewItem(QVariant item, QQmlComponent* dataTemplate, QObject* parent);

    bool IsSeparator() const override { return false; }
    QVariant FlyoutItem() const { return _item; }
    QQmlComponent* FlyoutItemDataTemplate() const { return _template; }
    bool IsSelected() const { return _isSelected; }
    // Raises isSelectedChanged only for a change.
    void SetIsSelected(bool value);

Q_SIGNALS:
    void isSelectedChanged();

private:
    QVariant _item;
    QPointer<QQmlComponent> _template;
    bool _isSelected = false;
};

class SimpleDropDownViewItemSeparator : public ISimpleDropDownViewItem
{
    Q_OBJECT

public:
    using ISimpleDropDownViewItem::ISimpleDropDownViewItem;
    bool IsSeparator() const override { return true; }
};

// A compact drop-down: tapping "PART_Root" opens "PART_Flyout" (a Popup)
// with "PART_FlyoutList" (a ListView over `items`): the source elements with
// a separator row between each two; separators cannot be chosen. The
// choice is reported as the element's index (SelectedItemIndex). States
// "FlyoutOpen" and "FlyoutClosed". Tab reaches it and Enter or Space opens
// the flyout; screen readers hear a combo box.
class SimpleDropDown : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QVariantList itemsSource READ ItemsSource WRITE SetItemsSource NOTIFY itemsSourceChanged)
    Q_PROPERTY(QVariantList items READ ItemsAsVariants NOTIFY itemsChanged)
    Q_PROPERTY(int selectedItemIndex READ SelectedItemIndex WRITE SetSelectedItemIndex NOTIFY selectedItemIndexChanged)
    Q_PROPERTY(QQmlComponent* baseItemDataTemplate READ BaseItemDataTemplate WRITE SetBaseItemDataTemplate NOTIFY templatesChanged)
    Q_PROPERTY(QQmlComponent* flyoutDataTemplate READ FlyoutDataTemplate WRITE SetFlyoutDataTemplate NOTIFY templatesChanged)
    Q_PROPERTY(QColor glyphForeground READ GlyphForeground WRITE SetGlyphForeground NOTIFY templatesChanged)

public:
    static constexpr int DefaultSelectedItemIndex = -1;

    explicit SimpleDropDown(QQuickItem* parent = nullptr);

    QVariantList ItemsSource() const { return _itemsSource; }
    void SetItemsSource(const QVariantList& value);
    const QList<ISimpleDropDownViewItem*>& Items() const { return _items; }
    QVariantList ItemsAsVariants() const;
    int SelectedItemIndex() const { return _selectedItemIndex; }
    void SetSelectedItemIndex(int value);
    QQmlComponent* BaseItemDataTemplate() const { return _baseTemplate; }
    void SetBaseItemDataTemplate(QQmlComponent* value) { _baseTemplate = value; Q_EMIT templatesChanged(); }
    QQmlComponent* FlyoutDataTemplate() const { return _flyoutTemplate; }
    void SetFlyoutDataTemplate(QQmlComponent* value) { _flyoutTemplate = value; Q_EMIT templatesChanged(); }
    QColor GlyphForeground() const { return _glyphForeground; }
    void SetGlyphForeground(QColor value) { _glyphForeground = value; Q_EMIT templatesChanged(); }

    // The list part's current row, -1 without one (or without the part).
    int ListSelectedIndex() const;

    Q_INVOKABLE void ShowFlyout();
    Q_INVOKABLE void accessiblePressAction() { ShowFlyout(); }

    // Below min gives min, above max gives max (min is tested first).
    static int Clamp(int value, int min, int max);

Q_SIGNALS:
    void itemsSourceChanged();
    void itemsChanged();
    void selectedItemIndexChanged();
    void templatesChanged();

protected:
    void OnApplyTemplate() override;
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void OnListSelectionChanged();
    void OnFlyoutOpening();
    void OnFlyoutClosing();
    void DisableSeparatorRows();

private:
    void OnItemsSourceChanged();
    void SynchroniseSelectedIndexFromSelectedItemIndex();
    void SynchroniseIsSelectedOnViewItems();
    void SetListSelectedIndex(int index);

    QPointer<QQuickItem> _root;
    QPointer<QObject> _flyout;
    QPointer<QQuickItem> _list;
    QVariantList _itemsSource;
    QList<ISimpleDropDownViewItem*> _items;
    SimpleDropDownViewItemSeparator* _separator = nullptr;
    QPointer<QQmlComponent> _baseTemplate;
    QPointer<QQmlComponent> _flyoutTemplate;
    QColor _glyphForeground;
    int _selectedItemIndex = DefaultSelectedItemIndex;
    int _currentSelectedIndex = -1;
    bool _synchronising = false;
};

} // namespace Kestrova::Controls
