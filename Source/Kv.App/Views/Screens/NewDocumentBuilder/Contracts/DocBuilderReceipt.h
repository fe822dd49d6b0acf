/*
 * Carries the facts of a finished build behind the IDocBuilderReceipt interface, set once in the
 * constructor and read through getters.
 */
#pragma once

#include "Kv.App/Services/Contracts/IDocBuilderReceipt.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::DocumentBuilder::Data {
class IDocBuilderBuildModel;
}

namespace Kestrova::DocBuilder::Contracts {

// What a build wrote: its model, name, file size and page count. Immutable.
class DocBuilderReceipt final : public Services::IDocBuilderReceipt
{
public:
    // Throws ArgumentNullException ("model").
    DocBuilderReceipt(std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel> model, QString title,
                      std::uint64_t fileSize, int pageCount);

    // This getter and Title return references into the receipt, so they must not outlive it.
    const std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel>& Model() const override { return _model; }
    const QString& Title() const override { return _title; }
    std::uint64_t FileSize() const override { return _fileSize; }
    int PageCount() const override { return _pageCount; }

private:
    // Shared, not copied: later changes to the model show through here, while the values below
    // stay as they were.
    std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel> _model;
    QString _title;
    std::uint64_t _fileSize;
    int _pageCount;
};

} // namespace Kestrova::DocBuilder::Contracts
