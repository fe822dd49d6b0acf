#pragma once

#include "Kv.App/Views/Screens/Explorer/ExplorerViewModel.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Screens::Explorer {

// The file explorer's face (ExplorerView.qml) over its view model. While it
// is in a window, the explorer's keys are the current shortcut context;
// leaving the window (or going) removes that context.
class ExplorerView final
{
public:
    // Throws ArgumentNullException ("viewModel"); a markup failure is logged
    // and leaves no face.
    explicit ExplorerView(std::shared_ptr<ExplorerViewModel> viewModel);
    ~ExplorerView();
    ExplorerView(const ExplorerView&) = delete;
    ExplorerView& operator=(const ExplorerView&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<ExplorerViewModel>& ViewModel() const { return _viewModel; }
    bool IsShortcutContextInstalled() const { return _isContextInstalled; }

private:
    void OnWindowChanged(bool inWindow);

    std::shared_ptr<ExplorerViewModel> _viewModel;
    QPointer<QQuickItem> _face;
    QMetaObject::Connection _windowChanged;
    bool _isContextInstalled = false;
};

} // namespace Kestrova::Views::Screens::Explorer
