/*
 * Declares a view model with one text and two commands: one makes the text and copies it, the
 * other copies it again. The text is the only state that changes after construction.
 */
#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QString>

#include <memory>

namespace Kestrova::Services {
class ClipboardService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}

namespace Kestrova::Views::Diagnostics::Xaml {

// Dumps the window's item tree as JSON, shows it and copies it. UI thread.
class XamlDiagnosticViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    // Throws ArgumentNullException naming "applicationWindowFacade" or
    // "clipboardService", in that order.
    XamlDiagnosticViewModel(std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
                            std::shared_ptr<Services::ClipboardService> clipboardService);

    // Refers to the field, so a later dump changes what the reference shows.
    const QString& XamlDump() const { return _xamlDump; }
    Shared::Foundation::RelayCommand<>& DumpXamlCommand() { return _dumpXamlCommand; }
    Shared::Foundation::RelayCommand<>& CopyXamlCommand() { return _copyXamlCommand; }

    static const Shared::Foundation::Qml::BindingTable<XamlDiagnosticViewModel>& Bindings();

private:
    // Ends by calling DoCopy, so one command both refreshes and copies.
    void DoDump();
    void DoCopy();

    // Neither service is null once the constructor has returned.
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _applicationWindowFacade;
    std::shared_ptr<Services::ClipboardService> _clipboardService;
    // Empty until the first dump, and again after a dump that found nothing.
    QString _xamlDump;
    // Both commands capture this, so they mustn't be run after the view model is gone.
    Shared::Foundation::RelayCommand<> _dumpXamlCommand;
    Shared::Foundation::RelayCommand<> _copyXamlCommand;
};

} // namespace Kestrova::Views::Diagnostics::Xaml
