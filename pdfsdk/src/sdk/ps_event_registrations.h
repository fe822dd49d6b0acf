// An object's event procedures: each (type, procedure, data) at most once,
// called for a type from a snapshot, since a procedure may register or
// unregister while the event is delivered.
#ifndef KESTROVA_PDFSDK_PS_EVENT_REGISTRATIONS_H
#define KESTROVA_PDFSDK_PS_EVENT_REGISTRATIONS_H

#include "kestrovapdfsdk_types.h"

#include <algorithm>
#include <vector>

template <class Proc>
class PsEventRegistrations {
public:
    // False when already registered.
    bool add(PdfEventType type, Proc proc, void* data)
    {
        if (find(type, proc, data) != _items.end())
            return false;
        _items.push_back({type, proc, data});
        return true;
    }

    // False when not registered.
    bool remove(PdfEventType type, Proc proc, void* data)
    {
        const auto found = find(type, proc, data);
        if (found == _items.end())
            return false;
        _items.erase(found);
        return true;
    }

    bool empty() const noexcept { return _items.empty(); }

    // Calls call(proc, data) for each registration of type.
    template <class Call>
    void deliver(PdfEventType type, Call&& call) const
    {
        const std::vector<Item> snapshot = _items;
        for (const Item& item : snapshot)
            if (item.type == type)
                call(item.proc, item.data);
    }

private:
    struct Item {
        PdfEventType type;
        Proc proc;
        void* data;
    };

    typename std::vector<Item>::const_iterator find(PdfEventType type, Proc proc, void* data) const
    {
        return std::find_if(_items.begin(), _items.end(), [&](const Item& item) {
            return item.type == type && item.proc == proc && item.data == data;
        });
    }

    std::vector<Item> _items;
};

#endif // KESTROVA_PDFSDK_PS_EVENT_REGISTRATIONS_H
