/*
 * Turns the annotation menu's commands into calls on a delegate and keeps their enabled states and
 * busy flags in step. RefreshState copies the delegate's state into the bound properties, and
 * ApplyState combines that with the running flags to open or close a command. Flatten, clear and
 * import share one guarded coroutine, export has a shorter one of its own, and show runs
 * synchronously. In the coroutines a cancellation ends quietly, while another failure is logged,
 * followed by a fresh read of the delegate's state and a message.
 */
#include "Kv.App/Views/Parts/MainMenu/Options/AnnotationsProxy.h"

#include "Kv.App/Views/Parts/MainMenu/Options/OptionsFailure.h"

#include "Kv.App/Services/IDialogService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Parts::MainMenu::Options {

namespace {
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
} // namespace

// The handlers capture a plain this because shared_from_this cannot be used yet in a constructor;
// each coroutine takes its own shared pointer when it runs.
AnnotationsProxy::AnnotationsProxy(IAnnotationsDelegate* dgate, std::shared_ptr<Services::IDialogService> dialogs)
    : CommandShowAnnotations([this](const bool& show) { OnCommandShowAnnotations(show); }),
      CommandFlattenAnnotations([this] {
          FireAndForget(OnCommandFlattenAnnotations(), QStringLiteral("Unable to flatten the annotations"));
      }),
      CommandClearAnnotations(
          [this] { FireAndForget(OnCommandClearAnnotations(), QStringLiteral("Unable to clear the annotations")); }),
      CommandImportXfdf([this] { FireAndForget(OnCommandImportXfdf(), QStringLiteral("Unable to import XFDF")); }),
      CommandExportXfdf([this] { FireAndForget(OnCommandExportXfdf(), QStringLiteral("Unable to export XFDF")); }),
      _delegate(dgate), _dialogs(std::move(dialogs))
{
    if (!_delegate)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("dgate"));
}

// The access flags are set before the command states, since ApplyState reads IsReadOnly and
// IsOnline; in the other order the commands would follow the old values. Show and export depend on
// neither flag and are left alone.
void AnnotationsProxy::RefreshState()
{
    SetIncludeAnnotations(_delegate->GetShowAnnotations());
    SetIsReadOnly(_delegate->IsReadOnly());
    SetIsOnline(_delegate->IsOnline());
    SetFlattenAnnotationsState();
    SetClearAnnotationsState();
    SetImportXfdfState();
}

// Gives a reference so that RunGuarded can both raise and clear the flag through it. Import leaves
// the switch and uses the final return, so the function has a value on every path.
bool& AnnotationsProxy::Running(Kind kind)
{
    switch (kind) {
    case Kind::Flatten:
        return _flattening;
    case Kind::Clear:
        return _clearing;
    case Kind::Import:
        break;
    }
    return _importing;
}

// A command is open only when the document allows it and its own run is over. A refresh in the
// middle of a run therefore cannot reopen it: with _clearing true, clear stays disabled even when
// IsReadOnly is false.
void AnnotationsProxy::ApplyState(Kind kind)
{
    switch (kind) {
    case Kind::Flatten:
        CommandFlattenAnnotations.SetIsEnabled(!IsOnline() && !_flattening);
        break;
    case Kind::Clear:
        CommandClearAnnotations.SetIsEnabled(!IsReadOnly() && !_clearing);
        break;
    case Kind::Import:
        CommandImportXfdf.SetIsEnabled(!IsReadOnly() && !_importing);
        break;
    }
}

void AnnotationsProxy::OnCommandShowAnnotations(bool show)
{
    CommandShowAnnotations.SetIsEnabled(false);
    try {
        SetIncludeAnnotations(show);
        _delegate->SetShowAnnotations(show);
    } catch (...) {
        OptionsFailure::Log(std::current_exception(),
                            QStringLiteral("AnnotationsProxy - OnCommandShowAnnotations() failed to execute."));
        // The property was changed before the delegate was asked, so a throw can leave the two
        // apart; reading the delegate's value back brings the menu in line again.
        Reset();
    }
    CommandShowAnnotations.SetIsEnabled(true);
}

// The strings are by value because they must last over the wait. The state is read again before
// the message is shown, so the menu does not wait for the message to be corrected.
SharedTask<void> AnnotationsProxy::Failed(std::exception_ptr error, QString message, QString stem)
{
    if (OptionsFailure::IsCancellation(error))
        co_return;
    OptionsFailure::Log(error, message);
    Reset();
    auto telling = OptionsFailure::Tell(_dialogs, std::move(stem));
    co_await std::move(telling);
}

SharedTask<void> AnnotationsProxy::RunGuarded(Kind kind)
{
    // Keeps the proxy alive across the waits, as the command that started the run holds no
    // reference to it.
    auto self = shared_from_this();
    // These three tables are indexed by Kind, so their order must follow the enum: Kind::Clear is
    // 1 and picks OnCommandClearAnnotations, ClearAnnotations and IsClearing.
    static const char* const names[] = {"OnCommandFlattenAnnotations", "OnCommandClearAnnotations",
                                        "OnCommandImportXfdf"};
    static const char* const stems[] = {"FlattenAnnotations", "ClearAnnotations", "ImportXfdf"};
    static const char* const busy[] = {"IsFlattening", "IsClearing", "IsImporting"};
    const auto at = static_cast<std::size_t>(kind);
    Running(kind) = true;
    NotifyPropertyChanged(busy[at]);
    ApplyState(kind);
    // The language does not allow co_await inside a catch handler, so the exception is carried out
    // of it and handled below.
    std::exception_ptr error;
    try {
        auto running = kind == Kind::Flatten ? _delegate->FlattenAnnotations()
                       : kind == Kind::Clear ? _delegate->ClearAnnotations()
                                             : _delegate->ImportXfdf();
        co_await std::move(running);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        auto failing = Failed(error, QStringLiteral("AnnotationsProxy - %1() failed to execute.").arg(QLatin1String(names[at])),
                              QString::fromLatin1(stems[at]));
        co_await std::move(failing);
    }
    // Cleared only after Failed has ended: the Reset inside it still sees the run as going on, and
    // the command stays disabled until the ApplyState below.
    Running(kind) = false;
    NotifyPropertyChanged(busy[at]);
    ApplyState(kind);
}

SharedTask<void> AnnotationsProxy::OnCommandFlattenAnnotations() { return RunGuarded(Kind::Flatten); }
SharedTask<void> AnnotationsProxy::OnCommandClearAnnotations() { return RunGuarded(Kind::Clear); }
SharedTask<void> AnnotationsProxy::OnCommandImportXfdf() { return RunGuarded(Kind::Import); }

// Export has no running flag, and RefreshState does not touch its command, so the command is
// closed and opened directly here, after a failure as well as a success.
SharedTask<void> AnnotationsProxy::OnCommandExportXfdf()
{
    auto self = shared_from_this();
    CommandExportXfdf.SetIsEnabled(false);
    std::exception_ptr error;
    try {
        auto exporting = _delegate->ExportXfdf();
        co_await std::move(exporting);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        auto failing = Failed(error, QStringLiteral("AnnotationsProxy - OnCommandExportXfdf() failed to execute."),
                              QStringLiteral("ExportXfdf"));
        co_await std::move(failing);
    }
    CommandExportXfdf.SetIsEnabled(true);
}

const Shared::Foundation::Qml::BindingTable<AnnotationsProxy>& AnnotationsProxy::Bindings()
{
    using P = AnnotationsProxy;
    using Shared::Foundation::ICommand;
    // Built on the first call and shared by all proxies, which is why each command is given as a
    // function of the proxy. The property names repeat those passed to SetProperty and
    // NotifyPropertyChanged and must change together with them.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<P>()
            .Property("IncludeAnnotations", &P::IncludeAnnotations)
            .Property("IsReadOnly", &P::IsReadOnly)
            .Property("IsOnline", &P::IsOnline)
            .Property("IsFlattening", &P::IsFlattening)
            .Property("IsClearing", &P::IsClearing)
            .Property("IsImporting", &P::IsImporting)
            .Command("CommandShowAnnotations", [](P& p) -> ICommand& { return p.CommandShowAnnotations; })
            .Command("CommandFlattenAnnotations", [](P& p) -> ICommand& { return p.CommandFlattenAnnotations; })
            .Command("CommandClearAnnotations", [](P& p) -> ICommand& { return p.CommandClearAnnotations; })
            .Command("CommandImportXfdf", [](P& p) -> ICommand& { return p.CommandImportXfdf; })
            .Command("CommandExportXfdf", [](P& p) -> ICommand& { return p.CommandExportXfdf; });
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::Options
