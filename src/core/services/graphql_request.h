#pragma once
// GraphQL requests of the product-data service: the request body (query, variables, operation
// name) and the paging of a query whose answer comes in pages linked by cursors.
#include "core/services/http_client.h"
#include "core/services/service_requests.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace zembrix {

// A variable's value: a text, a 32-bit integer, a list of texts or a boolean.
using GraphQLValue = std::variant<QString, qint32, QStringList, bool>;

// A value as JSON: a text "\"" + JsonEscape(text) + "\"", an integer its decimal digits, a list
// of texts "[" + the texts as JSON strings separated by "," + "]", a boolean true or false.
QString VariantToJson(const GraphQLValue& value);

class TGraphQLRequestBuilder {
public:
    QString Query;
    QString OperationName; // may be empty

    // Sets a variable; setting a name again replaces its value.
    void SetVariable(const QString& name, const GraphQLValue& value) { variables_.insert(name, value); }
    void RemoveVariable(const QString& name) { variables_.remove(name); }
    bool HasVariable(const QString& name) const { return variables_.contains(name); }
    GraphQLValue QueryVariables(const QString& name) const { return variables_.value(name); }

    // The body, each line ended by CR LF, as UTF-8:
    //   {
    //   "query":"<escaped query>"
    //   ,"variables":{            (only with variables)
    //   "<name>":<value>          (one line each, every one but the first beginning with ",")
    //   }
    //   ,"operationName":"<name>" (only with an operation name)
    //   }
    QByteArray GetRequestBody() const;

private:
    QMap<QString, GraphQLValue> variables_;
};

// The paging state of one answer page.
struct TResponsePageInfo {
    bool HasNextPage = false;
    QString EndCursor;
};

// Reads one answer page, filling `pageInfo`; raises the client's unreadable-answer failure.
using PageReader = std::function<void(const QString& answer, TResponsePageInfo& pageInfo)>;

// Runs a paged query: "pageSize" 1000 and no "cursor" at first; after each page that has a next
// one, "cursor" := its end cursor and the next request goes out. `request` gives the client,
// address, key and agent; its body is the builder's. A status other than 200 raises the client's
// HTTP failure. A page that announces a next page with an empty cursor, or with a cursor already
// sent, would ask the same page for ever: it is an answer that cannot be read.
void RunPagedQuery(HttpTransport& transport, const ServiceRequest& request, TGraphQLRequestBuilder& builder,
                   const PageReader& readPage);

// An article id of the service: a decimal 32-bit integer, digits only after an optional sign;
// nothing for any other text.
std::optional<qint32> ArticleIdNumber(const QString& text);

} // namespace zembrix
