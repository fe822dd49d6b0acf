/*
 * Shows a set of tags as a row of chips inside a QML item and hides those that do not fit.
 * SetDocumentTags subscribes to the set and builds all chips; later changes to the set add or drop
 * single chips. Both paths end in SyncTagContainerSize, which measures the chips and appends a
 * count chip when some are hidden. The container's children are the only record of what is shown,
 * so a removed chip must leave its parent at once.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/DocumentTagsListItem.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>

namespace Kestrova::Views::Dashboard::v2::Tags {

namespace {

const char* const kTagNameProperty = "tagName";

// Null entries are skipped, so callers may use each tag unchecked. The comparison goes by
// character code, which puts "Zoo" before "apple".
QList<TagPtr> TagsInOrder(const DocumentTagsListItem::TagSet& set)
{
    QList<TagPtr> tags;
    for (const TagPtr& tag : set)
        if (tag)
            tags.append(tag);
    // A set has no order of its own: by name, so a row reads the same each time.
    std::sort(tags.begin(), tags.end(), [](const TagPtr& a, const TagPtr& b) { return a->Name() < b->Name(); });
    return tags;
}

} // namespace

DocumentTagsListItem::DocumentTagsListItem(QQmlEngine& engine, QQuickItem* parent)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Tags/DocumentTagsListItem.qml")));
    QObject* created = component.isReady() ? component.create() : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view DocumentTagsListItem.qml did not load: %1").arg(component.errorString()));
    }
    // Keeps the QML engine's garbage collector from deleting the item, which the destructor
    // retires itself.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    _container = _item->property("tagContainer").value<QQuickItem*>();
    _chip = _item->property("chip").value<QQmlComponent*>();
    if (!_container || !_chip) {
        // The destructor does not run when a constructor throws, so the item has to be deleted
        // here.
        delete _item.data();
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view DocumentTagsListItem.qml has no tag container"));
    }
    _widthChanged = QObject::connect(_container, &QQuickItem::widthChanged, _item, [this] { OnContainerSizeChanged(); });
    if (parent)
        _item->setParentItem(parent);
}

DocumentTagsListItem::~DocumentTagsListItem()
{
    // Both handlers capture this, so they are cut before the item is handed to RetireItem.
    _tagsChanged.Disconnect();
    QObject::disconnect(_widthChanged);
    Shared::Services::Controls::RetireItem(_item);
}

void DocumentTagsListItem::SetDocumentTags(std::shared_ptr<TagSet> tags)
{
    // Dropped before the set is replaced, so changes to the old set no longer alter this row.
    _tagsChanged.Disconnect();
    _tags = std::move(tags);
    ClearChips();
    if (!_tags)
        return;
    _tagsChanged = _tags->CollectionChanged.Subscribe([this](const auto&) { OnDocumentTagsCollectionChanged(); });
    AddTagsToContainer();
}

double DocumentTagsListItem::MaximumWidth() const
{
    return _item->property("maximumWidth").toDouble();
}

void DocumentTagsListItem::SetMaximumWidth(double value)
{
    _item->setProperty("maximumWidth", value);
}

QList<QQuickItem*> DocumentTagsListItem::Chips() const
{
    return _container ? _container->childItems() : QList<QQuickItem*>();
}

QString DocumentTagsListItem::TagNameOf(const QQuickItem* chip)
{
    return chip ? chip->property(kTagNameProperty).toString() : QString();
}

void DocumentTagsListItem::AddTagsToContainer()
{
    ClearChips();
    for (const TagPtr& tag : TagsInOrder(*_tags))
        CreateTagView(tag->Name(), QString());
    SyncTagContainerSize();
}

void DocumentTagsListItem::OnDocumentTagsCollectionChanged()
{
    // Chips still wanted are kept and new ones go after them: with a and c shown, adding b gives
    // a, c, b until SetDocumentTags sorts the row afresh.
    const QList<TagPtr> tags = TagsInOrder(*_tags);
    QStringList present;
    for (const TagPtr& tag : tags)
        present << tag->Name();
    QStringList shown;
    for (QQuickItem* chip : Chips()) {
        const QString name = TagNameOf(chip);
        // The count chip carries no tag name, so it goes too.
        if (chip->objectName() == HiddenTagCountName || !present.contains(name)) {
            // Detaching takes the chip out of Chips() immediately, whereas deleteLater waits for
            // the event loop. Without it, SyncTagContainerSize below would still measure the chip.
            chip->setParentItem(nullptr);
            chip->deleteLater();
        } else {
            shown << name;
        }
    }
    for (const QString& name : present)
        if (!shown.contains(name))
            CreateTagView(name, QString());
    SyncTagContainerSize();
}

void DocumentTagsListItem::OnContainerSizeChanged()
{
    if (MaximumWidth() > _container->width())
        return;
    // Lets the width handler refit only once in this object's life, at the first width that
    // reaches the maximum. Later refits come from tag changes or direct calls.
    if (_isResized)
        return;
    _isResized = true;
    SyncTagContainerSize();
}

void DocumentTagsListItem::SyncTagContainerSize()
{
    QList<QQuickItem*> chips = Chips();
    // The old count chip goes first so that it is neither measured nor counted as a hidden tag. It
    // was appended last, hence the search from the end.
    for (qsizetype i = chips.size() - 1; i >= 0; --i) {
        if (chips[i]->objectName() == HiddenTagCountName) {
            chips[i]->setParentItem(nullptr);
            chips[i]->deleteLater();
            chips.removeAt(i);
            break;
        }
    }
    const double spacing = _container->property("spacing").toDouble();
    const double maximum = MaximumWidth();
    double running = 0;
    int hidden = 0;
    for (QQuickItem* chip : chips) {
        // Every chip is charged the reserve, not just the last. With chips 50 wide, spacing 4 and
        // a maximum of 200, the sum runs 84, 168, 252: two chips stay, the third is hidden and the
        // count reads "+ 1".
        running += chip->width() + spacing + HiddenTagCountViewWidth;
        const bool fits = running <= maximum;
        chip->setVisible(fits);
        hidden += fits ? 0 : 1;
    }
    if (hidden > 0)
        CreateTagView(QStringLiteral("+ %1").arg(hidden), HiddenTagCountName);
}

void DocumentTagsListItem::OnUnloaded()
{
    // The set itself is kept, but its changes no longer reach the chips until SetDocumentTags
    // subscribes again.
    _tagsChanged.Disconnect();
}

QQuickItem* DocumentTagsListItem::CreateTagView(const QString& text, const QString& name)
{
    // Creation is split in two so that the name, the tag and the parent are in place before
    // completeCreate finishes the chip.
    QObject* created = _chip->beginCreate(qmlContext(_item));
    auto* chip = qobject_cast<QQuickItem*>(created);
    if (!chip) {
        delete created;
        return nullptr;
    }
    chip->setObjectName(name);
    chip->setProperty(kTagNameProperty, name == HiddenTagCountName ? QString() : text);
    chip->setParentItem(_container);
    // The parent item places the chip on screen; the QObject parent set here deletes it along with
    // the container.
    chip->setParent(_container);
    _chip->completeCreate();
    if (name == HiddenTagCountName) {
        // The count shows its number, not a tag's name.
        for (QQuickItem* child : chip->childItems())
            if (child->objectName() == QLatin1String("ChipText"))
                child->setProperty("text", text);
    }
    return chip;
}

void DocumentTagsListItem::ClearChips()
{
    for (QQuickItem* chip : Chips()) {
        chip->setParentItem(nullptr);
        chip->deleteLater();
    }
}

} // namespace Kestrova::Views::Dashboard::v2::Tags
