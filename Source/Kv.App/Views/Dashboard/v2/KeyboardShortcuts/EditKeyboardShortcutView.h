#pragma once

#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// The editor's face (EditKeyboardShortcutView.qml) over its view model.
class EditKeyboardShortcutView final
{
public:
    // Null view model: no face. Throws nothing; a markup failure is logged.
    explicit EditKeyboardShortcutView(std::shared_ptr<EditKeyboardShortcutViewModel> viewModel);
    ~EditKeyboardShortcutView();
    EditKeyboardShortcutView(const EditKeyboardShortcutView&) = delete;
    EditKeyboardShortcutView& operator=(const EditKeyboardShortcutView&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<EditKeyboardShortcutViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<EditKeyboardShortcutViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
