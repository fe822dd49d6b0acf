#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Kestrova::DocumentBuilder::Data {
class DocBuilderBuildModel;
class DocBuilderDocumentModel;
class DocBuilderPageModel;
}

namespace Kestrova::DocumentBuilder::Serialization {

// The records of "builds.json". Written with members in this order; read in
// any order, unknown members ignored. Reading throws FormatException naming
// the member that has the wrong type.
struct DocBuilderPageDto
{
    std::int32_t PageNumber = 0;
    std::int32_t Rotation = 0;

    static DocBuilderPageDto From(const Data::DocBuilderPageModel& page);
};

struct DocBuilderDocumentDto
{
    // The source's PdfId, not the run's Id.
    QString Id;
    QList<DocBuilderPageDto> Pages;
    QString FileName;
    // As written; DocBuilderFileDate reads it.
    QString FileDate;

    static DocBuilderDocumentDto From(const Data::DocBuilderDocumentModel& document);
};

struct DocBuilderBuildDto
{
    QString Name;
    QString Id;
    QList<DocBuilderDocumentDto> Documents;

    static DocBuilderBuildDto From(const Data::DocBuilderBuildModel& build);
};

struct DocBuilderRootDto
{
    QList<DocBuilderBuildDto> Builds;
};

void to_json(nlohmann::ordered_json& json, const DocBuilderPageDto& dto);
void to_json(nlohmann::ordered_json& json, const DocBuilderDocumentDto& dto);
void to_json(nlohmann::ordered_json& json, const DocBuilderBuildDto& dto);
void to_json(nlohmann::ordered_json& json, const DocBuilderRootDto& dto);
void from_json(const nlohmann::json& json, DocBuilderPageDto& dto);
void from_json(const nlohmann::json& json, DocBuilderDocumentDto& dto);
void from_json(const nlohmann::json& json, DocBuilderBuildDto& dto);
void from_json(const nlohmann::json& json, DocBuilderRootDto& dto);

} // namespace Kestrova::DocumentBuilder::Serialization
