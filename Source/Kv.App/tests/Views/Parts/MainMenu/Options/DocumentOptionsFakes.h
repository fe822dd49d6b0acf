/*
 * Supplies the fakes and the fixture for tests of the options menu. The fakes stand in for the
 * services the menu takes and write what they are asked into public lists or counters, which a
 * test reads afterwards. OptionsFixture owns one of each, builds document contexts over files on
 * disk and can assemble an OptionsViewModel from all of them. SetUp() has to run before ui, chrome
 * or appSettings are used. Work posted to the UI thread takes effect only when a test runs the
 * event loop, which Settle() does.
 */
#pragma once

#include "Data/ContextDocFixture.h"
#include "Services/RecordingDialogs.h"
#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Ticket/ITicketService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IDocOptVMDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsViewModel.h"
#include "Kv.App/Views/Workspace/IMain.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "KvTesting/Document/OnlineDocument.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <stdexcept>

namespace Kestrova::Views::Parts::MainMenu::Options::Testing {

template <typename T>
using SharedTask = Shared::Types::Async::SharedTask<T>;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

// The workspace's document operations, each recorded as "Name:<id>"; an
// operation named in Failing throws, one named in Cancelling is cancelled.
class OptionsMain final : public Workspace::IMain
{
public:
    const Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::DocLayoutMode>>&
    DefaultPresentationMode() const override
    {
        // The default layout and fit are left without a value, so nothing here imposes a
        // preference.
        return _layout;
    }
    const Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::PageFitMode>>&
    DefaultPageViewMode() const override
    {
        return _fit;
    }
    const std::vector<Shared::Document::PaperSize>& GetPageSizes() const override { return _sizes; }
    const std::vector<Data::ColorOption>& GetColorOptions() const override { return _colours; }
    Shared::Foundation::ICommand& GetCommandShowWorkspace() override { return _none; }
    Shared::Foundation::ICommand& GetCommandShowHelp() override { return _none; }
    Shared::Foundation::ICommand& GetCommandOpenFilesBrowser() override { return _none; }
    std::function<void()> GetShowHelp() const override { return {}; }
    // Not a coroutine, so the exception leaves the call itself and not a task; a test that strays
    // here fails at the point of the call.
    SharedTask<OpenResponse> OpenFile(std::shared_ptr<UserFile>, bool) override { throw std::logic_error("not used"); }
    SharedTask<OpenResponse> OpenOnlineFile(std::shared_ptr<UserFile>, QString) override
    {
        throw std::logic_error("not used");
    }
    SharedTask<bool> Save(QUuid id) override { co_return Run("Save", id); }
    SharedTask<bool> SaveAs(QUuid id) override { co_return Run("SaveAs", id); }
    SharedTask<bool> SaveAsAdvanced(QUuid id) override { co_return Run("SaveAsAdvanced", id); }
    SharedTask<void> SaveAndCloseDocument(QUuid id) override { Run("SaveAndCloseDocument", id); co_return; }
    SharedTask<bool> ShowPrintDialog(QUuid id) override { co_return Run("ShowPrintDialog", id); }
    SharedTask<void> ShareDoc(QUuid id) override { Run("ShareDoc", id); co_return; }
    SharedTask<void> ExportUserMarkup(QUuid id) override { Run("ExportUserMarkup", id); co_return; }
    SharedTask<Shared::Foundation::LightweightBitmap> GetDocumentAsBitmap() override { throw std::logic_error("not used"); }
    // Completes without an entry in Calls, so a paste can't be checked through this fake.
    SharedTask<void> Paste(Shared::Types::Geometry::Point2D, std::shared_ptr<Shared::Document::IPage>) override
    {
        co_return;
    }
    SharedTask<void> FlattenAnnots(QUuid id) override { Run("FlattenAnnots", id); co_return; }
    SharedTask<void> ClearAnnots(QUuid id) override
    {
        // Recorded before the wait, so a test can see that the clearing has begun while it is
        // still held. A failure or cancellation is thrown here and never gets to the gate.
        Run("ClearAnnots", id);
        if (ClearGate)
            co_await ClearGate->Task();
    }
    SharedTask<void> ImportXfdf(QUuid id) override { Run("ImportXfdf", id); co_return; }
    SharedTask<void> ExportXfdf(QUuid id) override { Run("ExportXfdf", id); co_return; }

    // Shared path of the recorded operations. The call is listed first, then OnRun is told, then
    // Failing and Cancelling are looked up. A refused operation therefore still appears in Calls,
    // and a name in both lists fails and is not cancelled. It returns true whenever it returns at
    // all, which the bool operations pass on as success.
    bool Run(const char* name, QUuid id)
    {
        Calls.append(QString::fromLatin1(name) + u':' + id.toString(QUuid::WithoutBraces));
        // Runs before the two lists are read, so the callback can still add this name to one of
        // them and make the current operation fail.
        if (OnRun)
            OnRun(QString::fromLatin1(name));
        if (Failing.contains(QString::fromLatin1(name)))
            throw std::runtime_error("the workspace refused");
        if (Cancelling.contains(QString::fromLatin1(name)))
            throw Shared::Types::Async::OperationCanceledException();
        return true;
    }

    // Entries stay in the order of the calls; the id is written without braces, and expected
    // strings must be built the same way.
    QStringList Calls;
    QStringList Failing;
    QStringList Cancelling;
    // Called as each operation starts.
    std::function<void(const QString&)> OnRun;
    // Empty by default, and ClearAnnots then finishes at once. Fill it before the call to keep the
    // task pending, and complete it to let the task end.
    std::optional<Shared::Types::Async::TaskCompletionSource<void>> ClearGate;

private:
    Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::DocLayoutMode>> _layout;
    Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::PageFitMode>> _fit;
    std::vector<Shared::Document::PaperSize> _sizes{Shared::Document::PaperSize::A4(), Shared::Document::PaperSize::USLetter()};
    std::vector<Data::ColorOption> _colours;
    // One command that does nothing, shared by the three getters that return it by reference.
    Shared::Foundation::RelayCommand<> _none{[] {}};
};

// Stands for the menu's owner: a test sets Selected to choose the document, and an empty value
// means none is selected.
class OptionsOwner final : public IDocOptVMDelegate
{
public:
    std::optional<QUuid> GetSelectedDocId() override { return Selected; }
    bool GetShowAnnotations() override { return Show; }
    void SetShowAnnotations(bool show) override
    {
        Show = show;
        // Each call is appended, even one that repeats the current value, so needless updates show
        // up here.
        Shown.append(show);
    }
    std::optional<QUuid> Selected;
    bool Show = true;
    QList<bool> Shown;
};

// Document lookup by id. An unknown id gives a null pointer, because QMap::value() returns a
// default value for a missing key.
class OptionsDocs final : public Services::IDocumentsReadOnly
{
public:
    std::shared_ptr<ContextDoc> GetDocById(QUuid docId) const override { return Docs.value(docId); }
    QUuid Add(std::shared_ptr<ContextDoc> doc)
    {
        // The key is the document's own id, so adding another context with the same id replaces
        // the earlier one.
        Docs.insert(doc->DocId(), doc);
        return doc->DocId();
    }
    QMap<QUuid, std::shared_ptr<ContextDoc>> Docs;
};

// Notes which dialogs were asked for, as the number of the enumerator; a raised host issue leaves
// no trace.
class OptionsTickets final : public Services::Ticket::ITicketService
{
public:
    SharedTask<void> RaiseDocumentHostIssue(std::shared_ptr<Services::IDocumentHost>) override { co_return; }
    void PromptDialog(Enumerations::TicketDialogType type) override { Prompted.append(static_cast<int>(type)); }
    QList<int> Prompted;
};

// Both ways to launch a target end in one list, while opening the file explorer or the help is
// accepted and not noted.
class OptionsNavigation final : public Services::INavigationService
{
public:
    SharedTask<void> LaunchUri(QString url) override
    {
        Launched.append(url);
        co_return;
    }
    SharedTask<void> LaunchUri(QUrl uri) override
    {
        // The text is what QUrl::toString() gives, which can differ in its escaping from the
        // string the URL was made from.
        Launched.append(uri.toString());
        co_return;
    }
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override { co_return; }
    QStringList Launched;
};

// Counts the modals shown and drops their content. The task completes at once, as if the modal had
// been dealt with, and VisibleContent() stays null even after a ShowModal().
class OptionsModals final : public Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent>, bool) override
    {
        ++Shown;
        co_return;
    }
    void Close() override {}
    void GoBack() override {}
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
    int Shown = 0;
};

class OptionsFlyouts final : public Services::IFlyoutManager
{
public:
    void DoFlyoutOpenClose(QObject*, bool isOpen, Services::FlyoutLocation location, bool) override
    {
        // Opening at the location whose number is 2 is noted as "1@2", closing it as "0@2". The
        // target object and the last flag are not kept.
        Calls << QStringLiteral("%1@%2").arg(isOpen).arg(static_cast<int>(location));
    }
    void CloseOpenFlyouts() override {}
    QStringList Calls;
};

// Only counts the requests; nothing is closed by them.
class OptionsLightDismiss final : public Services::IManagedLightDismissService
{
public:
    void DoLightDismiss() override { ++Dismissed; }
    int Dismissed = 0;
};

class OptionsDialogs final : public ::Kestrova::Testing::RecordingDialogs
{
};

// Turns every opened cloud document into an online one over its file.
class WrappingOnlineDocuments final : public Services::IOnlineDocumentFactory
{
public:
    SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument> pdf, QString) override
    {
        // The two strings are ignored, so the result depends on the PDF alone, whose ownership
        // moves into the wrapper.
        co_return ::Kestrova::Testing::Document::OnlineDocument::Wrap(std::move(pdf));
    }
};

// Real contexts over fake PDFs in a folder of their own, and every service
// the options menu takes, recorded.
class OptionsFixture : public Shared::Canvas::Model::Testing::ContextDocFixture
{
protected:
    using FakePdf = Shared::Canvas::Model::Testing::FakePdf;

    void SetUp() override
    {
        // The base fixture is set up first; the services below are then built in order, since
        // chrome takes the settings made just before it.
        ContextDocFixture::SetUp();
        ASSERT_TRUE(settingsFolder.isValid());
        // The settings files lie in a temporary folder of this fixture, so tests share no settings
        // with each other or with the user.
        appSettings = std::make_shared<AppData::Settings::AppSettings>(settingsFolder.filePath(QStringLiteral("local.json")),
                                                                       settingsFolder.filePath(QStringLiteral("roaming.json")));
        chrome = std::make_shared<AppData::Chrome::AppChromeState>(appSettings);
        ui = std::make_shared<Services::UIThreadService>(&context);
        // Attached last and detached in TearDown(); both calls need the same log object.
        Shared::Diagnostics::Logging::Logger::Attach(log);
    }
    void TearDown() override
    {
        // Detached before the wait, so what the last saves write to the log isn't in its entries.
        // The wait lets every document in docs finish saving while the fixture's members still
        // exist.
        Shared::Diagnostics::Logging::Logger::Detach(log);
        for (const auto& doc : docs->Docs)
            ::Kestrova::Testing::WaitFor(doc->WaitForOutstandingSaves());
    }

    // A context of that file name, ready; cloud ones are online documents.
    std::shared_ptr<ContextDoc> OpenDoc(const FakePdf& pdf, const QString& fileName = QStringLiteral("Report.pdf"),
                                        bool cloud = false)
    {
        // A local document gets an empty cloud id. The stub says "Report" whatever fileName is, so
        // only the source file carries the name given by the test.
        auto stub = ContextDocStub(false, false, QStringLiteral("token-1"), QUuid::createUuid(),
                                   cloud ? QStringLiteral("cloud-1") : QString(), QStringLiteral("user-1"),
                                   QStringLiteral("Report"), created, modified);
        // The PDF's bytes are written to a file first, and the source carries the same token as
        // the stub.
        auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(PutUserFile(fileName, pdf.Bytes()),
                                                                                QStringLiteral("token-1"));
        // Copied so that the scratch factory below holds its own copy. The editor factory captures
        // the fixture itself and must not be called after the fixture is gone.
        auto service = pdfService;
        std::shared_ptr<Services::IOnlineDocumentFactory> online =
            cloud ? std::shared_ptr<Services::IOnlineDocumentFactory>(std::make_shared<WrappingOnlineDocuments>())
                  : onlineFactory;
        auto doc = std::make_shared<ContextDoc>(
            stub, source, online,
            [service](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, service);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             settings);
            });
        ::Kestrova::Testing::WaitFor(doc->InitializeScratchDirectoryAsync(scratchRoot));
        ::Kestrova::Testing::WaitFor(doc->EnsurePdfDocIsReady());
        // Added only after both waits, the scratch directory first and the PDF second, so a
        // document found through docs is ready. Being in docs also puts it under the wait for
        // saves in TearDown().
        docs->Add(doc);
        return doc;
    }

    // Every call gives a new view model over the same fakes, so two of them share their
    // recordings. Nothing is selected until a test sets owner->Selected.
    std::shared_ptr<OptionsViewModel> MakeViewModel()
    {
        OptionsViewModel::Extras extras;
        extras.AppSettings = appSettings;
        // No template view and no template view model exist here: this factory and the one passed
        // below both give null.
        extras.CreateTemplateView = [](auto) { return nullptr; };
        return std::make_shared<OptionsViewModel>(
            owner, main, docs, dialogs, tickets, navigation, flyouts, lightDismiss, modals, ui, display, chrome,
            [] { return std::shared_ptr<OptionsViewModel::CreateTemplateViewModel>(); }, extras);
    }

    // Runs what was posted to the UI thread.
    static void Settle()
    {
        // Several rounds, because a handler may post further work that needs another pass. The
        // loop doesn't wait for other threads, so their work must be awaited before this is
        // called.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Counts entries whose message or further text equals the given text exactly; an entry that
    // matches in both counts once.
    int Logged(const QString& text) const
    {
        int count = 0;
        for (const auto& entry : log->Entries)
            count += entry.Message == text || entry.OtherInfo == text ? 1 : 0;
        return count;
    }

    // The offset is fixed at 3600 seconds, so the ISO text ends in +01:00 whatever the time zone
    // of the machine.
    const QDateTime created{QDate(2024, 3, 5), QTime(10, 20, 30), Qt::OffsetFromUTC, 3600};
    const QDateTime modified{QDate(2024, 6, 7), QTime(8, 9, 10), Qt::OffsetFromUTC, 3600};
    QTemporaryDir settingsFolder;
    // Handed to the UI thread service by address. It is declared before ui, so it outlives the
    // fixture's own reference to that service.
    QObject context;
    std::shared_ptr<AppData::Settings::AppSettings> appSettings;
    std::shared_ptr<AppData::Chrome::AppChromeState> chrome;
    std::shared_ptr<Services::UIThreadService> ui;
    // This and the fakes below exist from construction on, unlike the three members above, which
    // are null until SetUp() has run.
    std::shared_ptr<OptionsOwner> owner = std::make_shared<OptionsOwner>();
    std::shared_ptr<OptionsMain> main = std::make_shared<OptionsMain>();
    std::shared_ptr<OptionsDocs> docs = std::make_shared<OptionsDocs>();
    std::shared_ptr<OptionsDialogs> dialogs = std::make_shared<OptionsDialogs>();
    std::shared_ptr<OptionsTickets> tickets = std::make_shared<OptionsTickets>();
    std::shared_ptr<OptionsNavigation> navigation = std::make_shared<OptionsNavigation>();
    std::shared_ptr<OptionsFlyouts> flyouts = std::make_shared<OptionsFlyouts>();
    std::shared_ptr<OptionsLightDismiss> lightDismiss = std::make_shared<OptionsLightDismiss>();
    std::shared_ptr<OptionsModals> modals = std::make_shared<OptionsModals>();
    std::shared_ptr<MainMenu::Testing::FakeSearchDisplay> display = std::make_shared<MainMenu::Testing::FakeSearchDisplay>();
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> log =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
};

} // namespace Kestrova::Views::Parts::MainMenu::Options::Testing
