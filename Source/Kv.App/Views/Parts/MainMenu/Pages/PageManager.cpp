/*
 * Loads the page manager's markup, wires its thumbnail grid to the view model and hands keyboard
 * shortcuts and drags on to the view model's commands. The work follows the item's window:
 * entering one runs OnLoaded, which binds the grid, subscribes to changes and sets the shortcut
 * context, and leaving it runs OnUnloaded, which takes the context and the subscriptions away
 * again. The item and the grid are held by QPointer, so the code checks them for null before use.
 */
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManager.h"

#include "Kv.App/Controls/ThumbView/ThumbView.h"
#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Parts/ContextMenus/PageOptions.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>

namespace Kestrova::Views::Parts::Menus::Pages {

using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;

namespace {

// A disabled command, or one that refuses, does nothing.
void RunIfAllowed(Shared::Foundation::ICommand& command)
{
    if (command.CanExecute(QVariant()))
        command.Execute(QVariant());
}

} // namespace

PageManager::PageManager(QQmlEngine& engine, std::shared_ptr<PageManagerViewModel> viewModel, QQuickItem* parent)
    : _viewModel(std::move(viewModel))
{
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    // The markup holds a ThumbView, so the type is registered before the engine reads the file.
    Controls::ThumbView::Register();
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/MainMenu/Pages/PageManager.qml")));
    // Given as an initial property, host is already set when the markup's bindings are first
    // evaluated.
    QObject* created = component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(this)}});
    _item = qobject_cast<QQuickItem*>(created);
    // The cast is also null when the markup's root is an object but no item, so that object is
    // deleted here; deleting null is harmless.
    if (!_item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view PageManager.qml did not load: %1").arg(component.errorString()));
    }
    // Without this the QML engine could claim the item and its garbage collector could delete it.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    _grid = _item->findChild<Controls::ThumbView*>(QStringLiteral("_ThumbView"));
    if (_grid) {
        _grid->SetCurrentTheme(Controls::ThumbView::Theme::PageManager);
        _grid->SetPageOptionsPreparer(&ContextMenus::PageOptions::PrepareOnGrid);
    }
    // Connected before the parent is set below, because a parent that is already in a window
    // raises windowChanged at once. A move straight from one window to another changes nothing, as
    // _isLoaded is already true.
    connect(_item, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        if (window && !_isLoaded)
            OnLoaded();
        else if (!window && _isLoaded)
            OnUnloaded();
    });
    if (parent)
        _item->setParentItem(parent);
}

PageManager::~PageManager()
{
    // Unloading clears _isLoaded and both subscriptions, so the item's later exit from its window
    // does not unload a second time.
    if (_isLoaded)
        OnUnloaded();
    // Its own Close button may be what drops it.
    Shared::Services::Controls::RetireItem(_item);
}

// Runs on each load. The grid shares the view model's command objects, so a command switched off
// there is off in the grid too.
void PageManager::ApplyOneTimeBindings()
{
    if (!_grid)
        return;
    auto& vm = *_viewModel;
    _grid->CommandThumbTapped = vm.CommandNavigateToPageAndExit;
    _grid->CommandDeletePages = vm.CommandDeletePages;
    _grid->CommandDuplicatePages = vm.CommandDuplicatePages;
    _grid->CommandRotatePages = vm.CommandRotatePages;
    _grid->CommandMergeDocument = vm.CommandMergeDoc;
    _grid->CommandInsertPages = vm.CommandInsertPages;
    _grid->CommandInsertPagesV2 = vm.CommandInsertPagesV2;
    _grid->CommandClearAnnotations = vm.CommandClearAnnots;
    _grid->CommandFlattenAnnotations = vm.CommandFlattenAnnots;
    _grid->SendToDocBuilderCommand = vm.SendToDocBuilderCommand;
}

void PageManager::ApplyOneWayBindings(const QString& name)
{
    if (!_grid)
        return;
    // OnLoaded passes an empty name to push all three values; a change notice passes the one
    // property that changed.
    const bool all = name.isEmpty();
    if (all || name == u"Pages")
        _grid->SetPages(_viewModel->Pages());
    if (all || name == u"SelectedPageIndex")
        _grid->SetSelectedPageIndex(_viewModel->SelectedPageIndex());
    if (all || name == u"IsOnline")
        _grid->SetCanToggleEditMode(!_viewModel->IsOnline());
}

void PageManager::OnLoaded()
{
    _isLoaded = true;
    ApplyOneTimeBindings();
    ApplyOneWayBindings({});
    _viewModelChanged = _viewModel->PropertyChanged.Subscribe([this](const QString& name) { ApplyOneWayBindings(name); });

    // Each action reads its command when the key fires.
    std::weak_ptr<PageManagerViewModel> weak = _viewModel;
    const auto run = [weak](Shared::Foundation::ICommand& (PageManagerViewModel::*command)() const) {
        return [weak, command] {
            if (auto vm = weak.lock())
                RunIfAllowed(((*vm).*command)());
        };
    };
    using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>;
    Set::CommandActions actions{
        {ShortcutKeyCommand::Exit, run(&PageManagerViewModel::CommandExit)},
        {ShortcutKeyCommand::ShowHelp, run(&PageManagerViewModel::CommandShowHelp)},
        {ShortcutKeyCommand::ShowOpenFileDialog, run(&PageManagerViewModel::CommandOpenFilesBrowser)},
        {ShortcutKeyCommand::ShowSettings, run(&PageManagerViewModel::CommandShowSettings)},
    };
    if (const auto& shortcuts = _viewModel->KeyboardShortcutManager())
        shortcuts->SetCurrentContext(Set(ShortcutKeyContext::PageManager, std::move(actions)), false);
    // A text box behind it keeps no typing focus: the keys are the page manager's.
    if (_item)
        _item->forceActiveFocus(Qt::OtherFocusReason);
    if (_grid)
        _pageOrderChanged = _grid->PageOrderChanged.Subscribe(
            [this](Controls::ThumbView*, const Controls::ThumbView::Payload& payload) {
                // The payload is only a reference for the length of this callback, while the
                // reorder goes on after it, so the command gets a shared copy.
                auto& reorder = *_viewModel->CommandPageReorder;
                auto request = std::make_shared<const Controls::ThumbView::Payload>(payload);
                if (reorder.IsEnabled() && reorder.CanExecute(request)) {
                    reorder.Execute(request);
                    return;
                }
                OnPageOrderChanged();
            });
}

// A drag the view model cannot take now: the grid goes back to the
// document's order, which the page numbers keep.
void PageManager::OnPageOrderChanged()
{
    const auto& pages = _viewModel->Pages();
    if (!pages)
        return;
    // A selection sort by page number that moves the existing items instead of making new ones.
    // With the numbers 2, 3, 1 the first pass finds 1 at index 2 and moves it to index 0, which
    // gives 1, 2, 3, and the later passes move nothing.
    for (int target = 0; target < pages->Count(); ++target) {
        int smallest = target;
        for (int i = target + 1; i < pages->Count(); ++i) {
            if (pages->At(i)->PageNumber() < pages->At(smallest)->PageNumber())
                smallest = i;
        }
        if (smallest != target)
            pages->Move(smallest, target);
    }
}

void PageManager::OnUnloaded()
{
    _isLoaded = false;
    if (const auto& shortcuts = _viewModel->KeyboardShortcutManager())
        shortcuts->RemoveContext(ShortcutKeyContext::PageManager);
    _pageOrderChanged.Disconnect();
    _viewModelChanged.Disconnect();
}

void PageManager::merge()
{
    RunIfAllowed(*_viewModel->CommandMergeDoc);
}

void PageManager::close()
{
    RunIfAllowed(_viewModel->CommandExit());
}

} // namespace Kestrova::Views::Parts::Menus::Pages
