#pragma once

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/ViewModels/Dialogs/DialogOperationBase.h"

#include <QString>

namespace Kestrova::ViewModels::Dialogs {

// A form asking for one text, with an optional delete button.
class TextEntryViewModel final : public DialogOperationBase
{
public:
    struct Options
    {
        QString Title;
        QString SubmitLabel;
        QString DeleteLabel;
        QString CancelLabel;
        // The text starts selected.
        bool AutoSelect = false;
        bool CanDelete = false;
    };

    explicit TextEntryViewModel(Options options) : _options(std::move(options)) {}

    const Options& FormOptions() const { return _options; }
    int Id() const override { return static_cast<int>(Framework::Views::ViewType::TextEntryModal); }
    const QString& Text() const { return _text; }
    void SetText(QString value) { _text = std::move(value); }
    // True once the user chose delete.
    bool IsDeleted() const { return _isDeleted; }

    void Submit() { Close(); }
    // Only when the form offers it.
    void Delete();

private:
    Options _options;
    QString _text;
    bool _isDeleted = false;
};

} // namespace Kestrova::ViewModels::Dialogs
