/*
 * Runs the build behind the extract dialog and turns its outcome into what the user sees. DoSaveAs
 * publishes a progress model, starts the build with a stop token, and afterwards clears the
 * progress whatever happened. Success closes the modal, a requested stop ends quietly, and another
 * failure is logged and shown. The progress pointer doubles as the building flag, which decides
 * whether Save or Cancel is enabled.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/BuildProgress/BuildProgressViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/IDocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

namespace {

// Turns a caught exception into text for the user. The pointer must not be null, since rethrowing
// a null one is undefined. An exception of an unknown type gives an empty string, which DoSaveAs
// replaces with a general localized message.
QString ReasonOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Shared::Diagnostics::Exception& e) {
        return e.Message().isEmpty() ? e.FullMessage() : e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return {};
}

} // namespace

ExtractPagesViewModel::ExtractPagesViewModel(std::shared_ptr<Services::Modal::IModalService> modalService,
                                             std::shared_ptr<Contracts::IDocBuilderService> docBuilderService,
                                             std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                             std::shared_ptr<ICanvasSettings> appSettings,
                                             std::shared_ptr<PagesViewBuild> buildPages,
                                             std::shared_ptr<Services::IDialogService> dialogService)
    : SaveAsCommand(
          [this] {
              // A command cannot wait for the task, so it is let go here with a message describing
              // the failure. The two enabling conditions are opposites: Save is enabled when no
              // build runs, Cancel while one does.
              Shared::Types::Async::FireAndForget(DoSaveAs(), QStringLiteral("Unable to extract the pages"));
          },
          [this] { return !IsBuilding(); }),
      CancelCommand([this] { DoCancel(); }, [this] { return IsBuilding(); })
{
    // Nothing is stored until all five checks have passed. The dialog service is left out of them
    // because it may be null.
    Guard::IsNotNull(modalService, "modalService");
    Guard::IsNotNull(docBuilderService, "docBuilderService");
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    Guard::IsNotNull(appSettings, "appSettings");
    Guard::IsNotNull(buildPages, "buildPages");
    _modalService = std::move(modalService);
    _docBuilderService = std::move(docBuilderService);
    _uiThreadService = std::move(uiThreadService);
    _appSettings = std::move(appSettings);
    _buildPages = std::move(buildPages);
    _buildModel = _buildPages->Model();
    _dialogService = std::move(dialogService);
}

ExtractPagesViewModel::~ExtractPagesViewModel()
{
    // A build still running when the dialog goes is stopped.
    if (_stop)
        _stop->request_stop();
}

int ExtractPagesViewModel::PagesCount() const
{
    return _buildModel ? static_cast<int>(_buildModel->AllPages().size()) : 0;
}

// IsBuilding is derived from this pointer, and both commands' conditions read IsBuilding. So a
// change has to announce the two properties and refresh both commands, or the buttons would keep
// their old state. Setting the same pointer again announces nothing.
void ExtractPagesViewModel::SetBuildProgressViewModel(std::shared_ptr<ProgressViewModel> value)
{
    if (_buildProgressViewModel == value)
        return;
    _buildProgressViewModel = std::move(value);
    RaisePropertyChanged("BuildProgressViewModel");
    RaisePropertyChanged("IsBuilding");
    SaveAsCommand.Refresh();
    CancelCommand.Refresh();
}

SharedTask<void> ExtractPagesViewModel::DoSaveAs()
{
    if (IsBuilding())
        co_return;
    // Holds the view model for the whole coroutine, so closing the dialog during the build does
    // not destroy the members used after the await.
    auto self = shared_from_this();
    auto progress = std::make_shared<ProgressViewModel>(_uiThreadService, _buildPages);
    // Makes IsBuilding true. There is no suspension between the check at the top and this line, so
    // a second call on the same thread returns early.
    SetBuildProgressViewModel(progress);
    _stop.emplace();
    // Kept apart from the source because the source is reset before the outcome is examined. A
    // token shares the stop state, so it still reports an earlier request.
    const std::stop_token token = _stop->get_token();

    // The failure is carried out of the handler because co_await is not allowed inside a catch
    // block, and telling the user needs one.
    std::exception_ptr failure;
    try {
        // The callback owns a reference to the progress model, so a late report still has a valid
        // target after the property has been cleared.
        auto building = _docBuilderService->BuildDocument(
            _buildModel, [progress](double percent) { progress->UpdateProgress(percent); }, token);
        co_await std::move(building);
    } catch (...) {
        failure = std::current_exception();
    }
    // Done for success, stop and failure alike, so the grid is back and Save is enabled before the
    // modal closes or a message appears. From here DoCancel finds no source and does nothing.
    _stop.reset();
    SetBuildProgressViewModel(nullptr);
    if (!failure) {
        // Counted only when the build ended without an exception; stopped and failed builds leave
        // the count alone.
        _appSettings->IncrementUseCountByType(
            Shared::Canvas::Model::Services::Settings::CampaignUseCountType::DocBuilderExtractPages);
        _modalService->Close();
        co_return;
    }
    // A stop the user asked for is no failure to report.
    if (token.stop_requested())
        co_return;
    // Logged before the dialog service is checked, so the reason is recorded even when there is no
    // way to show it.
    Logger::WithException(failure).AsError(QStringLiteral("The extracted pages could not be built")).Write();
    if (!_dialogService)
        co_return;
    const QString reason = ReasonOf(failure);
    auto telling = _dialogService->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("ExtractPagesFailedTitle")),
                                                     reason.isEmpty() ? Localizer::Localize(QStringLiteral("ExtractPagesFailed"))
                                                                      : reason);
    co_await std::move(telling);
}

// Only asks for the stop and returns at once; DoSaveAs does the cleaning up when the build ends.
// Calling it when idle, or twice during one build, has no further effect.
void ExtractPagesViewModel::DoCancel()
{
    if (_stop)
        _stop->request_stop();
}

const Shared::Foundation::Qml::BindingTable<ExtractPagesViewModel>& ExtractPagesViewModel::Bindings()
{
    using VM = ExtractPagesViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .ViewModel("BuildPages", &VM::BuildPages)
                                  .Property("PagesCount", &VM::PagesCount)
                                  .Property("IsBuilding", &VM::IsBuilding)
                                  .ViewModel("BuildProgressViewModel", &VM::BuildProgressViewModel)
                                  .Command("SaveAsCommand", &VM::SaveAsCommand)
                                  .Command("CancelCommand", &VM::CancelCommand);
    return table;
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages
