#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Parts::MainMenu::Options {

class OptionsViewModel;

// The document options panel: its view model is loaded while the view is
// in a window and unloaded when it leaves.
class OptionsView
{
public:
    // Throws InvalidOperationException with the engine's errors when the
    // view does not load, ArgumentNullException ("viewModel").
    OptionsView(QQmlEngine& engine, std::shared_ptr<OptionsViewModel> viewModel, QQuickItem* parent = nullptr);
    ~OptionsView();
    OptionsView(const OptionsView&) = delete;
    OptionsView& operator=(const OptionsView&) = delete;

    QQuickItem* Item() const { return _item; }
    const std::shared_ptr<OptionsViewModel>& ViewModel() const { return _viewModel; }

private:
    void OnWindowChanged(bool inWindow);

    std::shared_ptr<OptionsViewModel> _viewModel;
    QPointer<QObject> _bridge;
    QPointer<QQuickItem> _item;
    QMetaObject::Connection _windowChanged;
    bool _isLoaded = false;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
