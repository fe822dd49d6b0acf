#pragma once

#include "kv_geometry.h"
#include "kv_ink_attributes.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace KvInkLib {

class KvInk {
public:
    virtual void Destroy() = 0;
    virtual int GetErrorType() = 0;
    virtual KvGeometry* CreateGeometry() = 0;
    virtual KvInkAttributes* CreateInkAttributes() = 0;
    virtual ~KvInk() = default;
};

// The root: owns every geometry and attributes object of the process.  Its
// lists are shared by all callers, so a mutex guards them.
class CKvInk final : public KvInk {
public:
    // The library's one root, destroyed with everything it owns at unload.
    static CKvInk& Instance();

    CKvInk() = default;
    CKvInk(const CKvInk&) = delete;
    CKvInk& operator=(const CKvInk&) = delete;

    void Destroy() override;
    int GetErrorType() override { return m_errorType; }
    KvGeometry* CreateGeometry() override;
    KvInkAttributes* CreateInkAttributes() override;

    // Appends a finished geometry to the list.
    CKvGeometry& Adopt(std::unique_ptr<CKvGeometry> geometry);
    // Removes and destroys geometry when the list holds it.
    void DestroyGeometry(CKvGeometry* geometry);
    // The list as it is now, in order.
    std::vector<CKvGeometry*> Geometries() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<CKvGeometry>> m_geometries;
    std::vector<std::unique_ptr<CKvInkAttributes>> m_attributes;
    const int m_errorType = 1;
};

} // namespace KvInkLib
