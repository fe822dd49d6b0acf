#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <memory>

namespace Kestrova::Views::Dashboard::v2 {
class DashboardViewModel;
}

namespace Kestrova::Views::Dashboard::v2::Tags {

class Tag;

// The panel that edits the tags of one cloud document or of the chosen
// ones: every known tag as a chip, marked when carried; an unmarked chip
// adds its tag, a marked one asks first and then removes it; a box adds a
// typed one. Every change goes to the dashboard's commands. The host sets
// `dashboard` (the dashboard's bridge), `isBusy`, `selectedFileTagDetail`,
// the three slots and `isMultiSelect`.
class FileTagsPanel : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(int maxTagCharacters READ MaxTagCharacters WRITE SetMaxTagCharacters NOTIFY maxTagCharactersChanged)
    Q_PROPERTY(bool isBusy READ IsBusy WRITE SetIsBusy NOTIFY isBusyChanged)
    Q_PROPERTY(QString newTagText READ NewTagText WRITE SetNewTagText NOTIFY newTagTextChanged)
    Q_PROPERTY(QString limitText READ LimitText NOTIFY newTagTextChanged)
    Q_PROPERTY(QObject* dashboard READ Dashboard WRITE SetDashboard NOTIFY dashboardChanged)
    Q_PROPERTY(QObject* selectedFileTagDetail READ SelectedFileTagDetail WRITE SetSelectedFileTagDetail NOTIFY
                   selectedFileTagDetailChanged)
    Q_PROPERTY(QObject* selectedFile1 MEMBER _selectedFile1 NOTIFY selectedFilesChanged)
    Q_PROPERTY(QObject* selectedFile2 MEMBER _selectedFile2 NOTIFY selectedFilesChanged)
    Q_PROPERTY(QObject* selectedFile3 MEMBER _selectedFile3 NOTIFY selectedFilesChanged)
    Q_PROPERTY(bool isMultiSelect MEMBER _isMultiSelect NOTIFY isMultiSelectChanged)
    Q_PROPERTY(int selectedCount READ SelectedCount NOTIFY selectedCountChanged)

public:
    explicit FileTagsPanel(QQuickItem* parent = nullptr);
    ~FileTagsPanel() override;

    int MaxTagCharacters() const { return _maxTagCharacters; }
    void SetMaxTagCharacters(int value);
    bool IsBusy() const { return _isBusy; }
    // Either way, the box empties.
    void SetIsBusy(bool value);
    const QString& NewTagText() const { return _newTagText; }
    void SetNewTagText(const QString& value);
    // "{0}/{1}": the typed length over the longest allowed.
    QString LimitText() const;
    QObject* Dashboard() const { return _dashboard; }
    void SetDashboard(QObject* bridge);
    QObject* SelectedFileTagDetail() const { return _selectedFileTagDetail; }
    // A document set moves the focus into the box.
    void SetSelectedFileTagDetail(QObject* bridge);
    int SelectedCount() const;

    // The chip's bridge over the known tag at index; null outside the list.
    Q_INVOKABLE QObject* tagAt(int index);
    // A marked chip opens its flyout and is remembered; an unmarked one adds
    // its tag.
    Q_INVOKABLE void tagTapped(QQuickItem* chip, int index);
    // Removes the tag when sender is a button, then closes the remembered
    // chip's flyout whatever the sender.
    Q_INVOKABLE void confirmDeleteTag(QObject* sender, const QString& name);
    // Enter with a text adds it as typed; true when it did.
    Q_INVOKABLE bool tagTextBoxKeyDown(int key, const QString& text);
    Q_INVOKABLE void addTag(const QString& name);

Q_SIGNALS:
    void maxTagCharactersChanged();
    void isBusyChanged();
    void newTagTextChanged();
    void dashboardChanged();
    void selectedFileTagDetailChanged();
    void selectedFilesChanged();
    void isMultiSelectChanged();
    void selectedCountChanged();

private:
    static void SetFlyoutOpen(QQuickItem* chip, bool open);
    void FocusTextBox();

    int _maxTagCharacters = 50;
    bool _isBusy = false;
    QString _newTagText;
    QPointer<QObject> _dashboard;
    std::shared_ptr<DashboardViewModel> _viewModel;
    QPointer<QObject> _selectedFileTagDetail;
    QPointer<QObject> _selectedFile1;
    QPointer<QObject> _selectedFile2;
    QPointer<QObject> _selectedFile3;
    bool _isMultiSelect = false;
    // The chip whose removal flyout is open.
    QPointer<QQuickItem> _tappedTagGrid;
    QHash<const Tag*, QPointer<QObject>> _chips;
    Shared::Types::Framework::EventConnection _selectedFilesChanged;
    Shared::Types::Framework::EventConnection _tagsChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
