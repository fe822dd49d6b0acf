/*
 * Checks the typed title, sends it as a rename request and closes the dialog once the request
 * succeeds. A change of Title comes back through the model's own PropertyChanged subscription,
 * which renews the counter text, the form error and the update command. The flag _isUpdating links
 * DoUpdate to CanDoUpdate, so the command is off while a request runs. The two coroutines hold a
 * reference to the model while they wait.
 */
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"


namespace Kestrova::Views::Dashboard::v2::RenameDocument {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

RenameDocumentViewModel::RenameDocumentViewModel(
    std::shared_ptr<Cloud::Services::IDocumentService> documentService,
    std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService, std::shared_ptr<AppData::UI::ActiveScreenState> screen,
    Cloud::Data::DocumentMetaDataDto metadata)
    : _documentService(std::move(documentService)),
      _documentResourceService(std::move(documentResourceService)),
      _uiThreadService(std::move(uiThreadService)),
      _screen(std::move(screen)),
      _metadata(std::move(metadata)),
      _updateCommand([this] { Shared::Types::Async::FireAndForget(DoUpdate(), QStringLiteral("Unable to rename")); },
                     [this] { return CanDoUpdate(); }),
      _cancelCommand([this] { DoCancel(); })
{
    // The UI thread service is not checked, since null is allowed: title changes are then handled
    // on the spot.
    Guard::IsNotNull(_documentService, "documentService");
    Guard::IsNotNull(_documentResourceService, "documentResourceService");
    Guard::IsNotNull(_screen, "screen");
    // The fields are set directly, before the subscription exists, so the counter and the form
    // error are worked out here as OnTitleChanged would. A stored title of 151 units opens with
    // "151 / 150" and the form error on.
    _title = _metadata.Title;
    _titleLimitText = QStringLiteral("%1 / %2").arg(_title.size()).arg(MaxTitleSize);
    _isFormError = _title.size() > MaxTitleSize;
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) {
        // OnTitleChanged sets further properties itself; without this filter their notices would
        // run it again.
        if (name != u"Title")
            return;
        if (_uiThreadService)
            _uiThreadService->Invoke([this] { OnTitleChanged(); }, false);
        else
            OnTitleChanged();
    });
}

RenameDocumentViewModel::~RenameDocumentViewModel()
{
    // The handler captures this, so it is cut off before the fields it reads are destroyed.
    _ownChanges.Disconnect();
}

SharedTask<void> RenameDocumentViewModel::Initialize()
{
    // Keeps the model alive if the dialog closes while the thumbnail is loading.
    auto self = shared_from_this();
    auto loading = _documentResourceService->GetSizedThumbnail(_metadata, MaxThumbnailDimension, MaxThumbnailDimension);
    QImage thumbnail = co_await std::move(loading);
    SetValue(_thumbnail, std::move(thumbnail), "Thumbnail");
}

void RenameDocumentViewModel::OnTitleChanged()
{
    // QString::size counts UTF-16 units, so an emoji outside the basic plane takes two of the 150.
    SetValue(_titleLimitText, QStringLiteral("%1 / %2").arg(_title.size()).arg(MaxTitleSize), "TitleLimitText");
    SetIsFormError(_title.size() > MaxTitleSize);
    _updateCommand.Refresh();
}

bool RenameDocumentViewModel::CanDoUpdate() const
{
    // One request at a time: a second Enter while the first runs sends nothing.
    return !_isUpdating && _title.size() <= MaxTitleSize && !_title.trimmed().isEmpty();
}

SharedTask<void> RenameDocumentViewModel::DoUpdate()
{
    auto self = shared_from_this();
    SetValue(_isActionError, false, "IsActionError");
    SetValue(_isUpdating, true, "IsUpdating");
    _updateCommand.Refresh();
    // A copy, because the title can be edited while the request runs; the log then names the title
    // that was sent.
    const QString title = _title;
    bool renamed = false;
    try {
        auto renaming = _documentService->RenameDocument(_metadata.Id, title, QString());
        co_await std::move(renaming);
        // Noted in a flag so that closing the dialog happens outside the try, where its own
        // failure is not logged as a failed rename.
        renamed = true;
    } catch (...) {
        Logger::WithException(std::current_exception())
            .WithProperty(QStringLiteral("documentId"), _metadata.Id)
            .WithProperty(QStringLiteral("title"), title)
            .AsError(QStringLiteral("Failed to rename document"))
            .Write();
    }
    // On failure the dialog stays open with the typed title, ready for another attempt.
    if (renamed)
        _screen->CloseActiveModalView();
    else
        SetValue(_isActionError, true, "IsActionError");
    SetValue(_isUpdating, false, "IsUpdating");
    // CanDoUpdate reads _isUpdating, so the command is refreshed after the flag drops, just as
    // after it was raised.
    _updateCommand.Refresh();
}

void RenameDocumentViewModel::DoCancel()
{
    _screen->CloseActiveModalView();
}

const Shared::Foundation::Qml::BindingTable<RenameDocumentViewModel>& RenameDocumentViewModel::Bindings()
{
    using VM = RenameDocumentViewModel;
    // Built on the first call and shared by all instances. The names must match those given to
    // SetValue, which announces changes under them.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Title", &VM::Title, &VM::SetTitle)
            .Property("TitleLimitText", &VM::TitleLimitText)
            .Property("IsFormError", &VM::IsFormError, &VM::SetIsFormError)
            .Property("IsActionError", &VM::IsActionError)
            .Property("IsUpdating", &VM::IsUpdating)
            .Property("Thumbnail", [](const VM& vm) { return BlankDocument::TemplatePictures::Publish(vm.Thumbnail()); })
            .Property("MaxTitleSize", [](const VM&) { return MaxTitleSize; })
            .Property("MaxThumbnailDimension", [](const VM&) { return MaxThumbnailDimension; })
            .Command("UpdateCommand", &VM::UpdateCommand)
            .Command("CancelCommand", &VM::CancelCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::RenameDocument
