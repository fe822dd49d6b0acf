#pragma once

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Framework/Dialogs/DialogOperationBase.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QString>

namespace Kestrova::ViewModels::Dialogs {

// A form asking for one text, with an optional delete button.
class TextEntryViewModel final : public DialogOperationBase
{
public:
    // The caller changes what it needs; the rest reads as a plain entry.
    struct Options
    {
        QString Title = Shared::Services::Localization::Localizer::Localize(QStringLiteral("TextEntry"));
        QString SubmitLabel = Shared::Services::Localization::Localizer::Localize(QStringLiteral("Submit"));
        QString DeleteLabel = Shared::Services::Localization::Localizer::Localize(QStringLiteral("Delete"));
        QString CancelLabel = Shared::Services::Localization::Localizer::Localize(QStringLiteral("Cancel"));
        // The text starts selected.
        bool AutoSelect = true;
        bool CanDelete = false;
    };

    TextEntryViewModel() : TextEntryViewModel(Options{}) {}
    explicit TextEntryViewModel(Options options) : _options(std::move(options)) {}

    const Options& FormOptions() const { return _options; }
    int Id() const override { return static_cast<int>(Framework::Views::ViewType::TextEntryModal); }
    const QString& Text() const { return _text; }
    void SetText(QString value) { _text = std::move(value); }
    // True once the user chose delete.
    bool IsDeleted() const { return _isDeleted; }

    // Only a text with more than white space can be submitted.
    bool CanSubmit() const { return !IsClosed() && !_text.trimmed().isEmpty(); }
    void Submit()
    {
        if (CanSubmit())
            Close();
    }
    // Only when the form offers it.
    void Delete();

private:
    Options _options;
    QString _text;
    bool _isDeleted = false;
};

} // namespace Kestrova::ViewModels::Dialogs
