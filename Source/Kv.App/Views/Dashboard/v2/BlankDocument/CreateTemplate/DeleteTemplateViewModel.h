/*
 * Declares the state behind a delete question: a picture, a name, a busy flag and two callbacks,
 * read by QML through a binding table. Initialize sets everything but the flag, and the commands
 * then run the callbacks.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
// A declaration is enough, because this header only holds and returns a shared_ptr to it.
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

// The delete confirmation over one custom template, shown by its host while
// IsBusy; the opener hears the answer through the two actions.
class DeleteTemplateViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using Action = std::function<void()>;

    explicit DeleteTemplateViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService);

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }

    bool IsBusy() const { return _isBusy; }
    // Neither Initialize nor the two commands call this, so the flag moves only when a caller sets
    // it.
    void SetIsBusy(bool value) { SetValue(_isBusy, value, "IsBusy"); }
    const QUrl& PreviewPage() const { return _previewPage; }
    void SetPreviewPage(QUrl value) { SetValue(_previewPage, std::move(value), "PreviewPage"); }
    // The template's name, shown in the question.
    const QString& TemplateName() const { return _templateName; }

    const Action& ConfirmDeleteAction() const { return _confirmDeleteAction; }
    const Action& CancelDeleteAction() const { return _cancelDeleteAction; }

    // Replaces the picture, the name and both actions together, so one model can serve one
    // template after another.
    void Initialize(const std::shared_ptr<OverlayHolder>& holder, Action confirmAction, Action cancelAction);
    // The action is kept after it runs, so a second call runs it again until Initialize replaces
    // it.
    void DoUpdate();
    void DoCancel();

    Shared::Foundation::RelayCommand<void>& UpdateCommand() { return *_updateCommand; }
    Shared::Foundation::RelayCommand<void>& CancelCommand() { return *_cancelCommand; }

    static const Shared::Foundation::Qml::BindingTable<DeleteTemplateViewModel>& Bindings();

private:
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    bool _isBusy = false;
    QUrl _previewPage;
    QString _templateName;
    Action _confirmDeleteAction;
    Action _cancelDeleteAction;
    // Each command captures the model's address. Holding them by unique_ptr also rules out copying
    // the model, which would leave the copy's commands calling the source.
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _updateCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _cancelCommand;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
