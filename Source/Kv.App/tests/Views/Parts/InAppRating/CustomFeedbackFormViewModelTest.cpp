// The feedback form's rules: when submit is allowed, when the contact and
// consent boxes are enabled, and the display order of its topics.
#include "Kv.App/Views/Parts/InAppRating/CustomFeedbackFormViewModel.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <set>

namespace custom_feedback_form_view_model_test {

using Kestrova::Views::Parts::InAppRating::CustomFeedbackFormViewModel;

// The boxes one row sets. A row names just what it ticks, since the defaults leave the rest
// unticked. UntickOtherAfter is a second step, not a box.
struct Ticks
{
    bool Option1 = false;
    bool Other = false;
    bool ContactMe = false;
    bool Consent = false;
    bool UntickOtherAfter = false;
};

TEST(CustomFeedbackFormViewModelTest, SubmitAndTheContactBoxesFollowTheTickedBoxes)
{
    struct Case
    {
        const char* Name;
        Ticks Set;
        bool AllowedSubmit;
        bool EnabledContactMe;
        bool EnabledConsent;
    };
    const Case cases[] = {
        {"nothing ticked", {}, false, false, false},
        {"a topic alone", {.Option1 = true}, true, false, false},
        {"other only, its text empty", {.Other = true}, true, true, false},
        {"contact me without consent", {.Other = true, .ContactMe = true}, false, true, true},
        {"contact me with consent", {.Other = true, .ContactMe = true, .Consent = true}, true, true, true},
        {"other unticked afterwards, no topic", {.Other = true, .ContactMe = true, .UntickOtherAfter = true}, false,
         false, false},
        {"other unticked afterwards, a topic", {.Option1 = true, .Other = true, .ContactMe = true, .UntickOtherAfter = true},
         true, false, false},
    };
    // A new view model for each row, so no tick carries over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CustomFeedbackFormViewModel vm(7);
        vm.SetIsCheckedOption1(c.Set.Option1);
        vm.SetIsCheckedOtherFeedback(c.Set.Other);
        vm.SetIsCheckedContactMe(c.Set.ContactMe);
        vm.SetIsCheckedGDPR(c.Set.Consent);
        // Runs after the four setters, so ContactMe was ticked while its box was enabled. The last
        // row then allows submit though ContactMe is still ticked and consent is not given: a
        // contact tick counts only while its box is enabled.
        if (c.Set.UntickOtherAfter)
            vm.SetIsCheckedOtherFeedback(false);
        EXPECT_EQ(vm.IsAllowedSubmit(), c.AllowedSubmit);
        EXPECT_EQ(vm.IsEnabledContactMe(), c.EnabledContactMe);
        EXPECT_EQ(vm.IsEnabledGDPR(), c.EnabledConsent);
        // No row enters any text, so an empty text does not stop Other from allowing submit.
        EXPECT_TRUE(vm.OtherFeedbackText().isEmpty());
        if (c.Set.UntickOtherAfter) {
            EXPECT_TRUE(vm.IsCheckedContactMe()) << "unticking other keeps the contact box as it was";
        }
    }
}

TEST(CustomFeedbackFormViewModelTest, ChangesAreAnnouncedOnceWithTheDerivedFlagsAfterTheirSource)
{
    CustomFeedbackFormViewModel vm(3);
    QStringList raised;
    auto connection = vm.PropertyChanged.Subscribe([&](const QString& name) { raised.append(name); });
    vm.SetIsCheckedOtherFeedback(true);
    // Setting the same value again must raise nothing: the list below holds three names, not six.
    vm.SetIsCheckedOtherFeedback(true);
    EXPECT_EQ(raised, (QStringList{"IsCheckedOtherFeedback", "IsEnabledContactMe", "IsAllowedSubmit"}));
    raised.clear();
    vm.SetIsCheckedContactMe(true);
    EXPECT_EQ(raised, (QStringList{"IsCheckedContactMe", "IsEnabledGDPR", "IsAllowedSubmit"}));
}

TEST(CustomFeedbackFormViewModelTest, TheOrderTextNamesTheShuffledKeysInDisplayOrder)
{
    // Collects the distinct orders over all seeds. Three keys have 3! = 6 possible orders, and the
    // check after the loop asks for at least four of them.
    std::set<QString> orders;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        CustomFeedbackFormViewModel vm(seed);
        const auto& options = vm.RandomOrderedOptions();
        QStringList keys;
        std::set<int> seen;
        for (const auto& option : options) {
            keys.append(QString::number(option.Key));
            seen.insert(option.Key);
            EXPECT_EQ(option.GoogleFormFieldValue(), option.Description);
            // A key is also the option's index in the unshuffled list, so key 2 must equal the
            // third entry, Pricing, wherever the shuffle put it.
            EXPECT_EQ(option, CustomFeedbackFormViewModel::CreateOptions()[static_cast<std::size_t>(option.Key)]);
        }
        // Catches a lost or doubled key: keys 0, 0, 2 would leave the set {0, 2}.
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
        EXPECT_EQ(vm.OptionsOrderText(), keys.join(u','));
        // A second view model with the same seed must arrive at the same order.
        EXPECT_EQ(CustomFeedbackFormViewModel(seed).OptionsOrderText(), vm.OptionsOrderText()) << "seeded";
        orders.insert(vm.OptionsOrderText());
    }
    EXPECT_GT(orders.size(), 3u) << "the order changes with the seed";
    const auto topics = CustomFeedbackFormViewModel::CreateOptions();
    EXPECT_EQ(topics[0].Description, QStringLiteral("Speed and Performance"));
    EXPECT_EQ(topics[1].Description, QStringLiteral("Tools and Functionality"));
    EXPECT_EQ(topics[2].Description, QStringLiteral("Pricing"));
}

} // namespace custom_feedback_form_view_model_test
