#pragma once

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/ViewModels/Dialogs/DialogOperationBase.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Kestrova::ViewModels::Dialogs {

// The markup history's filter form: an author, a page text and a date
// range; every change of a selection is announced as it happens.
class MarkupFilterFormViewModel final : public DialogOperationBase
{
public:
    class FilterChangedArgs
    {
    public:
        QString Author;
        QString Pages;
        std::optional<QDateTime> StartDate;
        std::optional<QDateTime> EndDate;
    };

    MarkupFilterFormViewModel(QList<QString> authors, QString author)
        : _authors(std::move(authors)), _selectedAuthorFilter(std::move(author))
    {
    }

    int Id() const override { return static_cast<int>(Framework::Views::ViewType::MarkupHistoryModal); }
    const QList<QString>& Authors() const { return _authors; }
    const QString& SelectedAuthorFilter() const { return _selectedAuthorFilter; }
    void SetSelectedAuthorFilter(QString value)
    {
        _selectedAuthorFilter = std::move(value);
        NotifyFilterChanged();
    }
    const QString& SelectedPagesFilter() const { return _selectedPagesFilter; }
    void SetSelectedPagesFilter(QString value)
    {
        _selectedPagesFilter = std::move(value);
        NotifyFilterChanged();
    }
    // Both dates apply only while the date filter is on.
    void SetDateFilter(std::optional<QDateTime> start, std::optional<QDateTime> end)
    {
        _startDate = std::move(start);
        _endDate = std::move(end);
        NotifyFilterChanged();
    }
    void OnFilterClosed() { Close(); }

    Shared::Types::Framework::Event<const MarkupFilterFormViewModel&, const FilterChangedArgs&> FilterChanged;

private:
    void NotifyFilterChanged() { FilterChanged.Raise(*this, FilterChangedArgs{_selectedAuthorFilter, _selectedPagesFilter, _startDate, _endDate}); }

    QList<QString> _authors;
    QString _selectedAuthorFilter;
    QString _selectedPagesFilter;
    std::optional<QDateTime> _startDate;
    std::optional<QDateTime> _endDate;
};

} // namespace Kestrova::ViewModels::Dialogs
