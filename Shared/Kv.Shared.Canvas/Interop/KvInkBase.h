#pragma once

#include <mutex>
#include <stdexcept>

namespace Kestrova::Shared::Canvas::Interop {

// A point as the ink library takes it: the third value is the pressure,
// which ink creation reads as the pen radius.
struct KvPoint
{
    KvPoint() = default;
    KvPoint(double _x, double _y, double _presure) : x(_x), y(_y), presure(_presure) {}

    double x = 0;
    double y = 0;
    double presure = 0;
};

// A call on a wrapper without a library object.
class KvInkInvalidObject : public std::runtime_error
{
public:
    KvInkInvalidObject() : std::runtime_error("Invalid object") {}
};

// Holds one library handle. Every object of the library hangs off the one
// process-wide root and the library has no locks of its own, so every call
// through the binding holds InkLock(); a caller that runs several steps on
// one geometry holds it across them.
class KvInkBase
{
public:
    using Lock = std::unique_lock<std::recursive_mutex>;

    static Lock InkLock();

    bool IsValid() const { return m_obj != nullptr; }
    void* Handle() const { return m_obj; }

protected:
    explicit KvInkBase(void* handle) : m_obj(handle) {}
    ~KvInkBase() = default;
    KvInkBase(const KvInkBase&) = default;
    KvInkBase& operator=(const KvInkBase&) = default;

    // Throws KvInkInvalidObject when there is no handle.
    void CheckBaseObj() const;

    void* m_obj;
};

} // namespace Kestrova::Shared::Canvas::Interop
