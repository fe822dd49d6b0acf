/*
 * Asks whether redactions are to be applied before a save, and records the answer without applying
 * or saving anything itself. The count drives the headline: a change of the count is noticed
 * through the object's own PropertyChanged event, which builds the localized text again. Each of
 * the two commands stores its result and closes the modal, so the owner reads Result after the
 * closing.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QString>

#include <memory>

namespace Kestrova::Services {

enum class RedactionSaveModalResult {
    // Closed without a choice.
    NoResult = 0,
    // Stored by ApplyAndSaveCommand.
    IsApplyRedactionsThenSave = 1,
    // Stored by SaveOnlyCommand.
    IsSaveOnly = 2,
};

// The question before saving a document that still holds redaction
// previews: apply them first, or save them as they are. Closing the modal
// any other way leaves the result at NoResult. UI thread only.
class RedactionSaveModalViewModel final : public ::Kestrova::Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException naming "modalService".
    explicit RedactionSaveModalViewModel(std::shared_ptr<Modal::IModalService> modalService)
        : ApplyAndSaveCommand([this] { Answer(RedactionSaveModalResult::IsApplyRedactionsThenSave); }),
          SaveOnlyCommand([this] { Answer(RedactionSaveModalResult::IsSaveOnly); }),
          _modalService(std::move(modalService))
    {
        ::Kestrova::Shared::Diagnostics::Guard::IsNotNull(_modalService, "modalService");
        // The handler reacts to the count's name only, so the change of the headline that it
        // causes does not start it again. Setting the count from 0 to 3, for example, leads to a
        // headline made with 3.
        _selfChanged = PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QLatin1String("RedactionPreviewAnnotationsInDocumentCount"))
                UpdateHeadline();
        });
        // The count starts at 0 without a change event, so the first headline has to be made here.
        UpdateHeadline();
    }

    RedactionSaveModalResult Result() const { return _result; }
    // A plain store: unlike the two setters below, it does not go through SetValue.
    void SetResult(RedactionSaveModalResult value) { _result = value; }
    int RedactionPreviewAnnotationsInDocumentCount() const { return _count; }
    void SetRedactionPreviewAnnotationsInDocumentCount(int value)
    {
        SetValue(_count, value, "RedactionPreviewAnnotationsInDocumentCount");
    }
    QString HeadlineTextDisplay() const { return _headline; }
    void SetHeadlineTextDisplay(const QString& value) { SetValue(_headline, value, "HeadlineTextDisplay"); }

    ::Kestrova::Shared::Foundation::RelayCommand<> ApplyAndSaveCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> SaveOnlyCommand;

    // Markup finds the members under these names, so renaming one here means renaming it in the
    // markup too. The result is not among them. The table is built on the first call and then
    // shared by all instances.
    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<RedactionSaveModalViewModel>& Bindings()
    {
        using M = RedactionSaveModalViewModel;
        static const auto table =
            ::Kestrova::Shared::Foundation::Qml::BindingTable<M>()
                .Property("RedactionPreviewAnnotationsInDocumentCount", &M::RedactionPreviewAnnotationsInDocumentCount)
                .Property("HeadlineTextDisplay", &M::HeadlineTextDisplay)
                .Command("ApplyAndSaveCommand", &M::ApplyAndSaveCommand)
                .Command("SaveOnlyCommand", &M::SaveOnlyCommand);
        return table;
    }

private:
    void UpdateHeadline()
    {
        SetHeadlineTextDisplay(::Kestrova::Shared::Services::Localization::Localizer::LocalizeByKeyOrDefaultRaw(
            QStringLiteral("YouHaveRedactionsWithCount"), _count));
    }

    // The result must be stored before Close, because code that runs on closing may read it and
    // this object may be gone afterwards.
    void Answer(RedactionSaveModalResult result)
    {
        _result = result;
        // Copy: closing may release this object.
        const auto modals = _modalService;
        modals->Close();
    }

    std::shared_ptr<Modal::IModalService> _modalService;
    RedactionSaveModalResult _result = RedactionSaveModalResult::NoResult;
    int _count = 0;
    QString _headline;
    ::Kestrova::Shared::Types::Framework::EventConnection _selfChanged;
};

} // namespace Kestrova::Services
