#pragma once

#include "Kv.App/Controls/AdaptiveContentBase.h"
#include "Kv.App/Controls/ViewMapping.h"

#include "Kv.Shared.Foundation/IViewModel.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace Kestrova::Controls {

// Shows the view mapped to a view model's Id and drives the activation of
// both: the view model's Activate/Deactivate and the view's
// "ActivationStates" ("Activated", "Deactivated"), a StateGroup the view
// may hold. Activation follows the region being in a window.
class ViewRegion final : public AdaptiveContentBase
{
    Q_OBJECT

public:
    using IViewModel = Shared::Foundation::IViewModel;
    using Task = Shared::Types::Async::SharedTask<void>;

    explicit ViewRegion(QQuickItem* parent = nullptr);
    ~ViewRegion() override;

    const std::shared_ptr<IViewModel>& ViewModel() const { return _viewModel; }
    // Deactivates the old view model, then shows the new one's view; with
    // recycling on and the same Id (or no map) only the data context moves.
    void SetViewModel(std::shared_ptr<IViewModel> value);
    QQmlComponent* FallbackTemplate() const { return _fallbackTemplate; }
    void SetFallbackTemplate(QQmlComponent* value) { _fallbackTemplate = value; }
    QQmlComponent* EmptyTemplate() const { return _emptyTemplate; }
    void SetEmptyTemplate(QQmlComponent* value) { _emptyTemplate = value; }
    // Made empty on first read; setting it re-applies the current template.
    ViewMappingCollection& Map();
    void SetMap(ViewMappingCollection value);
    bool IsRecyclingEnabled() const { return _isRecyclingEnabled; }
    void SetIsRecyclingEnabled(bool value) { _isRecyclingEnabled = value; }
    bool IsFallbackDataBound() const { return _isFallbackDataBound; }
    void SetIsFallbackDataBound(bool value) { _isFallbackDataBound = value; }

    // Shows the empty template, as a region does whose template is applied
    // without a view model.
    void OnApplyTemplate();
    void UpdateTemplate(const std::shared_ptr<IViewModel>& vm);
    Task ActivateItems(std::shared_ptr<IViewModel> vm, QPointer<QQuickItem> control);
    Task DeactivateItems(std::shared_ptr<IViewModel> vm, QPointer<QQuickItem> control);

    // The view's activation state, empty when it holds no "ActivationStates".
    static QString ActivationState(const QQuickItem* view);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Task RunActivation(std::shared_ptr<IViewModel> vm, QPointer<QQuickItem> control, bool activate);
    Task ChangeViewModel(std::shared_ptr<IViewModel> old, std::shared_ptr<IViewModel> value);
    static void GoToActivationState(QQuickItem* view, const QString& state);

    std::shared_ptr<IViewModel> _viewModel;
    QPointer<QQmlComponent> _fallbackTemplate;
    QPointer<QQmlComponent> _emptyTemplate;
    std::optional<ViewMappingCollection> _map;
    bool _isRecyclingEnabled = false;
    bool _isFallbackDataBound = true;
    // Shared with the steps waiting for it, which may outlive the region.
    std::shared_ptr<Shared::Types::Async::AsyncLock<void>> _activationLock =
        std::make_shared<Shared::Types::Async::AsyncLock<void>>();
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Controls
