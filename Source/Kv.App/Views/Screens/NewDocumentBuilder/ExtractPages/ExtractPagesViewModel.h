#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova::DocumentBuilder::Data {
class DocBuilderBuildModel;
}
namespace Kestrova::DocumentBuilder::Views {
class PagesViewBuild;
}
namespace Kestrova::Services {
class IDialogService;
class IUIThreadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Views::Screens::NewDocumentBuilder::BuildProgress {
class BuildProgressViewModel;
}
namespace Kestrova::Views::Screens::NewDocumentBuilder::Contracts {
class IDocBuilderService;
}

namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages {

// The page-grid dialog's model: the pages to write, in the grid's order,
// and the one build that writes them into a new tab. While it runs the
// grid gives way to its progress and Save cannot start a second one; a
// stop or a failure brings the grid back, a failure with its reason.
class ExtractPagesViewModel final : public Shared::Foundation::ViewModelBase2,
                                    public std::enable_shared_from_this<ExtractPagesViewModel>
{
public:
    using PagesViewBuild = DocumentBuilder::Views::PagesViewBuild;
    using DocBuilderBuildModel = DocumentBuilder::Data::DocBuilderBuildModel;
    using ICanvasSettings = Shared::Canvas::Model::Services::Settings::ICanvasSettings;
    using ProgressViewModel = BuildProgress::BuildProgressViewModel;

    // Throws ArgumentNullException ("modalService", "docBuilderService",
    // "uiThreadService", "appSettings", "buildPages"), in that order. Without
    // dialogs a failure is only logged.
    ExtractPagesViewModel(std::shared_ptr<Services::Modal::IModalService> modalService,
                          std::shared_ptr<Contracts::IDocBuilderService> docBuilderService,
                          std::shared_ptr<Services::IUIThreadService> uiThreadService,
                          std::shared_ptr<ICanvasSettings> appSettings, std::shared_ptr<PagesViewBuild> buildPages,
                          std::shared_ptr<Services::IDialogService> dialogService = nullptr);
    ~ExtractPagesViewModel() override;

    const std::shared_ptr<PagesViewBuild>& BuildPages() const { return _buildPages; }
    const std::shared_ptr<DocBuilderBuildModel>& BuildModel() const { return _buildModel; }
    // Counted on each read.
    int PagesCount() const;
    // Present while a build runs.
    const std::shared_ptr<ProgressViewModel>& BuildProgressViewModel() const { return _buildProgressViewModel; }
    bool IsBuilding() const { return _buildProgressViewModel != nullptr; }

    // Writes the pages into a new tab, then closes the modal.
    Shared::Types::Async::SharedTask<void> DoSaveAs();
    // Stops the running build; its partial output is removed by the build.
    void DoCancel();

    Shared::Foundation::RelayCommand<> SaveAsCommand;
    Shared::Foundation::RelayCommand<> CancelCommand;

    // What QML sees.
    static const Shared::Foundation::Qml::BindingTable<ExtractPagesViewModel>& Bindings();

private:
    void SetBuildProgressViewModel(std::shared_ptr<ProgressViewModel> value);

    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Contracts::IDocBuilderService> _docBuilderService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<ICanvasSettings> _appSettings;
    std::shared_ptr<PagesViewBuild> _buildPages;
    std::shared_ptr<DocBuilderBuildModel> _buildModel;
    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<ProgressViewModel> _buildProgressViewModel;
    std::optional<std::stop_source> _stop;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages
