/*
 * Creates the shortcut editor's QML item over its view model and retires that item when the view
 * is destroyed.
 */
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutView.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

EditKeyboardShortcutView::EditKeyboardShortcutView(std::shared_ptr<EditKeyboardShortcutViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutView.qml")),
                               Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                               QStringLiteral("keyboard shortcut editor"));
}

EditKeyboardShortcutView::~EditKeyboardShortcutView()
{
    // _face is a QPointer, so it is null here if the item was already deleted elsewhere, rather
    // than pointing at freed memory.
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
