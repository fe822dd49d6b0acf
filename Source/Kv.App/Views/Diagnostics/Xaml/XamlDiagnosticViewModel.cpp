/*
 * Takes the window's content, has VisualTreeDumper write it as text, keeps that text for the page
 * and puts it on the clipboard. The copy command repeats only the last step, with the text kept
 * from the latest dump.
 */
#include "Kv.App/Views/Diagnostics/Xaml/XamlDiagnosticViewModel.h"

#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Diagnostics/Xaml/VisualTreeDumper.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Diagnostics::Xaml {

XamlDiagnosticViewModel::XamlDiagnosticViewModel(
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
    std::shared_ptr<Services::ClipboardService> clipboardService)
    : _applicationWindowFacade(std::move(applicationWindowFacade)), _clipboardService(std::move(clipboardService)),
      _dumpXamlCommand([this] { DoDump(); }), _copyXamlCommand([this] { DoCopy(); })
{
    // The members are checked, not the parameters, which were emptied by the moves above. The
    // commands' lambdas only capture this and run later, so they don't meet a null service.
    Shared::Diagnostics::Guard::IsNotNull(_applicationWindowFacade, "applicationWindowFacade");
    Shared::Diagnostics::Guard::IsNotNull(_clipboardService, "clipboardService");
}

void XamlDiagnosticViewModel::DoDump()
{
    // Without content the dump is empty, and it replaces the earlier text. It must be stored
    // before DoCopy, which reads the field.
    SetValue(_xamlDump, VisualTreeDumper::Dump(_applicationWindowFacade->Content()), "XamlDump");
    DoCopy();
}

void XamlDiagnosticViewModel::DoCopy()
{
    // An empty dump leaves the clipboard as it was.
    if (!_xamlDump.isEmpty())
        _clipboardService->ClearAndSetText(_xamlDump);
}

const Shared::Foundation::Qml::BindingTable<XamlDiagnosticViewModel>& XamlDiagnosticViewModel::Bindings()
{
    using M = XamlDiagnosticViewModel;
    // Built on the first call and shared by all instances. XamlDump must be spelled as in DoDump's
    // SetValue.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("XamlDump", &M::XamlDump)
                                  .Command("DumpXamlCommand", &M::DumpXamlCommand)
                                  .Command("CopyXamlCommand", &M::CopyXamlCommand);
    return table;
}

} // namespace Kestrova::Views::Diagnostics::Xaml
