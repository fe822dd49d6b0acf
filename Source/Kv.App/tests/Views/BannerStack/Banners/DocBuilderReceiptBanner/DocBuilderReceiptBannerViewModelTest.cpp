// The document builder's receipt banner: its texts, its four actions that
// each end by clearing the receipt, and the banner following the shown tab.
#include "Views/BannerStack/BannerStackFixture.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerSynchroniser.h"
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerView.h"
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderReceipt.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/IDocBuilderBuildModel.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"

namespace Kestrova::Views::BannerStack::Banners {
namespace doc_builder_receipt_banner_view_model_test {

using Shared::Types::Async::SharedTask;

// Answers "key|arg|arg" and keeps the arguments it was given.
class RecordingLocalization final : public Shared::Services::Localization::ILocalizationService
{
public:
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args) override
    {
        QStringList parts{key};
        // Arguments are appended as text in the order given, so a key with 3 and 2 KB becomes
        // key|3|2 KB.
        for (const auto& arg : args)
            parts << arg.toString();
        return parts.join(u'|');
    }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        // Keeps the arguments with their types, which the joined text would lose. A later call
        // with the same key overwrites the earlier ones.
        Raw[key] = args;
        return LocalizeByKeyOrDefault(key, args);
    }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
    QHash<QString, QVariantList> Raw;
};

// Builds the banner's view model over recording actions. Each action notes what it was handed in
// one of three lists, so a test can tell which of them ran and with what.
class DocBuilderReceiptBannerViewModelTest : public Testing::BannerStack::BannerStackFixture
{
protected:
    void SetUp() override
    {
        BannerStackFixture::SetUp();
        Listen();
        // The lambda is a coroutine: an exception thrown in it is stored in the task and reaches
        // whoever awaits it. Its parameter hides the fixture's model, so the list holds what the
        // banner really passed.
        actions.SendBuildModelToDocBuilder =
            [this](std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel> model) -> SharedTask<void> {
            // Recorded ahead of the throw, so a failed hand-over still leaves an entry.
            sent.push_back(model);
            if (failHandOver)
                throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("no builder"));
            co_return;
        };
        actions.DoSaveDocumentHost = [this](std::shared_ptr<Services::IDocumentHost> h) { saved.push_back(h); };
        actions.DoUploadDocumentHost = [this](std::shared_ptr<Services::IDocumentHost> h) { uploaded.push_back(h); };
    }
    // A receipt carries the build model, a title, a size in bytes and a count. Without one the
    // host stands for an ordinary tab.
    std::shared_ptr<Services::DocumentHost> Host(bool withReceipt)
    {
        auto made = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Tab"), QString(), nullptr);
        if (withReceipt)
            made->SetDocBuilderReceipt(
                std::make_shared<DocBuilder::Contracts::DocBuilderReceipt>(model, QStringLiteral("<b>Combined</b>"), 2048, 3));
        return made;
    }
    std::shared_ptr<DocBuilderReceiptBannerViewModel> Banner(bool shareable = true)
    {
        // Takes the fixture's host as it is at the time of the call, so a test that wants another
        // host must assign it first.
        return std::make_shared<DocBuilderReceiptBannerViewModel>(actions, shareable, host, localisation, stack);
    }

    std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel> model =
        std::make_shared<DocumentBuilder::Data::IDocBuilderBuildModel>();
    // Calls Host during construction, which reads model, so model has to be declared above it.
    std::shared_ptr<Services::DocumentHost> host = Host(true);
    std::shared_ptr<RecordingLocalization> localisation = std::make_shared<RecordingLocalization>();
    DocBuilderReceiptBannerActions actions;
    // Read when the action runs, so a test can set it after SetUp has stored the actions.
    bool failHandOver = false;
    std::vector<std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel>> sent;
    std::vector<std::shared_ptr<Services::IDocumentHost>> saved;
    std::vector<std::shared_ptr<Services::IDocumentHost>> uploaded;
};

TEST_F(DocBuilderReceiptBannerViewModelTest, TitleAndSubtitleComeFromTheReceipt)
{
    auto banner = Banner(false);
    // The title passes through unchanged, tags included.
    EXPECT_EQ(banner->Title(), QStringLiteral("<b>Combined</b>"));
    // The receipt's size of 2048 bytes becomes 2 KB, as 2048 / 1024 = 2, and its count of 3 comes
    // first. The count is still a number here, not text.
    EXPECT_EQ(localisation->Raw.value(QStringLiteral("DocBuilderReceiptSubtitle")), (QVariantList{3, QStringLiteral("2 KB")}));
    EXPECT_EQ(banner->Subtitle(), QStringLiteral("DocBuilderReceiptSubtitle|3|2 KB"));
    EXPECT_FALSE(banner->IsStoreAndShareAvailable());
    EXPECT_TRUE(Banner(true)->IsStoreAndShareAvailable());
}

// Runs the four commands through one table. The receipt has to be gone after each, and the counts
// show that only the row's own action was called.
TEST_F(DocBuilderReceiptBannerViewModelTest, EachActionEndsByClearingTheReceipt)
{
    struct Row
    {
        const char* name;
        std::function<void(DocBuilderReceiptBannerViewModel&)> act;
        // How many entries each recording list must hold afterwards; closing calls no action, so
        // its row is all zeros.
        std::size_t saves, uploads, sends;
    };
    const Row rows[] = {
        {"close", [](auto& b) { b.CloseCommand().Execute(QVariant()); }, 0, 0, 0},
        {"save as", [](auto& b) { b.SaveAsCommand().Execute(QVariant()); }, 1, 0, 0},
        {"share", [](auto& b) { b.ShareCommand().Execute(QVariant()); }, 0, 1, 0},
        {"edit", [](auto& b) { b.EditCommand().Execute(QVariant()); }, 0, 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a new host, because the row before cleared the receipt and the view model
        // refuses a host without one. The lists are emptied for the same reason: their sizes are
        // compared with one row's counts.
        host = Host(true);
        saved.clear();
        uploaded.clear();
        sent.clear();
        auto banner = Banner();
        row.act(*banner);
        // Checked directly after Execute with no clock or event step between, so with these
        // actions the command has to finish within the call.
        EXPECT_EQ(host->DocBuilderReceipt(), nullptr);
        EXPECT_EQ(saved.size(), row.saves);
        EXPECT_EQ(uploaded.size(), row.uploads);
        // Fatal, as front below must not be called on an empty list.
        ASSERT_EQ(sent.size(), row.sends);
        if (row.saves) {
            EXPECT_EQ(saved.front(), host);
        }
        if (row.sends) {
            EXPECT_EQ(sent.front(), model);
        }
    }
}

TEST_F(DocBuilderReceiptBannerViewModelTest, AFailedHandOverKeepsTheReceiptAndTellsTheUser)
{
    failHandOver = true;
    auto banner = Banner();
    banner->EditCommand().Execute(QVariant());
    // The receipt is cleared only after a successful hand-over, so its banner and build model
    // remain available after the error.
    EXPECT_NE(host->DocBuilderReceipt(), nullptr);
    EXPECT_TRUE(stack->IsBannerVisible(DocBuilderReceiptBannerViewModel::EditFailedBannerKey));
}

// Walks one synchroniser through no tab, a tab with a receipt, one without, back to the first, and
// then a close on the banner itself.
TEST_F(DocBuilderReceiptBannerViewModelTest, TheBannerFollowsTheShownTabAndItsReceipt)
{
    auto display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    auto plain = Host(false);
    DocBuilderReceiptBanner::DocBuilderReceiptBannerSynchroniser follower(
        display, stack, ui, [this](std::shared_ptr<Services::DocumentHost> shown) {
            return std::make_shared<DocBuilderReceiptBanner::DocBuilderReceiptBannerView>(
                std::make_shared<DocBuilderReceiptBannerViewModel>(actions, true, std::move(shown), localisation, stack));
        });
    // No tab has been shown yet, so there is nothing to follow.
    EXPECT_FALSE(stack->IsBannerVisible(Services::BannerStackKeys::DocBuilderReceipt));
    display->SetDocumentHost(host);
    // The banner appears with the tab change itself, without any step of the clock.
    ASSERT_TRUE(stack->IsBannerVisible(Services::BannerStackKeys::DocBuilderReceipt));
    // Holding this pointer also keeps the first banner alive, so the later comparison cannot be
    // fooled by a new object at the same address.
    const auto first = stack->GetBannerByKey(Services::BannerStackKeys::DocBuilderReceipt);

    display->SetDocumentHost(plain);
    // A banner that leaves stays in the stack until its fade is over, so virtual time has to cover
    // the fade before the check.
    Advance(std::chrono::milliseconds(BannerStackViewModel::FadeOutMs));
    EXPECT_FALSE(stack->IsBannerVisible(Services::BannerStackKeys::DocBuilderReceipt)) << "a tab without a receipt";

    // Leaving the tab removed only the banner. The host kept its receipt, so coming back brings a
    // banner again.
    display->SetDocumentHost(host);
    ASSERT_TRUE(stack->IsBannerVisible(Services::BannerStackKeys::DocBuilderReceipt));
    EXPECT_NE(stack->GetBannerByKey(Services::BannerStackKeys::DocBuilderReceipt), first) << "a new banner for it";

    // Closes through the banner in the stack, as its button would: the receipt is cleared on the
    // host, and the synchroniser reacts to that although the tab stays the same.
    std::dynamic_pointer_cast<DocBuilderReceiptBanner::DocBuilderReceiptBannerView>(
        stack->GetBannerByKey(Services::BannerStackKeys::DocBuilderReceipt))
        ->Model()
        ->CloseCommand()
        .Execute(QVariant());
    Advance(std::chrono::milliseconds(BannerStackViewModel::FadeOutMs));
    EXPECT_FALSE(stack->IsBannerVisible(Services::BannerStackKeys::DocBuilderReceipt));
}

TEST_F(DocBuilderReceiptBannerViewModelTest, MissingArgumentsAreNamed)
{
    // Works on copies and lets change blank one of them, so just one argument is missing per call
    // and the name in the exception can only belong to it.
    auto named = [&](const char* name, auto change) {
        auto a = actions;
        auto h = host;
        // Declared as the interface, so the lambdas get the type that the constructor takes.
        std::shared_ptr<Shared::Services::Localization::ILocalizationService> l = localisation;
        change(a, h, l);
        try {
            DocBuilderReceiptBannerViewModel(a, true, h, l, stack);
            // Reached only if the constructor accepted the missing argument. An exception of
            // another type is not caught here and fails the test as well.
            ADD_FAILURE() << name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(name));
        }
    };
    // The expected name is the field's with a small first letter, so callers see which single
    // action was left out instead of the whole struct.
    named("sendBuildModelToDocBuilder", [](auto& a, auto&, auto&) { a.SendBuildModelToDocBuilder = nullptr; });
    named("doSaveDocumentHost", [](auto& a, auto&, auto&) { a.DoSaveDocumentHost = nullptr; });
    named("documentHost", [](auto&, auto& h, auto&) { h = nullptr; });
    named("localizationService", [](auto&, auto&, auto& l) { l = nullptr; });
    // A host without a receipt is a valid argument in the wrong state, hence a different exception
    // from the one for a missing argument.
    EXPECT_THROW(DocBuilderReceiptBannerViewModel(actions, true, Host(false), localisation, stack),
                 Shared::Diagnostics::InvalidOperationException);
}

} // namespace doc_builder_receipt_banner_view_model_test
} // namespace Kestrova::Views::BannerStack::Banners
