#pragma once

#include "Kv.App/Views/Parts/Settings/LayoutViewModel.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Layout page (Layout.qml) over its view model. A
// language chosen on the page shows the restart warning half a second later;
// the selection the page opens with does not (the face takes it before it
// reports any change).
class Layout final : public QObject
{
    Q_OBJECT

public:
    static constexpr int RestartWarningDelayMs = 500;

    // Throws ArgumentNullException ("viewModel"); a markup failure is logged
    // and leaves no face.
    explicit Layout(std::shared_ptr<LayoutViewModel> viewModel);
    ~Layout() override;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<LayoutViewModel>& VM() const { return _viewModel; }

public Q_SLOTS:
    void LanguageSelectionChanged();

private:
    void ShowRestartWarning();

    std::shared_ptr<LayoutViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Settings
