#pragma once

#include "Kv.App/Views/Parts/MainMenu/Options/IAnnotationsDelegate.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::Services {
class IDialogService;
}

namespace Kestrova::Views::Parts::MainMenu::Options {

// The annotations menu: show or hide them, flatten, clear, import and
// export XFDF. Flatten is refused for a cloud document, clear and import
// for a read-only one; one of each runs at a time. Lives on the UI thread;
// make it with std::make_shared.
class AnnotationsProxy final : public Shared::Foundation::NotifyBase,
                               public IAnnotationsProxy,
                               public std::enable_shared_from_this<AnnotationsProxy>
{
public:
    using Command = Shared::Foundation::DelegateCommand<>;

    // Throws ArgumentNullException ("dgate"). Without dialogs a failure is
    // only logged. The delegate must outlive the proxy's commands.
    explicit AnnotationsProxy(IAnnotationsDelegate* dgate, std::shared_ptr<Services::IDialogService> dialogs = nullptr);

    bool IncludeAnnotations() const { return _includeAnnotations; }
    void SetIncludeAnnotations(bool value) { SetProperty(_includeAnnotations, value, "IncludeAnnotations"); }
    bool IsReadOnly() const { return _isReadOnly; }
    void SetIsReadOnly(bool value) { SetProperty(_isReadOnly, value, "IsReadOnly"); }
    bool IsOnline() const { return _isOnline; }
    void SetIsOnline(bool value) { SetProperty(_isOnline, value, "IsOnline"); }
    // While the operation runs; the menu shows it busy.
    bool IsFlattening() const { return _flattening; }
    bool IsClearing() const { return _clearing; }
    bool IsImporting() const { return _importing; }

    void RefreshState() override;
    void Reset() { RefreshState(); }

    Shared::Foundation::DelegateCommand<bool> CommandShowAnnotations;
    Command CommandFlattenAnnotations;
    Command CommandClearAnnotations;
    Command CommandImportXfdf;
    Command CommandExportXfdf;

    void OnCommandShowAnnotations(bool show);
    Shared::Types::Async::SharedTask<void> OnCommandFlattenAnnotations();
    Shared::Types::Async::SharedTask<void> OnCommandClearAnnotations();
    Shared::Types::Async::SharedTask<void> OnCommandImportXfdf();
    Shared::Types::Async::SharedTask<void> OnCommandExportXfdf();

    static const Shared::Foundation::Qml::BindingTable<AnnotationsProxy>& Bindings();

private:
    enum class Kind { Flatten, Clear, Import };
    Shared::Types::Async::SharedTask<void> RunGuarded(Kind kind);
    bool& Running(Kind kind);
    void ApplyState(Kind kind);
    void SetFlattenAnnotationsState() { ApplyState(Kind::Flatten); }
    void SetClearAnnotationsState() { ApplyState(Kind::Clear); }
    void SetImportXfdfState() { ApplyState(Kind::Import); }
    Shared::Types::Async::SharedTask<void> Failed(std::exception_ptr error, QString message, QString stem);

    IAnnotationsDelegate* _delegate;
    std::shared_ptr<Services::IDialogService> _dialogs;
    bool _includeAnnotations = true;
    bool _isReadOnly = false;
    bool _isOnline = false;
    bool _flattening = false;
    bool _clearing = false;
    bool _importing = false;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
