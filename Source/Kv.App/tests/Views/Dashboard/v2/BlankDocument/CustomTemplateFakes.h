/*
 * Fakes that answer from public flags and queues and keep what they were asked in public fields. A
 * test fills the queues and flags first, drives the page, then reads the recordings. A queue gives
 * up one entry per call from its front and falls back to a fixed answer once empty, so leftover
 * entries change the answer of a later call. FakeTemplateService also raises property changes, and
 * it stores the new state before raising so that a listener can read it back at once. Its
 * recording calls do not touch the held templates: the test applies those changes itself through
 * Hold, Add, Remove and Clear. Nothing here locks, so one fake belongs to one thread.
 */
#pragma once

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

// Fakes around the custom template pages: a template service that answers
// as told, the window's services recording what they were asked.
namespace Kestrova::Testing::CustomTemplates {

template <typename T>
using Task = Shared::Types::Async::SharedTask<T>;
using Shared::Types::Async::TaskCompletionSource;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// An encoded page picture of that size: white with a coloured heading
// and ruled lines.
inline QByteArray Picture(int width, int height, QColor colour = QColor(80, 120, 200))
{
    // A new QImage has undefined pixels, so the white fill has to come before the heading and the
    // lines.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // At least one row, so a picture under 8 pixels high still shows its colour. At 86 high the
    // heading takes 86 / 8 = 10 rows.
    const int heading = std::max(1, height / 8);
    for (int y = 0; y < heading; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, colour);
    // The lines start one heading's height below the heading. The step is at least 2: under 16
    // pixels high, height / 16 is 0 and the loop would not end. For 68 x 86 the lines lie at y =
    // 20, 25 up to 85, each from x = 6 to 61.
    for (int y = heading * 2; y < height; y += std::max(2, height / 16))
        for (int x = width / 10; x < width - width / 10; ++x)
            image.setPixelColor(x, y, QColor(190, 190, 190));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so a decoded picture has exactly the colours set above and a test can
    // compare single pixels.
    image.save(&buffer, "PNG");
    return bytes;
}

// Notes which root elements were registered for theming and ignores the palette given with them.
class TemplateThemes final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override {}
    void Register(QObject* rootElement, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override
    {
        Registered.append(rootElement);
    }
    // Plain pointers that do not own the elements. One may outlive its element, so compare them
    // rather than look through them. An element registered twice is listed twice.
    QList<QObject*> Registered;
};

// An application model where just the store-and-share answer can be chosen. Getters with no
// sensible value to give throw, so a page that starts to depend on one fails at that call instead
// of running on an invented value.
class TemplateAppModel final : public AppData::IAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    explicit TemplateAppModel(bool storeAndShare = true) : StoreAndShare(storeAndShare) {}
    bool IsStoreAndShareAvailable() const override { return StoreAndShare; }
    // Can be changed after construction, but no property change is raised, so a page sees the new
    // value when it next asks.
    bool StoreAndShare;

    // These getters return references to shared pointers and the fake holds none to refer to,
    // hence the throw.
    const std::shared_ptr<AppData::Configuration::IAppConfiguration>& Configuration() const override { throw std::logic_error("not used"); }
    const std::shared_ptr<AppData::Settings::AppSettings>& Settings() const override { throw std::logic_error("not used"); }
    const std::shared_ptr<AppData::IAppModelFeatureFlags>& FeatureFlags() const override { throw std::logic_error("not used"); }
    bool IsStartupComplete() const override { return true; }
    bool IsStartupDeferredTasksComplete() const override { return true; }
    int32_t NumberOfAvailableReleaseNotes() const override { return 0; }
    QString TermsAndConditionsUrl() const override { return {}; }
    Enumerations::MarketingScreen MarketingScreen() const override { throw std::logic_error("not used"); }
    bool IsXamlLayoutCycleExceptionFired() const override { return false; }
    bool IsSelectingDefaultApplication() const override { return false; }
    Enumerations::DistributionChannelType DistributionChannel() const override { throw std::logic_error("not used"); }
    QString MsixCampaignId() const override { return {}; }
    bool IsInkToShapeEnabled() const override { return true; }
    bool IsWindowsStoreAvailable() const override { return false; }
    // The setters drop their value: the getters above keep their fixed answers whatever was set.
    void SetStartupCompleted() override {}
    void SetStartupDeferredTasksCompleted() override {}
    void SetDistributionChannel(Enumerations::DistributionChannelType) override {}
    void SetNumberOfAvailableReleaseNotes(int32_t) override {}
    void SetTermsAndConditionsUrl(const QString&) override {}
    void SetMarketingScreen(Enumerations::MarketingScreen) override {}
    void SetMsixCampaignId(const QString&) override {}
    void SetIsSelectingDefaultApplication(bool) override {}
    void SetIsInkToShapeEnabled(bool) override {}
    void SetXamlLayoutCycleExceptionFired() override {}
};

// A signed-in (or signed-out) user.
inline std::shared_ptr<AppData::User::AppUserState> TemplateUser(bool signedIn = true)
{
    auto user = std::make_shared<AppData::User::AppUserState>();
    // With false the login status stays as AppUserState constructs it; no signed-out value is
    // written.
    if (signedIn)
        user->KestrovaAccount().SetLoginStatus(Enumerations::UserLoginStatus::IsLoggedIn);
    return user;
}

// Runs the work inside the call, on the calling thread, and calls every thread the UI thread. Work
// is thus done in call order and needs no event loop.
class InlineTemplateThread final : public Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    // Listeners can subscribe, but this class does not raise the event: an exception from an
    // action goes to whoever called or awaited.
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    void Invoke(Action action, bool) override
    {
        // An empty action is skipped here. The two InvokeAsync overloads call theirs without a
        // check, so they need a real one.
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
        // The inner task is awaited too, so the returned task ends after the whole action and not
        // at its first suspension.
        auto running = action();
        co_await std::move(running);
    }

private:
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

class CountingLogin final : public Services::ILoginService
{
public:
    // Counts the request but leaves the user's login status alone. A test that needs the user
    // signed in afterwards sets that itself.
    Task<void> Login() override
    {
        ++Logins;
        co_return;
    }
    Task<void> CreateAccount() override { co_return; }
    Task<void> Logout() override { co_return; }
    Task<void> TryAutoLogin() override { co_return; }
    int Logins = 0;
};

// Pages pushed, closes and back steps, in order.
class RecordingModals final : public Services::Modal::IModalService
{
public:
    // The task ends as soon as the page is noted and does not wait for it to close, so code after
    // the await runs with the page still in Shown.
    Task<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent> userControl, bool) override
    {
        Shown.push_back(std::move(userControl));
        Steps.append(QStringLiteral("show"));
        co_return;
    }
    // Close and GoBack leave Shown as it is, so VisibleContent still gives the last page pushed
    // after either of them.
    void Close() override { Steps.append(QStringLiteral("close")); }
    void GoBack() override { Steps.append(QStringLiteral("back")); }

    // Shares ownership, so a test can still inspect a page after the code that showed it has let
    // go.
    std::vector<std::shared_ptr<Services::Modal::IModalContent>> Shown;
    QStringList Steps;

protected:
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override
    {
        return Shown.empty() ? nullptr : Shown.back();
    }
};

// Messages shown; two-button questions answered from a queue (no answer
// left: the second button).
class AnsweringDialogs final : public Services::IDialogService
{
public:
    Task<void> ShowMessageOkOnly(QString title, QString message) override
    {
        // Kept as "title / message", in the order shown.
        Messages.append(title + QStringLiteral(" / ") + message);
        co_return;
    }
    // Answers no and leaves no trace in Questions, unlike the two-button question.
    Task<bool> ShowYesNoConfirmation(QString, QString) override { co_return false; }
    Task<bool> Show2ButtonConfirmation(QString title, QString message, QString left, QString right) override
    {
        // The button texts are kept too: title T, message M and buttons Yes and No give "T / M
        // [Yes|No]".
        Questions.append(title + QStringLiteral(" / ") + message + QStringLiteral(" [") + left + QStringLiteral("|") +
                         right + QStringLiteral("]"));
        bool answer = false;
        if (!Answers.empty()) {
            // With Answers {true, false} the first question gets true, the second false, and a
            // third false again because the queue has run out.
            answer = Answers.front();
            Answers.pop_front();
        }
        co_return answer;
    }
    Task<std::optional<bool>> Show3ButtonConfirmation(QString, QString, QString, QString, QString) override
    {
        // No value means that none of the buttons was chosen.
        co_return std::nullopt;
    }
    Task<void> ShowDialogWithSelectableContent(QString, QString, QString, Command, QString, Command, QString, Command) override
    {
        co_return;
    }

    QStringList Messages;
    QStringList Questions;
    std::deque<bool> Answers;

protected:
    Services::IManagedDialogService& ManagedDialogs() override { throw std::logic_error("not used"); }
};

// The open picker answers from a queue; an empty one is a cancelled pick.
class PickingFiles final : public Services::AppLaunch::NullServices::Files
{
public:
    Task<std::shared_ptr<Shared::Services::Storage::IFile>> PickFile() override
    {
        // Counted before the queue is looked at, so cancelled picks count as well.
        ++Picks;
        std::shared_ptr<Shared::Services::Storage::IFile> file;
        if (!Picked.empty()) {
            // A null entry in the queue acts as a cancelled pick too, which lets a test place one
            // between two files.
            file = Picked.front();
            Picked.pop_front();
        }
        co_return file;
    }
    std::deque<std::shared_ptr<Shared::Services::Storage::IFile>> Picked;
    int Picks = 0;
};

// Thumbnails of the size told, for every page.
class SizedThumbnails final : public Services::IThumbnailDumpService
{
public:
    // Acts as a cache that stays empty: reads find nothing and writes are dropped.
    Task<QByteArray> CachedThumbnailRead(QString, std::uint32_t, std::uint32_t, std::uint32_t, std::stop_token) override
    {
        co_return QByteArray();
    }
    Task<void> CachedThumbnailWrite(QByteArray, QString, std::uint32_t, std::uint32_t, std::uint32_t, std::stop_token) override
    {
        co_return;
    }
    Task<QByteArray> CreateThumbnail(std::shared_ptr<Shared::Services::Storage::IFile>, std::uint32_t pageNumber,
                                     std::uint32_t width, std::uint32_t height, std::stop_token) override
    {
        // Page, then the size asked for: page 2 at 200 by 260 is kept as "2:200x260". The picture
        // returned has the size in Size, not this one.
        Asked.append(QStringLiteral("%1:%2x%3").arg(pageNumber).arg(width).arg(height));
        // QSize counts as empty when either side is zero or less. Setting Size so makes each
        // thumbnail come back without bytes.
        co_return Size.isEmpty() ? QByteArray() : Picture(Size.width(), Size.height());
    }
    QSize Size{1000, 1294};
    QStringList Asked;
};

// One AddTemplate call as the service received it.
struct AddedCall
{
    // Tells the two AddTemplate overloads apart: true for the one taking a file, false for the one
    // taking a page.
    bool FromFile = false;
    int PageNo = 0;
    QString Name;
    Shared::Document::PaperSize PaperSize;
    bool Flatten = false;
    // For the file overload, whether an open document came with the file; for the page overload,
    // whether the page was not null.
    bool HasDocument = false;
    QByteArray Thumbnail;
};

// The template service: the test holds its templates and its answers.
class FakeTemplateService final : public Services::CustomTemplate::IDocumentTemplateService,
                                  public Shared::Foundation::NotifyBase2
{
public:
    using IFile = Shared::Services::Storage::IFile;

    // Held without a notification, as a refresh found them.
    void Hold(int count, int from = 1)
    {
        // Hold(3) gives t1 to t3 and Hold(2, 4) then gives t4 and t5. Ids are not checked, so a
        // second call with the default start repeats them.
        for (int i = from; i < from + count; ++i)
            _templates.append(std::make_shared<DocumentTemplate>(
                DocumentTemplate{QStringLiteral("t%1").arg(i), QStringLiteral("Template %1").arg(i), {}}));
    }
    // Added as the cloud cache reports it.
    void Add(const QString& id, const QString& name)
    {
        // Both the added template and the list are set before the notification, because a listener
        // reads them from inside it.
        _added = std::make_shared<DocumentTemplate>(DocumentTemplate{id, name, {}});
        _templates.append(_added);
        RaisePropertyChanged("AddedTemplate");
    }
    void Remove(const QString& id)
    {
        // Goes backwards so that a removal does not shift the entries still to be visited.
        for (int i = _templates.size() - 1; i >= 0; --i) {
            if (_templates[i]->Id == id)
                _templates.removeAt(i);
        }
        // Raised for an id that is not held as well, which is how the real service's tests expect
        // a removal to behave.
        _removed = id;
        RaisePropertyChanged("RemovedTemplateId");
    }
    // Emptied as a sign-out does.
    void Clear()
    {
        // The last added template, the last removed id and the refreshed flag stay as they were.
        _templates.clear();
        RaisePropertyChanged("DocumentTemplates");
    }

    ColorOption SelectedColorOption() override { return ColorOption(QStringLiteral("White"), {}, ColorOption::Type::Color); }
    void SetSelectedColorOption(ColorOption) override {}
    QList<ColorOption> StandardColorOptions() const override { return {}; }
    // Both getters return a reference to the same list, which nothing in this class fills.
    const QList<ColorOption>& CustomColorOptions() const override { return _colors; }
    const QList<ColorOption>& AllColorOptions() const override { return _colors; }
    Task<void> AddCustomColor(ColorOption) override { co_return; }
    Task<void> RemoveCustomColor(ColorOption) override { co_return; }
    const TemplateCatalogue& StandardTemplates() const override { return _catalogue; }
    // The same limits as the real service reports. They are only reported: AddTemplate and
    // EditTemplateName here accept more.
    std::int32_t MaxCustomTemplateCount() const override { return 20; }
    std::int32_t MaxTemplateNameLength() const override { return 150; }
    const TemplateList& DocumentTemplates() const override { return _templates; }
    // mid() stops at the end of the list, so asking for 5 of 3 held templates gives 3.
    TemplateList GetDocumentTemplates(std::uint32_t count) const override { return _templates.mid(0, static_cast<qsizetype>(count)); }

    Task<bool> AddTemplate(std::shared_ptr<IFile> file, std::int32_t pageNo, QString name,
                           Shared::Document::PaperSize paperSize, bool isFlattenAnnots,
                           std::shared_ptr<Shared::Document::IDocument> document,
                           std::shared_ptr<Shared::Services::Storage::ByteStream> thumbnail) override
    {
        // This overload is no coroutine, so the call is recorded when it is made, even if its
        // answer is to throw. The template is not added to the held ones; a test calls Add for
        // that.
        Added.append({true, pageNo, name, paperSize, isFlattenAnnots, document != nullptr, Bytes(thumbnail)});
        return Answer();
    }
    Task<bool> AddTemplate(std::shared_ptr<Shared::Document::IPage> page, std::int32_t pageNo, QString name,
                           Shared::Document::PaperSize paperSize, bool isFlattenAnnots,
                           std::shared_ptr<Shared::Services::Storage::ByteStream> thumbnail) override
    {
        Added.append({false, pageNo, name, paperSize, isFlattenAnnots, page != nullptr, Bytes(thumbnail)});
        return Answer();
    }
    Task<bool> RemoveTemplate(QString templateId) override
    {
        // Noted before the failure check, so a failed attempt shows in Calls too. The held
        // templates do not change.
        Calls.append(QStringLiteral("remove ") + templateId);
        // Thrown inside the coroutine, so the caller meets it when awaiting the task.
        if (FailEdits)
            throw std::runtime_error("the cloud is away");
        co_return AcceptEdits;
    }
    Task<bool> EditTemplateName(QString templateId, QString name) override
    {
        Calls.append(QStringLiteral("rename ") + templateId + QStringLiteral(" ") + name);
        if (FailEdits)
            throw std::runtime_error("the cloud is away");
        co_return AcceptEdits;
    }
    Task<std::shared_ptr<IFile>> GetTemplateFile(QString) override { co_return nullptr; }
    Task<void> RefreshCloudTemplates() override
    {
        // Counts refreshes that fail or are still waiting, not just finished ones.
        ++Refreshes;
        if (FailRefresh)
            throw std::runtime_error("the cloud is away");
        // Set before the call, this keeps the refresh open until the test completes the source, so
        // a page can be examined while it loads. The bool it completes with is not looked at.
        if (PendingRefresh) {
            auto waiting = PendingRefresh->Task();
            co_await std::move(waiting);
        }
        // Reached only after a refresh that succeeded; a failed or waiting one leaves the flag as
        // it was.
        _hasRefreshed = true;
    }
    bool HasRefreshedCloudTemplatesAtLeastOnce() const override { return _hasRefreshed; }
    Task<QByteArray> GetTemplateThumbnail(QString templateId) override
    {
        Thumbnails.append(templateId);
        co_return Thumbnail;
    }
    Task<std::shared_ptr<Shared::Document::IDocument>> GetTemplateDocument(QString) override { co_return nullptr; }
    std::shared_ptr<DocumentTemplate> AddedTemplate() const override { return _added; }
    QString RemovedTemplateId() const override { return _removed; }
    Task<void> WaitForInitialization() override { co_return; }

    // Lets a test start from a refreshed service without running a refresh. No notification is
    // raised.
    void SetHasRefreshed(bool value) { _hasRefreshed = value; }

    // AddTemplate's answers in turn; none left: true. A null answer throws.
    std::deque<std::optional<bool>> AddAnswers;
    QList<AddedCall> Added;
    // False means the cloud refused the edit. FailEdits is checked first, so with both set the
    // call throws.
    bool AcceptEdits = true;
    bool FailEdits = false;
    bool FailRefresh = false;
    std::optional<TaskCompletionSource<bool>> PendingRefresh;
    int Refreshes = 0;
    QByteArray Thumbnail = Picture(68, 86);
    QStringList Thumbnails;
    QStringList Calls;

private:
    static QByteArray Bytes(const std::shared_ptr<Shared::Services::Storage::ByteStream>& stream)
    {
        if (!stream)
            return {};
        // The caller may have read the stream already, so it is rewound to get all its bytes. It
        // is left at its end.
        stream->Seek(0);
        return stream->ReadAll();
    }
    Task<bool> Answer()
    {
        // With AddAnswers {false, nullopt} the first add returns false, the second throws and the
        // third returns true. The entry is removed before the throw, so a failure uses up its turn
        // as well.
        std::optional<bool> answer = true;
        if (!AddAnswers.empty()) {
            answer = AddAnswers.front();
            AddAnswers.pop_front();
        }
        if (!answer)
            throw std::runtime_error("the upload broke");
        co_return *answer;
    }

    TemplateList _templates;
    QList<ColorOption> _colors;
    TemplateCatalogue _catalogue;
    std::shared_ptr<DocumentTemplate> _added;
    QString _removed;
    bool _hasRefreshed = false;
};

#pragma GCC diagnostic pop

} // namespace Kestrova::Testing::CustomTemplates
