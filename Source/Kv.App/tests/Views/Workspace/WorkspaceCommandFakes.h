/*
 * Replaces the services behind the workspace's document commands with fakes that record calls and
 * give scripted answers, so tests can run a command without windows and then check what it asked
 * and reported. CommandServiceFakes owns one instance of each and passes the same shared instances
 * to the view model, which is why a test can read their lists afterwards. Dialog answers come at
 * once unless the test sets a gate beforehand; the command then stays suspended until the test
 * completes that gate. The lists grow across commands until they are cleared.
 */
#pragma once

#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"

#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Services/RecordingDialogs.h"

#include <utility>
#include <vector>

namespace Kestrova::Views::Workspace::Testing {

// Keeps the "Document" events' actions.
class RecordingAnalytics final : public Services::IAnalytics
{
public:
    SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    SharedTask<void> Flush() override { co_return; }
    // Events gets an action only when its category is Document and it has no label. A Document
    // event with a label goes to Others, as does every other category, and neither list keeps the
    // category or the label.
    void TrackEvent(Enumerations::AnalyticsCategory category, const QString& action,
                    const std::optional<QString>& label) override
    {
        if (category == Enumerations::AnalyticsCategory::Document && !label)
            Events << action;
        else
            Others << action;
    }
    QStringList Events;
    QStringList Others;
};

// Keeps the save events and swallows the other calls it overrides, so a test's expectations
// concern saves alone.
class RecordingCampaign final : public Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    SharedTask<void> TrackUserSession(Enumerations::CampaignSessionEventLocation) override { co_return; }
    SharedTask<void> Flush() override { co_return; }
    void TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent,
                        std::optional<Services::CampaignSaveOptions> options) override
    {
        Saves.emplace_back(saveEvent, options);
    }
    // Strips the options and keeps the order, for tests that care only about which saves were
    // reported.
    std::vector<Enumerations::CampaignSaveEvent> EventsOnly() const
    {
        std::vector<Enumerations::CampaignSaveEvent> events;
        for (const auto& [saveEvent, options] : Saves)
            events.push_back(saveEvent);
        return events;
    }
    std::vector<std::pair<Enumerations::CampaignSaveEvent, std::optional<Services::CampaignSaveOptions>>> Saves;
};

// Keeps the forms; the test answers them through their commands.
class QueuedModals final : public Services::ILegacyModalService
{
public:
    // Throws so that code which starts to rely on the current modal fails loudly instead of
    // working with an invented value.
    CurrentObservable& Current() override { throw std::logic_error("not used by these tests"); }
    // Nothing is shown or completed here. The operation waits in the list, kept alive by the
    // shared pointer, until the test acts on it.
    void Enqueue(std::shared_ptr<Services::IDialogOperation> operation) override { Enqueued << operation; }
    QList<std::shared_ptr<Services::IDialogOperation>> Enqueued;
};

class CountingLightDismiss final : public Services::IManagedLightDismissService
{
public:
    void DoLightDismiss() override { ++Dismissed; }
    int Dismissed = 0;
};

// Answers each confirmation as told and keeps what it was asked.
class AnsweringDialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    // Agreeing is the default, so only tests about a refusal need to set Answer.
    AnsweringDialogs() { Answer = true; }

    // The question is recorded before any wait, so a test can check it while the command is still
    // held. The answer is also read before the wait: changing Answer while the gate is closed
    // affects only later questions.
    SharedTask<bool> ShowYesNoConfirmation(QString title, QString message) override
    {
        Asked << QStringList{title, message};
        auto answer = Answer;
        if (Gate)
            co_await Gate->Task();
        co_return answer;
    }
    // Works as the yes/no form does, but also keeps the two button captions, giving four strings
    // for each question.
    SharedTask<bool> Show2ButtonConfirmation(QString title, QString message, QString left, QString right) override
    {
        Asked << QStringList{title, message, left, right};
        auto answer = Answer;
        if (Gate)
            co_await Gate->Task();
        co_return answer;
    }

    // Empty means answer immediately. Once set, it must stay in place until the held command has
    // finished, since that command awaits its task.
    std::optional<TaskCompletionSource<void>> Gate;
    QList<QStringList> Asked;
};

// Keys stand for their texts.
class KeyLocalization final : public Shared::Services::Localization::ILocalizationService
{
public:
    // Returns the key and drops the arguments, so expectations name keys and do not depend on a
    // language or on formatted values.
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList&) override { return key; }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList&) override { return key; }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
};

// The document commands' services as fakes.
struct CommandServiceFakes
{
    // Copies the shared pointers, not the fakes, so each call gives a bundle that refers to the
    // same recorders.
    WorkspaceCommandServices Services() const
    {
        WorkspaceCommandServices services;
        services.LegacyModals = modals;
        services.Dialogs = dialogs;
        services.Localization = localization;
        services.LightDismiss = lightDismiss;
        services.Analytics = analytics;
        services.Campaign = campaign;
        return services;
    }
    // Clears the recorded document events, saves, forms and questions between steps of one test.
    // Others, the dismiss count, Answer and Gate keep their values, so a test that changed those
    // must restore them itself.
    void Reset()
    {
        analytics->Events.clear();
        campaign->Saves.clear();
        modals->Enqueued.clear();
        dialogs->Asked.clear();
    }

    std::shared_ptr<QueuedModals> modals = std::make_shared<QueuedModals>();
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::shared_ptr<KeyLocalization> localization = std::make_shared<KeyLocalization>();
    std::shared_ptr<CountingLightDismiss> lightDismiss = std::make_shared<CountingLightDismiss>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingCampaign> campaign = std::make_shared<RecordingCampaign>();
};

} // namespace Kestrova::Views::Workspace::Testing
