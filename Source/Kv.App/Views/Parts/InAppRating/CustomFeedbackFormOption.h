#pragma once

#include <QString>

#include <cstdint>

namespace Kestrova::Views::Parts::InAppRating {

// One topic of the feedback form; its posted value is its text.
struct CustomFeedbackFormOption
{
    std::int32_t Key = 0;
    QString Description;

    const QString& GoogleFormFieldValue() const { return Description; }
    bool operator==(const CustomFeedbackFormOption&) const = default;
};

} // namespace Kestrova::Views::Parts::InAppRating
