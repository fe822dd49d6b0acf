// The first-run profile form's view model over a real settings store.
#include "Views/GettingStarted/GettingStartedFakes.h"

#include "Kv.App/Views/GettingStarted/GettingStartedViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/WaitFor.h"

#include <QHash>
#include <QLocale>

#include <gtest/gtest.h>

#include <chrono>

namespace Kestrova::Views::GettingStarted {
namespace getting_started_view_model_test {

namespace {

namespace Keys = AppData::Settings::Keys;
using namespace std::chrono_literals;

// Supplies German industry names whose order differs from that of their keys, so a list sorted by
// key can be told from one sorted by shown name. Education comes before Finance and Legal in both
// languages, but Construction becomes Bauwesen and moves ahead of Bildung, and Engineering becomes
// Ingenieurwesen and moves behind Finanzen.
class GermanIndustries final : public Shared::Services::Localization::ILocalizationService
{
public:
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList&) override
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("Education"), QStringLiteral("Bildung")},
            {QStringLiteral("InformationTechnology"), QStringLiteral("Informationstechnik")},
            {QStringLiteral("Architecture"), QStringLiteral("Architektur")},
            {QStringLiteral("Engineering"), QStringLiteral("Ingenieurwesen")},
            {QStringLiteral("Construction"), QStringLiteral("Bauwesen")},
            {QStringLiteral("Utilities"), QString::fromUtf8("Öffentliche Versorgung")},
            {QStringLiteral("Finance"), QStringLiteral("Finanzen")},
            {QStringLiteral("Legal"), QStringLiteral("Recht")},
            {QStringLiteral("Other"), QStringLiteral("Sonstiges")},
        };
        // A key outside the table comes back as itself, so other texts asked of this service are
        // untranslated rather than empty.
        return texts.value(key, key);
    }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        return LocalizeByKeyOrDefault(key, args);
    }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
};

class GettingStartedViewModelTest : public Testing::GettingStartedFixture
{
protected:
    // Each of the three callbacks only counts, so a test can tell moving to the next page, leaving
    // the form and revealing the rest of page one apart. They capture the fixture, which therefore
    // has to outlive the form.
    std::shared_ptr<GettingStartedViewModel> MakeForm(bool ignoreStored = false)
    {
        return std::make_shared<GettingStartedViewModel>(
            Navigation, Model, Campaign, Overrides(ignoreStored), [this] { ++Nexts; }, [this] { ++Exits; },
            [this] { ++PhaseTwos; });
    }

    // Fills the four fields that Next requires but does not press it; the page counts as completed
    // only once CommandNext has run with a valid address.
    void FillPageOne(GettingStartedViewModel& form, const QString& email = QStringLiteral("ada@example.org"))
    {
        form.SetFirstName(QStringLiteral("Ada"));
        form.SetLastName(QStringLiteral("Byron"));
        form.SetEmail(email);
        form.SetCompany(QStringLiteral("Analytical Engines"));
    }

    // Looks an industry up by its analytics value because its position depends on the sorted,
    // translated names. Gives -1 when the list has no such value.
    static int IndexOf(const GettingStartedViewModel& form, const QString& analyticsValue)
    {
        for (int i = 0; i < form.AvailableIndustries().size(); ++i) {
            if (form.AvailableIndustries()[i].AnalyticsValue() == analyticsValue)
                return i;
        }
        return -1;
    }

    static QStringList Texts(const GettingStartedViewModel& form)
    {
        QStringList texts;
        for (const auto& item : form.AvailableIndustries())
            texts.append(item.Text());
        return texts;
    }

    // Finishing runs asynchronously, so its results may be read only after this wait. The optional
    // is empty if no command has started a finish; the assertion then ends this helper, not the
    // test that called it.
    void Finish(GettingStartedViewModel& form)
    {
        ASSERT_TRUE(form.Finishing().has_value());
        Kestrova::Testing::WaitFor(*form.Finishing());
    }

    int Nexts = 0;
    int Exits = 0;
    int PhaseTwos = 0;
};

TEST_F(GettingStartedViewModelTest, RefusesAMissingArgumentNamingIt)
{
    const auto nameOf = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            return error.ParamName();
        }
        // Reached only when nothing was thrown; the empty name then fails the comparison with the
        // expected one.
        return QString();
    };
    const auto nothing = [] {};
    EXPECT_EQ(nameOf([&] { GettingStartedViewModel(nullptr, Model, Campaign, Overrides(), nothing, nothing, nothing); }),
              u"navigationService");
    EXPECT_EQ(nameOf([&] { GettingStartedViewModel(Navigation, nullptr, Campaign, Overrides(), nothing, nothing, nothing); }),
              u"appModel");
    EXPECT_EQ(nameOf([&] { GettingStartedViewModel(Navigation, Model, nullptr, Overrides(), nothing, nothing, nothing); }),
              u"campaignService");
    EXPECT_EQ(nameOf([&] { GettingStartedViewModel(Navigation, Model, Campaign, Overrides(), {}, nothing, nothing); }),
              u"doNext");
    EXPECT_EQ(nameOf([&] { GettingStartedViewModel(Navigation, Model, Campaign, Overrides(), nothing, {}, nothing); }),
              u"doExit");
}

TEST_F(GettingStartedViewModelTest, TheRestOfPageOneIsRevealedOnceAndTheTermsLinkWithIt)
{
    auto form = MakeForm();
    Shared::Foundation::ICommand& terms = form->CommandShowKestrovaPrivacyPolicy;
    int termsChanges = 0;
    // Subscribed after the form is built, so what is counted comes from the edits below.
    auto watch = terms.CanExecuteChanged.Subscribe([&] { ++termsChanges; });
    EXPECT_EQ(PhaseTwos, 0);
    EXPECT_FALSE(terms.CanExecute(QVariant()));
    form->SetFirstName(QStringLiteral("Ada"));
    EXPECT_EQ(PhaseTwos, 0);
    // Spaces alone do not count as a last name, so nothing is revealed yet.
    form->SetLastName(QStringLiteral("   "));
    EXPECT_EQ(PhaseTwos, 0);
    form->SetLastName(QStringLiteral("Byron"));
    EXPECT_EQ(PhaseTwos, 1);
    EXPECT_TRUE(terms.CanExecute(QVariant()));
    // At least one notice is required, not an exact number: a button bound to the command needs it
    // to become enabled, and further notices do no harm.
    EXPECT_GE(termsChanges, 1);
    // Gives both names the same text in turn, the empty one included. Clearing the names neither
    // hides the rest again nor arms the callback for a second call when they are refilled, so the
    // count stays at one.
    for (const char* name : {"Grace", "", "Ada", "Lovelace"}) {
        form->SetFirstName(QString::fromLatin1(name));
        form->SetLastName(QString::fromLatin1(name));
    }
    EXPECT_EQ(PhaseTwos, 1);
    EXPECT_TRUE(terms.CanExecute(QVariant()));
}

TEST_F(GettingStartedViewModelTest, AFormOpenedWithBothNamesKnownRevealsPageOneAtOnce)
{
    // Stored before the form is built, because the form takes the names over and calls the reveal
    // callback while it is being constructed.
    Store->Set(Keys::UserFirstName, QStringLiteral("Ada"));
    Store->Set(Keys::UserLastName, QStringLiteral("Byron"));
    auto form = MakeForm();
    EXPECT_EQ(PhaseTwos, 1);
    EXPECT_TRUE(static_cast<Shared::Foundation::ICommand&>(form->CommandShowKestrovaPrivacyPolicy).CanExecute(QVariant()));
    // Unless the stored answers are to be ignored.
    PhaseTwos = 0;
    // The names are still in the store, so the empty first name comes from the override alone.
    auto empty = MakeForm(true);
    EXPECT_EQ(PhaseTwos, 0);
    EXPECT_TRUE(empty->FirstName().isEmpty());
}

TEST_F(GettingStartedViewModelTest, NextChecksTheEmailAddress)
{
    struct Row
    {
        const char* Name;
        QString Email;
        // Whether Next may be pressed and whether the address is good are separate questions. An
        // address without an at sign leaves the command enabled, and only the press marks it as
        // invalid; a blank one disables the command.
        bool CanRun;
        bool Valid;
    };
    // The longest accepted address has 254 characters. The at sign and domain used in the last two
    // rows take 12, so 242 letters give 242 + 12 = 254, which passes, and all 243 give 255, which
    // does not.
    const QString longLocal(243, QLatin1Char('a'));
    const Row rows[] = {
        {"domain without a dot", QStringLiteral("ada@example"), true, false},
        {"plain", QStringLiteral("ada@example.org"), true, true},
        {"capitals", QStringLiteral("Ada.Byron@Example.ORG"), true, true},
        {"one final dot", QStringLiteral("ada@example.org."), true, true},
        {"two final dots", QStringLiteral("ada@example.org.."), true, false},
        {"spaces only", QStringLiteral("    "), false, false},
        {"no at sign", QStringLiteral("ada.example.org"), true, false},
        {"quoted with folding white space", QStringLiteral("\"ada \r\n byron\"@example.org"), true, true},
        {"letters of the U+00A0 range", QString::fromUtf8("jos\u00e9@caf\u00e9.example"), true, true},
        {"254 characters", longLocal.left(242) + QStringLiteral("@example.org"), true, true},
        {"255 characters", longLocal + QStringLiteral("@example.org"), true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Nexts = 0;
        auto form = MakeForm(true);
        // The other three fields are filled in each row, so the address alone decides the outcome.
        FillPageOne(*form, row.Email);
        Shared::Foundation::ICommand& next = form->CommandNext;
        EXPECT_EQ(next.CanExecute(QVariant()), row.CanRun);
        // Pressed even where CanExecute is false: the row of spaces must not reach the next page
        // this way either.
        next.Execute(QVariant());
        EXPECT_EQ(Nexts, row.Valid ? 1 : 0);
        // With a blank address the command does not run, so the row says nothing about the mark.
        if (row.CanRun) {
            EXPECT_EQ(form->IsInvalidEmail(), !row.Valid);
        }
        // The static check has to agree with what the press did, for the blank address as well.
        EXPECT_EQ(GettingStartedViewModel::IsUsableEmail(row.Email), row.Valid);
        // Editing the address clears the mark.
        form->SetEmail(row.Email + QStringLiteral("x"));
        // The mark goes on any edit, not only on a correction: the first row's domain becomes
        // examplex, which still has no dot, and the mark is cleared all the same. The address is
        // judged again at the next press.
        EXPECT_FALSE(form->IsInvalidEmail());
    }
}

TEST_F(GettingStartedViewModelTest, NextNeedsAllFourFieldsFilled)
{
    auto form = MakeForm(true);
    Shared::Foundation::ICommand& next = form->CommandNext;
    int changes = 0;
    auto watch = next.CanExecuteChanged.Subscribe([&] { ++changes; });
    form->SetFirstName(QStringLiteral("Ada"));
    form->SetLastName(QStringLiteral("Byron"));
    form->SetEmail(QStringLiteral("ada@example.org"));
    EXPECT_FALSE(next.CanExecute(QVariant()));
    // A company of spaces counts as empty, like a blank name.
    form->SetCompany(QStringLiteral(" "));
    EXPECT_FALSE(next.CanExecute(QVariant()));
    form->SetCompany(QStringLiteral("Engines"));
    EXPECT_TRUE(next.CanExecute(QVariant()));
    // One notice for each of the five setter calls, counting both for the company. The first four
    // leave the command disabled and still announce a change, so a new notice or a dropped one
    // shows up here.
    EXPECT_EQ(changes, 5);
}

TEST_F(GettingStartedViewModelTest, OtherNeedsItsTextAnyOtherIndustryDoesNot)
{
    auto form = MakeForm(true);
    Shared::Foundation::ICommand& getStarted = form->CommandGetStarted;
    // Without a selected industry the second page cannot be finished.
    EXPECT_FALSE(getStarted.CanExecute(QVariant()));
    form->SetSelectedIndustryIndex(IndexOf(*form, QStringLiteral("Other")));
    EXPECT_TRUE(form->IsIndustryOtherRequired());
    EXPECT_FALSE(getStarted.CanExecute(QVariant()));
    form->SetIndustryOther(QStringLiteral("  "));
    EXPECT_FALSE(getStarted.CanExecute(QVariant()));
    // A single letter is enough once it is not a space.
    form->SetIndustryOther(QStringLiteral("S"));
    EXPECT_TRUE(getStarted.CanExecute(QVariant()));
    form->SetIndustryOther(QString());
    form->SetSelectedIndustryIndex(IndexOf(*form, QStringLiteral("Legal")));
    EXPECT_FALSE(form->IsIndustryOtherRequired());
    EXPECT_TRUE(getStarted.CanExecute(QVariant()));
    // Text typed for another industry while Legal is selected; the finish has to drop it and store
    // an empty text instead.
    form->SetIndustryOther(QStringLiteral("Shipbuilding"));
    getStarted.Execute(QVariant());
    Finish(*form);
    EXPECT_EQ(Store->Get(Keys::UserIndustry), u"Legal");
    EXPECT_EQ(Store->Get(Keys::UserIndustryOther), u"");
    // An empty optional takes the selection away, and the command is disabled again.
    form->SetSelectedIndustryIndex(std::nullopt);
    EXPECT_FALSE(getStarted.CanExecute(QVariant()));
}

TEST_F(GettingStartedViewModelTest, TheListIsSortedByItsShownNamesWithOtherLast)
{
    // The text service and the default locale are shared by the whole process, so both are put
    // back at the end; otherwise later tests would run with German texts.
    const auto previousStrings = Shared::Services::Localization::Localizer::Service();
    const QLocale previousLocale;
    struct Row
    {
        const char* Locale;
        std::shared_ptr<Shared::Services::Localization::ILocalizationService> Texts;
        QStringList Expected;
    };
    const Row rows[] = {
        {"en_US", previousStrings,
         {QStringLiteral("Architecture"), QStringLiteral("Construction"), QStringLiteral("Education"),
          QStringLiteral("Engineering"), QStringLiteral("Finance"), QStringLiteral("Information technology"),
          QStringLiteral("Legal"), QStringLiteral("Utilities"), QStringLiteral("Other")}},
        {"de_DE", std::make_shared<GermanIndustries>(),
         {QStringLiteral("Architektur"), QStringLiteral("Bauwesen"), QStringLiteral("Bildung"), QStringLiteral("Finanzen"),
          QStringLiteral("Informationstechnik"), QStringLiteral("Ingenieurwesen"),
          QString::fromUtf8("Öffentliche Versorgung"), QStringLiteral("Recht"), QStringLiteral("Sonstiges")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Locale);
        // The order follows the locale's rules and not the character codes: by code the Ö of the
        // utilities entry would come after the R of Recht, while the German list expects it
        // before. Locale and texts are both in place before the form is built.
        QLocale::setDefault(QLocale(QString::fromLatin1(row.Locale)));
        Shared::Services::Localization::Localizer::SetService(row.Texts);
        auto form = MakeForm(true);
        EXPECT_EQ(Texts(*form), row.Expected);
        // Checked with an assertion that ends the test, since back() on an empty list is
        // undefined.
        ASSERT_EQ(form->AvailableIndustries().size(), 9);
        // The English row shows that this entry is placed apart from the sorting: by name, Other
        // would come before Utilities.
        EXPECT_TRUE(form->AvailableIndustries().back().IsOther());
        EXPECT_EQ(form->AvailableIndustries().back().AnalyticsValue(), u"Other");
        for (int i = 0; i + 1 < form->AvailableIndustries().size(); ++i)
            EXPECT_FALSE(form->AvailableIndustries()[i].IsOther());
    }
    QLocale::setDefault(previousLocale);
    Shared::Services::Localization::Localizer::SetService(previousStrings);
}

TEST_F(GettingStartedViewModelTest, TheStoredIndustryIsSelectedAndAnUnknownOneIsOther)
{
    struct Row
    {
        QString Stored;
        // The match is exact, capitals included, so finance in small letters is taken for an
        // unknown industry and becomes Other. A blank value selects nothing.
        QString Selected;
    };
    const Row rows[] = {
        {QStringLiteral("Other"), QStringLiteral("Other")},
        {QStringLiteral("Finance"), QStringLiteral("Finance")},
        {QStringLiteral("Shipbuilding"), QStringLiteral("Other")},
        {QStringLiteral("finance"), QStringLiteral("Other")},
        {QStringLiteral("  "), QString()},
        {QString(), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Stored.toStdString());
        Parts::Settings::StoreSetting(*Store, Keys::UserIndustry, row.Stored);
        Parts::Settings::StoreSetting(*Store, Keys::UserIndustryOther, QStringLiteral("Shipbuilding"));
        // Built without ignoring stored answers, as the selection has to come from the store.
        auto form = MakeForm();
        const auto* selected = form->SelectedIndustryViewItem();
        // The pointer is null when nothing is selected, which the rows write as an empty name.
        EXPECT_EQ(selected ? selected->AnalyticsValue() : QString(), row.Selected);
        EXPECT_EQ(form->IsIndustryOtherRequired(), row.Selected == u"Other");
        // The free text is loaded whatever industry is stored, even when the form does not ask for
        // it.
        EXPECT_EQ(form->IndustryOther(), u"Shipbuilding");
    }
}

TEST_F(GettingStartedViewModelTest, EachFinishStoresAndReportsWhatWasCompleted)
{
    struct Row
    {
        const char* Name;
        // Page one is filled in for each row; this says whether Next is pressed on it. In the
        // table StoresPageOne follows this flag and StoresIndustry follows GetStarted, so the two
        // halves are kept independently of each other.
        bool CompletePageOne;
        bool GetStarted;
        bool StoresPageOne;
        bool StoresIndustry;
        bool TicksUpdates;
    };
    const Row rows[] = {
        {"later on page one", false, false, false, false, false},
        {"later on page two", true, false, true, false, false},
        {"get started after page one", true, true, true, true, false},
        {"get started after page one, updates ticked", true, true, true, true, true},
        {"get started on page two only", false, true, false, true, true},
    };
    const auto when = [](bool on, const char* text) { return on ? QString::fromLatin1(text) : QString(); };
    // The folders last until the end of the test body, because the fixture's Store goes on using a
    // row's folder until the next row replaces it. Holding them by pointer keeps each one in place
    // while the vector grows.
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto& folder = *folders.emplace_back(std::make_unique<QTemporaryDir>());
        // New settings for each row, so that an answer stored by an earlier row cannot make a
        // later one pass.
        Store = std::make_shared<AppData::Settings::AppSettings>(folder.filePath(QStringLiteral("l.json")),
                                                                 folder.filePath(QStringLiteral("r.json")));
        // The old model still refers to the previous store, so it is rebuilt around the new one.
        // Its tools and windows are read from the old model before the assignment replaces it.
        Model = std::make_shared<AppData::AppModelInstance>(
            std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(), Store,
                                                   std::make_shared<AppData::AppModelFeatureFlags>(Store)),
            Model->Tools(), User, Model->Windows());
        Parts::Settings::StoreSetting(*Store, Keys::UserIsSubscribed, false);
        Store->Set(Keys::UserIsSubscribedChanged, false);
        Campaign->FormSubmits = 0;
        Exits = 0;
        auto form = MakeForm(true);
        FillPageOne(*form);
        EXPECT_FALSE(form->RequestUpdates()) << "the product-updates box starts unticked";
        // Set in each row, but it may reach the store only together with page one.
        form->SetRequestUpdates(row.TicksUpdates);
        if (row.CompletePageOne)
            form->CommandNext.Execute(QVariant());
        // An industry is chosen even where the user then puts the form off, so the empty values
        // expected below show that the choice was dropped and not that it was missing.
        form->SetSelectedIndustryIndex(IndexOf(*form, QStringLiteral("Other")));
        form->SetIndustryOther(QStringLiteral("Shipbuilding"));
        if (row.GetStarted)
            form->CommandGetStarted.Execute(QVariant());
        else
            form->CommandDoThisLater.Execute(QVariant());
        Finish(*form);
        EXPECT_EQ(Exits, 1);
        EXPECT_TRUE(Store->Get(Keys::HasSeenGettingStartedForm));
        // The report goes with page one: the last row gets started without having pressed Next,
        // stores its industry and reports nothing.
        EXPECT_EQ(Campaign->FormSubmits, row.StoresPageOne ? 1 : 0);
        EXPECT_EQ(Store->Get(Keys::UserFirstName), when(row.StoresPageOne, "Ada"));
        EXPECT_EQ(Store->Get(Keys::UserEmail), when(row.StoresPageOne, "ada@example.org"));
        EXPECT_EQ(Store->Get(Keys::UserCompany), when(row.StoresPageOne, "Analytical Engines"));
        // In the last row the box is ticked but page one was not completed, so the setting stays
        // false.
        EXPECT_EQ(Store->Get(Keys::UserIsSubscribed), row.StoresPageOne && row.TicksUpdates);
        // Reads the same setting through its observable, so that listeners get the new value too
        // and not only those who ask the store.
        EXPECT_EQ(Store->ObservableBool("UserIsSubscribed")->Value(), row.StoresPageOne && row.TicksUpdates);
        // Set as soon as page one is stored, even with the box left unticked: the second row ends
        // with this true and the subscription false.
        EXPECT_EQ(Store->Get(Keys::UserIsSubscribedChanged), row.StoresPageOne);
        EXPECT_EQ(Store->Get(Keys::UserIndustry), when(row.StoresIndustry, "Other"));
        EXPECT_EQ(Store->Get(Keys::UserIndustryOther), when(row.StoresIndustry, "Shipbuilding"));
        // Written out here because the folders are removed when the test body ends, ahead of the
        // flush in TearDown.
        Store->Flush();
    }
}

TEST_F(GettingStartedViewModelTest, AFailingReportIsLoggedAndTheFormStillCloses)
{
    auto sink = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    // Attached before the form exists and detached before the checks, so the sink holds what was
    // logged in between and does not stay behind for later tests.
    Shared::Diagnostics::Logging::Logger::Attach(sink);
    Campaign->FailFormSubmit = true;
    auto form = MakeForm(true);
    FillPageOne(*form);
    form->CommandNext.Execute(QVariant());
    form->CommandDoThisLater.Execute(QVariant());
    Finish(*form);
    Shared::Diagnostics::Logging::Logger::Detach(sink);
    EXPECT_EQ(Exits, 1);
    EXPECT_TRUE(Store->Get(Keys::HasSeenGettingStartedForm));
    // The answers are kept although the report about them failed.
    EXPECT_EQ(Store->Get(Keys::UserFirstName), u"Ada");
    // Looks for one matching error among the entries, as other messages may have been logged as
    // well.
    EXPECT_TRUE(std::any_of(sink->Entries.begin(), sink->Entries.end(), [](const auto& entry) {
        return entry.IsError && entry.OtherInfo == u"Unable to report the getting-started form";
    }));
}

TEST_F(GettingStartedViewModelTest, AReportThatHangsIsGivenFiveSeconds)
{
    auto time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    // Replaced before the report is sent, so that the time limit runs on the virtual clock and the
    // test need not wait for real seconds. The previous source is kept to be put back at the end.
    const auto previous = Shared::Types::Async::TimeSource::SetCurrent(time);
    Campaign->HoldFormSubmit = true;
    auto form = MakeForm(true);
    FillPageOne(*form);
    form->CommandNext.Execute(QVariant());
    form->CommandDoThisLater.Execute(QVariant());
    // The report is still pending, and the form waits for it before closing.
    EXPECT_EQ(Exits, 0);
    time->Advance(4s);
    EXPECT_EQ(Exits, 0);
    // The seen mark waits too: it is not stored until the form gives up on the report.
    EXPECT_FALSE(Store->Get(Keys::HasSeenGettingStartedForm));
    // Completes the limit, 4 + 1 = 5 seconds; the form then closes although the report's task has
    // not finished.
    time->Advance(1s);
    Finish(*form);
    EXPECT_EQ(Exits, 1);
    EXPECT_TRUE(Store->Get(Keys::HasSeenGettingStartedForm));
    // A late answer changes nothing.
    Campaign->Held.TrySetResult();
    // The held report is completed only now, after the form has closed, and must not call the exit
    // callback a second time.
    EXPECT_EQ(Exits, 1);
    Shared::Types::Async::TimeSource::SetCurrent(previous);
}

TEST_F(GettingStartedViewModelTest, TheTermsLinkOpensTheTermsPageOfTheConfiguredHost)
{
    auto form = MakeForm(true);
    // The link stays disabled until both names are given, so without them the first press would
    // prove nothing about the address.
    form->SetFirstName(QStringLiteral("Ada"));
    form->SetLastName(QStringLiteral("Byron"));
    form->CommandShowKestrovaPrivacyPolicy.Execute(QVariant());
    // No address is configured yet, so the press opens nothing.
    EXPECT_TRUE(Navigation->Launched.isEmpty());
    // Stored after the form was built, which shows that the address is read at the press and not
    // at construction.
    Store->Set(Keys::TermsPageAddress, QStringLiteral("https://www.kestrova.example/"));
    form->CommandShowKestrovaPrivacyPolicy.Execute(QVariant());
    // The configured address ends in a slash, and the result must not contain a second one before
    // the page name. Comparing the whole list also confirms that there was just one launch.
    EXPECT_EQ(Navigation->Launched,
              QStringList{QStringLiteral(
                  "https://www.kestrova.example/terms?utm_source=KestrovaPDF&utm_medium=in-app&utm_campaign=formterms")});
}

TEST_F(GettingStartedViewModelTest, ForcedOnboardingIsNotSkippable)
{
    EXPECT_TRUE(MakeForm()->IsOnboardingSkipable());
    Store->Set(Keys::IsForceOnboarding, true);
    // A new form is built after the setting changes. Unlike the sign-up step, this form takes no
    // word on whether a sign-in service answers, so the forced setting alone forbids skipping.
    EXPECT_FALSE(MakeForm()->IsOnboardingSkipable());
}

} // namespace

} // namespace getting_started_view_model_test
} // namespace Kestrova::Views::GettingStarted
