/*
 * Lets a test decide what the services around the account views answer: it sets public fields,
 * runs an action and reads back the recorded lines. A recording call writes its line before it
 * waits or fails, so a refused call is on record too. Where a double has a Hold, the call stops at
 * that gate, and the test can look at the view while the work is still running. Failures are
 * std::runtime_error thrown inside the coroutine bodies, after the gate where there is one. The
 * doubles don't know of each other: a recorded login or logout doesn't change who is signed in, so
 * the test has to do that itself.
 */
#pragma once

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/Cloud/UnusedDocumentService.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <optional>
#include <stdexcept>

// Fakes around the account pane, the upload e-mail dialog and the rename
// dialog: a cloud that records what it is asked and answers as told.
namespace Kestrova::Testing::Account {

template <typename T>
using Task = Shared::Types::Async::SharedTask<T>;
using Gate = Shared::Types::Async::TaskCompletionSource<void>;

// Waits for the gate if there is one and otherwise finishes without waiting. The gate is passed by
// value, so the coroutine frame keeps its own copy and the test may reset or replace Hold while a
// call is still waiting.
inline Task<void> Pass(std::optional<Gate> gate)
{
    if (gate) {
        auto waiting = gate->Task();
        co_await std::move(waiting);
    }
}

// Records each call as one line: "rename id|title", "info", "enable",
// "disable", "update +a,b -c", "regenerate".
class RecordingDocuments final : public ::Kestrova::Cloud::Testing::UnusedDocumentService
{
public:
    // The third argument isn't recorded. FailRename is read after the gate, so a test can still
    // choose the outcome while the call is held.
    Task<void> RenameDocument(QString documentId, QString title, QString) override
    {
        // Both texts go in with one arg call, so a title that itself contains "%1" is left as it
        // is.
        Calls << QStringLiteral("rename %1|%2").arg(documentId, title);
        auto passing = Pass(Hold);
        co_await std::move(passing);
        if (FailRename)
            throw std::runtime_error("rename refused");
    }
    // Doesn't pass the gate: user info can be loaded while another call is held. It answers
    // whatever Info contains at that moment.
    Task<::Kestrova::Cloud::Data::User::UserInfoDto> GetUserInfo() override
    {
        Calls << QStringLiteral("info");
        if (FailInfo)
            throw std::runtime_error("no user info");
        co_return Info;
    }
    // Answers with the new address but leaves Info alone. A view that loads the user info again
    // afterwards sees the old state unless the test has changed Info.
    Task<::Kestrova::Cloud::Data::UploadEmailResultDto> EnableEmailUpload() override
    {
        Calls << QStringLiteral("enable");
        auto passing = Pass(Hold);
        co_await std::move(passing);
        if (FailEnable)
            throw std::runtime_error("enable refused");
        ::Kestrova::Cloud::Data::UploadEmailResultDto result;
        result.MailBox = EnabledMailBox;
        co_return result;
    }
    Task<void> DisableEmailUpload() override
    {
        Calls << QStringLiteral("disable");
        if (FailDisable)
            throw std::runtime_error("disable refused");
        // Without a co_ keyword this would be a plain function, not a coroutine, and the throw
        // above would leave it directly instead of through the task.
        co_return;
    }
    Task<void> UpdateEmailAllowList(QStringList toAdd, QStringList toRemove) override
    {
        // An empty list leaves its sign standing alone: nothing to add and "c" to remove gives
        // "update + -c".
        Calls << QStringLiteral("update +%1 -%2").arg(toAdd.join(QLatin1Char(',')), toRemove.join(QLatin1Char(',')));
        if (FailUpdate)
            throw std::runtime_error("update refused");
        co_return;
    }
    Task<::Kestrova::Cloud::Data::RegenerateEmailResultDto> RegenerateUploadEmail() override
    {
        Calls << QStringLiteral("regenerate");
        auto passing = Pass(Hold);
        co_await std::move(passing);
        if (FailRegenerate)
            throw std::runtime_error("regenerate refused");
        ::Kestrova::Cloud::Data::RegenerateEmailResultDto result;
        result.Result = RegeneratedMailBox;
        co_return result;
    }

    QStringList Calls;
    ::Kestrova::Cloud::Data::User::UserInfoDto Info;
    QString EnabledMailBox = QStringLiteral("box-1@upload.example.test");
    // Differs from EnabledMailBox, so a test can tell a regenerated address from the first one.
    QString RegeneratedMailBox = QStringLiteral("box-2@upload.example.test");
    // Set: the next rename, enable or regenerate waits for it.
    std::optional<Gate> Hold;
    // Nothing here resets the flags: a retry fails again until the test clears the flag itself.
    bool FailRename = false;
    bool FailInfo = false;
    bool FailEnable = false;
    bool FailDisable = false;
    bool FailUpdate = false;
    bool FailRegenerate = false;
};

// Answers a small coloured picture and records the sizes asked for.
class Pictures final : public ::Kestrova::Cloud::Services::IDocumentResourceService
{
public:
    static QImage Picture(QColor colour)
    {
        QImage image(40, 52, QImage::Format_ARGB32);
        // A QImage built from a size has uninitialised pixels, so the fill is what makes the
        // picture the same on every run.
        image.fill(colour);
        return image;
    }

    // Not recorded; its blue tells it apart from the sized thumbnail below.
    Task<QImage> GetThumbnail(::Kestrova::Cloud::Data::DocumentMetaDataDto) override { co_return Picture(Qt::blue); }
    Task<QImage> GetSizedThumbnail(::Kestrova::Cloud::Data::DocumentMetaDataDto document, std::uint32_t width,
                                   std::uint32_t height) override
    {
        // The size is recorded but not obeyed: asking for 80x104 for document "d1" writes "d1
        // 80x104" and still gives the 40x52 picture.
        Asked << QStringLiteral("%1 %2x%3").arg(document.Id).arg(width).arg(height);
        co_return Picture(QColor(0x3D, 0x7E, 0xD9));
    }
    // A null image, as for a user without a picture. The overload for the signed-in user gives a
    // real one.
    Task<QImage> GetUserProfile(QString, ::Kestrova::Cloud::Data::DocumentUserDto) override { co_return QImage(); }
    Task<QImage> GetUserProfile(::Kestrova::Cloud::Data::AuthenticatedUser user) override
    {
        Asked << QStringLiteral("profile %1").arg(user.Id());
        co_return Picture(QColor(0xE0, 0x8A, 0x2E));
    }
    Task<QList<QImage>> GetUserProfiles(QString) override { co_return QList<QImage>(); }
    Task<QList<QImage>> GetUserProfiles(::Kestrova::Cloud::Data::DocumentMetaDataDto) override { co_return QList<QImage>(); }
    Task<std::optional<::Kestrova::Cloud::Data::DocumentMetaDataDto>> GetMetaDataDto(QString) override
    {
        co_return std::nullopt;
    }
    Task<std::optional<::Kestrova::Cloud::Data::DocumentDto>> GetLatestDocumentDto(QString) override
    {
        co_return std::nullopt;
    }

    QStringList Asked;
};

// Runs all work at once on the calling thread.
class InlineUIThread final : public Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    void Invoke(Action action, bool) override
    {
        if (action)
            action();
    }
    Task<void> InvokeAsync(Action action, bool) override
    {
        action();
        co_return;
    }
    Task<void> InvokeAsync(AsyncAction action, bool) override
    {
        // The action is a parameter of this coroutine, so its captures stay alive in the frame
        // until the awaited work has finished.
        auto running = action();
        co_await std::move(running);
    }

private:
    // Not raised by this class: what an action throws goes back to the caller or into the returned
    // task.
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

class RecordingLogins final : public Services::ILoginService
{
public:
    Task<void> Login() override
    {
        Calls << QStringLiteral("login");
        co_return;
    }
    Task<void> CreateAccount() override { co_return; }
    Task<void> Logout() override
    {
        Calls << QStringLiteral("logout");
        auto passing = Pass(Hold);
        co_await std::move(passing);
        if (FailLogout)
            throw std::runtime_error("sign-out refused");
    }
    Task<void> TryAutoLogin() override { co_return; }

    QStringList Calls;
    std::optional<Gate> Hold;
    bool FailLogout = false;
};

// Records the modals asked for: "settings N", "email".
class RecordingModals final : public Services::Modal::IModalService
{
public:
    Task<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent>, bool) override { co_return; }
    Task<void> ShowSettingsModal(Views::Screens::SectionType section) override
    {
        // The section is written as its enum number, so the expected line depends on the order of
        // SectionType.
        Calls << QStringLiteral("settings %1").arg(static_cast<int>(section));
        co_return;
    }
    Task<void> ShowEmailModal() override
    {
        Calls << QStringLiteral("email");
        co_return;
    }
    void Close() override {}
    void GoBack() override {}

    QStringList Calls;

protected:
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Who is signed in, with names and address, and whether the cloud is
// reachable; Raise tells a change as the real state does.
class AccountCloud final : public CloudStateStub
{
public:
    std::optional<::Kestrova::Cloud::Data::AuthenticatedUser> User() const override { return _user; }
    bool HasCachedUser() const override { return _user.has_value(); }
    bool IsAvailableOnlineApi() const override { return Online; }
    // Changes the user silently. Views that are already listening learn of it through a following
    // Raise.
    void SignIn(QString first, QString last, QString email)
    {
        _user = ::Kestrova::Cloud::Data::AuthenticatedUser(QStringLiteral("user-1"), std::move(first), std::move(last),
                                                          QString(), std::move(email), QString(), QString());
    }
    void Raise(const char* name) { PropertyChanged.Raise(QString::fromLatin1(name)); }

    bool Online = true;

private:
    std::optional<::Kestrova::Cloud::Data::AuthenticatedUser> _user;
};

// Counts the views that register; a theme change is raised by the test.
class CountingThemes final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override
    {
        // The theme reported is DarkMode on every call, whatever was in force before.
        ThemeChangeCompleted.Raise(this, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemTheme::DarkMode);
    }
    void Register(QObject*, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override
    {
        // Counts calls, not distinct views: the same object registering twice counts as two.
        ++Registered;
    }
    int Registered = 0;
};

} // namespace Kestrova::Testing::Account
