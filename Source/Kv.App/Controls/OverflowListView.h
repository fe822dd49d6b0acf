#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQmlComponent>
#include <QVariantList>

#include <memory>
#include <optional>

namespace Kestrova::Controls {

// Shows the first MaxElements items of a list, each through
// ItemsDataTemplate, and when ItemsCount is larger one overflow element
// ("{0}+", through OverflowDataTemplate) before them. Every element goes to
// the front of "PART_Panel", so the panel reads: overflow, then the shown
// items last to first. Each element gets its item as `dataContext`.
class OverflowListView : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QVariantList items READ PlainItems WRITE SetItems NOTIFY itemsChanged)
    Q_PROPERTY(int maxElements READ MaxElements WRITE SetMaxElements NOTIFY maxElementsChanged)
    Q_PROPERTY(int itemsCount READ ItemsCount WRITE SetItemsCount NOTIFY itemsCountChanged)
    Q_PROPERTY(QQmlComponent* itemsDataTemplate READ ItemsDataTemplate WRITE SetItemsDataTemplate NOTIFY templatesChanged)
    Q_PROPERTY(QQmlComponent* overflowDataTemplate READ OverflowDataTemplate WRITE SetOverflowDataTemplate NOTIFY templatesChanged)

public:
    using ObservableList = Shared::Types::Collections::ObservableCollection<QVariant>;

    static constexpr int DefaultMaxElements = 2;

    explicit OverflowListView(QQuickItem* parent = nullptr);

    // A plain list: shown as it is when set.
    void SetItems(const QVariantList& value);
    // A change-notifying list: shown again on each of its changes.
    void SetItems(std::shared_ptr<ObservableList> value);
    void ClearItems();
    QVariantList PlainItems() const { return _plain.value_or(QVariantList()); }

    int MaxElements() const { return _maxElements.value_or(DefaultMaxElements); }
    void SetMaxElements(int value);
    int ItemsCount() const { return _itemsCount; }
    void SetItemsCount(int value);
    QQmlComponent* ItemsDataTemplate() const { return _itemsTemplate; }
    void SetItemsDataTemplate(QQmlComponent* value) { _itemsTemplate = value; Q_EMIT templatesChanged(); }
    QQmlComponent* OverflowDataTemplate() const { return _overflowTemplate; }
    void SetOverflowDataTemplate(QQmlComponent* value) { _overflowTemplate = value; Q_EMIT templatesChanged(); }

    QQuickItem* Panel() const { return _panel; }

Q_SIGNALS:
    void itemsChanged();
    void maxElementsChanged();
    void itemsCountChanged();
    void templatesChanged();

protected:
    void OnApplyTemplate() override;

private:
    void ReplaceItems(std::optional<QVariantList> plain, std::shared_ptr<ObservableList> observable);
    void SetData();
    void ClearPanel();
    void InsertElement(QQmlComponent* component, const QVariant& dataContext);

    QPointer<QQuickItem> _panel;
    std::optional<QVariantList> _plain;
    std::shared_ptr<ObservableList> _observable;
    Shared::Types::Framework::EventConnection _subscription;
    std::optional<int> _maxElements;
    int _itemsCount = 1;
    QPointer<QQmlComponent> _itemsTemplate;
    QPointer<QQmlComponent> _overflowTemplate;
};

} // namespace Kestrova::Controls
