/*
 * Turns a quick-start button's text into a command that can be run. BuildQuickStartCommand cleans
 * the text, expands it once to choose the road, and for programs and links expands the unexpanded
 * text again in the way that road needs. Each expansion goes through ExpandOnce, which supplies
 * the values, and ExpandReferences, which finds the "%name%" parts. Nothing is started here; the
 * result only describes the command.
 */
#include "core/tools/quick_start.h"

#include "core/controls/link_target.h"
#include "core/services/url_coding.h"
#include "core/text/string_routines.h"
#include "core/tools/tool_paths.h"

#include <functional>
#include <optional>

namespace zembrix {

namespace {

// Characters are dropped, not replaced by a blank: a tab between "a" and "b" leaves "ab".
QString WithoutControlCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out += c;
    return out;
}

// The value of placeholder "%name%" (name as written, without the percent signs); nothing
// when the name is no placeholder.
std::optional<QString> PlaceholderValue(const QString& name, const TQuickStartValues& v, bool exeDirWritten) {
    if (name == u"customerno") {
        // "Miller 12345" gives "12345"; a text of blanks or nothing gives an empty value, which
        // still counts as a known placeholder.
        const QStringList words = v.CustomerNumberText.split(u' ', Qt::SkipEmptyParts);
        return words.isEmpty() ? QString() : words.last();
    }
    // 22 is the 21 letters of the word plus one digit, so "additionalinformation3" reads
    // AddInfo[2]. A last character of 0 or no digit matches nothing further down and the text
    // stays as written.
    if (name.startsWith(QLatin1String("additionalinformation")) && name.size() == 22) {
        const int n = name.back().digitValue();
        if (n >= 1 && n <= 9)
            return v.AddInfo[size_t(n - 1)];
    }
    if (name == u"additionalsearchkey")
        return v.AdditionalSearchKey;
    if (name == u"partno")
        return v.PartNo;
    if (name == u"type")
        return v.TypeCode;
    // "AB-12-C" gives "AB"; a code without "-" is taken whole.
    if (name == u"typeshort")
        return v.TypeCode.section(u'-', 0, 0);
    if (name == u"matchcode")
        return ReplaceMany(v.TypeCode, {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("/"),
                                        QStringLiteral(" "), QStringLiteral("."), QStringLiteral(",")});
    if (name == u"edit1")
        return v.EditID1;
    if (name == u"edit2")
        return v.EditID2;
    // The program folder: in any case once the command names it in lower case.
    if (exeDirWritten && name.compare(QLatin1String("exedir"), Qt::CaseInsensitive) == 0)
        return ExpandExeDir(QStringLiteral("%exedir%"), v.ProgramFolder);
    return std::nullopt;
}

// One pass over `text`: each "%name%" that `resolve` knows is replaced by its value; any other
// stays as written, and its closing "%" may open the next. Inserted values are not scanned again.
QString ExpandReferences(const QString& text, const std::function<std::optional<QString>(const QString&)>& resolve) {
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'%', i);
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        // In "100%%partno%" the first pair encloses an empty name, which does not resolve. One "%"
        // is written and the scan resumes at the second, which now opens "%partno%"; the result is
        // "100%" followed by the part number.
        const qsizetype close = text.indexOf(u'%', open + 1);
        if (close < 0) {
            out += text.mid(open);
            break;
        }
        const QString name = text.mid(open + 1, close - open - 1);
        if (const auto value = resolve(name)) {
            out += *value;
            i = close + 1;
        } else {
            out += u'%' + name;
            // Resuming on the closing "%" rather than after it lets that sign open the next name.
            // The scan still advances, because `close` lies behind `open`.
            i = close;
        }
    }
    return out;
}

enum class Encoding { None, Percent };

// The environment variable of that name, else the placeholder; values without control
// characters, placeholder values percent-encoded for links.
QString ExpandOnce(const QString& text, const TQuickStartValues& v, const SystemInfo& system, bool exeDirWritten,
                   Encoding encoding) {
    return ExpandReferences(text, [&](const QString& name) -> std::optional<QString> {
        // Environment names match in any case, while placeholders other than the program folder
        // must be in lower case. An environment value is inserted without encoding even in a link,
        // so it can hold a whole address or part of one.
        if (const auto env = FindEnvironmentVariable(system, name))
            return WithoutControlCharacters(*env);
        if (const auto value = PlaceholderValue(name, v, exeDirWritten)) {
            // Cleaning comes before encoding; afterwards the control characters would already be
            // escape sequences and would pass the filter.
            const QString clean = WithoutControlCharacters(*value);
            return encoding == Encoding::Percent ? UrlEncode(clean) : clean;
        }
        return std::nullopt;
    });
}

QString TrimEnd(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

} // namespace

QStringList SplitCommandLine(const QString& commandLine) {
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    // Tells an empty argument from none: a pair of quotes sets it without adding a character,
    // while a run of blanks leaves it false. So a "b c" "" gives three arguments, the last one
    // empty. A quote left open groups up to the end of the text.
    bool hasArgument = false;
    for (const QChar c : commandLine) {
        if (c == u'"') {
            inQuotes = !inQuotes;
            hasArgument = true;
        } else if (c == u' ' && !inQuotes) {
            if (hasArgument)
                arguments << current;
            current.clear();
            hasArgument = false;
        } else {
            current += c;
            hasArgument = true;
        }
    }
    if (hasArgument)
        arguments << current;
    return arguments;
}

TQuickStartCommand BuildQuickStartCommand(const QString& command, const TQuickStartValues& values,
                                          const SystemInfo& system) {
    const QString trimmed = TrimEnd(WithoutControlCharacters(command));
    // Taken from the whole command, because the program road expands argument by argument and one
    // argument alone would not show whether another holds the lower-case form.
    const bool exeDirWritten = trimmed.contains(QLatin1String("%exedir%"));
    // The road follows the expanded command, as the user would read it.
    const QString expanded = ExpandOnce(trimmed, values, system, exeDirWritten, Encoding::None);
    TQuickStartCommand result;
    // Tested before "http", so a link that contains this word also takes the program road. Both
    // tests regard case.
    if (expanded.contains(QLatin1String("IdentCodeTool"))) {
        result.Kind = TQuickStartCommand::Road::Program;
        QStringList arguments;
        // Splits the text before expansion: a value "A B" for %partno% stays inside its one
        // argument, and a quote in a value groups nothing.
        for (const QString& argument : SplitCommandLine(trimmed))
            arguments << ExpandOnce(argument, values, system, exeDirWritten, Encoding::None);
        // takeFirst must not be called on an empty list.
        if (!arguments.isEmpty())
            result.Target = arguments.takeFirst();
        result.Arguments = arguments;
    } else if (expanded.startsWith(QLatin1String("http"))) {
        result.Kind = TQuickStartCommand::Road::Web;
        // Starts again from the unexpanded text, since `expanded` holds the values unencoded and
        // they can no longer be told from the link's own characters.
        result.Target = ExpandOnce(trimmed, values, system, exeDirWritten, Encoding::Percent);
    } else {
        result.Kind = TQuickStartCommand::Road::Shell;
        result.Target = expanded;
    }
    return result;
}

} // namespace zembrix
