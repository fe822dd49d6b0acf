// CPdfSDKList: objects the root made and owns, in creation order. An object
// leaves the list before it is freed, so whatever its destruction calls
// (a destroy procedure of the caller's) finds the list consistent.
#ifndef KESTROVA_PDFSDK_PDF_PDFSDK_LIST_H
#define KESTROVA_PDFSDK_PDF_PDFSDK_LIST_H

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

template <class T, class Free = std::default_delete<T>>
class CPdfSDKList {
public:
    CPdfSDKList() = default;
    CPdfSDKList(const CPdfSDKList&) = delete;
    CPdfSDKList& operator=(const CPdfSDKList&) = delete;
    ~CPdfSDKList() { free_all(); }

    // Takes item over (freeing it when it cannot be listed) and returns it.
    template <class U>
    U* add(U* item)
    {
        try {
            _items.push_back(item);
        } catch (...) {
            Free()(item);
            throw;
        }
        return item;
    }

    bool contains(const T* item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    template <class Pred>
    bool any_of(Pred pred) const
    {
        return std::any_of(_items.begin(), _items.end(), pred);
    }

    // Frees item when it is listed; false, and nothing freed, otherwise.
    bool free(T* item)
    {
        const auto found = std::find(_items.begin(), _items.end(), item);
        if (found == _items.end())
            return false;
        _items.erase(found);
        Free()(item);
        return true;
    }

    // Frees everything, oldest first, including what is added meanwhile.
    void free_all() noexcept
    {
        while (!_items.empty()) {
            T* item = _items.front();
            _items.erase(_items.begin());
            Free()(item);
        }
    }

    std::size_t size() const noexcept { return _items.size(); }
    bool empty() const noexcept { return _items.empty(); }

private:
    std::vector<T*> _items;
};

#endif // KESTROVA_PDFSDK_PDF_PDFSDK_LIST_H
