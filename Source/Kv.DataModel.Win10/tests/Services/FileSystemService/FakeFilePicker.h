/*
 * Stands in for the real dialogs in service tests: a test fills the answers, runs the code, then
 * reads the dialog count and the arguments that arrived last. The single-path pickers share one
 * private coroutine that records and answers, while the multi-file picker records for itself and
 * hands back the whole list.
 */
#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"

namespace Kestrova::Services::Testing {

// Answers every dialog with the path it was given and counts the dialogs.
class FakeFilePicker final : public IFilePickerFacade
{
public:
    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList, QString startFolder) override
    {
        // With no answers value(0) gives a null QString, which plays a cancelled dialog.
        return Answer(startFolder, Answers.value(0));
    }
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList, QString startFolder) override
    {
        ++Shown;
        LastStartFolder = startFolder;
        co_return Answers;
    }
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices, QString startFolder, QString suggested) override
    {
        LastSuggested = suggested;
        return Answer(startFolder, Answers.value(0));
    }
    Shared::Types::Async::SharedTask<QString> PickFolder(QString startFolder) override
    {
        return Answer(startFolder, Answers.value(0));
    }

    QStringList Answers;
    int Shown = 0;
    QString LastStartFolder;
    QString LastSuggested;

private:
    Shared::Types::Async::SharedTask<QString> Answer(QString startFolder, QString answer)
    {
        ++Shown;
        LastStartFolder = startFolder;
        co_return answer;
    }
};

} // namespace Kestrova::Services::Testing
