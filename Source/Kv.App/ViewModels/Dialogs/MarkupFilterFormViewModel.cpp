/*
 * Keeps an author, a page text and a date range, and passes the whole filter to listeners through
 * FilterChanged while the form is open. The value setters return early on an equal value, store
 * the new one, then call NotifyFilterChanged; the two date setters do that last step only while
 * the date filter is on. Text typed for a date goes through ParseDay into those date setters,
 * which keep the range in order by calling each other. Closing ends the task but raises no last
 * filter event.
 */
#include "Kv.App/ViewModels/Dialogs/MarkupFilterFormViewModel.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::ViewModels::Dialogs {

using Shared::Services::Localization::Localizer;

namespace {

// Used for both writing and parsing, so a date text that is shown reads back as the same day.
constexpr auto DayFormat = "yyyy-MM-dd";

} // namespace

// The end is the current moment, not the last millisecond of the day that a typed end date gives.
// No event is raised for these first values.
MarkupFilterFormViewModel::MarkupFilterFormViewModel(QList<QString> authors, QString author)
    : CommandFilterClosed([this] { OnFilterClosed(); }),
      _title(Localizer::Localize(QStringLiteral("FilterMarkupHistory"))),
      _submitLabel(Localizer::Localize(QStringLiteral("Done"))), _authors(std::move(authors)),
      _selectedAuthorFilter(std::move(author)), _selectedStartDateFilter(MinDate()),
      _selectedEndDateFilter(QDateTime::currentDateTime())
{
}

// ParseDay uses this as a floor; the QDateTime setters take earlier dates as given.
QDateTime MarkupFilterFormViewModel::MinDate()
{
    return QDateTime(QDate(1990, 1, 1), QTime(0, 0), Qt::LocalTime);
}

void MarkupFilterFormViewModel::SetSelectedAuthorFilter(QString value)
{
    if (value == _selectedAuthorFilter)
        return;
    SetValue(_selectedAuthorFilter, std::move(value), "SelectedAuthorFilter");
    NotifyFilterChanged();
}

void MarkupFilterFormViewModel::SetSelectedPagesFilter(QString value)
{
    if (value == _selectedPagesFilter)
        return;
    SetValue(_selectedPagesFilter, std::move(value), "SelectedPagesFilter");
    NotifyFilterChanged();
}

// With a range of 1 to 10 March, a start of 15 March moves the end to 15 March through the other
// setter. If the date filter is on, FilterChanged is then raised twice, both times with the
// settled range.
void MarkupFilterFormViewModel::SetSelectedStartDateFilter(QDateTime value)
{
    if (value == _selectedStartDateFilter)
        return;
    SetValue(_selectedStartDateFilter, value, "SelectedStartDateFilter");
    RaisePropertyChanged("StartDateText");
    // The nested call cannot bounce back: it makes both ends equal, so the opposite check there is
    // false.
    if (_selectedStartDateFilter > _selectedEndDateFilter)
        SetSelectedEndDateFilter(_selectedStartDateFilter);
    // While the date filter is off the event carries no dates, so a date change would tell
    // listeners nothing new.
    if (_isDateFilterEnabled)
        NotifyFilterChanged();
}

void MarkupFilterFormViewModel::SetSelectedEndDateFilter(QDateTime value)
{
    if (value == _selectedEndDateFilter)
        return;
    SetValue(_selectedEndDateFilter, value, "SelectedEndDateFilter");
    RaisePropertyChanged("EndDateText");
    if (_selectedEndDateFilter < _selectedStartDateFilter)
        SetSelectedStartDateFilter(_selectedEndDateFilter);
    if (_isDateFilterEnabled)
        NotifyFilterChanged();
}

// Raises the event in both directions. Dates edited while the filter was off are kept and go out
// when it is turned on.
void MarkupFilterFormViewModel::SetIsDateFilterEnabled(bool value)
{
    if (value == _isDateFilterEnabled)
        return;
    SetValue(_isDateFilterEnabled, value, "IsDateFilterEnabled");
    NotifyFilterChanged();
}

// Spaces around the text are ignored. A day that does not exist, such as 2024-02-30, gives
// nullopt, and the callers then leave the date alone.
std::optional<QDateTime> MarkupFilterFormViewModel::ParseDay(const QString& text, const QTime& time)
{
    const QDate day = QDate::fromString(text.trimmed(), QString::fromLatin1(DayFormat));
    if (!day.isValid())
        return std::nullopt;
    const QDateTime at(day, time, Qt::LocalTime);
    return at < MinDate() ? MinDate() : at;
}

QString MarkupFilterFormViewModel::StartDateText() const
{
    return _selectedStartDateFilter.date().toString(QString::fromLatin1(DayFormat));
}

void MarkupFilterFormViewModel::SetStartDateText(const QString& value)
{
    if (const auto at = ParseDay(value, QTime(0, 0)))
        SetSelectedStartDateFilter(*at);
}

QString MarkupFilterFormViewModel::EndDateText() const
{
    return _selectedEndDateFilter.date().toString(QString::fromLatin1(DayFormat));
}

// Typing the day already shown can still be a change: on a fresh form it moves the end from the
// opening moment to 23:59:59.999.
void MarkupFilterFormViewModel::SetEndDateText(const QString& value)
{
    // The whole of the last day counts.
    if (const auto at = ParseDay(value, QTime(23, 59, 59, 999)))
        SetSelectedEndDateFilter(*at);
}

void MarkupFilterFormViewModel::OnFilterClosed()
{
    CommandFilterClosed.SetIsEnabled(false);
    Close();
}

void MarkupFilterFormViewModel::NotifyFilterChanged()
{
    // Absent dates mean that the date filter is off, whatever range the form still holds.
    FilterChangedArgs args{_selectedAuthorFilter, _selectedPagesFilter, std::nullopt, std::nullopt};
    if (_isDateFilterEnabled) {
        args.StartDate = _selectedStartDateFilter;
        args.EndDate = _selectedEndDateFilter;
    }
    // The arguments are a local passed by reference, so a handler that needs them after the call
    // must copy them.
    FilterChanged.Raise(*this, args);
}

// MinDateText comes from MinDate, so the limit shown to the view and the floor in ParseDay cannot
// drift apart.
const Shared::Foundation::Qml::BindingTable<MarkupFilterFormViewModel>& MarkupFilterFormViewModel::Bindings()
{
    using VM = MarkupFilterFormViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Title", &VM::Title)
            .Property("SubmitLabel", &VM::SubmitLabel)
            .Property("Authors", [](const VM& vm) { return QStringList(vm.Authors()); })
            .Property("MinDateText", [](const VM&) { return MinDate().date().toString(QString::fromLatin1(DayFormat)); })
            .Property("SelectedAuthorFilter", &VM::SelectedAuthorFilter,
                      [](VM& vm, const QString& value) { vm.SetSelectedAuthorFilter(value); })
            .Property("SelectedPagesFilter", &VM::SelectedPagesFilter,
                      [](VM& vm, const QString& value) { vm.SetSelectedPagesFilter(value); })
            .Property("IsDateFilterEnabled", &VM::IsDateFilterEnabled, &VM::SetIsDateFilterEnabled)
            .Property("StartDateText", &VM::StartDateText, &VM::SetStartDateText)
            .Property("EndDateText", &VM::EndDateText, &VM::SetEndDateText)
            .Command("CommandFilterClosed", &VM::CommandFilterClosed);
    return table;
}

} // namespace Kestrova::ViewModels::Dialogs
