/*
 * Shares a file by wrapping its path and handing it to the clipboard, whose answer becomes the
 * result.
 */
#include "Kv.DataModel.Win10/Services/Share/ClipboardShareTarget.h"

#include "Kv.DataModel.Win10/Services/Clipboard/IClipboardFacade.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QFileInfo>

namespace Kestrova::Services {

ClipboardShareTarget::ClipboardShareTarget(std::shared_ptr<IClipboardFacade> clipboard)
    : _clipboard(std::move(clipboard))
{
    Shared::Diagnostics::Guard::IsNotNull(_clipboard, "clipboard");
}

QCoro::Task<bool> ClipboardShareTarget::Send(QString, QString filePath)
{
    // A folder or a path that no longer exists is refused here, before the clipboard's present
    // content is touched.
    if (!QFileInfo(filePath).isFile())
        co_return false;
    co_return _clipboard->SetContent(std::make_shared<Shared::Services::Storage::FileWrapper>(
        filePath, Shared::Services::Storage::StorageType::TempState));
}

} // namespace Kestrova::Services
