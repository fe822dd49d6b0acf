#pragma once

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QString>

#include <memory>

namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::DocumentBuilder::Views {
class PagesViewBuild;
}

namespace Kestrova::Views::Screens::NewDocumentBuilder::BuildProgress {

// The record of one running build: its name, page count and first page,
// fixed when it starts, and the whole percentage done, written on the UI
// thread whichever thread reports it.
class BuildProgressViewModel final : public Shared::Foundation::ViewModelBase2,
                                     public std::enable_shared_from_this<BuildProgressViewModel>
{
public:
    // A build without pages has no image handler. Throws
    // ArgumentNullException ("uiThreadService", "pagesViewBuild").
    BuildProgressViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                           const std::shared_ptr<DocumentBuilder::Views::PagesViewBuild>& pagesViewBuild);

    const QString& Title() const { return _title; }
    int TotalPageCount() const { return _totalPageCount; }
    double BuildProgressPercent() const { return _buildProgressPercent; }
    const CreateImageHandler& CreateFirstImageHandler() const { return _createFirstImageHandler; }

    // Any thread; progress in percent. Rounded to a whole number, ties to
    // even, kept within 0 ... 100; not a number is ignored.
    void UpdateProgress(double progress);

    // What QML sees.
    static const Shared::Foundation::Qml::BindingTable<BuildProgressViewModel>& Bindings();

private:
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    QString _title;
    int _totalPageCount = 0;
    double _buildProgressPercent = 0;
    CreateImageHandler _createFirstImageHandler;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::BuildProgress
