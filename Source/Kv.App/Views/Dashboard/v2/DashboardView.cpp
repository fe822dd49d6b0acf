/*
 * Creates the home screen's QML item, hands it the view model and itself, and turns the item's
 * calls into view model actions. QML passes files as bridges, which are unwrapped first; a value
 * that holds no file is ignored. The bridges are kept in a store that is trimmed whenever the list
 * of files changes. The view owns the item, the store and the view model's bridge, and the order
 * in which they are released matters.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardView.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/DashboardPartTypes.h"
#include "Kv.App/Views/Dashboard/v2/DashboardOnboardingItems.h"
#include "Kv.App/Views/Dashboard/v2/DashboardRules.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"
#include "Kv.App/Views/Dashboard/v2/Files/HeldItemBridges.h"

#include "Kv.Shared.Canvas/Effects/ShadowImageProvider.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QSet>


namespace Kestrova::Views::Dashboard::v2 {

using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::Qml::ViewModelBridge;
using Shared::Types::Async::SharedTask;


QUrl DashboardView::ViewUrl()
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/DashboardView.qml"));
}

DashboardView::DashboardView(QQmlEngine& engine, std::shared_ptr<DashboardViewModel> viewModel, QQuickItem* parent)
    : _viewModel(std::move(viewModel)), _itemBridges(std::make_unique<Files::HeldItemBridges>(
          nullptr, [](std::shared_ptr<Files::FileViewItem> item) { return DashboardBindings::BindTile(std::move(item)); }))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    // The types must be registered before the component below is compiled, or its imports would
    // fail.
    DashboardRules::Register();
    RegisterDashboardPartTypes();
    Shared::Canvas::Effects::ShadowImageProvider::Install(engine);
    // A child of this view, so it is deleted only after the destructor body has deleted the item
    // that reads it.
    auto* bridge = new ViewModelBridge(DashboardBindings::Bind(_viewModel), this);
    QQmlComponent component(&engine, ViewUrl());
    // Initial properties are set before the bindings are first evaluated, so the QML never sees an
    // unset viewModel or view.
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)},
                                                                    {QStringLiteral("view"), QVariant::fromValue<QObject*>(this)}})
                           : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        // Reached with null if creation failed, or with an object that is not an item; deleting
        // null does nothing.
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The home screen could not be made: %1").arg(component.errorString()));
    }
    // Keeps the QML engine's garbage collector from deleting the item; the destructor does it. The
    // parent item set next is only the visual parent and does not own it.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    _item->setParentItem(parent);
    // The items' bridges keep their items alive: they go with the items.
    std::weak_ptr<bool> alive = _alive;
    // The weak pointer lets a late notification notice that the view is gone.
    _filesChanged = _viewModel->AllFiles().CollectionChanged.Subscribe([this, alive](const auto&) {
        if (alive.lock())
            DropBridgesOfRemovedItems();
    });
}

DashboardView::~DashboardView()
{
    *_alive = false;
    // Disconnect first, so that no change of the list reaches a view being torn down. The item
    // goes before the bridges, because its bindings still read them.
    _filesChanged.Disconnect();
    delete _item.data();
    _itemBridges.reset();
}

std::shared_ptr<Files::FileViewItem> DashboardView::ItemOf(const QVariant& item) const
{
    const QVariant unwrapped = ViewModelBridge::Unwrap(item);
    return unwrapped.canConvert<std::shared_ptr<Files::FileViewItem>>() ? unwrapped.value<std::shared_ptr<Files::FileViewItem>>()
                                                                         : nullptr;
}

QObject* DashboardView::itemBridge(const QVariant& item, QObject* holder)
{
    return _itemBridges->Hold(ItemOf(item), holder);
}

// Runs after the list has changed, so whatever is missing from it now has been removed. The
// addresses serve only for comparison, and the list keeps the items alive meanwhile.
void DashboardView::DropBridgesOfRemovedItems()
{
    QSet<const Files::FileViewItem*> listed;
    for (const auto& file : _viewModel->AllFiles())
        listed.insert(file.get());
    _itemBridges->Forget(listed);
}

namespace {

constexpr const char* MarginLeftName = "_kvMarginLeft";
constexpr const char* MarginTopName = "_kvMarginTop";

// Writes the value twice: to a dynamic property, which the getters read back, and to the anchor
// margin, which moves the item. QQmlProperty is needed for the latter because setProperty does not
// follow a dotted name. Objects that are not items are left alone.
void SetMargin(QObject* element, const char* name, const char* anchorMargin, double value)
{
    auto* item = qobject_cast<QQuickItem*>(element);
    if (!item)
        return;
    item->setProperty(name, value);
    QQmlProperty(item, QString::fromLatin1(anchorMargin)).write(value);
}

} // namespace

void DashboardView::SetMarginLeft(QObject* element, double value)
{
    SetMargin(element, MarginLeftName, "anchors.leftMargin", value);
}

void DashboardView::SetMarginTop(QObject* element, double value)
{
    SetMargin(element, MarginTopName, "anchors.topMargin", value);
}

// An element whose margin was never set has no such property, which reads as 0.
double DashboardView::GetMarginLeft(const QObject* element)
{
    return element ? element->property(MarginLeftName).toDouble() : 0.0;
}

double DashboardView::GetMarginTop(const QObject* element)
{
    return element ? element->property(MarginTopName).toDouble() : 0.0;
}

// Control is tested first, so Control with Shift starts a plain multi-selection.
DashboardView::ClickAction DashboardView::ActionFor(Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ControlModifier))
        return ClickAction::StartMultiSelect;
    if (modifiers.testFlag(Qt::ShiftModifier))
        return ClickAction::StartShiftMultiSelect;
    return ClickAction::SelectDeselect;
}

void DashboardView::itemClicked(const QVariant& item, int modifiers)
{
    auto file = ItemOf(item);
    if (!file)
        return;
    try {
        switch (ActionFor(Qt::KeyboardModifiers(modifiers))) {
        case ClickAction::StartMultiSelect:
            _viewModel->StartMultiSelect(file);
            break;
        case ClickAction::StartShiftMultiSelect:
            _viewModel->StartShiftMultiSelect(file);
            break;
        case ClickAction::SelectDeselect:
            // Comes before the IsMultiSelect test, which has to see the state after the click.
            _viewModel->SelectDeselectFile(file);
            // The grid's own single selection follows the click, so a second
            // click on the same file opens it.
            if (!_viewModel->IsMultiSelect())
                _viewModel->SetSelectedFile(file);
            break;
        }
    } catch (...) {
        // Called from QML, and Qt does not support exceptions passing through its event handling,
        // so they end here.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to select the file"));
    }
}

void DashboardView::itemHovered(const QVariant& item, bool hovered)
{
    if (auto file = ItemOf(item))
        file->SetIsHovered(hovered);
}

SharedTask<void> DashboardView::RefreshAsync()
{
    // The view may be destroyed during the await. The frame therefore holds the view model itself
    // and only a weak sign of the view, and does not touch members afterwards without testing it.
    std::weak_ptr<bool> alive = _alive;
    auto viewModel = _viewModel;
    try {
        auto refreshing = viewModel->RefreshDocuments();
        co_await std::move(refreshing);
    } catch (...) {
        Logger::AsError(QStringLiteral("Failed to refresh documents list"))
            .WithException(std::current_exception())
            .WithProperty(QStringLiteral("Member"), QStringLiteral("OnRefreshRequested"))
            .Write();
    }
    // Emitted after a failure too, so that whoever waits for the end of the refresh is not left
    // waiting.
    if (alive.lock())
        emit refreshFinished();
}

void DashboardView::refreshRequested()
{
    Shared::Types::Async::FireAndForget(RefreshAsync(), QStringLiteral("Failed to refresh documents list"));
}

void DashboardView::chooseSortOption(int option)
{
    const auto chosen = static_cast<DashboardViewModel::SortOptions>(option);
    // The number comes from QML, so only options that are on offer get through; others leave the
    // list open.
    if (!_viewModel->SortOptionsList.contains(chosen))
        return;
    _viewModel->SetSelectedSortOption(chosen);
    _viewModel->SetIsSortOptionsOpen(false);
}

QString DashboardView::sortOptionName(int option)
{
    return Converters::EnumLocalizeConverter::Convert(static_cast<DashboardViewModel::SortOptions>(option));
}

QVariantList DashboardView::onboardingItems()
{
    return DashboardOnboardingItemsForView();
}

void DashboardView::moveSelection(int step)
{
    const auto& files = _viewModel->Files();
    if (files.IsEmpty() || _viewModel->IsMultiSelect())
        return;
    const int current = _viewModel->SelectedFile() ? files.IndexOf(_viewModel->SelectedFile()) : -1;
    // With five files and the last selected, a step of 1 gives 5, clamped to 4, and nothing
    // happens. Without a current file in the list, the first is chosen whatever the step. The list
    // is not empty here, so the upper bound is at least 0.
    const int next = current < 0 ? 0 : std::clamp(current + step, 0, files.Count() - 1);
    if (next == current)
        return;
    // The same two calls in the same order as a plain click, so keys and mouse leave the same
    // state.
    _viewModel->SelectDeselectFile(files.At(next));
    _viewModel->SetSelectedFile(files.At(next));
}

void DashboardView::openSelected()
{
    // Nothing opens during a multi-selection, where one selected file does not stand for the whole
    // choice.
    const auto& selected = _viewModel->SelectedFile();
    if (selected && !_viewModel->IsMultiSelect() && selected->OpenFileCommand.CanExecute(QVariant()))
        selected->OpenFileCommand.Execute(QVariant());
}

void DashboardView::endMultiSelect()
{
    if (_viewModel->IsMultiSelect())
        _viewModel->SetIsMultiSelect(false);
}

} // namespace Kestrova::Views::Dashboard::v2
