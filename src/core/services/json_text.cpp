/*
 * Two escaping routines build JSON string content, and a chain of readers takes JSON text apart.
 * Text passes a nesting scan and then the parser; the caller owns the resulting document, the
 * member functions return references into it, and the value readers turn such a reference into
 * text or a number. No state is kept between calls. Failed reads raise EJsonReadError, except in
 * the boolean reader, which raises EArgumentException.
 */
#include "core/services/json_text.h"

#include "core/services/service_errors.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace zembrix {

QString JsonEscape(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // This break stands outside the switch, so it leaves the loop: "ab", NUL, "cd" gives "ab".
        // The breaks inside the switch only end the handling of one character.
        if (u == 0)
            break;
        switch (u) {
        case u'\n':
            escaped += QLatin1String("\\n");
            break;
        case u'\r':
            break;
        case u'"':
            escaped += QLatin1String("\\\"");
            break;
        case u'\\':
            escaped += QLatin1String("\\\\");
            break;
        case u'\t':
            escaped += QLatin1String("\\t");
            break;
        default:
            if (u < 0x20)
                escaped += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    return escaped;
}

QString EscapeString(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\b':
            escaped += QStringLiteral("\\b");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\f':
            escaped += QStringLiteral("\\f");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'"':
        case u'/':
        case u'\\':
            escaped += u'\\';
            escaped += c;
            break;
        default:
            if (u < 32 || u > 126)
                escaped += QStringLiteral("\\u") +
                           QStringLiteral("%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
            else
                escaped += c;
        }
    }
    return escaped;
}

namespace {

QString Quoted(const char* name) {
    return u'"' + QString::fromUtf8(name) + u'"';
}

// Whether the text opens more than `most` arrays and objects inside one another (brackets in
// strings do not count). One pass over the bytes, far cheaper than building the document.
bool NestsDeeperThan(const std::string& text, int most) {
    // Scanning bytes is enough: in UTF-8 every byte of a multi-byte character is 0x80 or higher,
    // so none can look like a quote, backslash or bracket.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The byte after a backslash is skipped whatever it is, so \" does not end the string,
            // while the second quote in "\\" does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        // The depth grows only when the byte is an opening bracket, as && stops before ++depth
        // otherwise. With most = 2, "[[" passes and the third "[" returns true.
        if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > most)
            return true;
        else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}

} // namespace

Json ParseJson(const QString& text) {
    const std::string bytes = text.toStdString();
    // Must come before the parse, since its purpose is to keep an over-nested document from being
    // built at all.
    if (NestsDeeperThan(bytes, kJsonNestingLimit))
        throw EJsonReadError(QStringLiteral("The answer nests deeper than %1 levels").arg(kJsonNestingLimit));
    try {
        return Json::parse(bytes);
    } catch (const Json::exception& e) {
        throw EJsonReadError(QString::fromUtf8(e.what()));
    }
}

Json ParseJsonObject(const QString& text) {
    Json document = ParseJson(text);
    if (!document.is_object())
        throw EJsonReadError(QStringLiteral("The answer is not a JSON object"));
    return document;
}

// The reference points into `object`, so the document must outlive it; passing a temporary
// document leaves it dangling. A member that is present with the value null is found and returned.
const Json& JsonMember(const Json& object, const char* name) {
    if (!object.is_object())
        throw EJsonReadError(
            QStringLiteral("Member %1 asked of a value that is no object").arg(Quoted(name)));
    const auto found = object.find(name);
    if (found == object.end())
        throw EJsonReadError(QStringLiteral("Member %1 not found").arg(Quoted(name)));
    return *found;
}

const Json& JsonObjectMember(const Json& object, const char* name) {
    const Json& member = JsonMember(object, name);
    if (!member.is_object())
        throw EJsonReadError(QStringLiteral("Member %1 is no object").arg(Quoted(name)));
    return member;
}

const Json& JsonArrayMember(const Json& object, const char* name) {
    const Json& member = JsonMember(object, name);
    if (!member.is_array())
        throw EJsonReadError(QStringLiteral("Member %1 is no array").arg(Quoted(name)));
    return member;
}

QString JsonText(const Json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string&>());
    if (value.is_null())
        return QString();
    // The number is written from its parsed value, not copied from the source: 1.50 comes back as
    // "1.5", while 1.0 keeps its fraction as "1.0".
    if (value.is_number() || value.is_boolean())
        return QString::fromStdString(value.dump());
    throw EJsonReadError(QStringLiteral("An object or array is no text"));
}

QString JsonMemberText(const Json& object, const char* name) {
    const Json& member = JsonMember(object, name);
    // JsonText would refuse these kinds too, but without naming the member in its message.
    if (member.is_object() || member.is_array())
        throw EJsonReadError(QStringLiteral("Member %1 is no text").arg(Quoted(name)));
    return JsonText(member);
}

// Integers are accepted as well; beyond 2^53 the double may no longer hold them exactly.
double JsonNumber(const Json& value) {
    if (!value.is_number())
        throw EJsonReadError(
            QStringLiteral("A value is no number: %1").arg(QString::fromStdString(value.dump())));
    return value.get<double>();
}

qint32 JsonInteger(const Json& value) {
    // Unsigned values are compared as unsigned first: 18446744073709551615 read as a signed 64-bit
    // number would be -1 and seem to fit. 3000000000 exceeds 2147483647 and falls through to the
    // error.
    if (value.is_number_integer()) {
        // Signed and unsigned JSON integers; both fit into 64 bits as nlohmann keeps them.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint32>::max())
                : value.get<std::int64_t>() >= std::numeric_limits<qint32>::min() &&
                      value.get<std::int64_t>() <= std::numeric_limits<qint32>::max();
        if (fits)
            return qint32(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        // Numbers written with a fraction or exponent arrive here: 5.0 and 1e2 are taken as 5 and
        // 100, 5.5 is refused. The range is tested before the cast because converting an
        // out-of-range double to an integer is undefined.
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::trunc(number) &&
            number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max())
            return qint32(number);
    }
    throw EJsonReadError(
        QStringLiteral("A value is no 32-bit integer: %1").arg(QString::fromStdString(value.dump())));
}

bool JSONValueToBoolean(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    throw EArgumentException(QStringLiteral("JSONValueToBoolean: Not a valid parameter"));
}

} // namespace zembrix
