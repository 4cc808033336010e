#pragma once
// JSON of the service clients: the one escaping routine of every request body, and the reading
// of answers. An answer is parsed into a document (nlohmann-json: integers and doubles kept
// apart) and walked by member names; a member that is absent or of another kind than expected
// ends the walk with EJsonReadError, which the client turns into its unreadable-answer message.
#include "core/base/program_error.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace zembrix {

using Json = nlohmann::json;

// Makes a text safe inside a JSON string literal: line feed becomes \n, carriage return is
// dropped, the double quote and the backslash are escaped, tab becomes \t and every other
// character below U+0020 becomes \u00XX; everything else (apostrophe and non-ASCII letters
// included) is copied. The text ends at its first NUL character.
QString JsonEscape(const QString& text);

// Stricter escaping for the basket's JSON, per UTF-16 unit: backspace, tab, line feed, form
// feed and carriage return become \b, \t, \n, \f, \r; the double quote, "/" and the backslash
// get a backslash in front; every other unit below 32 or above 126 becomes \u and four
// upper-case hexadecimal digits ("é" is \u00E9); the rest stays.
QString EscapeString(const QString& text);

// Why an answer could not be read.
class EJsonReadError : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// The deepest nesting of arrays and objects an answer may have. The services' answers nest a
// dozen levels; an answer of a million brackets would take the parser a second and hundreds of
// megabytes to build, on the thread that waits for it.
inline constexpr int kJsonNestingLimit = 512;

// The answer text parsed; EJsonReadError with the parser's reason when it is not JSON, or when
// it nests deeper than kJsonNestingLimit.
Json ParseJson(const QString& text);
// The same, and the root must be an object.
Json ParseJsonObject(const QString& text);

// Members of an object by name; the object must be an object and the member present (and of
// the stated kind).
const Json& JsonMember(const Json& object, const char* name);
const Json& JsonObjectMember(const Json& object, const char* name);
const Json& JsonArrayMember(const Json& object, const char* name);

// A value as text: a string's content, a number's JSON text, "true" or "false", and the empty
// text for null. An object or array is no text.
QString JsonText(const Json& value);
QString JsonMemberText(const Json& object, const char* name);

// Numbers must be JSON numbers (a number sent as a string is no number). An integer must be
// whole and fit in 32 bits.
double JsonNumber(const Json& value);
qint32 JsonInteger(const Json& value);

// True for the JSON value true, false for false; anything else (the string "true" included)
// raises EArgumentException "JSONValueToBoolean: Not a valid parameter".
bool JSONValueToBoolean(const Json& value);

} // namespace zembrix
