/*
 * Fills an icon gallery from one of two sources, files found in a folder or images passed in,
 * narrowed by a text filter. Start scans the folder on the thread pool and stores the result on
 * the UI thread; a change of source or filter, like a finished scan, leads to DoFilter. That
 * cancels the running pass and starts a new one, which waits for a lock, removes what no longer
 * matches and adds the missing items in batches. Changes to the visible collection in turn correct
 * the selection. The object has to be owned by a shared_ptr, as both the scan and the passes rely
 * on it.
 */
#include "Kv.App/Views/Diagnostics/ImageIcons/ImageIconDiagnosticViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/Extensions/EnumerationsExtensions.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/Delay.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QThreadPool>

#include <algorithm>

namespace Kestrova::Views::Diagnostics::ImageIcons {

using Shared::Types::Async::SharedTask;

namespace {

// Sub-folders first, each to its end; then the folder's own icon files.
void Walk(const QDir& folder, QList<ImageIconDiagnosticViewModel::ItemPtr>& into)
{
    // Leaving out symbolic links keeps the recursion from circling through a link to a parent
    // folder. Hidden entries are included.
    const auto filters = QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Readable | QDir::Hidden;
    for (const QFileInfo& sub : folder.entryInfoList(QDir::Dirs | filters, QDir::Name))
        Walk(QDir(sub.filePath()), into);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | filters, QDir::Name)) {
        // Exact extensions only: ".SVG" is not taken.
        const QString name = file.fileName();
        if (name.endsWith(QLatin1String(".svg")) || name.endsWith(QLatin1String(".png")))
            into.append(std::make_shared<ImageIconViewItem>(file.absoluteFilePath()));
    }
}

} // namespace

ImageIconDiagnosticViewModel::ImageIconDiagnosticViewModel(std::shared_ptr<Services::ClipboardService> clipboardService,
                                                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                           QList<ItemPtr> resourceImages, QString assetFolder)
    : _clipboardService(std::move(clipboardService)), _uiThreadService(std::move(uiThreadService)),
      _assetFolder(std::move(assetFolder)), _resourceDictionaryImages(std::move(resourceImages))
{
    Shared::Diagnostics::Guard::IsNotNull(_clipboardService, "clipboardService");
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    // A filter pass can remove the selected image, so the selection is cleared once its item has
    // left the list. The index is raised in any case, since removals ahead of the item shift it.
    _imagesChanged = _images.CollectionChanged.Subscribe([this](const auto&) {
        if (_selectedImage && !_images.Contains(_selectedImage))
            SetSelectedImage(nullptr);
        RaisePropertyChanged("Keys");
        RaisePropertyChanged("SelectedImageIndex");
    });
}

ImageIconDiagnosticViewModel::~ImageIconDiagnosticViewModel()
{
    _cancellationTokenSource.request_stop();
    _imagesChanged = {};
}

// The scan captures copies of the folder and the UI service and only a weak reference to this
// object, so closing the page during a long scan does not extend its life. The DoFilter at the end
// runs without waiting for the scan; a complete scan triggers another.
void ImageIconDiagnosticViewModel::Start()
{
    const std::weak_ptr<ImageIconDiagnosticViewModel> weak = weak_from_this();
    QThreadPool::globalInstance()->start([weak, folder = _assetFolder, ui = _uiThreadService] {
        QList<ItemPtr> found;
        bool complete = true;
        try {
            if (!QFileInfo(folder).isDir())
                throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No icon folder at ") + folder);
            Walk(QDir(folder), found);
        } catch (...) {
            // A developer page: the gallery just stays without files.
            complete = false;
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), false,
                                                        QStringLiteral("Unable to list the icon files"));
        }
        ui->Invoke(
            [weak, found = std::move(found), complete] {
                const auto self = weak.lock();
                if (!self)
                    return;
                self->_fileImages = found;
                // Set after a failed scan as well, so it tells that the scan has ended, not that
                // it succeeded.
                self->_isScanDone = true;
                if (complete)
                    self->DoFilter();
            },
            true);
    });
    DoFilter();
}

// Walks the Qt resource tree for .svg files with "Symbols" anywhere in their path,
// case-sensitively, and sorts them for a stable order. Putting "qrc" before the path makes the
// URL: ":/a/Symbols/b.svg" becomes "qrc:/a/Symbols/b.svg".
QList<ImageIconDiagnosticViewModel::ItemPtr> ImageIconDiagnosticViewModel::PackagedSymbols()
{
    QStringList paths;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("Symbols")) && path.endsWith(QLatin1String(".svg")))
            paths << path;
    }
    paths.sort();
    QList<ItemPtr> items;
    for (const QString& path : paths)
        items.append(std::make_shared<ImageIconViewItem>(path, QUrl(QStringLiteral("qrc") + path)));
    return items;
}

// Works on the calling thread. The folder is checked first because listing a missing one gives no
// entries, which would look just like a folder without icons.
QList<ImageIconDiagnosticViewModel::ItemPtr> ImageIconDiagnosticViewModel::ScanFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No icon folder at ") + folder);
    QList<ItemPtr> found;
    Walk(QDir(folder), found);
    return found;
}

// The order here defines the source index: 0 is the install folder, 1 the resource dictionary.
// Sources builds its names from the same list, so the two stay aligned.
const QList<ImageSource>& ImageIconDiagnosticViewModel::ImageSources()
{
    static const QList<ImageSource> sources{ImageSource::InstallFolder, ImageSource::ResourceDictionary};
    return sources;
}

// Returning early on an equal value keeps a running pass from being cancelled and restarted for
// nothing.
void ImageIconDiagnosticViewModel::SetSelectedImageSource(ImageSource value)
{
    if (value == _selectedImageSource)
        return;
    SetValue(_selectedImageSource, value, "SelectedImageSource");
    RaisePropertyChanged("SelectedSourceIndex");
    DoFilter();
}

void ImageIconDiagnosticViewModel::SetFilter(const QString& value)
{
    if (value == _filter)
        return;
    SetValue(_filter, value, "Filter");
    DoFilter();
}

// Selecting an image also puts its key on the clipboard. Choosing the same image again returns
// early and does not copy it a second time.
void ImageIconDiagnosticViewModel::SetSelectedImage(const ItemPtr& value)
{
    if (value == _selectedImage)
        return;
    SetValue(_selectedImage, value, "SelectedImage");
    RaisePropertyChanged("SelectedImageIndex");
    RaisePropertyChanged("SelectedKey");
    RaisePropertyChanged("SelectedImageUrl");
    // Clearing the selection leaves the clipboard alone.
    if (value)
        _clipboardService->ClearAndSetText(value->Key());
}

// A stop_source cannot be reset once stopped, so each pass gets a fresh one and only the latest
// pass holds a token not yet stopped. The returned task lets a caller wait for that pass.
SharedTask<void> ImageIconDiagnosticViewModel::DoFilter()
{
    _cancellationTokenSource.request_stop();
    _cancellationTokenSource = std::stop_source();
    _lastPass = RunPass(_cancellationTokenSource.get_token());
    return _lastPass;
}

SharedTask<void> ImageIconDiagnosticViewModel::RunPass(std::stop_token token)
{
    // Kept alive while the pass holds the lock.
    const auto self = shared_from_this();
    // Passes change _images one at a time. The lock is held across the pauses between batches, so
    // a new pass gets in only after the stopped one has left.
    auto locking = self->_lock.Lock();
    auto releaser = co_await locking;
    // A newer pass may have been requested during the wait for the lock; this one then leaves the
    // list untouched.
    if (token.stop_requested())
        co_return;
    // Held by reference, which is sound because nothing suspends before its last use in the loop
    // below.
    const QList<ItemPtr>& source = self->_selectedImageSource == ImageSource::ResourceDictionary
                                       ? self->_resourceDictionaryImages
                                       : self->_fileImages;
    QList<ItemPtr> matches;
    for (const auto& item : source) {
        if (self->_filter.isEmpty() || item->Key().contains(self->_filter, Qt::CaseSensitive))
            matches.append(item);
    }
    // Items are compared by identity. The raw pointers stay valid because matches and _images own
    // the items.
    QSet<const ImageIconViewItem*> matching;
    for (const auto& item : matches)
        matching.insert(item.get());
    if (token.stop_requested())
        co_return;
    // Goes from the end so that a removal does not shift the positions still to be visited.
    // Matching items stay where they are, and a selected one stays selected.
    for (int i = self->_images.Count() - 1; i >= 0; --i) {
        if (!matching.contains(self->_images[i].get()))
            self->_images.RemoveAt(i);
    }
    QSet<const ImageIconViewItem*> shown;
    for (const auto& item : self->_images)
        shown.insert(item.get());
    // New matches go after the items already shown, so widening a filter does not restore source
    // order: with b shown and a, b, c matching, the list becomes b, a, c.
    QList<ItemPtr> fresh;
    for (const auto& item : matches) {
        if (!shown.contains(item.get()))
            fresh.append(item);
    }
    for (const auto& batch : ::Kestrova::Enumerations::EnumerationsExtensions::Batch(std::move(fresh), BatchSize).Enumerate()) {
        // Tested before each batch, so a stopped pass ends after the batch in hand. The partial
        // list it leaves is no problem for the next pass, which starts from whatever is shown.
        if (token.stop_requested())
            co_return;
        self->_images.AddRange(QList<ItemPtr>(batch.begin(), batch.end()));
        auto pause = Shared::Types::Async::Delay(BatchInterval);
        co_await pause;
    }
}

QStringList ImageIconDiagnosticViewModel::Keys() const
{
    QStringList keys;
    for (const auto& item : _images)
        keys << item->Key();
    return keys;
}

QStringList ImageIconDiagnosticViewModel::Sources() const
{
    QStringList names;
    for (const ImageSource source : ImageSources())
        names << (source == ImageSource::InstallFolder ? QStringLiteral("InstallFolder")
                                                       : QStringLiteral("ResourceDictionary"));
    return names;
}

// Unlike the image index, an index out of range is ignored, so some source is selected at all
// times.
void ImageIconDiagnosticViewModel::SetSelectedSourceIndex(int index)
{
    if (index >= 0 && index < ImageSources().size())
        SetSelectedImageSource(ImageSources()[index]);
}

int ImageIconDiagnosticViewModel::SelectedImageIndex() const
{
    return _selectedImage ? _images.IndexOf(_selectedImage) : -1;
}

// An index out of range clears the selection: with 5 images shown, -1 and 5 both do.
void ImageIconDiagnosticViewModel::SetSelectedImageIndex(int index)
{
    SetSelectedImage(index >= 0 && index < _images.Count() ? _images[index] : nullptr);
}

// An item without an image URL of its own is taken to be a file, and its key is used as the local
// path.
QUrl ImageIconDiagnosticViewModel::SelectedImageUrl() const
{
    if (!_selectedImage)
        return {};
    return _selectedImage->Image().isEmpty() ? QUrl::fromLocalFile(_selectedImage->Key()) : _selectedImage->Image();
}

// The image role of each list entry follows the same rule as SelectedImageUrl, so the gallery and
// the selected image show the same picture.
const Shared::Foundation::Qml::BindingTable<ImageIconDiagnosticViewModel>& ImageIconDiagnosticViewModel::Bindings()
{
    using M = ImageIconDiagnosticViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .List("Images", &M::Images,
                  {{"key", [](const ItemPtr& item) { return QVariant(item->Key()); }},
                   {"image", [](const ItemPtr& item) {
                        return QVariant(item->Image().isEmpty() ? QUrl::fromLocalFile(item->Key()) : item->Image());
                    }}})
            .Property("Keys", &M::Keys)
            .Property("Sources", &M::Sources)
            .Property("SelectedSourceIndex", &M::SelectedSourceIndex, &M::SetSelectedSourceIndex)
            .Property("SelectedImageIndex", &M::SelectedImageIndex, &M::SetSelectedImageIndex)
            .Property("SelectedKey", &M::SelectedKey)
            .Property("SelectedImageUrl", &M::SelectedImageUrl)
            .Property("Filter", &M::Filter, &M::SetFilter);
    return table;
}

} // namespace Kestrova::Views::Diagnostics::ImageIcons
