#pragma once

#include "Kv.DataModel.Win10/Services/Share/ShareService.h"

#include <memory>

namespace Kestrova::Services {

class IClipboardFacade;

// The last way to share: the file is put on the clipboard, to be pasted
// into a mail, a chat or a folder, and the user is told so.
class ClipboardShareTarget final : public IShareTarget
{
public:
    // Throws ArgumentNullException for a null clipboard.
    explicit ClipboardShareTarget(std::shared_ptr<IClipboardFacade> clipboard);

    QCoro::Task<bool> Send(QString title, QString filePath) override;
    QString SentTextKey() const override { return QStringLiteral("DocumentCopiedToClipboard"); }

private:
    std::shared_ptr<IClipboardFacade> _clipboard;
};

} // namespace Kestrova::Services
