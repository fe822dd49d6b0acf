#pragma once

#include "Kv.App/Views/Parts/InAppRating/CustomFeedbackFormOption.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QString>

#include <array>
#include <cstdint>

namespace Kestrova::Views::Parts::InAppRating {

// What the feedback form asks: three topics in a random order, other
// feedback with its text, and whether to be contacted, which needs the
// consent box. UI thread.
class CustomFeedbackFormViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using Options = std::array<CustomFeedbackFormOption, 3>;

    // The topics shuffled by a generator seeded with the system's tick count.
    CustomFeedbackFormViewModel();
    // For tests: the generator's seed.
    explicit CustomFeedbackFormViewModel(std::uint32_t seed);

    // The three topics in their order of keys.
    static Options CreateOptions();
    // Stable: equal sort keys keep the order of keys.
    static Options Shuffle(std::uint32_t seed);

    const Options& RandomOrderedOptions() const { return _options; }
    // The keys in display order, joined by ",".
    QString OptionsOrderText() const;

    bool IsCheckedOption1() const { return _option1; }
    void SetIsCheckedOption1(bool value) { SetFlag(_option1, value, "IsCheckedOption1"); }
    bool IsCheckedOption2() const { return _option2; }
    void SetIsCheckedOption2(bool value) { SetFlag(_option2, value, "IsCheckedOption2"); }
    bool IsCheckedOption3() const { return _option3; }
    void SetIsCheckedOption3(bool value) { SetFlag(_option3, value, "IsCheckedOption3"); }
    bool IsCheckedOtherFeedback() const { return _otherFeedback; }
    void SetIsCheckedOtherFeedback(bool value);
    const QString& OtherFeedbackText() const { return _otherFeedbackText; }
    void SetOtherFeedbackText(const QString& value) { SetValue(_otherFeedbackText, value, "OtherFeedbackText"); }
    bool IsCheckedContactMe() const { return _contactMe; }
    void SetIsCheckedContactMe(bool value) { SetFlag(_contactMe, value, "IsCheckedContactMe"); }
    bool IsEnabledContactMe() const { return _otherFeedback; }
    const QString& EmailAddress() const { return _emailAddress; }
    void SetEmailAddress(const QString& value) { SetValue(_emailAddress, value, "EmailAddress"); }
    bool IsEnabledGDPR() const { return _enabledGdpr; }
    bool IsCheckedGDPR() const { return _checkedGdpr; }
    void SetIsCheckedGDPR(bool value) { SetFlag(_checkedGdpr, value, "IsCheckedGDPR"); }
    bool IsAllowedSubmit() const { return _allowedSubmit; }
    bool IsSubmitted() const { return _submitted; }
    void SetIsSubmitted(bool value) { SetValue(_submitted, value, "IsSubmitted"); }

    void SetIsSubmitAllowed();
    void SetIsEnabledGDPR();

    static const Shared::Foundation::Qml::BindingTable<CustomFeedbackFormViewModel>& Bindings();

private:
    // Stores, announces, then applies the form's rules for that box.
    void SetFlag(bool& store, bool value, const char* name);
    void OnOwnPropertyChanged(QAnyStringView name);

    Options _options;
    bool _option1 = false;
    bool _option2 = false;
    bool _option3 = false;
    bool _otherFeedback = false;
    QString _otherFeedbackText;
    bool _contactMe = false;
    QString _emailAddress;
    bool _enabledGdpr = false;
    bool _checkedGdpr = false;
    bool _allowedSubmit = false;
    bool _submitted = false;
};

} // namespace Kestrova::Views::Parts::InAppRating
