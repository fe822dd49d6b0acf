#pragma once

#include "Kv.Shared.Document/BuildRun.h"

#include <QList>

#include <cstdint>

namespace Kestrova::Shared::Document {

// A document built, run after run, from pages of open documents.
class BuildDocumentsData
{
public:
    QList<BuildRun>& Runs() { return _runs; }
    const QList<BuildRun>& Runs() const { return _runs; }
    std::int32_t PageCount() const
    {
        std::int32_t count = 0;
        for (const auto& run : _runs)
            count += run.PageCount();
        return count;
    }

private:
    QList<BuildRun> _runs;
};

} // namespace Kestrova::Shared::Document
