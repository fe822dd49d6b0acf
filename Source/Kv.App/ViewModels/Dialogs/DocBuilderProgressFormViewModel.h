#pragma once

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Framework/Dialogs/DialogOperationBase.h"

#include "Kv.Shared.Document/BuildDocumentsData.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QString>

#include <memory>
#include <stop_token>

namespace Kestrova::Services {
class IFiles;
class IUIThreadService;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::ViewModels::Dialogs {

// Runs one build of the builder into its target file, shows how far it
// got and can stop it. Completed when written, cancelled when stopped,
// failed with the build's error otherwise.
class DocBuilderProgressFormViewModel final : public DialogOperationBase,
                                              public Shared::Foundation::NotifyBase2,
                                              public std::enable_shared_from_this<DocBuilderProgressFormViewModel>
{
public:
    // Throws ArgumentNullException ("fileController", "uiThreadService").
    DocBuilderProgressFormViewModel(std::shared_ptr<Services::IFiles> fileController,
                                    std::shared_ptr<Services::IUIThreadService> uiThreadService, QString documentTitle,
                                    std::shared_ptr<Shared::Services::Storage::IFile> file,
                                    Shared::Document::BuildDocumentsData buildData);

    int Id() const override { return static_cast<int>(Framework::Views::ViewType::DocBuilderProgressModal); }

    const QString& DocumentTitle() const { return _documentTitle; }
    int PageCount() const { return _pageCount; }
    double PercentComplete() const { return _percentComplete; }
    int PageIndicatorPageNumber() const { return _pageIndicatorPageNumber; }
    QString PageIndicatorText() const;

    // Starts the build once; later calls do nothing.
    Shared::Types::Async::SharedTask<void> OnBuild();
    // Any thread: the build's percent, shown on the UI thread.
    void ProgressAction(double percent);
    void OnCancel();

    Shared::Foundation::DelegateCommand<> CommandBuild;
    Shared::Foundation::DelegateCommand<> CommandCancel;

    static const Shared::Foundation::Qml::BindingTable<DocBuilderProgressFormViewModel>& Bindings();

private:
    void SetProgress(double percent);

    std::shared_ptr<Services::IFiles> _fileController;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    QString _documentTitle;
    std::shared_ptr<Shared::Services::Storage::IFile> _file;
    Shared::Document::BuildDocumentsData _buildData;
    int _pageCount = 0;
    double _percentComplete = 0;
    int _pageIndicatorPageNumber = 0;
    // Made with the form, so a cancel before the build starts is kept.
    std::stop_source _tokenSource;
};

// Asks for the pages of one source document to keep, as a page-list text.
// Done completes the task, Cancel cancels it; the caller reads FilterString.
class DocBuilderFilterFormViewModel final : public DialogOperationBase, public Shared::Foundation::NotifyBase2
{
public:
    DocBuilderFilterFormViewModel() : DocBuilderFilterFormViewModel(QString(), 0, QString()) {}
    DocBuilderFilterFormViewModel(QString documentTitle, int pageCount, QString filterString);

    int Id() const override { return static_cast<int>(Framework::Views::ViewType::DocBuilderFilterModal); }

    const QString& DocumentTitle() const { return _documentTitle; }
    int PageCount() const { return _pageCount; }
    // "(10 pages)".
    QString PageCountText() const;
    const QString& FilterString() const { return _filterString; }
    void SetFilterString(const QString& value) { SetValue(_filterString, value, "FilterString"); }

    void OnDone();
    void OnCancel();

    Shared::Foundation::DelegateCommand<> CommandDone;
    Shared::Foundation::DelegateCommand<> CommandCancel;

    static const Shared::Foundation::Qml::BindingTable<DocBuilderFilterFormViewModel>& Bindings();

private:
    QString _documentTitle;
    int _pageCount = 0;
    QString _filterString;
};

} // namespace Kestrova::ViewModels::Dialogs
