/*
 * Checks the texts copied from a product's details and the menu captions that announce them.
 * TCopyValues carries the fields of one product; IdentityText() joins them with TABs in the order
 * a TIdentityCommand asks for, and IdentityPreview() shows the same fields in quotes after a
 * caption. Both depend on how the product is named, by type code or by the typed codes, so the
 * fixtures and several tests vary that choice. The rest covers code forms, fixed-width lines,
 * designation parts and data sheet rows.
 */
#include "core/details/copy_texts.h"

#include <QTest>

using namespace zembrix;

namespace {

// Gives one product in two states. With the second code shown, ID1 and ID2 name it; without, ID1
// is "VUVG", shorter than the type code "VUVG-L", and the type code is expected in the copied
// text.
TCopyValues Valve(bool id2Shown) {
    TCopyValues v;
    v.PN = QStringLiteral("8001");
    v.D = QStringLiteral("Valve");
    v.TypeCode = QStringLiteral("VUVG-L");
    v.ID1 = id2Shown ? QStringLiteral("VUVG-L14") : QStringLiteral("VUVG");
    v.ID2 = id2Shown ? QStringLiteral("M52") : QString();
    v.ID2Shown = id2Shown;
    v.PU = QStringLiteral("10");
    return v;
}

// A valve terminal typed by its part number: its second ident-code field shown, empty.
TCopyValues TerminalFoundByPartNo() {
    TCopyValues v;
    v.PN = QStringLiteral("8058412");
    v.D = QStringLiteral("Valve terminal");
    v.TypeCode = QStringLiteral("AUOV-10-FB-8-Z1");
    // ID1 repeats the part number, 7 characters against the 15 of the type code, so using it as
    // the name would copy the number twice.
    v.ID1 = v.PN;
    v.ID2Shown = true;
    return v;
}

} // namespace

class TestCopyTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void identityTexts_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("id2Shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("preview");
        using C = TIdentityCommand;
        // The command travels through the table as an int and is cast back in the test, so the
        // enum needs no registration with Qt's meta types.
        const auto row = [](const char* name, C c, bool shown, const char* text, bool own, const char* preview) {
            QTest::newRow(name) << int(c) << shown << QString::fromUtf8(text) << own << QString::fromUtf8(preview);
        };
        row("PN", C::PartNo, false, "8001", true, "8001");
        row("PN T", C::PartNoAndType, false, "8001\tVUVG-L", true, "8001 VUVG-L");
        row("PN ID1 ID2", C::PartNoAndType, true, "8001\tVUVG-L14\tM52", true, "8001 VUVG-L14 M52");
        // The preview is not always a plain swap of TAB for blank: two blanks stand between the
        // name and the part number here, where the copy has one TAB.
        row("T PN", C::TypeAndPartNo, false, "VUVG-L\t8001", true, "VUVG-L  8001");
        row("ID1 ID2 PN", C::TypeAndPartNo, true, "VUVG-L14\tM52\t8001", true, "VUVG-L14 M52  8001");
        row("PN T D", C::PartNoAndTypeAndRest, false, "8001\tVUVG-L\tValve", true, "8001 VUVG-L Valve");
        // With both codes filled, the commands that add the description yield a copy that is not
        // the program's own; those without it stay own.
        row("PN ID D not own", C::PartNoAndTypeAndRest, true, "8001\tVUVG-L14\tM52\tValve", false,
            "8001 VUVG-L14 M52 Valve");
        row("PN T D PU", C::PartNoAndTypeAndRestAndPU, false, "8001\tVUVG-L\tValve\t10", true,
            "8001 VUVG-L Valve 10");
        row("PN ID D PU not own", C::PartNoAndTypeAndRestAndPU, true, "8001\tVUVG-L14\tM52\tValve\t10", false,
            "8001 VUVG-L14 M52 Valve 10");
        row("T PN D", C::TypeAndPartNoAndRest, false, "VUVG-L\t8001\tValve", true, "VUVG-L  8001 Valve");
        row("ID PN D not own", C::TypeAndPartNoAndRest, true, "VUVG-L14\tM52\t8001\tValve", false,
            "VUVG-L14 M52  8001 Valve");
        row("D PN T", C::DescrAndPartNoAndType, false, "Valve\t8001\tVUVG-L", true, "Valve  8001 VUVG-L");
        row("D PN ID not own", C::DescrAndPartNoAndType, true, "Valve\t8001\tVUVG-L14\tM52", false,
            "Valve  8001 VUVG-L14 M52");
        row("D T PN", C::DescrAndTypeAndPartNo, false, "Valve\tVUVG-L\t8001", true, "Valve  VUVG-L  8001");
        row("D ID PN not own", C::DescrAndTypeAndPartNo, true, "Valve\tVUVG-L14\tM52\t8001", false,
            "Valve  VUVG-L14 M52  8001");
        row("T", C::TypeCode, false, "VUVG-L", true, "VUVG-L");
        row("ID1 ID2", C::TypeCode, true, "VUVG-L14\tM52", true, "VUVG-L14 M52");
    }
    void identityTexts() {
        QFETCH(int, command);
        QFETCH(bool, id2Shown);
        QFETCH(QString, text);
        QFETCH(bool, own);
        QFETCH(QString, preview);
        const TCopyText copy = IdentityText(TIdentityCommand(command), Valve(id2Shown));
        QCOMPARE(copy.Text, text);
        QCOMPARE(copy.Own, own);
        // The preview shows what is copied, its TABs as blanks.
        QCOMPARE(IdentityPreview(TIdentityCommand(command), Valve(id2Shown), QStringLiteral("Copy")),
                 QStringLiteral("Copy: '") + preview + u'\'');
    }

    // A product whose second ident-code field is shown but empty (a valve terminal found by its
    // part number) is named by its type code, as any other: not by the typed part number and a
    // TAB. The copy stays the program's own.
    void secondCodeFieldEmpty_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("text");
        using C = TIdentityCommand;
        // No TAB may trail the type code for the empty second field.
        QTest::newRow("T") << int(C::TypeCode) << "AUOV-10-FB-8-Z1";
        QTest::newRow("PN T") << int(C::PartNoAndType) << "8058412\tAUOV-10-FB-8-Z1";
        QTest::newRow("T PN D") << int(C::TypeAndPartNoAndRest) << "AUOV-10-FB-8-Z1\t8058412\tValve terminal";
    }
    void secondCodeFieldEmpty() {
        QFETCH(int, command);
        QFETCH(QString, text);
        const TCopyValues v = TerminalFoundByPartNo();
        const TCopyText copy = IdentityText(TIdentityCommand(command), v);
        QCOMPARE(copy.Text, text);
        QVERIFY(copy.Own);
        // The preview shows the same fields.
        QString shown = text;
        // Blanks are removed from both sides before comparing, because the preview may put one or
        // two between fields. The empty caption leaves just the colon and the quote in front.
        shown.replace(u'\t', u' ');
        QCOMPARE(IdentityPreview(TIdentityCommand(command), v, QString()).remove(u' '),
                 QStringLiteral(":'") + shown.remove(u' ') + u'\'');
    }

    void typeField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // The typed code replaces the type code only when it is longer: 7 characters against 5.
        QTest::newRow("7 characters typed") << "ABCDE-1" << "ABCDE-1";
        // Equal length is not enough; "ABCDX" loses to the type code although the two differ.
        QTest::newRow("5 characters typed") << "ABCDX" << "ABCDE";
        QTest::newRow("shorter") << "AB" << "ABCDE";
    }
    void typeField() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TCopyValues v;
        v.TypeCode = QStringLiteral("ABCDE");
        v.ID1 = typed;
        QCOMPARE(TypeField(v), expected);
        // The same choice must reach the copied text, not just the helper.
        QCOMPARE(IdentityText(TIdentityCommand::TypeCode, v).Text, expected);
    }

    void codes() {
        TCopyValues v = Valve(true);
        v.TypeCode = QStringLiteral("VU-VG/L 1.2");
        v.ID1 = QStringLiteral("A+B-C/D E.F,G");
        v.ID2 = QStringLiteral("x y");
        // The short form drops hyphen, slash, blank and point.
        QCOMPARE(TypeCodeShort(v), QStringLiteral("VUVGL12"));
        // For matching, plus and comma go too, and a bar joins the two codes. The copy code below
        // keeps every character and joins with a TAB.
        QCOMPARE(ID1MatchCode(v), QStringLiteral("ABCDEFG|xy"));
        QCOMPARE(ID1CopyCode(v), QStringLiteral("A+B-C/D E.F,G\tx y"));
        // ID2Shown stays true here, so it is the empty text that removes the bar and the TAB.
        v.ID2.clear();
        QCOMPARE(ID1MatchCode(v), QStringLiteral("ABCDEFG"));
        QCOMPARE(ID1CopyCode(v), v.ID1);
    }

    void identCodesForSAP() {
        TCopyValues v;
        v.ID1 = QString(250, u'a');
        // The marks sit on the first character after each cut at 120, so a line broken one place
        // off would show at once.
        v.ID1[120] = u'b';
        v.ID1[240] = u'c';
        const QString crlf = QStringLiteral("\r\n");
        // The 250 characters give lines of 120, 120 and 10. Of the five line ends after the last
        // piece, one closes it and four are empty lines, which pads the code to seven lines.
        const QString expected = QString(120, u'a') + crlf + u'b' + QString(119, u'a') + crlf + u'c' +
                                 QString(9, u'a') + crlf + crlf + crlf + crlf + crlf;
        QCOMPARE(IdentCodesForSAP(v), expected);
        v.ID2Shown = true;
        // Seven lines hold 7 * 120 = 840 characters, so the last 60 of these 900 are cut off.
        v.ID2 = QString(900, u'z');
        const QStringList lines = IdentCodesForSAP(v).split(crlf);
        QCOMPARE(lines.size(), 15); // 14 lines and the empty text after the last CR LF
        QCOMPARE(lines[13], QString(120, u'z'));
        // Index 7 is the first line of the second code: the first code keeps its seven lines even
        // though it fills only three.
        QCOMPARE(lines[7], QString(120, u'z'));
    }

    void designationParts_data() {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("expected");
        QTest::newRow("second of three") << "a|b|c" << 2 << "b";
        // A part past the end is empty, in contrast to a designation without a bar, which is
        // returned whole for a tag above 1 as well.
        QTest::newRow("fifth of three") << "a|b|c" << 5 << "";
        QTest::newRow("first") << "a|b|c" << 1 << "a";
        QTest::newRow("no bar: whole") << "Valve 5/2" << 3 << "Valve 5/2";
    }
    void designationParts() {
        QFETCH(QString, designation);
        QFETCH(int, tag);
        QFETCH(QString, expected);
        QCOMPARE(DesignationPart(designation, tag), expected);
    }

    void quickDataSheet() {
        QList<TQuickDatasheetRow> rows;
        for (int n = 1; n <= 7; ++n)
            rows.append({QStringLiteral("N%1").arg(n), QStringLiteral("V%1").arg(n)});
        // Rows count from 1, and a single row comes without a line end.
        QCOMPARE(QuickDataSheetText(rows, 7), QStringLiteral("N7 : V7"));
        // A number past the last row gives an empty text. QCOMPARE treats a null and an empty
        // QString as equal, so either would pass.
        QCOMPARE(QuickDataSheetText(rows.mid(0, 2), 3), QString());
        // Zero asks for all rows, each closed by CR LF, the last one included.
        QCOMPARE(QuickDataSheetText(rows.mid(0, 2), 0), QStringLiteral("N1 : V1\r\nN2 : V2\r\n"));
        QCOMPARE(QuickDataSheetText({}, 0), QString());
    }

    void designationMenu_data() {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("parts");
        // Without a bar there is nothing to choose from: the first entry offers the whole text
        // under the caller's caption, and the four others stay empty.
        QTest::newRow("no bar") << "Valve 5/2" << "Copy: 'Valve 5/2'" << QStringList{"", "", "", ""};
        // The entries for parts 2 to 5 keep their places. The empty third part leaves a gap at
        // index 1, "d" stays at index 2, and the missing fifth part is empty. The caller's caption
        // is not used here.
        QTest::newRow("third of four empty")
            << "a|b||d" << "Show Kavlo Product: 'a'"
            << QStringList{"Show Kavlo Product: 'b'", "", "Show Kavlo Product: 'd'", ""};
    }
    void designationMenu() {
        QFETCH(QString, designation);
        QFETCH(QString, first);
        QFETCH(QStringList, parts);
        const TDesignationMenu menu = DesignationMenuCaptions(designation, QStringLiteral("Copy"));
        QCOMPARE(menu.First, first);
        QCOMPARE(QStringList(menu.Parts.begin(), menu.Parts.end()), parts);
    }

    // Entries 1 to 5 for the first five rows; "all" for more than one row, covering every row.
    void quickDataSheetMenu_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("all");
        // One row needs no entry for all, since entry 1 already covers it.
        QTest::newRow("1") << 1 << 1 << "";
        QTest::newRow("3") << 3 << 3 << "Copy 1..3";
        // The sixth and seventh rows have no entry of their own and can be reached through the
        // entry for all.
        QTest::newRow("7") << 7 << 5 << "Copy 1..7";
    }
    void quickDataSheetMenu() {
        QFETCH(int, count);
        QFETCH(int, items);
        QFETCH(QString, all);
        QList<TQuickDatasheetRow> rows;
        for (int n = 1; n <= count; ++n)
            rows.append({QStringLiteral("N%1").arg(n), QStringLiteral("V%1").arg(n)});
        const TQuickDataSheetMenu menu = QuickDataSheetMenuCaptions(rows, QStringLiteral("Copy"));
        QCOMPARE(menu.Items[0], QStringLiteral("Copy 1: 'N1 : V1'"));
        // Unused entries are empty texts and the array keeps its size, so the filled ones are
        // counted.
        QCOMPARE(int(std::count_if(menu.Items.begin(), menu.Items.end(), [](const QString& c) { return !c.isEmpty(); })),
                 items);
        QCOMPARE(menu.All, all);
        // Each entry previews what its command copies.
        for (int n = 1; n <= items; ++n)
            QCOMPARE(menu.Items[size_t(n - 1)], QStringLiteral("Copy %1: '").arg(n) + QuickDataSheetText(rows, n) + u'\'');
    }

    void symbolDxf() {
        QCOMPARE(SymbolDxfAddress(QStringLiteral("https://files.example/"), QStringLiteral("SYM_5")),
                 QStringLiteral("https://files.example/Public/RIRIDUZAD/SOFTWARE_SERVICE/Pictures/DXF/SYM_5.dxf"));
        // Without a symbol name there is no address at all, rather than one ending in a bare
        // ".dxf".
        QCOMPARE(SymbolDxfAddress(QStringLiteral("https://files.example"), QString()), QString());
        QCOMPARE(NoSymbolDxfMessage(QStringLiteral("8001")),
                 QStringLiteral("No symbol drawing (DXF) is available for 8001"));
    }
};

QTEST_GUILESS_MAIN(TestCopyTexts)
#include "tst_copy_texts.moc"
