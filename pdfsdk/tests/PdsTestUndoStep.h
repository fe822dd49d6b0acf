// An undo step for tests: collects entries while open and executes them
// the way a document undo step does, last recorded first, with itself as
// the recording target so that the opposite changes are recorded.
#ifndef KESTROVA_PDFSDK_TESTS_PDS_TEST_UNDO_STEP_H
#define KESTROVA_PDFSDK_TESTS_PDS_TEST_UNDO_STEP_H

#include "objects/pds_change_tracking.h"
#include "objects/pds_undo_entry.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class PdsTestUndoStep final : public CPdsUndoRecorder {
public:
    ~PdsTestUndoStep() { CPdsChangeTracking::forget(*this); }

    void add_entry(std::unique_ptr<CPdsUndoEntry> entry) override
    {
        if (on_entry)
            on_entry(*entry);
        entries.push_back(std::move(entry));
    }

    void begin() { CPdsChangeTracking::begin_recording(*this); }
    bool end() { return CPdsChangeTracking::end_recording(*this); }

    void execute()
    {
        std::vector<std::unique_ptr<CPdsUndoEntry>> taken = std::move(entries);
        entries.clear();
        std::reverse(taken.begin(), taken.end());
        begin();
        for (auto& entry : taken)
            entry->execute();
        end();
    }

    std::vector<std::unique_ptr<CPdsUndoEntry>> entries;
    std::function<void(CPdsUndoEntry&)> on_entry;
};

#endif // KESTROVA_PDFSDK_TESTS_PDS_TEST_UNDO_STEP_H
