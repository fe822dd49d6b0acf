/*
 * Declares the state of a rename dialog, in which the name is the one property QML can write. The
 * length and the limit are read-only beside it, and whether the update can run is worked out from
 * the name each time it is asked. Initialize supplies the title and the two callbacks that the
 * commands run.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace Kestrova::Services::CustomTemplate {
// The full type is needed only in the constructor's body, where the limit is read.
class IDocumentTemplateService;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

// The rename dialog over one custom template. Its host shows it while
// IsBusy; the opener fills it and hears the answer through the two actions.
class EditTemplateViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using Action = std::function<void()>;

    EditTemplateViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService,
                          std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService);

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }

    bool IsBusy() const { return _isBusy; }
    // No method of this class calls it; showing and hiding are left to the caller.
    void SetIsBusy(bool value) { SetValue(_isBusy, value, "IsBusy"); }
    const QUrl& PreviewPage() const { return _previewPage; }
    void SetPreviewPage(QUrl value) { SetValue(_previewPage, std::move(value), "PreviewPage"); }
    const QString& TemplateName() const { return _templateName; }
    // Cut to MaxTemplateNameLength.
    void SetTemplateName(const QString& value);
    int TemplateNameLength() const { return _templateNameLength; }
    // Fixed once the constructor has run.
    int MaxTemplateNameLength() const { return _maxTemplateNameLength; }

    const Action& UpdateAction() const { return _updateAction; }
    const Action& CloseAction() const { return _closeAction; }

    // Shows the template; nothing else changes.
    void Initialize(const std::shared_ptr<OverlayHolder>& holder, Action updateAction, Action closeAction);
    // Unavailable while the trimmed name is blank.
    void DoUpdate();
    // Leaves the typed name as it is; the next Initialize overwrites it.
    void DoCancel();
    // Trims for the test only. Three spaces count as blank, while " A " passes and is stored with
    // its spaces.
    bool CanUpdate() const { return !_templateName.trimmed().isEmpty(); }

    Shared::Foundation::RelayCommand<void>& UpdateCommand() { return *_updateCommand; }
    Shared::Foundation::RelayCommand<void>& CancelCommand() { return *_cancelCommand; }

    static const Shared::Foundation::Qml::BindingTable<EditTemplateViewModel>& Bindings();

private:
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    // Stands when the constructor is given no template service.
    int _maxTemplateNameLength = 150;
    bool _isBusy = false;
    QUrl _previewPage;
    QString _templateName;
    // Size of _templateName after the cut, so SetTemplateName has to write both together.
    int _templateNameLength = 0;
    Action _updateAction;
    Action _closeAction;
    // The captured this would go wrong in a copied model; unique_ptr prevents the copy.
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _updateCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _cancelCommand;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
