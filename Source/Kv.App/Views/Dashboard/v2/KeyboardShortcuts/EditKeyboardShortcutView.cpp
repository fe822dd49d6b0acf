#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutView.h"

#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutFaces.h"

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

EditKeyboardShortcutView::EditKeyboardShortcutView(std::shared_ptr<EditKeyboardShortcutViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    _face = CreateShortcutFace(QStringLiteral("EditKeyboardShortcutView.qml"),
                               Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                               QStringLiteral("keyboard shortcut editor"));
}

EditKeyboardShortcutView::~EditKeyboardShortcutView()
{
    delete _face.data();
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
