/*
 * Feeds the details pane from two inputs: the first slot's file, whose date texts it caches, and
 * the dashboard, whose collections give the count, the all-online flag and the preview margin.
 * Both arrive as bridge objects and are unwrapped to the shared C++ objects behind them. A setter
 * takes the new object and brings the stored values up to date through a Sync method, and the
 * subscriptions run the same Sync methods later. OnUnloaded stops following the selection and
 * OnLoaded takes it up again.
 */
#include "Kv.App/Views/Dashboard/v2/Files/FileDetailsView.h"

#include "Kv.App/Extensions/DateTimeExtensions.h"
#include "Kv.App/Views/Dashboard/v2/DashboardPartTypes.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <algorithm>

namespace Kestrova::Views::Dashboard::v2::Files {

using Shared::Foundation::Qml::ViewModelBridge;
using Shared::Services::Localization::Localizer;

namespace {

// Null when the bridge wraps some other type, since QVariant::value then returns a
// default-constructed pointer; the callers test for that.
template <typename T>
std::shared_ptr<T> UnwrappedForDetails(QObject* bridge)
{
    return ViewModelBridge::Unwrap(QVariant::fromValue(bridge)).value<std::shared_ptr<T>>();
}

} // namespace

FileDetailsView::FileDetailsView(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Files/FileDetailsView.qml")), parent)
{
    RegisterDashboardPartTypes();
}

// The handlers capture a raw this, so all three connections are cut before the members they use go
// away.
FileDetailsView::~FileDetailsView()
{
    _selectedFilesChanged.Disconnect();
    _thumbnailsChanged.Disconnect();
    _shownChanged.Disconnect();
}

void FileDetailsView::SetSelectedFile1(QObject* bridge)
{
    if (bridge == _selectedFile1)
        return;
    _selectedFile1 = bridge;
    auto item = UnwrappedForDetails<FileViewItem>(bridge);
    // An empty slot keeps the last file's texts.
    if (item) {
        _shownChanged.Disconnect();
        _shown = std::move(item);
        if (_shown->File())
            _shownChanged = _shown->File()->PropertyChanged.Subscribe([this](const QString& name) {
                // An empty name is taken as a change that may touch both dates.
                if (name.isEmpty() || name == QLatin1String("CreatedUploaded") || name == QLatin1String("LastModified"))
                    SyncDetails();
            });
        SyncDetails();
    }
    Q_EMIT selectedFile1Changed();
}

void FileDetailsView::SetDashboard(QObject* bridge)
{
    if (bridge == _dashboard)
        return;
    _dashboard = bridge;
    _thumbnailsChanged.Disconnect();
    _viewModel = UnwrappedForDetails<DashboardViewModel>(bridge);
    if (_viewModel)
        _thumbnailsChanged =
            _viewModel->SelectedThumbnailFiles().CollectionChanged.Subscribe([this](const auto&) { SyncPreviewMargin(); });
    SyncPreviewMargin();
    SetSelectedFiles(_viewModel ? &_viewModel->SelectedFiles() : nullptr);
    Q_EMIT dashboardChanged();
}

// Held as a raw pointer, so the collection has to live until another one, or null, takes its
// place.
void FileDetailsView::SetSelectedFiles(FileItems* files)
{
    // The old collection must not keep reaching a pane that left it.
    _selectedFilesChanged.Disconnect();
    _selectedFiles = files;
    ListenToSelectedFiles();
    // A new collection answers at once rather than after its first change.
    SyncIsAllOnlineFiles();
    Q_EMIT countChanged();
}

void FileDetailsView::ListenToSelectedFiles()
{
    // Both SetSelectedFiles and OnLoaded come here; cutting the old connection first keeps it to
    // one handler, and a null collection leaves none.
    _selectedFilesChanged.Disconnect();
    if (_selectedFiles)
        _selectedFilesChanged = _selectedFiles->CollectionChanged.Subscribe([this](const auto&) {
            SyncIsAllOnlineFiles();
            Q_EMIT countChanged();
        });
}

QString FileDetailsView::CountText() const
{
    return Localizer::LocalizeByKeyOrDefault(QStringLiteral("MultiFilesSelected"),
                                             _selectedFiles ? _selectedFiles->Count() : 0);
}

void FileDetailsView::deselectSelected()
{
    if (!_selectedFiles)
        return;
    // The marks are cleared before the list, since after Clear nothing here leads back to the
    // items.
    for (const auto& item : _selectedFiles->ToList())
        if (item)
            item->SetIsMultiSelected(false);
    _selectedFiles->Clear();
}

bool FileDetailsView::isMultiSelectEmpty() const
{
    return !_selectedFiles || _selectedFiles->IsEmpty();
}

QString FileDetailsView::GetDateString(const QDateTime& date)
{
    return QStringLiteral(" ") + IDashboardFileModel::GetShortDateString(date);
}

QString FileDetailsView::LocaliseRelativeTime(const QDateTime& date, const QDateTime& now)
{
    const QString relative = DateTimeExtensions::GetRelativeTimeText(
        date, DateTimeExtensions::TimeDatePrecision::Minute, 0, QString(), 0, QString(), QString(), false, now);
    return QStringLiteral(" (") + Localizer::LocalizeByKeyOrDefault(QStringLiteral("Edited"), relative) +
           QStringLiteral(")");
}

// Left and bottom add up to -50 and trade 5 per extra preview: 0 or 1 preview gives n = 0, so left
// -20 and bottom -30; 3 previews give n = 2, so left -30 and bottom -20.
QMarginsF FileDetailsView::PreviewMargin(int previews)
{
    constexpr double offset = -5;
    const int n = std::max(previews - 1, 0);
    return {offset * (4 + n), 0, 0, offset * (6 - n)};
}

void FileDetailsView::OnLoaded()
{
    ListenToSelectedFiles();
    // Changes made while unloaded were not heard, so the flag is worked out afresh.
    SyncIsAllOnlineFiles();
}

void FileDetailsView::OnUnloaded()
{
    _selectedFilesChanged.Disconnect();
}

// No collection gives false, an empty one true; an item that is null or has no file turns the
// answer false.
void FileDetailsView::SyncIsAllOnlineFiles()
{
    bool all = _selectedFiles != nullptr;
    if (_selectedFiles)
        for (const auto& item : *_selectedFiles)
            all = all && item && item->File() && item->File()->IsOnline();
    if (all == _isSelectedAllOnlineFile)
        return;
    _isSelectedAllOnlineFile = all;
    Q_EMIT isSelectedAllOnlineFileChanged();
}

void FileDetailsView::SyncDetails()
{
    if (!_shown || !_shown->File())
        return;
    const auto& file = _shown->File();
    _dateText = GetDateString(file->CreatedUploaded());
    const QDateTime modified = file->LastModified();
    if (modified.isValid())
        _editedText = LocaliseRelativeTime(modified.toLocalTime(), _clock ? _clock() : QDateTime::currentDateTime());
    Q_EMIT detailsChanged();
}

void FileDetailsView::SyncPreviewMargin()
{
    const QMarginsF margin = PreviewMargin(_viewModel ? _viewModel->SelectedThumbnailFiles().Count() : 0);
    // One preview has the same margin as none, so going from 0 to 1 raises nothing.
    if (margin == _previewMargin)
        return;
    _previewMargin = margin;
    Q_EMIT previewMarginChanged();
}

} // namespace Kestrova::Views::Dashboard::v2::Files
