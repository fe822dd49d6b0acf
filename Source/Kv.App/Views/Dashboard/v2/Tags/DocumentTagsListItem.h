#pragma once

#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"

#include "Kv.Shared.Types/Collections/ObservableHashSet.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlComponent;
class QQmlEngine;

namespace Kestrova::Views::Dashboard::v2::Tags {

// The code-behind of a file row's tag strip: one chip per tag, those past
// the maximum width collapsed and counted in a last "+ n" chip.
class DocumentTagsListItem
{
public:
    using TagSet = Shared::Types::Collections::ObservableHashSet<TagPtr>;

    // Extra width kept per chip for the count chip.
    static constexpr double HiddenTagCountViewWidth = 30.0;
    static inline const QString HiddenTagCountName = QStringLiteral("hiddenTagCount");

    // Throws InvalidOperationException with the engine's errors when the
    // view does not load.
    explicit DocumentTagsListItem(QQmlEngine& engine, QQuickItem* parent = nullptr);
    ~DocumentTagsListItem();
    DocumentTagsListItem(const DocumentTagsListItem&) = delete;
    DocumentTagsListItem& operator=(const DocumentTagsListItem&) = delete;

    QQuickItem* Item() const { return _item; }
    QQuickItem* TagContainer() const { return _container; }

    const std::shared_ptr<TagSet>& DocumentTags() const { return _tags; }
    // A new list rebuilds the chips; none, or an empty one, clears them.
    void SetDocumentTags(std::shared_ptr<TagSet> tags);
    double MaximumWidth() const;
    void SetMaximumWidth(double value);

    // The chips in order, the count chip included.
    QList<QQuickItem*> Chips() const;
    // The tag name a chip stands for; empty for the count chip.
    static QString TagNameOf(const QQuickItem* chip);

    // Fits the chips to the maximum width again.
    void SyncTagContainerSize();
    // Leaves the list; the strip keeps its chips.
    void OnUnloaded();

private:
    void AddTagsToContainer();
    void OnDocumentTagsCollectionChanged();
    void OnContainerSizeChanged();
    QQuickItem* CreateTagView(const QString& text, const QString& name);
    void ClearChips();

    std::shared_ptr<TagSet> _tags;
    Shared::Types::Framework::EventConnection _tagsChanged;
    QPointer<QQuickItem> _item;
    QPointer<QQuickItem> _container;
    QQmlComponent* _chip = nullptr;
    QMetaObject::Connection _widthChanged;
    bool _isResized = false;
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
