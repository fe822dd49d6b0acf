#pragma once

#include "Kv.DataModel.Win10/Services/Clipboard/IClipboardFacade.h"

#include <QObject>

namespace Kestrova::Services {

// The application's clipboard over QClipboard. Files go on it as a URI list
// and in the form file managers paste from; its change notifications are
// delivered from the event loop, so one never arrives inside the write that
// caused it.
class ClipboardFacade final : public IClipboardFacade
{
public:
    // Needs a QGuiApplication; use on its thread.
    ClipboardFacade();
    ~ClipboardFacade() override;

    void Clear() override;
    const QMimeData* GetContent() const override;
    void SetContent(const QString& text) override;
    bool SetContent(const std::shared_ptr<Shared::Services::Storage::IFile>& file) override;

private:
    void OnClipboardContentChanged();
    template <typename Action>
    void DoSilentClipboardUpdate(Action action);

    bool _isIgnoreEvents = false;
    QObject _context;
};

} // namespace Kestrova::Services
