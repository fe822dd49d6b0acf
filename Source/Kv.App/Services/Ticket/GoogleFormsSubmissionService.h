#pragma once

#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <utility>
#include <vector>

namespace Kestrova::Services::Ticket {

// Posts answers to a hosted form as a browser sends it: text answers in the
// form-encoded body, check-box answers in the address's query. One instance
// per submission: set the answers, post once, drop it. Use it on one
// thread; its client belongs to the thread that made it.
class GoogleFormsSubmissionService final
{
public:
    // Ordered pairs: the order answers are added is the order they are sent.
    using Fields = std::vector<std::pair<QString, QString>>;

    // Throws ArgumentNullException ("formUrl") for an empty address.
    explicit GoogleFormsSubmissionService(QString formUrl);
    // For tests: a client of their own choosing.
    GoogleFormsSubmissionService(QString formUrl, std::unique_ptr<IHttpClient> client);
    ~GoogleFormsSubmissionService();

    GoogleFormsSubmissionService(const GoogleFormsSubmissionService&) = delete;
    GoogleFormsSubmissionService& operator=(const GoogleFormsSubmissionService&) = delete;

    // Blank values are dropped. A blank key refuses the whole call
    // (ArgumentException "data", "Empty keys are invalid"); a key already
    // set throws InvalidOperationException, keeping the pairs added before.
    void SetFieldValues(const Fields& data);
    // Blank answers are dropped; a second set for a key replaces the first.
    // Throws ArgumentNullException ("key") for a blank key.
    void SetCheckboxValues(const QString& key, const QStringList& values);

    // Throws InvalidOperationException ("No data has been set to submit")
    // before any request when nothing is set; transport failures pass
    // through. Any status is answered and an unsuccessful one logged.
    QCoro::Task<HttpResponseMessage> SubmitAsync();

    // What SubmitAsync sends, for the log and the tests.
    QByteArray Body() const;
    QUrl Address() const;

    // "a b&c" -> "a+b%26c".
    static QByteArray Encode(const QString& text);

private:
    QString _baseUrl;
    Fields _field;
    std::vector<std::pair<QString, QStringList>> _checkbox;
    std::unique_ptr<IHttpClient> _client;
};

} // namespace Kestrova::Services::Ticket
