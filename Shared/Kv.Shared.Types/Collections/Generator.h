#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <utility>

namespace Kestrova::Shared::Types::Collections {

// A lazy sequence written as a coroutine, enumerated once:
//
//   Generator<int> Evens(int count)
//   {
//       for (int i = 0; i < count; ++i)
//           co_yield 2 * i;
//   }
//
// The body runs on the enumerating thread, step by step as the sequence is
// read; an error thrown by the body reaches the reader at the step that
// raised it. Abandoning the enumeration destroys the body's state.
template <typename T>
class Generator
{
public:
    struct promise_type
    {
        Generator get_return_object() { return Generator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(const T& value) noexcept
        {
            Current = std::addressof(value);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Error = std::current_exception(); }
        template <typename U>
        std::suspend_never await_transform(U&&) = delete;

        const T* Current = nullptr;
        std::exception_ptr Error;
    };

    class iterator
    {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;

        iterator() = default;

        reference operator*() const { return *_handle.promise().Current; }
        const T* operator->() const { return _handle.promise().Current; }
        iterator& operator++()
        {
            Advance(_handle);
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it._handle || it._handle.done(); }

    private:
        friend class Generator;
        explicit iterator(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
        std::coroutine_handle<promise_type> _handle;
    };

    Generator(Generator&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Generator& operator=(Generator&& other) noexcept
    {
        if (this != &other) {
            if (_handle)
                _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator()
    {
        if (_handle)
            _handle.destroy();
    }

    // Runs the body to its first item.
    iterator begin()
    {
        if (_handle && !_handle.done())
            Advance(_handle);
        return iterator(_handle);
    }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    using Handle = std::coroutine_handle<promise_type>;

    explicit Generator(Handle handle) : _handle(handle) {}

    static void Advance(Handle handle)
    {
        handle.resume();
        if (handle.done() && handle.promise().Error)
            std::rethrow_exception(std::exchange(handle.promise().Error, {}));
    }

    Handle _handle;
};

} // namespace Kestrova::Shared::Types::Collections
