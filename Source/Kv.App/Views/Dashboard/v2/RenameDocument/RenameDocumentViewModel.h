/*
 * Holds the state and the two commands that the rename dialog binds to through Bindings(). Setters
 * go through SetValue, and a change of Title also leads to OnTitleChanged, which brings the values
 * derived from it up to date. Call Initialize separately after construction, since the constructor
 * does not load the thumbnail.
 */
#pragma once

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QImage>
#include <QString>

#include <memory>

namespace Kestrova::Cloud::Services {
class IDocumentService;
class IDocumentResourceService;
}
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::AppData::UI {
class ActiveScreenState;
}

namespace Kestrova::Views::Dashboard::v2::RenameDocument {

// The rename dialog of one cloud document: sends the typed title and closes;
// the new title reaches the dashboard through the cloud cache. UI thread;
// made by make_shared.
class RenameDocumentViewModel final : public Shared::Foundation::ViewModelBase2,
                                      public std::enable_shared_from_this<RenameDocumentViewModel>
{
public:
    // The limit is inclusive: a title of 150 units can be sent, one of 151 cannot.
    static constexpr int MaxTitleSize = 150;
    // Used as both width and height of the requested thumbnail.
    static constexpr int MaxThumbnailDimension = 185;

    // Throws ArgumentNullException naming "documentService",
    // "documentResourceService" or "screen", in that order.
    RenameDocumentViewModel(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                            std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
                            std::shared_ptr<Services::IUIThreadService> uiThreadService,
                            std::shared_ptr<AppData::UI::ActiveScreenState> screen,
                            Cloud::Data::DocumentMetaDataDto metadata);
    ~RenameDocumentViewModel() override;

    // Loads the thumbnail; its failure reaches the caller.
    Shared::Types::Async::SharedTask<void> Initialize();

    const QString& Title() const { return _title; }
    // Takes the value as it is, even when too long; the limit shows up as a form error and a
    // disabled command instead of cut text.
    void SetTitle(const QString& value) { SetValue(_title, value, "Title"); }
    const QString& TitleLimitText() const { return _titleLimitText; }
    bool IsFormError() const { return _isFormError; }
    void SetIsFormError(bool value) { SetValue(_isFormError, value, "IsFormError"); }
    bool IsActionError() const { return _isActionError; }
    bool IsUpdating() const { return _isUpdating; }
    const QImage& Thumbnail() const { return _thumbnail; }
    const Cloud::Data::DocumentMetaDataDto& Metadata() const { return _metadata; }

    // Within the limit and not blank once trimmed: a blank title would
    // leave the document nameless.
    bool CanDoUpdate() const;
    // Does not ask CanDoUpdate itself; the update command does that before a run. A failed request
    // is logged and shown as IsActionError, not passed on to the caller.
    Shared::Types::Async::SharedTask<void> DoUpdate();
    void DoCancel();

    Shared::Foundation::RelayCommand<void>& UpdateCommand() { return _updateCommand; }
    Shared::Foundation::RelayCommand<void>& CancelCommand() { return _cancelCommand; }

    static const Shared::Foundation::Qml::BindingTable<RenameDocumentViewModel>& Bindings();

private:
    // Brings the counter text, the form error and the update command in line with _title.
    void OnTitleChanged();

    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<Cloud::Services::IDocumentResourceService> _documentResourceService;
    // May be null.
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    // Stays as it was when the dialog opened, so after a rename its Title is still the old one.
    Cloud::Data::DocumentMetaDataDto _metadata;
    QString _title;
    QString _titleLimitText;
    // Concerns the length alone: a blank title disables the command without setting this flag.
    bool _isFormError = false;
    // Tells of a failed request, and is cleared when the next one starts.
    bool _isActionError = false;
    bool _isUpdating = false;
    QImage _thumbnail;
    Shared::Foundation::RelayCommand<void> _updateCommand;
    Shared::Foundation::RelayCommand<void> _cancelCommand;
    // Subscription to the model's own PropertyChanged.
    Shared::Types::Framework::EventConnection _ownChanges;
};

} // namespace Kestrova::Views::Dashboard::v2::RenameDocument
