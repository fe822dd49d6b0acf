#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QDateTime>
#include <QMarginsF>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::Views::Dashboard::v2 {
class DashboardViewModel;
}

namespace Kestrova::Views::Dashboard::v2::Files {

class FileViewItem;

// The home screen's right-hand column while files are chosen: one file's
// preview, facts and actions, or the stack of up to three previews with the
// count and the bulk actions. The host sets `dashboard` (the dashboard's
// bridge; its SelectedFiles become the pane's), the three slots and
// `isMultiSelect`.
class FileDetailsView : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QObject* selectedFile1 READ SelectedFile1 WRITE SetSelectedFile1 NOTIFY selectedFile1Changed)
    Q_PROPERTY(QObject* selectedFile2 MEMBER _selectedFile2 NOTIFY selectedFile2Changed)
    Q_PROPERTY(QObject* selectedFile3 MEMBER _selectedFile3 NOTIFY selectedFile3Changed)
    Q_PROPERTY(QObject* dashboard READ Dashboard WRITE SetDashboard NOTIFY dashboardChanged)
    Q_PROPERTY(bool isMultiSelect MEMBER _isMultiSelect NOTIFY isMultiSelectChanged)
    Q_PROPERTY(bool isSelectedAllOnlineFile READ IsSelectedAllOnlineFile NOTIFY isSelectedAllOnlineFileChanged)
    Q_PROPERTY(QString countText READ CountText NOTIFY countChanged)
    Q_PROPERTY(QString dateText READ DateText NOTIFY detailsChanged)
    Q_PROPERTY(QString editedText READ EditedText NOTIFY detailsChanged)
    Q_PROPERTY(double previewMarginLeft READ PreviewMarginLeft NOTIFY previewMarginChanged)
    Q_PROPERTY(double previewMarginBottom READ PreviewMarginBottom NOTIFY previewMarginChanged)

public:
    using FileItems = Shared::Types::Collections::ObservableCollection<std::shared_ptr<FileViewItem>>;
    using Clock = std::function<QDateTime()>;

    explicit FileDetailsView(QQuickItem* parent = nullptr);
    ~FileDetailsView() override;

    QObject* SelectedFile1() const { return _selectedFile1; }
    void SetSelectedFile1(QObject* bridge);
    QObject* Dashboard() const { return _dashboard; }
    void SetDashboard(QObject* bridge);
    // The selection the pane follows; the old one is let go first.
    void SetSelectedFiles(FileItems* files);
    FileItems* SelectedFiles() const { return _selectedFiles; }

    bool IsSelectedAllOnlineFile() const { return _isSelectedAllOnlineFile; }
    QString CountText() const;
    const QString& DateText() const { return _dateText; }
    const QString& EditedText() const { return _editedText; }
    double PreviewMarginLeft() const { return _previewMargin.left(); }
    double PreviewMarginBottom() const { return _previewMargin.bottom(); }
    // The time the edited text is measured against; the clock's by default.
    void SetClock(Clock clock) { _clock = std::move(clock); }

    // Clears the whole selection: every chosen file's mark, then the list.
    Q_INVOKABLE void deselectSelected();
    Q_INVOKABLE bool isMultiSelectEmpty() const;

    // " " and the short date at the value's own offset.
    static QString GetDateString(const QDateTime& date);
    // " (Edited …)" with the relative time of date against now.
    static QString LocaliseRelativeTime(const QDateTime& date, const QDateTime& now);
    // The preview stack's margin for that many previews.
    static QMarginsF PreviewMargin(int previews);

Q_SIGNALS:
    void selectedFile1Changed();
    void selectedFile2Changed();
    void selectedFile3Changed();
    void dashboardChanged();
    void isMultiSelectChanged();
    void isSelectedAllOnlineFileChanged();
    void countChanged();
    void detailsChanged();
    void previewMarginChanged();

protected:
    void OnLoaded() override;
    void OnUnloaded() override;

private:
    void SyncIsAllOnlineFiles();
    void ListenToSelectedFiles();
    void SyncDetails();
    void SyncPreviewMargin();

    QPointer<QObject> _selectedFile1;
    QPointer<QObject> _selectedFile2;
    QPointer<QObject> _selectedFile3;
    QPointer<QObject> _dashboard;
    std::shared_ptr<DashboardViewModel> _viewModel;
    std::shared_ptr<FileViewItem> _shown;
    FileItems* _selectedFiles = nullptr;
    bool _isMultiSelect = false;
    bool _isSelectedAllOnlineFile = false;
    QString _dateText;
    QString _editedText;
    QMarginsF _previewMargin = PreviewMargin(0);
    Clock _clock;
    Shared::Types::Framework::EventConnection _selectedFilesChanged;
    Shared::Types::Framework::EventConnection _thumbnailsChanged;
    Shared::Types::Framework::EventConnection _shownChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
