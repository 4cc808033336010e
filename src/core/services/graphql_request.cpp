/*
 * Builds GraphQL request bodies and runs queries that answer in pages. RunPagedQuery changes the
 * builder's cursor variable between posts, and the caller's readPage both consumes each answer and
 * reports whether another page follows. Nothing is collected here, so pages handed over before a
 * failure stay with the caller.
 */
#include "core/services/graphql_request.h"

#include "core/services/json_text.h"

#include <QRegularExpression>
#include <QSet>

namespace zembrix {

namespace {

QString JsonString(const QString& text) {
    return u'"' + JsonEscape(text) + u'"';
}

} // namespace

// The type held decides the JSON form: the text "5" is quoted, the number 5 is not, and an empty
// list gives []. The list is read last without a test, so a new alternative in the variant needs
// its own branch before it.
QString VariantToJson(const GraphQLValue& value) {
    if (const auto* text = std::get_if<QString>(&value))
        return JsonString(*text);
    if (const auto* number = std::get_if<qint32>(&value))
        return QString::number(*number);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    QStringList items;
    for (const QString& text : std::get<QStringList>(value))
        items.append(JsonString(text));
    return u'[' + items.join(u',') + u']';
}

QByteArray TGraphQLRequestBuilder::GetRequestBody() const {
    QStringList lines{QStringLiteral("{"), QStringLiteral("\"query\":") + JsonString(Query)};
    if (!variables_.isEmpty()) {
        lines.append(QStringLiteral(",\"variables\":{"));
        bool first = true;
        for (auto it = variables_.cbegin(); it != variables_.cend(); ++it) {
            lines.append((first ? QString() : QStringLiteral(",")) + JsonString(it.key()) + u':' +
                         VariantToJson(it.value()));
            first = false;
        }
        lines.append(QStringLiteral("}"));
    }
    if (!OperationName.isEmpty())
        lines.append(QStringLiteral(",\"operationName\":") + JsonString(OperationName));
    lines.append(QStringLiteral("}"));
    QString body;
    for (const QString& line : lines)
        body += line + QStringLiteral("\r\n");
    return body.toUtf8();
}

void RunPagedQuery(HttpTransport& transport, const ServiceRequest& request, TGraphQLRequestBuilder& builder,
                   const PageReader& readPage) {
    builder.SetVariable(QStringLiteral("pageSize"), qint32(1000));
    // A builder used before still holds its last cursor, and without this the new run would start
    // in the middle.
    builder.RemoveVariable(QStringLiteral("cursor"));
    QSet<QString> sentCursors;
    for (;;) {
        ServiceRequest page = request;
        page.body = builder.GetRequestBody();
        const QString answer = PostServiceRequest(transport, page);
        TResponsePageInfo pageInfo;
        readPage(answer, pageInfo);
        if (!pageInfo.HasNextPage)
            return;
        // A repeated cursor would fetch the same pages forever. After cursors A and B, an answer
        // naming A again raises.
        if (pageInfo.EndCursor.isEmpty() || sentCursors.contains(pageInfo.EndCursor))
            RaiseUnreadableAnswer(request.client,
                                  QStringLiteral("The next page's cursor is empty or repeated"), answer);
        sentCursors.insert(pageInfo.EndCursor);
        builder.SetVariable(QStringLiteral("cursor"), pageInfo.EndCursor);
    }
}

std::optional<qint32> ArticleIdNumber(const QString& text) {
    // The pattern is stricter than toInt, which would accept surrounding blanks. The conversion
    // still rules out numbers beyond 32 bits, such as 2147483648.
    static const QRegularExpression digits(QStringLiteral("^[-+]?[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint32 number = text.toInt(&ok);
    return ok ? std::optional<qint32>(number) : std::nullopt;
}

} // namespace zembrix
