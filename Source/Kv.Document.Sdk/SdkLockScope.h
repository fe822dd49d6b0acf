#pragma once

#include "Kv.Shared.Document/DocumentLock.h"

#include <utility>
#include <variant>

namespace Kestrova::Sdk {

// A read or write scope of an engine document: released when disposed or
// destroyed; an empty scope (false) was not granted.
class SdkLockScope
{
public:
    using DocumentLock = Shared::Document::DocumentLock;

    SdkLockScope() = default;
    explicit SdkLockScope(DocumentLock::ReadReleaser read) : _held(std::move(read)) {}
    explicit SdkLockScope(DocumentLock::WriteReleaser write) : _held(std::move(write)) {}
    SdkLockScope(SdkLockScope&& other) noexcept : _held(std::exchange(other._held, std::monostate{})) {}
    SdkLockScope& operator=(SdkLockScope&& other) noexcept
    {
        if (this != &other) {
            Dispose();
            _held = std::exchange(other._held, std::monostate{});
        }
        return *this;
    }
    SdkLockScope(const SdkLockScope&) = delete;
    SdkLockScope& operator=(const SdkLockScope&) = delete;
    ~SdkLockScope() { Dispose(); }

    explicit operator bool() const { return !std::holds_alternative<std::monostate>(_held); }

    // A second call does nothing.
    void Dispose() { _held = std::monostate{}; }

private:
    std::variant<std::monostate, DocumentLock::ReadReleaser, DocumentLock::WriteReleaser> _held;
};

} // namespace Kestrova::Sdk
