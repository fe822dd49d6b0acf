#pragma once

#include "Kestrova.PDF.SDK.UWP/Lifetime.h"
#include "kestrovapdfsdk_types.h"

#include <cstdint>
#include <utility>

namespace Kestrova::Sdk {

// Base of every engine object wrapper: one engine handle (0 is "no object")
// and the liveness token of what owns the engine object. Borrowing classes
// are copyable; owning classes derive from OwningBase, are move-only and
// release in their destructor.
class PdfSDKBase
{
public:
    PdfSDKBase() = default;
    explicit PdfSDKBase(void* obj, Lifetime life = {}) : _obj_(obj), _life(std::move(life)) {}
    virtual ~PdfSDKBase() = default;

    // The raw handle, unchecked (0 once disposed).
    void* _obj() const noexcept { return _handle(); }
    const Lifetime& LifetimeToken() const noexcept { return _life; }

    // Raises InvalidObjectException when the handle is 0 or its owner ended.
    void CheckBaseObj() const
    {
        if (!IsLive())
            ThrowInvalidObject();
    }
    bool IsLive() const noexcept { return _obj_ != nullptr && _life.IsAlive(); }

    virtual int32_t Close() { return 0; }
    virtual void Destroy() {}
    virtual int32_t Release() { return 0; }

    // Runs the class's release operation once; later calls do nothing.
    // A wrapper whose owner already ended, or one that borrows a handle of
    // an owning class, only forgets its handle.
    void Dispose();
    virtual bool OwnsHandle() const noexcept { return true; }

protected:
    PdfSDKBase(const PdfSDKBase&) = default;
    PdfSDKBase& operator=(const PdfSDKBase&) = default;
    PdfSDKBase(PdfSDKBase&& other) noexcept
        : _obj_(std::exchange(other._obj_, nullptr)), _life(std::move(other._life))
    {
    }
    PdfSDKBase& operator=(PdfSDKBase&& other) noexcept
    {
        _obj_ = std::exchange(other._obj_, nullptr);
        _life = std::move(other._life);
        return *this;
    }

    void* _handle() const noexcept { return _obj_; }
    void ClearHandle() noexcept { _obj_ = nullptr; }
    // The checked handle, cast to the engine's type.
    template <typename T>
    T* Checked() const
    {
        CheckBaseObj();
        return static_cast<T*>(_obj_);
    }
    // Runs Dispose from a destructor, logging instead of throwing.
    void DisposeQuietly() noexcept;
    [[noreturn]] static void ThrowInvalidObject();

private:
    void* _obj_ = nullptr;
    Lifetime _life;
};

// Base of the owning wrappers: move-only.
class OwningBase : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;
    OwningBase(const OwningBase&) = delete;
    OwningBase& operator=(const OwningBase&) = delete;
    OwningBase(OwningBase&&) noexcept = default;
    OwningBase& operator=(OwningBase&& other) noexcept
    {
        if (this != &other) {
            DisposeQuietly();
            PdfSDKBase::operator=(std::move(other));
        }
        return *this;
    }
};

// Base of the owning classes whose handles are also reached borrowed (a
// document's security handler, an alternate shared by a second wrapper):
// only a wrapper made owning runs the release operation.
class FlaggedOwningBase : public OwningBase
{
public:
    FlaggedOwningBase() = default;
    FlaggedOwningBase(void* obj, Lifetime life, bool owning) : OwningBase(obj, std::move(life)), _owning(owning) {}
    FlaggedOwningBase(FlaggedOwningBase&& other) noexcept
        : OwningBase(std::move(other)), _owning(std::exchange(other._owning, false))
    {
    }
    FlaggedOwningBase& operator=(FlaggedOwningBase&& other) noexcept
    {
        if (this != &other) {
            OwningBase::operator=(std::move(other));
            _owning = std::exchange(other._owning, false);
        }
        return *this;
    }

    bool OwnsHandle() const noexcept override { return _owning; }

protected:
    // A release operation: checks the handle, runs release for an owned
    // one only, and clears the handle either way.
    template <typename F>
    void ReleaseWith(F&& release)
    {
        CheckBaseObj();
        if (_owning && LifetimeToken().IsAlive())
            release();
        _owning = false;
        ClearHandle();
    }

private:
    bool _owning = false;
};

// The handle of a wrapper argument. Only an explicit null passes "no
// object" (0); a disposed or ended wrapper raises, so it cannot silently
// mean "remove" to the engine.
template <typename T, typename W>
T* HandleOf(const W* wrapper)
{
    if (!wrapper)
        return nullptr;
    wrapper->CheckBaseObj();
    return static_cast<T*>(wrapper->_obj());
}

} // namespace Kestrova::Sdk
