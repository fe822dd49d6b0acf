/*
 * Checks the proxy between the options menu's annotation commands and the object that carries them
 * out. RefreshState copies the owner's flags into the proxy and decides which commands are
 * enabled, so tests change the owner first and refresh afterwards. A command runs the matching
 * owner operation; if that fails, the proxy logs it, shows a message and reads the owner again.
 * The fake owner can hold an operation open or make it throw, which exposes the states during and
 * after a run.
 */
#include "Views/Parts/MainMenu/Options/DocumentOptionsFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Options/AnnotationsProxy.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::MainMenu::Options {
namespace annotations_proxy_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// The menu's owner: flags to answer, operations recorded, one of them held
// or failing on request.
class Owner final : public IAnnotationsDelegate
{
public:
    bool GetShowAnnotations() override { return Show; }
    // Each value sent is kept as well as applied, so a test can tell a command from a flag set
    // directly on Show.
    void SetShowAnnotations(bool show) override
    {
        Show = show;
        Sent.append(show);
    }
    SharedTask<void> FlattenAnnotations() override { return Run(QStringLiteral("Flatten")); }
    SharedTask<void> ClearAnnotations() override { return Run(QStringLiteral("Clear")); }
    SharedTask<void> ImportXfdf() override { return Run(QStringLiteral("Import")); }
    SharedTask<void> ExportXfdf() override { return Run(QStringLiteral("Export")); }
    bool IsReadOnly() const override { return ReadOnly; }
    bool IsOnline() const override { return Online; }

    // The name is taken by value because the coroutine may still be suspended when the caller's
    // temporary string is gone; a reference would dangle.
    SharedTask<void> Run(QString name)
    {
        // Recorded before the wait and the throw, so held and failed operations are counted too.
        Calls.append(name);
        // The held check comes first, so an operation named in both Held and Failing waits for the
        // gate and then fails.
        if (name == Held)
            co_await Gate.Task();
        // Thrown inside a coroutine, so the failure reaches whoever awaits the task and not the
        // caller that merely started it.
        if (name == Failing)
            throw std::runtime_error("the document refused");
    }

    bool Show = true;
    bool ReadOnly = false;
    bool Online = false;
    QList<bool> Sent;
    QStringList Calls;
    QString Held;
    QString Failing;
    TaskCompletionSource<void> Gate;
};

class AnnotationsProxyTest : public Testing::OptionsFixture
{
protected:
    // The order is flatten, clear, import, matching the rows of the table below. Export is checked
    // separately because it depends on neither flag.
    QList<bool> Enabled() const
    {
        return {proxy->CommandFlattenAnnotations.IsEnabled(), proxy->CommandClearAnnotations.IsEnabled(),
                proxy->CommandImportXfdf.IsEnabled()};
    }
    // Hides the base fixture's member of the same name. It must stand before proxy, which holds
    // its plain address: members are destroyed in reverse, so the proxy goes first.
    Owner owner;
    std::shared_ptr<AnnotationsProxy> proxy = std::make_shared<AnnotationsProxy>(&owner, dialogs);
};

TEST_F(AnnotationsProxyTest, FlattenFollowsTheCloudAndClearAndImportTheReadOnlyFlag)
{
    // All four combinations of the two flags. Flatten is on when the document is not online, clear
    // and import when it is not read-only; online alone therefore gives off, on, on.
    const struct
    {
        bool online;
        bool readOnly;
        QList<bool> enabled; // flatten, clear, import
    } rows[] = {
        {false, false, {true, true, true}},
        {true, false, {false, true, true}},
        {false, true, {true, false, false}},
        {true, true, {false, false, false}},
    };
    for (const auto& row : rows) {
        owner.Online = row.online;
        owner.ReadOnly = row.readOnly;
        proxy->RefreshState();
        EXPECT_EQ(Enabled(), row.enabled) << row.online << row.readOnly;
        EXPECT_EQ(proxy->IsOnline(), row.online);
        EXPECT_EQ(proxy->IsReadOnly(), row.readOnly);
        EXPECT_TRUE(proxy->CommandExportXfdf.IsEnabled()) << "export follows neither";
    }
}

TEST_F(AnnotationsProxyTest, ARefreshDuringAClearKeepsItOffAndBusy)
{
    owner.Held = QStringLiteral("Clear");
    // Called directly instead of through the command, so the test holds the task and can look at
    // the proxy while the owner waits at its gate.
    auto clearing = proxy->OnCommandClearAnnotations();
    EXPECT_FALSE(clearing.IsCompleted());
    EXPECT_TRUE(proxy->IsClearing());
    // The owner's flags alone would enable clear here, so the refresh also has to respect the
    // clear in progress.
    proxy->RefreshState();
    EXPECT_FALSE(proxy->CommandClearAnnotations.IsEnabled()) << "one clear at a time";
    EXPECT_TRUE(proxy->CommandFlattenAnnotations.IsEnabled()) << "other operations may run";
    owner.Gate.TrySetResult();
    WaitFor(std::move(clearing));
    EXPECT_FALSE(proxy->IsClearing());
    EXPECT_TRUE(proxy->CommandClearAnnotations.IsEnabled());
    // The refresh must not have started a second clear.
    EXPECT_EQ(owner.Calls, QStringList{"Clear"});
}

TEST_F(AnnotationsProxyTest, UntickingHidesAndARefreshReadsTheStateBack)
{
    // The argument is the new state of the tick; it has to reach the proxy's own flag and, exactly
    // once, the owner.
    proxy->CommandShowAnnotations.Execute(false);
    EXPECT_FALSE(proxy->IncludeAnnotations());
    EXPECT_EQ(owner.Sent, QList<bool>{false});
    EXPECT_TRUE(proxy->CommandShowAnnotations.IsEnabled());
    // Changed behind the proxy's back, so it learns of the new value from the refresh alone.
    owner.Show = true;
    proxy->RefreshState();
    EXPECT_TRUE(proxy->IncludeAnnotations());
}

TEST_F(AnnotationsProxyTest, AFailedOperationIsLoggedToldAndOnAgain)
{
    const struct
    {
        const char* operation;
        // A pointer to the command's handler, so that one loop covers all four operations.
        SharedTask<void> (AnnotationsProxy::*run)();
        const char* message;
        const char* told;
    } rows[] = {
        {"Flatten", &AnnotationsProxy::OnCommandFlattenAnnotations,
         "AnnotationsProxy - OnCommandFlattenAnnotations() failed to execute.",
         "FlattenAnnotationsFailed / FlattenAnnotationsFailedContactSupport"},
        {"Clear", &AnnotationsProxy::OnCommandClearAnnotations,
         "AnnotationsProxy - OnCommandClearAnnotations() failed to execute.",
         "ClearAnnotationsFailed / ClearAnnotationsFailedContactSupport"},
        {"Import", &AnnotationsProxy::OnCommandImportXfdf, "AnnotationsProxy - OnCommandImportXfdf() failed to execute.",
         "ImportXfdfFailed / ImportXfdfFailedContactSupport"},
        {"Export", &AnnotationsProxy::OnCommandExportXfdf, "AnnotationsProxy - OnCommandExportXfdf() failed to execute.",
         "ExportXfdfFailed / ExportXfdfFailedContactSupport"},
    };
    for (const auto& row : rows) {
        // The rows share one fixture, so the dialogs of the previous row are removed. The log
        // needs no clearing because each row looks for its own message.
        dialogs->Shown.clear();
        owner.Failing = QString::fromLatin1(row.operation);
        // Hidden at the owner while the proxy still has the earlier value, so a false flag after
        // the failure shows that the owner was read again.
        owner.Show = false;
        // The wait returns normally: the handler deals with the exception and does not pass it on.
        // The plain pointer is needed because shared_ptr offers no member pointer operator.
        WaitFor((proxy.get()->*row.run)());
        EXPECT_EQ(Logged(QString::fromLatin1(row.message)), 1) << row.operation;
        EXPECT_EQ(dialogs->Shown, QStringList{QString::fromLatin1(row.told)}) << row.operation;
        EXPECT_FALSE(proxy->IncludeAnnotations()) << "the reset read the owner again";
        owner.Show = true;
        proxy->RefreshState();
        // After the refresh no command may stay off because of the failed run, which also leaves a
        // clean start for the next row.
        EXPECT_EQ(Enabled(), (QList<bool>{true, true, true})) << row.operation;
        EXPECT_TRUE(proxy->CommandExportXfdf.IsEnabled()) << row.operation;
    }
}

} // namespace

} // namespace annotations_proxy_test
} // namespace Kestrova::Views::Parts::MainMenu::Options
