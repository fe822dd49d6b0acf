#pragma once

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Framework/Dialogs/DialogOperationBase.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Kestrova::ViewModels::Dialogs {

// The markup history's filter form: an author, a page text and a date
// range, each change announced while the form is open; Done ends it. The
// range never runs backwards: a start past the end moves the end to it,
// an end before the start moves the start.
class MarkupFilterFormViewModel final : public DialogOperationBase, public Shared::Foundation::NotifyBase2
{
public:
    class FilterChangedArgs
    {
    public:
        QString Author;
        QString Pages;
        // Both present only while the date filter is on.
        std::optional<QDateTime> StartDate;
        std::optional<QDateTime> EndDate;
    };

    // The range opens from MinDate to now.
    MarkupFilterFormViewModel(QList<QString> authors, QString author);

    int Id() const override { return static_cast<int>(Framework::Views::ViewType::MarkupHistoryModal); }

    // 1 January 1990, local time: the earliest date offered.
    static QDateTime MinDate();

    const QString& Title() const { return _title; }
    const QString& SubmitLabel() const { return _submitLabel; }
    const QList<QString>& Authors() const { return _authors; }

    const QString& SelectedAuthorFilter() const { return _selectedAuthorFilter; }
    void SetSelectedAuthorFilter(QString value);
    const QString& SelectedPagesFilter() const { return _selectedPagesFilter; }
    void SetSelectedPagesFilter(QString value);
    const QDateTime& SelectedStartDateFilter() const { return _selectedStartDateFilter; }
    void SetSelectedStartDateFilter(QDateTime value);
    const QDateTime& SelectedEndDateFilter() const { return _selectedEndDateFilter; }
    void SetSelectedEndDateFilter(QDateTime value);
    bool IsDateFilterEnabled() const { return _isDateFilterEnabled; }
    void SetIsDateFilterEnabled(bool value);

    // The dates as the view edits them, "yyyy-MM-dd"; text that names no
    // date changes nothing, a day before MinDate reads as MinDate.
    QString StartDateText() const;
    void SetStartDateText(const QString& value);
    QString EndDateText() const;
    void SetEndDateText(const QString& value);

    void OnFilterClosed();

    Shared::Foundation::DelegateCommand<> CommandFilterClosed;
    Shared::Types::Framework::Event<const MarkupFilterFormViewModel&, const FilterChangedArgs&> FilterChanged;

    static const Shared::Foundation::Qml::BindingTable<MarkupFilterFormViewModel>& Bindings();

private:
    void NotifyFilterChanged();
    static std::optional<QDateTime> ParseDay(const QString& text, const QTime& time);

    QString _title;
    QString _submitLabel;
    QList<QString> _authors;
    QString _selectedAuthorFilter;
    QString _selectedPagesFilter;
    QDateTime _selectedStartDateFilter;
    QDateTime _selectedEndDateFilter;
    bool _isDateFilterEnabled = false;
};

} // namespace Kestrova::ViewModels::Dialogs
