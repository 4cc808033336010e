// The scrambling commands of the customer data files.
#include "core/customer/scrambling_commands.h"

#include "core/catalogue/customer_file_scrambling.h"
#include "core/customer/customer_files.h"

namespace zembrix {

// Scrambles a customer data file as one pass in memory followed by one save. The file is loaded,
// turned away if [Settings] already holds a scrambling flag, its data section is chosen, the
// entries are rewritten one by one, and the flag line goes in last. A refusal returns before the
// save, so the file on disk keeps its old content. Flag and keys belong together: the readers
// choose their key by the flag written here.
QString ScrambleFlagLine(TScrambleCommand command) {
    switch (command) {
    case TScrambleCommand::ForEverybody:
        return QStringLiteral("ECryptedX=1");
    case TScrambleCommand::Internal:
        return QStringLiteral("FCryptedX=1");
    case TScrambleCommand::UserDomain:
        return QStringLiteral("DCryptedX=1");
    case TScrambleCommand::SingleUser:
        break;
    }
    return QStringLiteral("CryptedX=1");
}

namespace {

TScrambleCommandResult Failure(const QString& message) {
    return {false, message};
}

QString LineText(const QString& path, qsizetype index, const QString& line) {
    return path + QStringLiteral(", line ") + QString::number(index + 1) + QStringLiteral(": ") + line;
}

} // namespace

TScrambleCommandResult ScrambleCustomerFile(const QString& path, TScrambleCommand command, quint16 valueKey,
                                            const TFileWriter& writer) {
    TCustomerTextFile file;
    QString error;
    if (!file.Load(path, &error))
        return Failure(error);

    // One of these names in [Settings] is enough to refuse. A second pass would scramble text that
    // is scrambled already, and the file would then carry two flags.
    static const char* const flagNames[] = {"Crypted",  "CryptedX",  "DCrypted", "DCryptedX",
                                            "FCrypted", "FCryptedX", "ECryptedX"};
    const TCustomerIni ini = TCustomerIni::FromLines(file.Lines);
    for (const char* name : flagNames)
        if (ini.HasKey(QStringLiteral("Settings"), QLatin1String(name)))
            return Failure(path + QStringLiteral(": the file is already scrambled (") + QLatin1String(name) +
                           QStringLiteral(" in [Settings])"));

    const qsizetype infoHeader = file.SectionHeader(QStringLiteral("Additional_Information"));
    const qsizetype productsHeader = file.SectionHeader(QStringLiteral("Additional_Products"));
    // A missing section has a negative index, so the result is negative only when both are
    // missing. With both present the later one wins: headers at 3 and 20 give 20, and the other
    // section stays as it is.
    const qsizetype header = std::max(infoHeader, productsHeader);
    if (header < 0)
        return Failure(path +
                       QStringLiteral(": no [Additional_Information] or [Additional_Products] section"));
    const bool productsMode = header == productsHeader;
    const bool typedCode = command == TScrambleCommand::UserDomain || command == TScrambleCommand::SingleUser;
    // Key for text scrambled as a whole line. The internal command takes key B here whatever
    // `valueKey` is; `valueKey` still serves the name-value lines below.
    const quint16 lineKey = command == TScrambleCommand::Internal ? CustomerKeyB : valueKey;

    // Every section of that name: the readers take them as one, scrambled as the flag says.
    for (const qsizetype i : file.SectionBody(productsMode ? QStringLiteral("Additional_Products")
                                                           : QStringLiteral("Additional_Information"))) {
        const QString line = file.Lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        bool lossless = true;
        QString rewritten;
        // Three cases: product lines, and with a typed code also lines without "=", are scrambled
        // whole; other lines without "=" stay; name-value lines keep their name readable.
        if (productsMode || (eq < 0 && typedCode)) {
            rewritten = scrambling::ScrambleText(line, lineKey, &lossless);
        } else if (eq < 0) {
            continue;
        } else {
            const QString name = line.left(eq).trimmed();
            bool isInteger = false;
            const qint32 number = name.toInt(&isInteger);
            if (!isInteger)
                return Failure(LineText(path, i, line) + QStringLiteral(" (the name is not an integer)"));
            // The line's key is derived from the base key and the number before "=", so the name
            // must stay in plain text and be an integer.
            rewritten = name + u'=' +
                        scrambling::ScrambleText(line.mid(eq + 1).trimmed(),
                                                 scrambling::NameValueLineKey(valueKey, number), &lossless);
        }
        if (!lossless)
            return Failure(LineText(path, i, line) +
                           QStringLiteral(" (a character has no 8-bit form and would be lost)"));
        file.Lines[i] = rewritten;
    }

    // Inserted only after the loop, since a new line would shift the indexes the loop works with.
    const qsizetype settings = file.EnsureSection(QStringLiteral("Settings"), true);
    file.InsertLine(settings + 1, ScrambleFlagLine(command));
    if (!file.Save(path, &error, writer))
        return Failure(error);
    return {true, {}};
}

} // namespace zembrix
