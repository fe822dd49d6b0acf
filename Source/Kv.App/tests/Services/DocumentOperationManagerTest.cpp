/*
 * Checks how one document operation runs from progress to a finished outcome, and back to its
 * start, as a view bound to its properties and commands would see it. Most tests make a manager
 * over a UI thread that queues posted work, act on the manager, drain the queue and then read the
 * state. Outcomes are queued even when the caller is on the UI thread, so they can be read only
 * after the drain, while progress set on the UI thread applies at once. The stop source is shared
 * with the manager, which lets a test see whether a cancel reached the running work.
 */
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <vector>

namespace document_operation_manager_test {

using namespace Kestrova;
using Services::DocumentOperationManager;
using Services::DocumentOperationType;

// A UI thread whose posted work waits until drained; OnUI says whether the
// caller counts as being on it.
class PostingUIThread final : public Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return OnUI; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    // Runs inline only if the caller is on the UI thread and does not ask to ignore that. With
    // ignoreCurrentThread set, the action waits in Posted even while OnUI is true.
    void Invoke(Action action, bool ignoreCurrentThread) override
    {
        if (!ignoreCurrentThread && OnUI)
            action();
        else
            Posted.push_back(std::move(action));
    }
    // The task finishes without waiting for a queued action, so awaiting it does not prove that
    // the action ran.
    Shared::Types::Async::SharedTask<void> InvokeAsync(Action action, bool ignoreCurrentThread) override
    {
        Invoke(std::move(action), ignoreCurrentThread);
        co_return;
    }
    // An asynchronous action is dropped: it is neither run nor queued, and Drain() will not find
    // it.
    Shared::Types::Async::SharedTask<void> InvokeAsync(AsyncAction, bool) override { co_return; }
    void Drain()
    {
        // Each action is taken off the queue before it runs, since it may post more and so move
        // the vector's elements. What it posts is run in the same drain.
        while (!Posted.empty()) {
            auto next = std::move(Posted.front());
            Posted.erase(Posted.begin());
            next();
        }
    }

    bool OnUI = true;
    std::vector<Action> Posted;

private:
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

class DocumentOperationManagerTest : public ::testing::Test
{
protected:
    std::shared_ptr<DocumentOperationManager> Manager(std::shared_ptr<std::stop_source> stop = {})
    {
        return std::make_shared<DocumentOperationManager>(ui, DocumentOperationType::Uploading,
                                                          QStringLiteral("Report.pdf"), std::move(stop));
    }
    std::shared_ptr<PostingUIThread> ui = std::make_shared<PostingUIThread>();
};

struct Flags
{
    // The tables below fill these by position, so their order matters: {true, false, true, true}
    // is a failure.
    bool complete, succeeded, failed, aborted;
    bool operator==(const Flags&) const = default;
};

Flags Read(const DocumentOperationManager& m)
{
    return {m.IsOperationComplete(), m.IsOperationSucceeded(), m.IsOperationFailed(), m.IsOperationAborted()};
}

TEST_F(DocumentOperationManagerTest, EachOutcomeIsReadFinishedWhenCompleteIsRaised)
{
    struct Case
    {
        const char* name;
        std::function<void(DocumentOperationManager&)> finish;
        Flags flags;
        int progress;
        QString status;
    };
    int opened = 0;
    // A failure counts as aborted too, so the aborted flag alone does not mean a cancel. Success
    // moves progress to 100 whatever was reached, while the other outcomes stay at 40.
    const std::vector<Case> cases{
        {"success", [&](auto& m) { m.SetOperationCompletedSuccessfully([&] { ++opened; }, QStringLiteral("Open")); },
         {true, true, false, false}, 100, QString()},
        {"failure", [&](auto& m) { m.SetOperationCompletedWithFailure(QStringLiteral("Quota"), [&] { ++opened; }, QStringLiteral("Retry")); },
         {true, false, true, true}, 40, QStringLiteral("(Failed)")},
        {"aborted", [](auto& m) { m.SetOperationAborted(); }, {true, false, false, true}, 40, QStringLiteral("(Cancelled)")},
        {"cancelled", [](auto& m) { m.CancelCommand.Execute(QVariant()); }, {true, false, false, true}, 40, QStringLiteral("(Cancelled)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stop = std::make_shared<std::stop_source>();
        const auto m = Manager(stop);
        m->SetProgress(40);
        m->SetProgressText(QStringLiteral("Sending"));
        // Stays empty if IsOperationComplete is never raised, which the ASSERT below then reports.
        std::optional<Flags> seen;
        bool followUpSeen = false;
        const auto connection = m->PropertyChanged.Subscribe([&](const QString& name) {
            if (name == u"IsOperationComplete") {
                // Read inside the notification: a manager that raised it before setting the other
                // flags would show a half-made outcome here, though the state after the drain
                // looked right.
                seen = Read(*m);
                followUpSeen = m->IsFurtherAction();
            }
        });
        c.finish(*m);
        // The outcome is queued even on the UI thread.
        EXPECT_FALSE(m->IsOperationComplete());
        ui->Drain();
        ASSERT_TRUE(seen);
        EXPECT_EQ(*seen, c.flags);
        EXPECT_EQ(followUpSeen, c.flags.succeeded || c.flags.failed);
        EXPECT_EQ(m->Progress(), c.progress);
        EXPECT_EQ(m->CompletionStatusText(), c.status);
        // Only the cancel command asks the running work to stop. SetOperationAborted() ends with
        // the same flags and status but leaves the stop source alone.
        EXPECT_EQ(stop->stop_requested(), QString(c.name) == "cancelled");
        EXPECT_EQ(m->ProgressText(), c.flags.succeeded ? QString() : QStringLiteral("Sending"));
    }
}

TEST_F(DocumentOperationManagerTest, CancelChangesNothingAtOneHundredOrOnceOver)
{
    // The first pass reaches 100 with no outcome set, the second fails at 99. Either one has to
    // withdraw the cancel.
    for (const bool failedFirst : {false, true}) {
        SCOPED_TRACE(failedFirst);
        auto stop = std::make_shared<std::stop_source>();
        const auto m = Manager(stop);
        int offered = 0;
        auto offers = m->CancelCommand.CanExecuteChanged.Subscribe([&] { ++offered; });
        m->SetProgress(99);
        ui->Drain();
        EXPECT_TRUE(m->CancelCommand.CanExecute(QVariant())) << "short of 100, a cancel is offered";
        if (failedFirst) {
            m->SetOperationCompletedWithFailure(QStringLiteral("Quota"));
        } else {
            m->SetProgress(100);
        }
        ui->Drain();
        const Flags before = Read(*m);
        const QString status = m->CompletionStatusText();
        EXPECT_FALSE(m->CancelCommand.CanExecute(QVariant())) << "the view shows Cancel disabled";
        EXPECT_GE(offered, 1) << "the view is told";
        // Executed although CanExecute() is false, so the command has to guard itself and not rely
        // on the view's disabled button.
        m->CancelCommand.Execute(QVariant());
        ui->Drain();
        EXPECT_EQ(Read(*m), before);
        EXPECT_EQ(m->CompletionStatusText(), status);
        EXPECT_FALSE(stop->stop_requested());
    }
}

TEST_F(DocumentOperationManagerTest, AHalfGivenFollowUpIsRefusedBeforeAnyChange)
{
    try {
        Services::DocumentOperationManager orphan(nullptr, Services::DocumentOperationType::Exporting, QStringLiteral("x"));
        ADD_FAILURE() << "made without a UI thread";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("uiThreadService"));
    }
    const auto m = Manager();
    QStringList changes;
    const auto connection = m->PropertyChanged.Subscribe([&](const QString& name) { changes << name; });
    struct Case { std::function<void()> action; QString text; const char* argument; };
    // One case has a caption without an action, the other an action with a blank caption. The
    // exception names the half that is missing, for success and failure alike.
    for (const auto& c : {Case{nullptr, QStringLiteral("Open"), "furtherAction"}, Case{[] {}, QStringLiteral("  "), "furtherActionText"}}) {
        SCOPED_TRACE(c.argument);
        for (const bool failure : {false, true}) {
            try {
                if (failure)
                    m->SetOperationCompletedWithFailure(QStringLiteral("x"), c.action, c.text);
                else
                    m->SetOperationCompletedSuccessfully(c.action, c.text);
                ADD_FAILURE() << "accepted";
            } catch (const Shared::Diagnostics::ArgumentNullException& e) {
                EXPECT_EQ(e.ParamName(), QString::fromLatin1(c.argument));
            }
        }
    }
    // The drain shows that the refused calls queued nothing; without it a late change would go
    // unseen.
    ui->Drain();
    EXPECT_TRUE(changes.isEmpty());
    // A caption of white space without an action is no follow-up.
    m->SetOperationCompletedSuccessfully({}, QStringLiteral(" "));
    ui->Drain();
    EXPECT_FALSE(m->IsFurtherAction());
    EXPECT_TRUE(m->IsOperationSucceeded());
}

TEST_F(DocumentOperationManagerTest, AReasonOfWhiteSpaceIsNoneAndAResetKeepsTheStep)
{
    const auto m = Manager();
    m->SetProgressText(QStringLiteral("Step 2"));
    m->SetOperationCompletedWithFailure(QStringLiteral("   "), [] {}, QStringLiteral("Retry"));
    ui->Drain();
    EXPECT_FALSE(m->IsFailureReason());
    m->FurtherActionCommand.Execute(QVariant());
    m->FlagForRemoval();
    EXPECT_TRUE(m->IsFurtherActionComplete());

    // The state is read back without a drain, so on the UI thread the reset has to apply at once.
    m->ResetOperation();
    EXPECT_EQ(Read(*m), (Flags{false, false, false, false}));
    EXPECT_FALSE(m->IsFlaggedForRemoval());
    EXPECT_FALSE(m->IsFurtherAction());
    EXPECT_FALSE(m->IsFurtherActionComplete());
    EXPECT_TRUE(m->FurtherActionText().isEmpty());
    EXPECT_EQ(m->Progress(), 0);
    EXPECT_TRUE(m->CompletionStatusText().isEmpty());
    // The progress text is the one value set above that a reset does not clear.
    EXPECT_EQ(m->ProgressText(), QStringLiteral("Step 2"));
}

TEST_F(DocumentOperationManagerTest, ProgressIsInlineOnTheUIThreadAndQueuedElsewhere)
{
    const auto m = Manager();
    m->SetProgress(10);
    EXPECT_EQ(m->Progress(), 10);
    // From here the caller counts as being off the UI thread, so 20 waits in the queue and 10
    // stays readable until the drain.
    ui->OnUI = false;
    m->SetProgress(20);
    m->SetProgressText(QStringLiteral("Later"));
    EXPECT_EQ(m->Progress(), 10);
    ui->Drain();
    EXPECT_EQ(m->Progress(), 20);
    EXPECT_EQ(m->ProgressText(), QStringLiteral("Later"));
}

TEST_F(DocumentOperationManagerTest, EachTypeNamesItsErrorHeading)
{
    const std::vector<std::pair<DocumentOperationType, QString>> cases{
        {DocumentOperationType::Uploading, QStringLiteral("UploadError")},
        {DocumentOperationType::Exporting, QStringLiteral("ExportError")},
        {DocumentOperationType::Retrieving, QStringLiteral("DownloadError")},
        {DocumentOperationType::SendToDocBuilder, QString()},
    };
    for (const auto& [type, key] : cases)
        EXPECT_EQ(DocumentOperationManager::GetErrorForType(type), key);
}

TEST_F(DocumentOperationManagerTest, TheHelpHookIsSharedByEveryManager)
{
    int shown = 0;
    DocumentOperationManager::SetShowHelp([&] { ++shown; });
    // Each call makes a new manager, yet both reach the one hook, which is set on the class.
    Manager()->ShowHelpCommand.Execute(QVariant());
    Manager()->ShowHelpCommand.Execute(QVariant());
    // The hook outlives this test and holds shown by reference, so it has to be taken off before
    // that local goes. The third command then finds no hook and the count stays 2.
    DocumentOperationManager::SetShowHelp({});
    Manager()->ShowHelpCommand.Execute(QVariant());
    EXPECT_EQ(shown, 2);
}

} // namespace document_operation_manager_test
