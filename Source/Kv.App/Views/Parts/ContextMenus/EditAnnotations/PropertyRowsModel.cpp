/*
 * Presents a list of property view models as rows for a QML list. SetSource takes the list and
 * subscribes to it, and a change of the list runs Reload, which copies the items, works out their
 * kinds and subscribes to them again. Afterwards rowCount and data answer from those copies, not
 * from the source, so the view sees a consistent set between resets. A change inside one item does
 * not reload; it only marks that row as changed, and the view then asks data for the current
 * values.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyRowsModel.h"

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/AnnotationPropertyDataTemplateSelector.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanelViewModels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizeVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListViewModels.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QColor>

namespace Kestrova::Views::Parts::ContextMenus {

namespace {

// IEditablePropertyVM has no title, so the concrete classes are tried in turn. A new view model
// class needs a branch here, otherwise its row has an empty title. A null item also ends at the
// empty title, since a dynamic_cast of null gives null.
QString TitleOf(const IEditablePropertyVM* item)
{
    if (auto* c = dynamic_cast<const ColorSwatchVM*>(item))
        return c->Title();
    if (auto* s = dynamic_cast<const SizeVM*>(item))
        return s->Title();
    if (auto* f = dynamic_cast<const FontVM*>(item))
        return f->Title();
    if (auto* fs = dynamic_cast<const FontStyleVM*>(item))
        return fs->Title();
    if (auto* ss = dynamic_cast<const StrokeStyleVM*>(item))
        return ss->Title();
    if (auto* h = dynamic_cast<const HorizontalAlignmentVM*>(item))
        return h->Title();
    if (auto* v = dynamic_cast<const VerticalAlignmentVM*>(item))
        return v->Title();
    if (auto* b = dynamic_cast<const BorderStyleVM*>(item))
        return b->Title();
    if (auto* ls = dynamic_cast<const LineEndStartStyleVM*>(item))
        return ls->Title();
    if (auto* le = dynamic_cast<const LineEndEndStyleVM*>(item))
        return le->Title();
    if (auto* lp = dynamic_cast<const LinePatternVM*>(item))
        return lp->Title();
    return {};
}

// The one value a list row previews.
QVariant ValueOf(const IEditablePropertyVM* item)
{
    // Enumerations go out as plain integers. Colour and size are absent because they have roles of
    // their own; fonts, font styles and borders get an invalid QVariant.
    if (auto* ss = dynamic_cast<const StrokeStyleVM*>(item))
        return static_cast<int>(ss->SelectedStyle());
    if (auto* h = dynamic_cast<const HorizontalAlignmentVM*>(item))
        return static_cast<int>(h->SelectedAlignment());
    if (auto* v = dynamic_cast<const VerticalAlignmentVM*>(item))
        return static_cast<int>(v->SelectedAlignment());
    if (auto* ls = dynamic_cast<const LineEndStartStyleVM*>(item))
        return static_cast<int>(ls->StartLineEndStyle());
    if (auto* le = dynamic_cast<const LineEndEndStyleVM*>(item))
        return static_cast<int>(le->EndLineEndStyle());
    if (auto* lp = dynamic_cast<const LinePatternVM*>(item))
        return static_cast<int>(lp->SelectedLinePattern());
    return {};
}

::Kestrova::Shared::Foundation::INotifyPropertyChanged* NotifierOf(IEditablePropertyVM* item)
{
    // A cast across to an interface that IEditablePropertyVM does not derive from, so it depends
    // on the concrete object. Null means the item cannot report changes; it still gets a row,
    // which then refreshes only on a reload.
    return dynamic_cast<::Kestrova::Shared::Foundation::INotifyPropertyChanged*>(item);
}

} // namespace

PropertyRowsModel::PropertyRowsModel(QObject* parent) : QAbstractListModel(parent) {}

PropertyRowsModel::~PropertyRowsModel() = default;

int PropertyRowsModel::KindOf(const IEditablePropertyVM* item)
{
    try {
        return static_cast<int>(AnnotationPropertyDataTemplateSelector::SelectTemplateCore(item));
    } catch (...) {
        // Shown as an empty row rather than failing the whole list.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("EditAnnotationsView - a property has no row"));
        // No PropertyPanelKind has this value, as they run from 0 to 10. The item keeps its place,
        // so _kinds stays as long as _items.
        return -1;
    }
}

void PropertyRowsModel::SetSource(const Source* source)
{
    // The old list is unsubscribed before the pointer changes, so it can no longer trigger a
    // reload of the new one. A null source is allowed and leaves the model empty.
    _listChanges = {};
    _source = source;
    if (_source)
        _listChanges = _source->CollectionChanged.Subscribe([this](const auto&) { Reload(); });
    Reload();
}

void PropertyRowsModel::Reload()
{
    // Everything up to endResetModel must stay inside the reset, because views may not rely on old
    // indexes while the rows are replaced.
    beginResetModel();
    // The item subscriptions go first, while the items they belong to are still held in _items.
    _itemChanges.clear();
    _items.clear();
    _kinds.clear();
    if (_source) {
        for (int i = 0; i < _source->Count(); ++i) {
            const auto& item = (*_source)[i];
            _items.push_back(item);
            _kinds.push_back(KindOf(item.get()));
            if (auto* notifier = NotifierOf(item.get())) {
                // The row number is fixed at subscription. It stays right because a reported list
                // change drops these handlers and subscribes anew with new numbers.
                const int row = i;
                _itemChanges.push_back(notifier->PropertyChanged.Subscribe([this, row](const QString&) {
                    const auto at = index(row);
                    // No roles are named, so the view reads all of them again, whichever property
                    // changed.
                    emit dataChanged(at, at);
                }));
            }
        }
    }
    endResetModel();
    // Sent after the reset has ended, so a listener already finds the new rows.
    emit rowsReset();
}

int PropertyRowsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(_items.size());
}

QVariant PropertyRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const auto* item = _items[static_cast<std::size_t>(index.row())].get();
    // Cast once here because several roles use them. Both are null for the other kinds of
    // property, where the colour, opacity and size roles give an invalid QVariant and the flags
    // give false.
    const auto* colour = dynamic_cast<const ColorSwatchVM*>(item);
    const auto* size = dynamic_cast<const SizeVM*>(item);
    switch (role) {
    case KindRole:
        // Read from the stored kinds, so the selector is not run, and a failure not logged, each
        // time a view asks.
        return _kinds[static_cast<std::size_t>(index.row())];
    case Qt::DisplayRole:
    case TitleRole:
        return TitleOf(item);
    case ColorRole:
        return colour ? QColor(colour->SelectedColor().Red(), colour->SelectedColor().Green(),
                               colour->SelectedColor().Blue(), colour->SelectedColor().Alpha())
                      : QVariant();
    case OpacityRole:
        return colour ? QVariant(colour->SelectedOpacity()) : QVariant();
    case IsMultiColorRole:
        return colour && colour->IsMultiColorSelection();
    case IsTransparentRole:
        return colour && colour->IsTransparent();
    case SizeRole:
        return size ? QVariant(size->Size()) : QVariant();
    case IsMultiSizeRole:
        return size && size->IsMultiSizeSelection();
    case ValueRole:
        return ValueOf(item);
    default:
        return {};
    }
}

QHash<int, QByteArray> PropertyRowsModel::roleNames() const
{
    // Replaces the default names, so markup reaches the title as "title"; DisplayRole still
    // answers C++ callers but has no name here.
    return {{KindRole, "kind"},
            {TitleRole, "title"},
            {ColorRole, "selectedColor"},
            {OpacityRole, "selectedOpacity"},
            {IsMultiColorRole, "isMultiColor"},
            {IsTransparentRole, "isTransparent"},
            {SizeRole, "size"},
            {IsMultiSizeRole, "isMultiSize"},
            {ValueRole, "value"}};
}

} // namespace Kestrova::Views::Parts::ContextMenus
