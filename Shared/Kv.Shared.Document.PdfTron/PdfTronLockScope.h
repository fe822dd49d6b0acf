#pragma once

#include "Kv.Shared.Document/DocumentLock.h"

#include <functional>
#include <utility>
#include <variant>

namespace Kestrova::Shared::Document::PdfTron {

// A read or write scope of a kit document: released when disposed or
// destroyed; an empty scope (false) was not granted. afterRelease runs once
// the lock is given back (a disposal waiting for the last scope ends there).
class PdfTronLockScope
{
public:
    PdfTronLockScope() = default;
    explicit PdfTronLockScope(DocumentLock::ReadReleaser read, std::function<void()> afterRelease = nullptr)
        : _held(std::move(read)), _afterRelease(std::move(afterRelease))
    {
    }
    PdfTronLockScope(DocumentLock::WriteReleaser write, std::function<void()> beforeRelease,
                     std::function<void()> afterRelease = nullptr)
        : _held(std::move(write)), _beforeRelease(std::move(beforeRelease)), _afterRelease(std::move(afterRelease))
    {
    }
    PdfTronLockScope(PdfTronLockScope&& other) noexcept
        : _held(std::move(other._held))
        , _beforeRelease(std::move(other._beforeRelease))
        , _afterRelease(std::move(other._afterRelease))
    {
        other._held = std::monostate{};
        other._beforeRelease = nullptr;
        other._afterRelease = nullptr;
    }
    PdfTronLockScope& operator=(PdfTronLockScope&& other) noexcept
    {
        if (this != &other) {
            Dispose();
            _held = std::move(other._held);
            _beforeRelease = std::move(other._beforeRelease);
            _afterRelease = std::move(other._afterRelease);
            other._held = std::monostate{};
            other._beforeRelease = nullptr;
            other._afterRelease = nullptr;
        }
        return *this;
    }
    PdfTronLockScope(const PdfTronLockScope&) = delete;
    PdfTronLockScope& operator=(const PdfTronLockScope&) = delete;
    ~PdfTronLockScope() { Dispose(); }

    explicit operator bool() const { return !std::holds_alternative<std::monostate>(_held); }

    // A second call does nothing.
    void Dispose()
    {
        if (auto* write = std::get_if<DocumentLock::WriteReleaser>(&_held)) {
            // Still inside the exclusive lock: the count changes only there.
            if (_beforeRelease)
                _beforeRelease();
            write->Dispose();
        } else if (auto* read = std::get_if<DocumentLock::ReadReleaser>(&_held)) {
            read->Dispose();
        }
        _held = std::monostate{};
        _beforeRelease = nullptr;
        if (std::function<void()> after = std::exchange(_afterRelease, nullptr))
            after();
    }

private:
    std::variant<std::monostate, DocumentLock::ReadReleaser, DocumentLock::WriteReleaser> _held;
    std::function<void()> _beforeRelease;
    std::function<void()> _afterRelease;
};

} // namespace Kestrova::Shared::Document::PdfTron
