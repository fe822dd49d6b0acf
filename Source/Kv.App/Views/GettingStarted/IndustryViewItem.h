#pragma once

#include <QString>

namespace Kestrova::Views::GettingStarted {

// One industry of the first-run form: its shown name and the fixed English
// name that is stored and reported.
class IndustryViewItem
{
public:
    IndustryViewItem(QString text, QString analyticsValue, bool isOther)
        : _text(std::move(text)), _analyticsValue(std::move(analyticsValue)), _isOther(isOther)
    {
    }

    const QString& Text() const { return _text; }
    const QString& AnalyticsValue() const { return _analyticsValue; }
    bool IsOther() const { return _isOther; }

private:
    QString _text;
    QString _analyticsValue;
    bool _isOther = false;
};

} // namespace Kestrova::Views::GettingStarted
