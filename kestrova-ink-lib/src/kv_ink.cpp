/*
 * Keeps two owning lists, geometries and attributes, under one mutex. Callers get plain pointers,
 * which stay good while the lists grow because only the owning pointers move. Removal takes
 * objects out under the lock and destroys them after it is released.
 */
#include "kv_ink.h"

#include <algorithm>
#include <iterator>

namespace KvInkLib {

CKvInk& CKvInk::Instance()
{
    static CKvInk root;
    return root;
}

void CKvInk::Destroy()
{
    // Declared outside the locked block so that the objects die after the unlock. The root itself
    // remains and can be used again.
    std::vector<std::unique_ptr<CKvGeometry>> geometries;
    std::vector<std::unique_ptr<CKvInkAttributes>> attributes;
    {
        std::lock_guard lock(m_mutex);
        geometries.swap(m_geometries);
        attributes.swap(m_attributes);
    }
}

KvGeometry* CKvInk::CreateGeometry()
{
    try {
        return &Adopt(std::make_unique<CKvGeometry>(*this));
    } catch (...) {
        return nullptr;
    }
}

KvInkAttributes* CKvInk::CreateInkAttributes()
{
    try {
        auto attributes = std::make_unique<CKvInkAttributes>();
        std::lock_guard lock(m_mutex);
        m_attributes.push_back(std::move(attributes));
        return m_attributes.back().get();
    } catch (...) {
        return nullptr;
    }
}

CKvGeometry& CKvInk::Adopt(std::unique_ptr<CKvGeometry> geometry)
{
    std::lock_guard lock(m_mutex);
    m_geometries.push_back(std::move(geometry));
    return *m_geometries.back();
}

void CKvInk::DestroyGeometry(CKvGeometry* geometry)
{
    std::unique_ptr<CKvGeometry> removed;
    {
        std::lock_guard lock(m_mutex);
        // Callers destroy what they made last, so search from the end.
        auto found = std::find_if(m_geometries.rbegin(), m_geometries.rend(),
            [geometry](const auto& owned) { return owned.get() == geometry; });
        // The pointer is only compared, so null or one already removed does nothing.
        if (found == m_geometries.rend())
            return;
        removed = std::move(*found);
        // A reverse iterator's base is one past its element, hence the next: for the last of
        // three, this erases index 2.
        m_geometries.erase(std::next(found).base());
    }
}

std::vector<CKvGeometry*> CKvInk::Geometries() const
{
    std::lock_guard lock(m_mutex);
    std::vector<CKvGeometry*> geometries;
    geometries.reserve(m_geometries.size());
    for (const auto& geometry : m_geometries)
        geometries.push_back(geometry.get());
    return geometries;
}

} // namespace KvInkLib
