/*
 * Connects the QML tag panel to the dashboard view model: it lists the known tags, adds typed or
 * tapped ones and deletes confirmed ones. SetDashboard unwraps the view model and subscribes to
 * its selection and tag list; until that yields one, the counts are zero and the actions do
 * nothing. Tag bridges are made on demand by tagAt and cached by tag object until the tag leaves
 * the list. Adding and deleting go through the view model's commands, not through changes made
 * here.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/FileTagsPanel.h"

#include "Kv.App/Themes/Controls/ButtonEx.h"
#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/DashboardPartTypes.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QQmlEngine>
#include <QSet>

namespace Kestrova::Views::Dashboard::v2::Tags {

using Shared::Foundation::Qml::ViewModelBridge;

FileTagsPanel::FileTagsPanel(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Tags/FileTagsPanel.qml")), parent)
{
    RegisterDashboardPartTypes();
}

FileTagsPanel::~FileTagsPanel()
{
    // Both handlers capture this, so they must not outlive the panel.
    _selectedFilesChanged.Disconnect();
    _tagsChanged.Disconnect();
}

void FileTagsPanel::SetMaxTagCharacters(int value)
{
    if (value == _maxTagCharacters)
        return;
    _maxTagCharacters = value;
    Q_EMIT maxTagCharactersChanged();
    // LimitText contains the limit as well as the text, so it changes here too.
    Q_EMIT newTagTextChanged();
}

void FileTagsPanel::SetIsBusy(bool value)
{
    if (value == _isBusy)
        return;
    _isBusy = value;
    Q_EMIT isBusyChanged();
    // Runs on both changes, to busy and back, so anything typed in between is dropped as well.
    SetNewTagText(QString());
}

void FileTagsPanel::SetNewTagText(const QString& value)
{
    _newTagText = value;
    // Also when unchanged: the box may hold text the property no longer has.
    Q_EMIT newTagTextChanged();
}

QString FileTagsPanel::LimitText() const
{
    // For "work" with a limit of 20 this reads "4/20".
    return QStringLiteral("%1/%2").arg(_newTagText.length()).arg(_maxTagCharacters);
}

void FileTagsPanel::SetDashboard(QObject* bridge)
{
    if (bridge == _dashboard)
        return;
    _dashboard = bridge;
    // The old subscriptions end before the chips and the view model are replaced, so no handler
    // runs against a half-changed panel.
    _selectedFilesChanged.Disconnect();
    _tagsChanged.Disconnect();
    for (const auto& chip : std::as_const(_chips))
        if (chip)
            chip->deleteLater();
    _chips.clear();
    _viewModel = ViewModelBridge::Unwrap(QVariant::fromValue(bridge)).value<std::shared_ptr<DashboardViewModel>>();
    if (_viewModel) {
        _selectedFilesChanged =
            _viewModel->SelectedFiles().CollectionChanged.Subscribe([this](const auto&) { Q_EMIT selectedCountChanged(); });
        _tagsChanged = _viewModel->AllTagsList().CollectionChanged.Subscribe([this](const auto&) {
            // Chips of tags no longer known go with them.
            QSet<const Tag*> known;
            for (const auto& tag : _viewModel->AllTagsList())
                known.insert(tag.get());
            for (auto it = _chips.begin(); it != _chips.end();) {
                // Compared by object, not by name: a new Tag with the same name loses the old
                // bridge and gets its own at the next tagAt.
                if (!known.contains(it.key())) {
                    if (it.value())
                        it.value()->deleteLater();
                    it = _chips.erase(it);
                } else {
                    ++it;
                }
            }
        });
    }
    // Raised last, so whoever reads the properties in response gets the new dashboard's values.
    Q_EMIT dashboardChanged();
    Q_EMIT selectedCountChanged();
}

void FileTagsPanel::SetSelectedFileTagDetail(QObject* bridge)
{
    if (bridge == _selectedFileTagDetail)
        return;
    _selectedFileTagDetail = bridge;
    Q_EMIT selectedFileTagDetailChanged();
    // Only a new detail moves the focus; clearing it leaves the focus alone.
    if (bridge)
        FocusTextBox();
}

int FileTagsPanel::SelectedCount() const
{
    return _viewModel ? _viewModel->SelectedFiles().Count() : 0;
}

QObject* FileTagsPanel::tagAt(int index)
{
    if (!_viewModel || index < 0 || index >= _viewModel->AllTagsList().Count())
        return nullptr;
    const auto& tag = _viewModel->AllTagsList()[index];
    if (!tag)
        return nullptr;
    // The lookup inserts an empty entry for a tag not seen before, which is filled just below.
    // Asking for the same tag again returns the same bridge.
    auto& chip = _chips[tag.get()];
    if (!chip) {
        chip = new ViewModelBridge(DashboardBindings::Bind(tag), this);
        QQmlEngine::setObjectOwnership(chip, QQmlEngine::CppOwnership);
    }
    return chip;
}

void FileTagsPanel::tagTapped(QQuickItem* chip, int index)
{
    if (!chip || !_viewModel || index < 0 || index >= _viewModel->AllTagsList().Count())
        return;
    const auto tag = _viewModel->AllTagsList()[index];
    if (!tag)
        return;
    // A tag already selected opens its flyout, which is remembered so that confirmDeleteTag can
    // close it. An unselected one is added straight away.
    if (tag->IsSelected()) {
        SetFlyoutOpen(chip, true);
        _tappedTagGrid = chip;
    } else {
        addTag(tag->Name());
    }
}

void FileTagsPanel::confirmDeleteTag(QObject* sender, const QString& name)
{
    // Only a ButtonEx sender deletes the tag; the flyout closes whoever the sender is.
    if (qobject_cast<Themes::Controls::ButtonEx*>(sender) && _viewModel)
        _viewModel->DeleteFileTagCommand.Execute(name);
    if (_tappedTagGrid) {
        SetFlyoutOpen(_tappedTagGrid, false);
        _tappedTagGrid = nullptr;
    }
}

bool FileTagsPanel::tagTextBoxKeyDown(int key, const QString& text)
{
    // Accepts both the main and the keypad Enter. Text of spaces alone is not empty, so it is
    // passed on to the command.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || text.isEmpty())
        return false;
    addTag(text);
    return true;
}

void FileTagsPanel::addTag(const QString& name)
{
    // As typed: the command trims and bounds it.
    if (_viewModel)
        _viewModel->AddFileTagCommand.Execute(name);
}

void FileTagsPanel::SetFlyoutOpen(QQuickItem* chip, bool open)
{
    // A chip without a flyout property is passed over.
    if (auto* flyout = chip->property("flyout").value<QObject*>())
        flyout->setProperty("visible", open);
}

void FileTagsPanel::FocusTextBox()
{
    auto* box = GetTemplateChild<QQuickItem>(QStringLiteral("TagTextBox"));
    if (!box)
        return;
    // Focusing is not awaited, so the setter that led here returns without knowing whether it
    // worked.
    Shared::Types::Async::FireAndForget(
        Shared::Services::Extensions::UIFrameworkExtensions::TryFocus(box, Qt::OtherFocusReason, 10, 10),
        QStringLiteral("The tag box did not take the focus"));
}

} // namespace Kestrova::Views::Dashboard::v2::Tags
