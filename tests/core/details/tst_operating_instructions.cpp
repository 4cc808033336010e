/*
 * Checks how operating instructions are found in semicolon-separated catalogue lines, all held in
 * memory. A part number leads to document ids, the ids to language entries with counts, an entry
 * back to its language code, and code and ids together to the documents listed. The splitters for
 * such lines and for comma lists, the kind names and the choice of the preselected language are
 * tested separately.
 */
#include "core/details/operating_instructions.h"

#include <QTest>

using namespace zembrix;

namespace {

// Fields are id, file, language, two texts and kind. The lines cover a quoted field that holds the
// separator, an id nobody asks for (9), a line cut after three fields and an id with a letter.
const TCatalogueColumn kFiles(QStringList{
    QStringLiteral("ID;FILE;LANG;TEXT1;TEXT2;KIND"), // the header is never read
    QStringLiteral("5;a_de.pdf;de;Ventil;\"Typ; A\";87"),
    QStringLiteral("6;b_pt.pdf;pt;Valvula;B;89"),
    QStringLiteral("5;c_en.pdf;en;Valve;C;88"),
    QStringLiteral("9;d_en.pdf;en;Other;D;88"),
    QStringLiteral("6;e_pl.pdf;pl;Zawór;E;91"),
    QStringLiteral("6;f_de.pdf;de;Drei"),
    QStringLiteral(""), // a blank line: an empty id
    QStringLiteral("X6;g_zh.pdf;zh-CN;Fa;G;88"),
});

} // namespace

class TestOperatingInstructions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commaText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("blanks around commas") << " 5 , 6 " << QStringList{"5", "6"};
        QTest::newRow("blank separates") << "5 6" << QStringList{"5", "6"};
        // Inside quotes a doubled quote stands for one, so "a,""b" gives the single item a,"b.
        QTest::newRow("quoted keeps blanks and commas") << "\"5 6\",\"a,\"\"b\"" << QStringList{"5 6", "a,\"b"};
        // A comma at the end opens one more, empty item, whereas an empty text gives none at all.
        QTest::newRow("trailing comma") << "5," << QStringList{"5", ""};
        QTest::newRow("empty") << "" << QStringList{};
        // A NUL in a damaged member list separates as any other control character does; it
        // once stopped the split, which then added empty items without end.
        QTest::newRow("NUL separates") << QStringLiteral("5\u00006, 7") << QStringList{"5", "6", "7"};
        QTest::newRow("NUL alone") << QString(QChar(0)) << QStringList{};
    }
    void commaText() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(SplitCommaText(text), items);
    }

    // Unlike the comma split, this one keeps the blanks around a field and separates at the given
    // character alone. Quotes still protect the separator.
    void strictFields() {
        QCOMPARE(SplitStrict(QStringLiteral(" a ;b"), u';'), (QStringList{" a ", "b"}));
        QCOMPARE(SplitStrict(QStringLiteral("\"x;\"\"y\";z"), u';'), (QStringList{"x;\"y", "z"}));
        QCOMPARE(SplitStrict(QStringLiteral("a;b;"), u';'), (QStringList{"a", "b", ""}));
        // An empty line yields no fields, not one empty field, so callers cannot count on a first
        // field.
        QCOMPARE(SplitStrict(QString(), u';'), QStringList());
    }

    // Only the first line of exactly that part number counts; an empty id names nothing.
    void partIds() {
        // The A12 line stands first to catch a match by prefix. The second line gives 5 and 6 with
        // blanks and the empty last item removed, and the later A1;9 is ignored.
        const TCatalogueColumn lines(QStringList{"A12;7", "A1; 5, 6,", "A1;9"});
        QCOMPARE(OpInstrDocIdsForPartNo(lines, QStringLiteral("A1")), (QStringList{"5", "6"}));
        QCOMPARE(OpInstrDocIdsForPartNo(lines, QStringLiteral("B")), QStringList());
        QCOMPARE(OpInstrDocIdsForPartNo(TCatalogueColumn(QStringList{"B;,"}), QStringLiteral("B")), QStringList());
    }

    void kindNames() {
        // Pins the size of the table; adding or removing a kind means changing this number.
        QCOMPARE(DocumentKinds().size(), 56);
        QCOMPARE(DocumentKindName("87", "de"), QStringLiteral("Zusatzdokument"));
        // A kind without a name in the language asked for is shown as its code.
        QCOMPARE(DocumentKindName("89", "pt"), QStringLiteral("89"));
        QCOMPARE(DocumentKindName("88", "it"), QStringLiteral("Istruzioni per l\u2019uso"));
        QCOMPARE(DocumentKindName("88", "fr"), QStringLiteral("Mode d'emploi"));
        QCOMPARE(DocumentKindName("", "de"), QString());
    }

    // Entries sorted without case, counted per code; a code outside the table named by itself.
    void languages() {
        const QStringList ids{"5", "6"};
        const QStringList entries = OpInstrLanguageEntries(kFiles, ids);
        // German counts 2, one line for id 5 and one for id 6. English counts 1, because the other
        // English line belongs to id 9.
        QCOMPARE(entries, (QStringList{"Deutsch [2]", "English [1]", "pl [1]", "Português [1]"}));
        QCOMPARE(OpInstrLanguageCode(QStringLiteral("pl [1]")), QStringLiteral("pl"));
        QCOMPARE(OpInstrLanguageCode(QStringLiteral(" Deutsch [2]")), QStringLiteral("de"));
        // Without the count in brackets the text is not an entry, and no code comes back.
        QCOMPARE(OpInstrLanguageCode(QStringLiteral("Deutsch")), QString());
        QCOMPARE(OpInstrLanguageName(QStringLiteral("zh-CN")), QStringLiteral("中文 (简体)"));
        // "pl" lists its own documents, not the English ones.
        const QList<TOpInstrDocument> pl = OpInstrDocuments(kFiles, ids, OpInstrLanguageCode(entries[2]));
        QCOMPARE(pl.size(), 1);
        QCOMPARE(pl[0].File, QStringLiteral("e_pl.pdf"));
        // A row is both texts and the kind's name, joined by tabs. Polish has kind names even
        // though its language name is missing from the table.
        QCOMPARE(pl[0].Row, QStringLiteral("Zawór\tE\tInstrukcja montazu"));
        const QList<TOpInstrDocument> de = OpInstrDocuments(kFiles, ids, QStringLiteral("de"));
        QCOMPARE(de.size(), 2);
        QCOMPARE(de[0].Row, QStringLiteral("Ventil\tTyp; A\tZusatzdokument"));
        QCOMPARE(de[1].Row, QStringLiteral("Drei\t\t")); // three fields: empty texts and kind
        // Ids compare without case; an empty id matches the blank line not.
        QCOMPARE(OpInstrDocuments(kFiles, {"x6"}, QStringLiteral("zh-CN")).size(), 1);
        QCOMPARE(OpInstrLanguageEntries(kFiles, {""}), QStringList());
    }

    void selectLanguage_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        const QStringList list{"Deutsch [1]", "English [2]", "中文 (简体) [1]"};
        QTest::newRow("own language") << list << "de" << 0;
        // The short code finds the entry of zh-CN, at index 2.
        QTest::newRow("zh stands for zh-CN") << list << "zh" << 2;
        QTest::newRow("missing: English") << list << "fr" << 1;
        // Italian is missing and so is English, which leaves index 0.
        QTest::newRow("neither: the first") << QStringList{"Deutsch [1]", "Français [1]"} << "it" << 0;
        // With nothing to select the index is -1, so callers must check it before using it.
        QTest::newRow("no entries") << QStringList{} << "de" << -1;
    }
    void selectLanguage() {
        QFETCH(QStringList, entries);
        QFETCH(QString, code);
        QFETCH(int, index);
        QCOMPARE(OpInstrLanguageIndex(entries, code), index);
    }
};

QTEST_GUILESS_MAIN(TestOperatingInstructions)
#include "tst_operating_instructions.moc"
