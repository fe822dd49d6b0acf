#pragma once

#include "Kv.Shared.Document/IAnnotationEditArgs.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace Kestrova::Shared::Document::EditArgs {

// The identity every edit argument carries: a new ChangeId, and the page
// number, index and id of the annotation it edits.
class AnnotationEditArgsBase : public IAnnotationEditArgs
{
public:
    QUuid ChangeId() const override { return _changeId; }
    std::uint32_t PageNumber() const override { return _pageNumber; }
    std::int32_t Index() const override { return _index; }
    QString Id() const override { return _id; }
    void SetId(const QString& value) override { _id = value; }

protected:
    AnnotationEditArgsBase(std::uint32_t pageNumber, std::int32_t index, QString id)
        : _changeId(QUuid::createUuid()), _pageNumber(pageNumber), _index(index), _id(std::move(id))
    {
    }

private:
    QUuid _changeId;
    std::uint32_t _pageNumber;
    std::int32_t _index;
    QString _id;
};

} // namespace Kestrova::Shared::Document::EditArgs
