/*
 * Holds the text, warning and item counts of a report, set at construction and read through
 * getters; ProgressReporter fills in the description alone, with an empty warning and 0 of 0
 * items.
 */
#pragma once

#include <QString>

namespace Kestrova::Services {

// One progress report.
class ProgressState
{
public:
    ProgressState(QString description, QString warning, int currentItem, int totalItems)
        : _description(std::move(description)), _warning(std::move(warning)), _currentItem(currentItem),
          _totalItems(totalItems)
    {
    }

    const QString& Description() const { return _description; }
    const QString& Warning() const { return _warning; }
    int CurrentItem() const { return _currentItem; }
    int TotalItems() const { return _totalItems; }

private:
    QString _description;
    QString _warning;
    int _currentItem;
    int _totalItems;
};

} // namespace Kestrova::Services
