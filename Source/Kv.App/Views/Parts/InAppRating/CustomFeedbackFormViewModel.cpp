/*
 * Keeps the feedback form's answers and works out which controls are open and whether the form may
 * be submitted. The topics are shuffled once, at construction, and checkbox N stands for the topic
 * at position N-1 of that order, not for the topic with that key. A changed checkbox is stored,
 * then announced, and then the consent and submit flags are worked out again from the stored
 * answers. OptionsOrderText gives the order shown, so that a position can be traced back to its
 * key.
 */
#include "Kv.App/Views/Parts/InAppRating/CustomFeedbackFormViewModel.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <algorithm>
#include <random>

namespace Kestrova::Views::Parts::InAppRating {

namespace {

// The cast keeps the low 32 bits, so the value wraps after about 49.7 days of uptime; as a seed it
// only has to vary between runs.
std::uint32_t FeedbackTickCount()
{
    // Milliseconds since the system started.
    return static_cast<std::uint32_t>(QDeadlineTimer::current(Qt::PreciseTimer).deadline());
}

} // namespace

CustomFeedbackFormViewModel::CustomFeedbackFormViewModel() : CustomFeedbackFormViewModel(FeedbackTickCount()) {}

CustomFeedbackFormViewModel::CustomFeedbackFormViewModel(std::uint32_t seed) : _options(Shuffle(seed)) {}

CustomFeedbackFormViewModel::Options CustomFeedbackFormViewModel::CreateOptions()
{
    return {CustomFeedbackFormOption{0, QStringLiteral("Speed and Performance")},
            CustomFeedbackFormOption{1, QStringLiteral("Tools and Functionality")},
            CustomFeedbackFormOption{2, QStringLiteral("Pricing")}};
}

// Gives each topic a random number and sorts by it. If the draws for keys 0, 1 and 2 are 50, 7 and
// 20, the order becomes 1, 2, 0 and OptionsOrderText returns "1,2,0". The same seed yields the
// same order.
CustomFeedbackFormViewModel::Options CustomFeedbackFormViewModel::Shuffle(std::uint32_t seed)
{
    const Options ordered = CreateOptions();
    std::mt19937 generator(seed);
    std::array<std::pair<std::uint32_t, CustomFeedbackFormOption>, 3> keyed;
    // The mask clears the top bit, so sort keys run from 0 to 2147483647.
    for (std::size_t i = 0; i < ordered.size(); ++i)
        keyed[i] = {static_cast<std::uint32_t>(generator() & 0x7fffffff), ordered[i]};
    // Compares the drawn numbers alone: the option type defines equality but no ordering.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Options shuffled;
    for (std::size_t i = 0; i < keyed.size(); ++i)
        shuffled[i] = keyed[i].second;
    return shuffled;
}

QString CustomFeedbackFormViewModel::OptionsOrderText() const
{
    QStringList keys;
    for (const auto& option : _options)
        keys.append(QString::number(option.Key));
    return keys.join(QLatin1Char(','));
}

// An unchanged value returns early, without an announcement. The store comes before the
// announcement, so that a listener reading the property back sees the new value.
void CustomFeedbackFormViewModel::SetFlag(bool& store, bool value, const char* name)
{
    if (store == value)
        return;
    store = value;
    RaisePropertyChanged(name);
    OnOwnPropertyChanged(name);
}

// Does not go through SetFlag because IsEnabledContactMe reads the same field and needs its own
// announcement.
void CustomFeedbackFormViewModel::SetIsCheckedOtherFeedback(bool value)
{
    if (_otherFeedback == value)
        return;
    _otherFeedback = value;
    RaisePropertyChanged("IsCheckedOtherFeedback");
    RaisePropertyChanged("IsEnabledContactMe");
    OnOwnPropertyChanged("IsCheckedOtherFeedback");
}

void CustomFeedbackFormViewModel::OnOwnPropertyChanged(QAnyStringView name)
{
    SetIsSubmitAllowed();
    if (name == QLatin1String("IsCheckedOtherFeedback") || name == QLatin1String("IsCheckedContactMe"))
        SetIsEnabledGDPR();
}

// Consent is asked for only while both other feedback and contact me are ticked. Unticking other
// feedback closes it although _contactMe keeps its value.
void CustomFeedbackFormViewModel::SetIsEnabledGDPR()
{
    SetValue(_enabledGdpr, _otherFeedback && _contactMe, "IsEnabledGDPR");
}

void CustomFeedbackFormViewModel::SetIsSubmitAllowed()
{
    // Must come first, since the test below reads _enabledGdpr. With other feedback and contact me
    // ticked, submit stays closed until consent is ticked too; contact me alone does not open it.
    // The feedback text and email address play no part.
    SetIsEnabledGDPR();
    if (_enabledGdpr && !_checkedGdpr)
        SetValue(_allowedSubmit, false, "IsAllowedSubmit");
    else
        SetValue(_allowedSubmit, _option1 || _option2 || _option3 || _otherFeedback, "IsAllowedSubmit");
}

// Built on the first call and shared by all instances, so the getters take the instance as an
// argument. Derived flags such as IsAllowedSubmit are bound without a setter.
const Shared::Foundation::Qml::BindingTable<CustomFeedbackFormViewModel>& CustomFeedbackFormViewModel::Bindings()
{
    using VM = CustomFeedbackFormViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Option1Description", [](const VM& self) { return self._options[0].Description; })
            .Property("Option2Description", [](const VM& self) { return self._options[1].Description; })
            .Property("Option3Description", [](const VM& self) { return self._options[2].Description; })
            .Property("OptionsOrderText", &VM::OptionsOrderText)
            .Property("IsCheckedOption1", &VM::IsCheckedOption1, &VM::SetIsCheckedOption1)
            .Property("IsCheckedOption2", &VM::IsCheckedOption2, &VM::SetIsCheckedOption2)
            .Property("IsCheckedOption3", &VM::IsCheckedOption3, &VM::SetIsCheckedOption3)
            .Property("IsCheckedOtherFeedback", &VM::IsCheckedOtherFeedback, &VM::SetIsCheckedOtherFeedback)
            .Property("OtherFeedbackText", &VM::OtherFeedbackText, &VM::SetOtherFeedbackText)
            .Property("IsCheckedContactMe", &VM::IsCheckedContactMe, &VM::SetIsCheckedContactMe)
            .Property("IsEnabledContactMe", &VM::IsEnabledContactMe)
            .Property("EmailAddress", &VM::EmailAddress, &VM::SetEmailAddress)
            .Property("IsEnabledGDPR", &VM::IsEnabledGDPR)
            .Property("IsCheckedGDPR", &VM::IsCheckedGDPR, &VM::SetIsCheckedGDPR)
            .Property("IsAllowedSubmit", &VM::IsAllowedSubmit)
            .Property("IsSubmitted", &VM::IsSubmitted);
    return table;
}

} // namespace Kestrova::Views::Parts::InAppRating
