/*
 * Runs a table of edge cases against a DocumentHost made over the fixture's stores. A single test
 * walks the table, empties the log sink and hands the fixture to the case's lambda, which builds
 * its own host and checks it through getters, PropertyChanged events and log entries. The cases
 * run on one fixture instance and share its Store and Sink. A document reaches a host here in
 * three ways: through SetDocument, through the loader callback that Initialise runs, and through
 * ConvertToCloud. The page model is bound after that, so cases wait for initialisation before they
 * read it.
 */
#include "Concepts/FileManagement/Disk/Documents/DocumentModelsFixture.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/Contracts/IDocBuilderReceipt.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderReceipt.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/IDocBuilderBuildModel.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace document_host_lifecycle_test {

using namespace Kestrova;
using Kestrova::Testing::WaitFor;
using Services::DocumentHost;
using Services::DocumentOperationManager;
using Services::DocumentOperationType;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::SharedTask;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

// Every change at once, on the caller's thread.
class CallerThread final : public Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    // The action has finished when Invoke returns, and an exception from it goes straight to the
    // caller instead of to UnhandledException.
    void Invoke(Action action, bool) override { action(); }
    SharedTask<void> InvokeAsync(Action action, bool) override
    {
        // The by-value parameter lives in the coroutine frame, so the action stays valid for as
        // long as the body needs it.
        action();
        co_return;
    }
    // Awaiting the inner task means the returned task ends no earlier than the action's own work.
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override { co_await action(); }

private:
    // UnhandledException returns a reference, so the event has to be a member that lives as long
    // as the service.
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// Wraps a document that is already at hand in a task, which is the shape loaders and
// ConvertToCloud take. A null document is passed through as a null result.
SharedTask<std::shared_ptr<ContextDoc>> Yield(std::shared_ptr<ContextDoc> doc)
{
    co_return doc;
}

// Adds host factories and log queries to the disk document fixture. The members are public because
// the case lambdas are defined outside the class and reach them through a reference.
class DocumentHostLifecycleTest : public FileManagement::Testing::DocumentModelsFixture
{
public:
    std::shared_ptr<ContextDoc> ThreePages(const QString& name)
    {
        // The PDF is generated in memory with three pages, which is where the page counts of 3 in
        // the cases come from.
        return Opened(name, QByteArray::fromStdString(kit_test::simple_pdf(3)));
    }
    // A document with no file behind it.
    std::shared_ptr<ContextDoc> WithoutFile(const QString& token) { return MakeContext(token, QString(), QStringLiteral("Nowhere")); }
    // A file that is no PDF: its scratch copy fails and the document is corrupt.
    std::shared_ptr<ContextDoc> Corrupt(const QString& name)
    {
        using Shared::Services::Storage::StorageType;
        const QString path = MakeFile(WorkPath("docs/" + name), "not a pdf");
        auto context = MakeContext(TokenOf(path), path, name);
        QDir().mkpath(WorkPath("scratch"));
        try {
            // The failure is swallowed on purpose: what the cases need is the state it leaves in
            // the context. A case should assert IsCorrupt before relying on it.
            WaitFor(context->InitializeScratchDirectoryAsync(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
                WorkPath("scratch"), StorageType::LocalState)));
        } catch (...) {
        }
        return context;
    }
    // With no arguments this gives a local host without a document, titled Tab. A non-empty cloud
    // id makes it a cloud host.
    std::shared_ptr<DocumentHost> Host(const QString& cloudId = {}, std::shared_ptr<ContextDoc> doc = nullptr)
    {
        return ::Kestrova::Services::MakeHostOver(Store, nullptr, QStringLiteral("Tab"), cloudId,
                                              std::move(doc));
    }
    // The document comes from the loader, which runs on Initialise. Until then the host has its
    // own title and access token.
    std::shared_ptr<DocumentHost> Deferred(DocumentHost::LoadContextDocCallback loader)
    {
        return ::Kestrova::Services::MakeHostOver(Store, nullptr, QStringLiteral("Later"), QString(),
                                              QStringLiteral("token-later"), QUuid::createUuid(), std::move(loader));
    }
    // The host's document attached and bound to its model.
    static void Attach(DocumentHost& host, std::shared_ptr<ContextDoc> doc)
    {
        // The order matters: on a host that has no document and no loader the initialisation task
        // stays pending, so waiting before SetDocument would not end.
        host.SetDocument(std::move(doc));
        WaitFor(host.WaitForInitialization());
    }
    // Counts the entries with this level whose Message or OtherInfo equals the text. An entry
    // matching in both fields still counts once.
    int Logged(SeverityLevel level, const QString& message) const
    {
        int count = 0;
        for (const auto& entry : Sink->Entries) {
            // An entry with an error is critical when it was not handled.
            const auto entryLevel =
                entry.IsError ? (entry.IsHandled ? SeverityLevel::Error : SeverityLevel::Critical) : entry.Level;
            // The conditional binds more loosely than the && chain, so level and text must both
            // match to add 1. An unhandled error entry with the right text adds 1 for Critical and
            // 0 for Error.
            count += entryLevel == level && (entry.Message == message || entry.OtherInfo == message) ? 1 : 0;
        }
        return count;
    }
    // Returns the value from the first matching entry that has the property. An empty optional
    // means no such entry, which differs from a property holding an empty string.
    std::optional<QString> LoggedProperty(const QString& message, const QString& name) const
    {
        for (const auto& entry : Sink->Entries) {
            // Properties may be absent, so it is tested before it is dereferenced.
            if ((entry.Message == message || entry.OtherInfo == message) && entry.Properties
                && entry.Properties->Contains(name))
                return entry.Properties->Value(name);
        }
        return std::nullopt;
    }
};

struct HostCase
{
    // Shown by the scoped trace, so a failure inside a shared lambda can be tied to its case.
    const char* name;
    std::function<void(DocumentHostLifecycleTest&)> run;
};

// Each case starts from a clean log.
const std::vector<HostCase>& HostCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<HostCase> cases{
        {"a plain host loads nothing",
         [](DocumentHostLifecycleTest& t) {
             const auto host = t.Host();
             // With no loader there is nothing to wait for, so the task is already complete.
             EXPECT_TRUE(host->Initialise().IsCompletedSuccessfully());
             EXPECT_EQ(host->Doc(), nullptr);
             EXPECT_EQ(host->PageModel(), nullptr);
             // Initialisation stays open because a document can still arrive later through
             // SetDocument.
             EXPECT_FALSE(host->WaitForInitialization().IsCompleted());
         }},
        {"a loader yielding nothing is tried again",
         [](DocumentHostLifecycleTest&) {
             // Declared before the host, so it outlives the loader that holds a reference to it.
             int calls = 0;
             const auto host = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Later"), QString(), QString(), QUuid::createUuid(),
                 [&calls] {
                     ++calls;
                     return Yield(nullptr);
                 });
             WaitFor(host->Initialise());
             // An empty result still ends the wait, and without an error. Waiters must therefore
             // check Doc for null themselves.
             EXPECT_TRUE(host->WaitForInitialization().IsCompletedSuccessfully());
             EXPECT_EQ(host->Doc(), nullptr);
             WaitFor(host->Initialise());
             // The null result did not use up the loader: the first Initialise brings the count to
             // 1, the second to 2.
             EXPECT_EQ(calls, 2);
         }},
        {"a loader that throws fails Initialise and still releases the waiters",
         [](DocumentHostLifecycleTest& t) {
             // The body has no co_return, so it is a plain function that throws while being
             // called, before any task exists. Initialise has to cope with that as well as with a
             // failed task.
             const auto host = t.Deferred([]() -> SharedTask<std::shared_ptr<ContextDoc>> {
                 throw std::runtime_error("unreadable");
             });
             EXPECT_THROW(WaitFor(host->Initialise()), std::runtime_error);
             // Without this release, anyone waiting for the host would hang after a failed load.
             EXPECT_TRUE(host->WaitForInitialization().IsCompleted());
             EXPECT_EQ(host->Doc(), nullptr);
         }},
        {"a deferred load attaches the disk model with the document's pages",
         [](DocumentHostLifecycleTest& t) {
             const auto doc = t.ThreePages(QStringLiteral("Later.pdf"));
             const auto host = t.Deferred([doc] { return Yield(doc); });
             WaitFor(host->Initialise());
             WaitFor(host->WaitForInitialization());
             // A failed ASSERT returns from the lambda only, so the remaining cases of the table
             // still run.
             ASSERT_NE(host->PageModel(), nullptr);
             EXPECT_EQ(host->PageModel()->StorageMedia(), DocumentManagement::StorageMediaType::Disk);
             EXPECT_EQ(host->DocumentModel()->PageCount(), 3);
             EXPECT_EQ(host->PageModel()->Pages().size(), 3);
             EXPECT_EQ(host->PageModel()->Id(), host->DocId());
             // The document's name has replaced the title Later that the host was made with.
             EXPECT_EQ(host->DisplayName(), QStringLiteral("Later.pdf"));
         }},
        {"the same document twice changes nothing",
         [](DocumentHostLifecycleTest& t) {
             const auto doc = t.ThreePages(QStringLiteral("Twice.pdf"));
             const auto host = t.Host();
             DocumentHostLifecycleTest::Attach(*host, doc);
             const auto model = host->PageModel();
             QStringList changes;
             // Subscribed after the first attach, so the list holds nothing but what the second
             // SetDocument raises.
             const auto connection = host->PropertyChanged.Subscribe([&](const QString& name) { changes << name; });
             host->SetDocument(doc);
             EXPECT_TRUE(changes.isEmpty());
             // Compares pointers: a model rebuilt with equal content would fail here.
             EXPECT_EQ(host->PageModel(), model);
         }},
        {"a corrupt local document starts with one page",
         [](DocumentHostLifecycleTest& t) {
             const auto doc = t.Corrupt(QStringLiteral("Broken.pdf"));
             // Checks the premise, since the helper hides whether the scratch copy really failed.
             ASSERT_TRUE(doc->IsCorrupt());
             const auto host = t.Host();
             // No page count is negative, so -1 left over at the end means the model was never
             // announced.
             int attachedWith = -1;
             // The count is read inside the handler to catch the value at the moment the model is
             // announced. The subscription must therefore precede the attach.
             const auto connection = host->PropertyChanged.Subscribe([&](const QString& name) {
                 if (name == u"DocumentModel")
                     attachedWith = host->DocumentModel()->PageCount();
             });
             DocumentHostLifecycleTest::Attach(*host, doc);
             EXPECT_EQ(attachedWith, 1);
         }},
        {"a model that cannot be made is tried six times",
         [](DocumentHostLifecycleTest& t) {
             // No file behind the document: the disk stores refuse it.
             const auto doc = t.WithoutFile(QStringLiteral(" "));
             const auto host = t.Host();
             // That this returns shows the wait ends without an error even when no model could be
             // made.
             DocumentHostLifecycleTest::Attach(*host, doc);
             EXPECT_EQ(host->Doc(), doc);
             EXPECT_EQ(host->PageModel(), nullptr);
             // One entry is logged per attempt, so six attempts leave six. The summary entry
             // checked next is logged once, after they are used up.
             EXPECT_EQ(t.Logged(SeverityLevel::Critical, QStringLiteral("Failed to create document model")), 6);
             EXPECT_EQ(t.Logged(SeverityLevel::Critical, QStringLiteral("DocumentModel is not set when ContextDoc is")), 1);
             // The document is set, yet without a model the host keeps its own title instead of
             // the document's name.
             EXPECT_EQ(host->DisplayName(), QStringLiteral("Tab"));
         }},
        {"a cloud document without access gets no page count",
         [](DocumentHostLifecycleTest& t) {
             // The pass with access is the control: it shows that the 0 of the second pass comes
             // from the access flag and not from the file.
             for (const bool access : {true, false}) {
                 SCOPED_TRACE(access);
                 const auto doc = t.ThreePages(QStringLiteral("Shared.pdf"));
                 // Set before the attach, because the page count is taken while the model is being
                 // bound.
                 doc->SetHasAccess(access);
                 // The host's cloud id decides the kind of model, even though the document here
                 // was opened from a local file.
                 const auto host = t.Host(QStringLiteral("c-1"));
                 int attachedWith = -1;
                 const auto connection = host->PropertyChanged.Subscribe([&](const QString& name) {
                     if (name == u"DocumentModel")
                         attachedWith = host->DocumentModel()->PageCount();
                 });
                 DocumentHostLifecycleTest::Attach(*host, doc);
                 EXPECT_EQ(host->PageModel()->StorageMedia(), DocumentManagement::StorageMediaType::KestrovaCloud);
                 EXPECT_EQ(attachedWith, access ? 3 : 0);
             }
         }},
        {"unsaved changes follow a local model, and a cloud host is never unsaved",
         [](DocumentHostLifecycleTest& t) {
             const auto host = t.Host();
             DocumentHostLifecycleTest::Attach(*host, t.ThreePages(QStringLiteral("Local.pdf")));
             // Kept so that the old model can still be changed after the host has moved on to
             // another.
             const auto disk = FileManagement::DocumentModelConversions::AsDiskDocument(host->PageModel());
             ASSERT_NE(disk, nullptr);
             disk->SetIsUnsavedChanges(true);
             EXPECT_TRUE(host->IsUnsavedChanges());

             // Converted: the first model no longer reaches the host.
             WaitFor(host->ConvertToCloud(QStringLiteral("c-7"), Yield(t.ThreePages(QStringLiteral("Cloud.pdf")))));
             WaitFor(host->WaitForInitialization());
             EXPECT_TRUE(host->IsCloud());
             EXPECT_EQ(host->CloudId(), QStringLiteral("c-7"));
             EXPECT_EQ(host->PageModel()->StorageMedia(), DocumentManagement::StorageMediaType::KestrovaCloud);
             EXPECT_FALSE(host->IsUnsavedChanges());
             // The flag is already true, so setting true again might raise nothing. Going through
             // false gives a real change in each direction, which a leftover subscription would
             // pass on.
             disk->SetIsUnsavedChanges(false);
             disk->SetIsUnsavedChanges(true);
             EXPECT_FALSE(host->IsUnsavedChanges());

             // A second conversion, even to another id, does nothing.
             const auto doc = host->Doc();
             WaitFor(host->ConvertToCloud(QStringLiteral("c-8"), Yield(t.ThreePages(QStringLiteral("Other.pdf")))));
             EXPECT_EQ(host->CloudId(), QStringLiteral("c-7"));
             // The host keeps its document, and the one offered by the second call is ignored.
             EXPECT_EQ(host->Doc(), doc);
         }},
        {"a second operation while one runs is refused",
         [](DocumentHostLifecycleTest& t) {
             const auto host = t.Host();
             // A manager counts as running from the moment it is made; nothing has to start it.
             const auto first = std::make_shared<DocumentOperationManager>(std::make_shared<CallerThread>(), DocumentOperationType::Uploading,
                                                                           QStringLiteral("Upload"));
             const auto second = std::make_shared<DocumentOperationManager>(std::make_shared<CallerThread>(), DocumentOperationType::Exporting,
                                                                            QStringLiteral("Export"));
             host->SetOperationManager(first);
             // A try block is used instead of EXPECT_THROW because the message text is checked
             // too. ADD_FAILURE does not throw, so it cannot end up in the handler.
             try {
                 host->SetOperationManager(second);
                 ADD_FAILURE() << "accepted a second running operation";
             } catch (const Shared::Diagnostics::InvalidOperationException& e) {
                 EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Previous document operation not ended"));
             }
             EXPECT_EQ(host->OperationManager(), first);
             const QString log = QStringLiteral("A previous document operation has not completed before starting a new one");
             EXPECT_EQ(t.LoggedProperty(log, QStringLiteral("old - Title")), std::optional(QStringLiteral("Upload")));
             EXPECT_EQ(t.LoggedProperty(log, QStringLiteral("new - Title")), std::optional(QStringLiteral("Export")));
             // Ending the first operation is enough to let the next one in; the host need not be
             // cleared in between.
             first->SetOperationCompletedSuccessfully();
             host->SetOperationManager(second);
             EXPECT_EQ(host->OperationManager(), second);
             // Clearing is not refused while an operation runs: the second one has not been
             // completed here.
             host->ClearOperationManager();
             EXPECT_EQ(host->OperationManager(), nullptr);
         }},
        {"the upload status sets both flags and the busy flag",
         [](DocumentHostLifecycleTest& t) {
             using Status = DocumentHost::UploadStatus;
             const auto host = t.Host();
             struct Step { Status status; bool uploading, error; };
             // Uploading comes a second time, after the error, to show that a new attempt clears
             // the error flag. Busy follows uploading alone, so a failed upload leaves the host
             // idle.
             for (const auto& step : {Step{Status::Uploading, true, false}, Step{Status::UploadError, false, true},
                                      Step{Status::Uploading, true, false}, Step{Status::UploadsComplete, false, false}}) {
                 host->SetUploadStatus(step.status);
                 EXPECT_EQ(host->IsUploading(), step.uploading);
                 EXPECT_EQ(host->IsUploadError(), step.error);
                 EXPECT_EQ(host->IsBusy(), step.uploading);
             }
         }},
        {"a build's receipt is kept and told once",
         [](DocumentHostLifecycleTest& t) {
             const auto host = t.Host();
             QStringList changes;
             const auto c = host->PropertyChanged.Subscribe([&](const QString& name) { changes << name; });
             const std::shared_ptr<Services::IDocBuilderReceipt> receipt = std::make_shared<DocBuilder::Contracts::DocBuilderReceipt>(
                 std::make_shared<DocumentBuilder::Data::IDocBuilderBuildModel>(), QStringLiteral("Build"), 1, 1);
             host->SetDocBuilderReceipt(receipt);
             host->SetDocBuilderReceipt(receipt);
             EXPECT_EQ(host->DocBuilderReceipt(), receipt);
             // Comparing the whole list shows both that the second call raised nothing and that no
             // other property was announced.
             EXPECT_EQ(changes, QStringList{QStringLiteral("DocBuilderReceipt")});
         }},
    };
    return cases;
}

TEST_F(DocumentHostLifecycleTest, TheHostsEdgeCases)
{
    for (const auto& hostCase : HostCases()) {
        SCOPED_TRACE(hostCase.name);
        // Logged counts over the whole sink, so entries left by an earlier case would spoil exact
        // counts such as the six failed attempts.
        Sink->Entries.clear();
        hostCase.run(*this);
    }
}

} // namespace document_host_lifecycle_test
