#pragma once

#include "Kv.App/Services/IDialogService.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace Kestrova::Testing {

// Answers every dialog at once: each confirmation with Answer, a choice of
// three with nothing. Keeps each OK-only message as "title / message".
// Tests override the dialogs they watch or answer otherwise.
class RecordingDialogs : public Services::IDialogService
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    SharedTask<void> ShowMessageOkOnly(QString title, QString message) override
    {
        Shown.append(title + QStringLiteral(" / ") + message);
        co_return;
    }
    SharedTask<bool> ShowYesNoConfirmation(QString, QString) override { co_return Answer; }
    SharedTask<bool> Show2ButtonConfirmation(QString, QString, QString, QString) override { co_return Answer; }
    SharedTask<std::optional<bool>> Show3ButtonConfirmation(QString, QString, QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    SharedTask<void> ShowDialogWithSelectableContent(QString, QString, QString, Command, QString, Command, QString,
                                                     Command) override
    {
        co_return;
    }

    QStringList Shown;
    bool Answer = false;

protected:
    Services::IManagedDialogService& ManagedDialogs() override { throw std::logic_error("not used"); }
};

} // namespace Kestrova::Testing
