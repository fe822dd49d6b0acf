#pragma once

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Collections/ValueChangedHandler.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/ObjectExtensions.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ValueEquality.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <chrono>
#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Foundation {

// Observable<TValue> holds a value and tells others when it changes;
// Observable<TSender, TValue> also tells them who owns it.
template <typename... T>
class Observable;

// One change is announced as PropertyChanged ("Value"), then to the Changed
// subscribers with the old and the new value:
//
//   Observable<int> pageCount{0};
//   auto connection = pageCount.AttachAndNotify([](const auto& e) { Show(e.NewValue()); });
//   pageCount.UpdateValue(12);
//
// The value is written on one thread at a time; other threads read a copy.
//
// The waits (When, WhenAny, While, WhileAny) complete once the value meets
// their condition: they test it on the thread pool every 10 ms and never
// subscribe, so a change that is undone between two tests goes unseen. A
// cancelled token ends them with OperationCanceledException before the
// first test or during a pause; a failing test ends them with its error.
// Conditions run on pool threads.
template <typename TValue>
class Observable<TValue> : public NotifyBase
{
public:
    using ValueType = TValue;
    using Predicate = std::function<bool(const TValue&)>;

    explicit Observable(TValue defaultValue = TValue{}) : _cell(std::make_shared<Cell>(std::move(defaultValue))) {}

    // A copy, safe from any thread.
    TValue Value() const { return _cell->Copy(); }

    void SetValue(TValue value) { UpdateValue(std::move(value)); }

    // True when the value changed; an equal value, also an equal different
    // object, is neither stored nor announced. A failing Changed subscriber
    // reaches the caller with the value stored.
    bool UpdateValue(TValue newValue)
    {
        if (ValueEquality::AreEqual<TValue>(_cell->Value, newValue))
            return false;
        TValue oldValue = _cell->Value;
        SetProperty(_cell->Lock, _cell->Value, newValue, "Value");
        OnValueChanged(oldValue, newValue);
        return true;
    }

    Collections::ValueChangedEvent<TValue> Changed;

    // Calls handler at once with a change from TValue{} to the current value,
    // then subscribes it. When that call throws, nothing is subscribed.
    Types::Framework::EventConnection AttachAndNotify(Collections::ValueChangedHandler<TValue> handler)
    {
        Diagnostics::Guard::IsNotNull(handler, "handler");
        handler(Collections::ValueChangedEventArgs<TValue>(TValue{}, Value()));
        return Changed.Subscribe(std::move(handler));
    }

    Types::Async::SharedTask<void> When(TValue expected, std::stop_token token = {}) const
    {
        return Discard(While([expected = std::move(expected)](const TValue& value) {
            return !ValueEquality::AreEqual<TValue>(value, expected);
        }, std::move(token)));
    }

    // A template, so that a lambda never reads as a value (a captureless
    // lambda converts to bool).
    template <std::predicate<const TValue&> F>
    Types::Async::SharedTask<TValue> When(F predicate, std::stop_token token = {}) const
    {
        return While([predicate = std::move(predicate)](const TValue& value) { return !predicate(value); },
                     std::move(token));
    }

    // An empty list ends the wait with ArgumentNullException ("expectedValues").
    Types::Async::SharedTask<TValue> WhenAny(std::stop_token token, std::vector<TValue> expectedValues) const
    {
        return While([expectedValues = std::move(expectedValues)](const TValue& value) {
            return !ObjectExtensions::IsEqualToOneOf(value, expectedValues);
        }, std::move(token));
    }

    Types::Async::SharedTask<TValue> While(TValue value, std::stop_token token = {}) const
    {
        return While([value = std::move(value)](const TValue& current) {
            return ValueEquality::AreEqual<TValue>(current, value);
        }, std::move(token));
    }

    // Completes with the value once predicate no longer holds for it.
    template <std::predicate<const TValue&> F>
    Types::Async::SharedTask<TValue> While(F predicate, std::stop_token token = {}) const
    {
        return WaitWhile(_cell, Predicate(std::move(predicate)), std::move(token));
    }

    // An empty list ends the wait with ArgumentNullException ("expectedValues").
    Types::Async::SharedTask<TValue> WhileAny(std::stop_token token, std::vector<TValue> values) const
    {
        return While([values = std::move(values)](const TValue& value) {
            return ObjectExtensions::IsEqualToOneOf(value, values);
        }, std::move(token));
    }

    static const Qml::BindingTable<Observable>& Bindings()
    {
        static const auto table = Qml::BindingTable<Observable>().Property("Value", &Observable::Value,
                                                                                &Observable::SetValue);
        return table;
    }

protected:
    virtual void OnValueChanged(const TValue& oldValue, const TValue& newValue)
    {
        if (Changed.HasSubscribers())
            Changed.Raise(Collections::ValueChangedEventArgs<TValue>(oldValue, newValue));
    }

private:
    // Shared with running waits, which may outlive the observable.
    struct Cell
    {
        explicit Cell(TValue value) : Value(std::move(value)) {}

        TValue Copy() const
        {
            std::lock_guard lock(Lock);
            return Value;
        }

        mutable std::mutex Lock;
        TValue Value;
    };

    static constexpr std::chrono::milliseconds SamplingInterval{10};

    static Types::Async::SharedTask<TValue> WaitWhile(std::shared_ptr<const Cell> cell, Predicate keepWaiting,
                                                      std::stop_token token)
    {
        co_await Types::Async::ResumeOnThreadPool();
        if (token.stop_requested())
            throw Types::Async::OperationCanceledException();
        while (keepWaiting(cell->Copy()))
            co_await Types::Async::Delay(SamplingInterval, token);
        co_return cell->Copy();
    }

    static Types::Async::SharedTask<void> Discard(Types::Async::SharedTask<TValue> task) { co_await task; }

    std::shared_ptr<Cell> _cell;
};

// An observable that belongs to an owner: its Changed subscribers also get
// the sender. The single-argument Changed of the base is raised first; it is
// reached as Observable<TValue>::Changed.
template <typename TSender, typename TValue>
class Observable<TSender, TValue> : public Observable<TValue>
{
public:
    explicit Observable(TSender sender, TValue defaultValue = TValue{})
        : Observable<TValue>(std::move(defaultValue)), _sender(std::move(sender))
    {
    }

    const TSender& Sender() const { return _sender; }

    Collections::ValueChangedEvent<TSender, TValue> Changed;

    using Observable<TValue>::AttachAndNotify;

    Types::Framework::EventConnection AttachAndNotify(Collections::ValueChangedHandler<TSender, TValue> handler)
    {
        Diagnostics::Guard::IsNotNull(handler, "handler");
        handler(_sender, Collections::ValueChangedEventArgs<TValue>(TValue{}, this->Value()));
        return Changed.Subscribe(std::move(handler));
    }

    static const Qml::BindingTable<Observable>& Bindings()
    {
        static const auto table = Qml::BindingTable<Observable>().Property("Value", &Observable::Value,
                                                                                &Observable::SetValue);
        return table;
    }

protected:
    void OnValueChanged(const TValue& oldValue, const TValue& newValue) override
    {
        Observable<TValue>::OnValueChanged(oldValue, newValue);
        if (Changed.HasSubscribers())
            Changed.Raise(_sender, Collections::ValueChangedEventArgs<TValue>(oldValue, newValue));
    }

private:
    TSender _sender;
};

} // namespace Kestrova::Shared::Foundation
