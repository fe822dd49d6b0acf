#pragma once

#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Components {

// Publishes a search box's text once it has stayed the same for the delay:
// every change takes a snapshot and waits; a wait whose snapshot still
// matches the text publishes it. Enter publishes at once. Publishing the
// query it already holds reports nothing. Call from one thread; the time
// source's callbacks must arrive on it too.
class SearchDebouncer final
{
public:
    using Publish = std::function<void(const std::optional<QString>&)>;
    static constexpr std::chrono::milliseconds DefaultDelay{500};

    // Throws ArgumentNullException ("timeSource", "published").
    SearchDebouncer(std::shared_ptr<Shared::Types::Async::ITimeSource> timeSource, Publish published);
    ~SearchDebouncer();
    SearchDebouncer(const SearchDebouncer&) = delete;
    SearchDebouncer& operator=(const SearchDebouncer&) = delete;

    std::chrono::milliseconds Delay() const { return _delay; }
    // Below zero counts as zero.
    void SetDelay(std::chrono::milliseconds delay);

    const std::optional<QString>& Query() const { return _query; }
    // From the host; the box's text follows through TextChanged.
    void SetQuery(std::optional<QString> query);
    const QString& Text() const { return _text; }

    void TextChanged(const QString& text);
    void Enter();

private:
    void PublishText(const QString& text);

    struct Alive
    {
        SearchDebouncer* Owner;
    };

    std::shared_ptr<Shared::Types::Async::ITimeSource> _time;
    Publish _published;
    std::chrono::milliseconds _delay = DefaultDelay;
    std::optional<QString> _query;
    QString _text;
    std::shared_ptr<Alive> _alive;
};

// The search box's logic for its markup: the debouncer on the UI thread's
// timers, with Query and the delay as properties.
class SearchBoxLogic : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString query READ QueryText WRITE SetQueryText NOTIFY queryChanged)
    Q_PROPERTY(bool hasQuery READ HasQuery NOTIFY queryChanged)
    Q_PROPERTY(int delayBeforeSearchInMilliSeconds READ DelayMs WRITE SetDelayMs NOTIFY delayChanged)

public:
    // Without a time source the UI thread's timers are used.
    explicit SearchBoxLogic(QObject* parent = nullptr);
    SearchBoxLogic(std::shared_ptr<Shared::Types::Async::ITimeSource> timeSource, QObject* parent = nullptr);

    QString QueryText() const { return _debouncer->Query().value_or(QString()); }
    bool HasQuery() const { return _debouncer->Query().has_value(); }
    void SetQueryText(const QString& value) { _debouncer->SetQuery(value); }
    int DelayMs() const { return static_cast<int>(_debouncer->Delay().count()); }
    void SetDelayMs(int value);
    SearchDebouncer& Debouncer() { return *_debouncer; }

    Q_INVOKABLE void textChanged(const QString& text) { _debouncer->TextChanged(text); }
    Q_INVOKABLE void enter() { _debouncer->Enter(); }

Q_SIGNALS:
    void queryChanged();
    void delayChanged();

private:
    void Init(std::shared_ptr<Shared::Types::Async::ITimeSource> timeSource);

    std::unique_ptr<SearchDebouncer> _debouncer;
};

} // namespace Kestrova::Components
