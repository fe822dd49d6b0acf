#pragma once

// The meta-object compiler cannot read the standard library's concepts.
#ifndef Q_MOC_RUN
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#endif

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace Kestrova::Views::Diagnostics {

// One page of the diagnostics shell: its markup over its view model. The
// page owns both; releasing it ends the view first, then lets the view model
// go (and runs the view model's release step, which drops its sources).
class DiagnosticPageView
{
public:
    // Throws InvalidOperationException with the engine's errors when the
    // markup does not load.
    DiagnosticPageView(QQmlEngine& engine, const QString& markup,
                       Shared::Foundation::Qml::BoundViewModel viewModel, std::function<void()> release = {});
    virtual ~DiagnosticPageView();
    DiagnosticPageView(const DiagnosticPageView&) = delete;
    DiagnosticPageView& operator=(const DiagnosticPageView&) = delete;

    QQuickItem* Item() const { return _item; }

private:
    std::unique_ptr<QObject> _bridge;
    QPointer<QQuickItem> _item;
    std::function<void()> _release;
};

// A page over a typed view model, kept in ViewModel().
template <typename TViewModel>
class DiagnosticPage : public DiagnosticPageView
{
public:
    DiagnosticPage(QQmlEngine& engine, const QString& markup, std::shared_ptr<TViewModel> viewModel,
                   std::function<void()> release = {})
        : DiagnosticPageView(engine, markup, Shared::Foundation::Qml::BoundViewModel::From(viewModel),
                             std::move(release)),
          _viewModel(std::move(viewModel))
    {
    }

    const std::shared_ptr<TViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<TViewModel> _viewModel;
};

} // namespace Kestrova::Views::Diagnostics
