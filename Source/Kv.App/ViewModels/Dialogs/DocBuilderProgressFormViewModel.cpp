/*
 * Runs a document build behind a form and ends the form's task with the build's outcome; a second,
 * smaller form edits a filter text. The build command starts a coroutine that gives the file
 * service a stop token and a percent callback. Percents come back through ProgressAction, which
 * hands them to the UI thread service before they touch bound properties. Once a build runs,
 * cancelling only requests a stop, and the coroutine ends the form when the build returns. The
 * build command's enabled flag doubles as the mark that no build has started, so it must be
 * cleared before the build begins.
 */
#include "Kv.App/ViewModels/Dialogs/DocBuilderProgressFormViewModel.h"

#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::ViewModels::Dialogs {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::OperationCanceledException;
using Shared::Types::Async::SharedTask;

// Both commands capture a bare this, so they must not run after the form is gone. The form must
// also be owned by a shared_ptr before a build, since OnBuild calls shared_from_this, which throws
// std::bad_weak_ptr otherwise.
DocBuilderProgressFormViewModel::DocBuilderProgressFormViewModel(
    std::shared_ptr<Services::IFiles> fileController, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    QString documentTitle, std::shared_ptr<Shared::Services::Storage::IFile> file,
    Shared::Document::BuildDocumentsData buildData)
    : CommandBuild([this] { Shared::Types::Async::FireAndForget(OnBuild(), QStringLiteral("Unable to build the document")); }),
      CommandCancel([this] { OnCancel(); })
{
    Guard::IsNotNull(fileController, "fileController");
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    _fileController = std::move(fileController);
    _uiThreadService = std::move(uiThreadService);
    _documentTitle = std::move(documentTitle);
    _file = std::move(file);
    _buildData = std::move(buildData);
    // Counted on the member, because the parameter was moved from just above.
    _pageCount = _buildData.PageCount();
}

QString DocBuilderProgressFormViewModel::PageIndicatorText() const
{
    return Localizer::LocalizeUsing(QStringLiteral("DocBuilderPageIndicatorText"), _pageIndicatorPageNumber, _pageCount);
}

SharedTask<void> DocBuilderProgressFormViewModel::OnBuild()
{
    if (!CommandBuild.IsEnabled() || IsClosed())
        co_return;
    // Cleared before the first suspension, so a second press during the build returns at the check
    // above and OnCancel can tell that a build has begun.
    CommandBuild.SetIsEnabled(false);
    // Held in the coroutine frame, this keeps the form and its members alive across the co_await.
    auto self = shared_from_this();
    const std::stop_token token = _tokenSource.get_token();
    if (token.stop_requested()) {
        Cancel();
        co_return;
    }
    // The callback gets a weak pointer, so a callback that outlives the build neither keeps the
    // form alive nor reaches a destroyed one.
    std::weak_ptr<DocBuilderProgressFormViewModel> weak = self;
    std::exception_ptr failure;
    try {
        auto building = _fileController->BuildDocument(_documentTitle, _file, _buildData, token, [weak](double percent) {
            if (auto form = weak.lock())
                form->ProgressAction(percent);
        });
        co_await std::move(building);
    } catch (...) {
        failure = std::current_exception();
    }
    // A build that finishes in spite of a stop request still counts as completed.
    if (!failure) {
        Close();
        co_return;
    }
    // A stopped build may fail with some other error, so a requested stop is enough to count as
    // cancelled. An OperationCanceledException counts too, even when this form asked for no stop.
    bool cancelled = token.stop_requested();
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr. Other types are
        // swallowed here, as failure still holds them for the log and for Fail.
        std::rethrow_exception(failure);
    } catch (const OperationCanceledException&) {
        cancelled = true;
    } catch (...) {
    }
    if (cancelled) {
        Cancel();
        co_return;
    }
    Logger::WithException(failure).AsError(QStringLiteral("DocBuilder: Failed to build document.")).Write();
    Fail(failure);
}

void DocBuilderProgressFormViewModel::ProgressAction(double percent)
{
    // The strong reference travels with the posted call, so the form still exists when SetProgress
    // runs.
    auto self = shared_from_this();
    _uiThreadService->Invoke([self, percent] { self->SetProgress(percent); }, false);
}

void DocBuilderProgressFormViewModel::SetProgress(double percent)
{
    SetValue(_percentComplete, percent, "PercentComplete");
    // Rounds down to pages fully reached: 10 pages at 99 percent give 9.9 and show 9, so 10
    // appears only at 100 percent.
    const double reached = std::trunc(static_cast<double>(_pageCount) * percent / 100.0);
    // Converting a NaN or a double outside int's range to int is undefined, so non-finite values
    // become 0 and the rest are clamped first.
    const int page = std::isfinite(reached) ? static_cast<int>(std::clamp(reached, -1e9, 1e9)) : 0;
    // The indicator text is computed on read and stored nowhere, so its change has to be raised by
    // hand, and only when the page number moves.
    if (page != _pageIndicatorPageNumber) {
        SetValue(_pageIndicatorPageNumber, page, "PageIndicatorPageNumber");
        RaisePropertyChanged("PageIndicatorText");
    }
}

void DocBuilderProgressFormViewModel::OnCancel()
{
    CommandCancel.SetIsEnabled(false);
    _tokenSource.request_stop();
    // Nothing runs yet: the form ends here.
    if (CommandBuild.IsEnabled()) {
        CommandBuild.SetIsEnabled(false);
        Cancel();
    }
}

// Built on the first call and shared by all instances. The progress names must stay equal to those
// raised in SetProgress.
const Shared::Foundation::Qml::BindingTable<DocBuilderProgressFormViewModel>& DocBuilderProgressFormViewModel::Bindings()
{
    using VM = DocBuilderProgressFormViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("DocumentTitle", &VM::DocumentTitle)
                                  .Property("PageCount", &VM::PageCount)
                                  .Property("PercentComplete", &VM::PercentComplete)
                                  .Property("PageIndicatorPageNumber", &VM::PageIndicatorPageNumber)
                                  .Property("PageIndicatorText", &VM::PageIndicatorText)
                                  .Command("CommandBuild", &VM::CommandBuild)
                                  .Command("CommandCancel", &VM::CommandCancel);
    return table;
}

DocBuilderFilterFormViewModel::DocBuilderFilterFormViewModel(QString documentTitle, int pageCount, QString filterString)
    : CommandDone([this] { OnDone(); }), CommandCancel([this] { OnCancel(); }),
      _documentTitle(std::move(documentTitle)), _pageCount(pageCount), _filterString(std::move(filterString))
{
}

// A count of 1 takes the singular word; 0 and 10 take the plural.
QString DocBuilderFilterFormViewModel::PageCountText() const
{
    const QString word = Localizer::Localize(_pageCount == 1 ? QStringLiteral("Page") : QStringLiteral("Pages")).toLower();
    return QStringLiteral("(%1 %2)").arg(_pageCount).arg(word);
}

// Both commands go off before the task ends, so code resumed by the task finds the form already
// answered.
void DocBuilderFilterFormViewModel::OnDone()
{
    CommandDone.SetIsEnabled(false);
    CommandCancel.SetIsEnabled(false);
    Close();
}

// The edited filter text is not put back, so a caller must tell a cancel from the task and not
// from the text.
void DocBuilderFilterFormViewModel::OnCancel()
{
    CommandCancel.SetIsEnabled(false);
    CommandDone.SetIsEnabled(false);
    Cancel();
}

const Shared::Foundation::Qml::BindingTable<DocBuilderFilterFormViewModel>& DocBuilderFilterFormViewModel::Bindings()
{
    using VM = DocBuilderFilterFormViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("DocumentTitle", &VM::DocumentTitle)
                                  .Property("PageCount", &VM::PageCount)
                                  .Property("PageCountText", &VM::PageCountText)
                                  .Property("FilterString", &VM::FilterString, &VM::SetFilterString)
                                  .Command("CommandDone", &VM::CommandDone)
                                  .Command("CommandCancel", &VM::CommandCancel);
    return table;
}

} // namespace Kestrova::ViewModels::Dialogs
