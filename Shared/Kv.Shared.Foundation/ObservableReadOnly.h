#pragma once

#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <memory>
#include <utility>

namespace Kestrova::Shared::Foundation {

// The read-only view an owner publishes of a value it writes. The
// constructor hands the owner the writable observable behind the view:
//
//   std::shared_ptr<Observable<DocumentContext*, int>> _pageCount;
//   ObservableReadOnly<DocumentContext*, int> PageCount{this, _pageCount, 0};
//   ...
//   _pageCount->UpdateValue(12);   // PageCount raises "Value" and Changed
//
// Declare the source before the view: the view's constructor assigns it.
// The view is the source's first sender-aware subscriber and passes on the
// very change object it gets. Dispose, or destroying the view, detaches it;
// Value still reads the source afterwards.
template <typename TSender, typename TValue>
class ObservableReadOnly : public NotifyBase, public Types::IDisposable
{
public:
    using Source = Observable<TSender, TValue>;

    ObservableReadOnly(TSender sender, std::shared_ptr<Source>& readWrite, TValue defaultValue = TValue{})
    {
        auto source = std::make_shared<Source>(sender, std::move(defaultValue));
        readWrite = source;
        _sourceChanged = source->Changed.Subscribe(
            [this](const TSender& from, const Collections::ValueChangedEventArgs<TValue>& e) { OnValueChanged(from, e); });
        _sender = std::move(sender);
        _source = std::move(source);
    }

    TValue Value() const { return _source->Value(); }

    Collections::ValueChangedEvent<TSender, TValue> Changed;

    // Calls handler at once with the sender and a change from TValue{} to the
    // current value, then subscribes it to this view.
    Types::Framework::EventConnection AttachAndNotify(Collections::ValueChangedHandler<TSender, TValue> handler)
    {
        Diagnostics::Guard::IsNotNull(handler, "handler");
        handler(_sender, Collections::ValueChangedEventArgs<TValue>(TValue{}, Value()));
        return Changed.Subscribe(std::move(handler));
    }

    // The source's waits.
    Types::Async::SharedTask<TValue> While(TValue value, std::stop_token token = {}) const
    {
        return _source->While(std::move(value), std::move(token));
    }

    Types::Async::SharedTask<TValue> WhileAny(std::stop_token token, std::vector<TValue> values) const
    {
        return _source->WhileAny(std::move(token), std::move(values));
    }

    void Dispose() override { _sourceChanged.Disconnect(); }

    static const Qml::BindingTable<ObservableReadOnly>& Bindings()
    {
        static const auto table =
            Qml::BindingTable<ObservableReadOnly>().Property("Value", &ObservableReadOnly::Value);
        return table;
    }

private:
    void OnValueChanged(const TSender& source, const Collections::ValueChangedEventArgs<TValue>& e)
    {
        NotifyPropertyChanged("Value");
        Changed.Raise(source, e);
    }

    TSender _sender{};
    std::shared_ptr<Source> _source;
    Types::Framework::EventConnection _sourceChanged;
};

} // namespace Kestrova::Shared::Foundation
