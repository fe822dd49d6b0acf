/*
 * Writes text and files to the desktop clipboard through QClipboard and passes its change
 * notifications on as ClipboardChangedExternally. The notifications are queued, so that of a write
 * made here arrives after the ignore flag is down again and is raised too; ClipboardService waits
 * for it.
 */
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"

#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace Kestrova::Services {

ClipboardFacade::ClipboardFacade()
{
    // With _context as the receiver the connection ends with this object, and a notification still
    // queued is dropped.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &_context,
                     [this] { OnClipboardContentChanged(); }, Qt::QueuedConnection);
}

ClipboardFacade::~ClipboardFacade() = default;

void ClipboardFacade::OnClipboardContentChanged()
{
    if (!_isIgnoreEvents)
        ClipboardChangedExternally.Raise();
}

template <typename Action>
void ClipboardFacade::DoSilentClipboardUpdate(Action action)
{
    _isIgnoreEvents = true;
    try {
        action();
    } catch (...) {
        _isIgnoreEvents = false;
        throw;
    }
    _isIgnoreEvents = false;
}

void ClipboardFacade::Clear()
{
    DoSilentClipboardUpdate([] { QGuiApplication::clipboard()->clear(); });
}

const QMimeData* ClipboardFacade::GetContent() const { return QGuiApplication::clipboard()->mimeData(); }

void ClipboardFacade::SetContent(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    // The clipboard takes ownership of data.
    DoSilentClipboardUpdate([data] { QGuiApplication::clipboard()->setMimeData(data); });
}

bool ClipboardFacade::SetContent(const std::shared_ptr<Shared::Services::Storage::IFile>& file)
{
    // Only a FileWrapper has a path to offer; false tells the caller that no notification will
    // follow.
    const auto* onDisk = dynamic_cast<const Shared::Services::Storage::FileWrapper*>(file.get());
    if (!onDisk)
        return false;
    const QUrl url = QUrl::fromLocalFile(onDisk->Path());
    auto* data = new QMimeData;
    data->setUrls({url});
    data->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
    DoSilentClipboardUpdate([data] { QGuiApplication::clipboard()->setMimeData(data); });
    return true;
}

} // namespace Kestrova::Services
