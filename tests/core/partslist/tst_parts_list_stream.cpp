/*
 * Checks the byte stream of a parts list in both directions, and the colour texts inside it.
 * Golden spells out expected bytes without calling the program's writer. Write and Read wrap the
 * program's stream functions, and the tests compare their results with those bytes or with lists
 * built by MakeLine and AsRead. Damaged streams go through expectFailure, which also checks that
 * the caller's list is untouched. The twenty-first column width is not in the stream: it passes
 * through a SettingsStore under a key with the list number, so it must be stored before a read can
 * return it.
 */
#include "core/partslist/colour_text.h"
#include "core/partslist/parts_list_stream.h"
#include "core/partslist/parts_list_working_state.h"
#include "core/settings/settings_store.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace zembrix;
using namespace zembrix::PartsListColumns;

namespace {

// Expected bytes, spelled out field by field from the byte layout.
struct Golden {
    QByteArray bytes;
    // Returns the object itself, as the other appenders do, so that a record can be written as one
    // chain in stream order.
    Golden& Int32(qint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        // The length is given because the four bytes have no terminator and often contain zeros:
        // 20 is 14 00 00 00.
        bytes.append(b, 4);
        return *this;
    }
    Golden& Byte(quint8 v) {
        bytes.append(char(v));
        return *this;
    }
    Golden& Text(const QByteArray& utf8) {
        Int32(qint32(utf8.size()));
        bytes.append(utf8);
        return *this;
    }
    // Takes the 21 widths of a list but writes the first twenty, 80 bytes in all; the width at
    // index 20 is left out.
    Golden& Widths(const std::array<int, 21>& widths) {
        for (int c = 0; c < 20; ++c)
            Int32(widths[c]);
        return *this;
    }
};

// An independent reader of the layout; prints what it found as JSON.
const char ReaderScript[] = R"py(
import json, struct, sys
data = sys.stdin.buffer.read()
pos = 0
def take(n):
    global pos
    if n < 0 or pos + n > len(data):
        sys.exit("short data at %d" % pos)
    chunk = data[pos:pos + n]
    pos += n
    return chunk
def int32():
    return struct.unpack("<i", take(4))[0]
def text():
    return take(int32()).decode("utf-8")
lines = []
for _ in range(max(int32(), 0)):
    line = {"caption": text(), "subItemCount": int32(), "texts": [text() for _ in range(9)]}
    line["link"] = text()
    line["isCustom"] = take(1)[0]
    line["colour"] = text()
    lines.append(line)
widths = [int32() for _ in range(20)]
print(json.dumps({"lines": lines, "widths": widths, "rest": len(data) - pos}))
)py";

// The last entry, 31, is the width of column 20. It must never show up in the bytes, so the tests
// look for it in the settings instead.
const std::array<int, 21> StreamWidths = {96, 60, 120, 150, 10, 10, 50, 70, 44, 10, 10,
                                          55, 10, 50,  50,  50, 50, 50, 50, 50, 31};

// Builds a line whose remarks and customer part number derive from partNo, so that swapped columns
// show up in a comparison. ID1 repeats the type, while ID2 and Stroke are not set here.
PartsListLine MakeLine(const QString& quantity, const QString& partNo, const QString& type,
                       const QString& designation, quint32 colour, quint8 isCustom = 0,
                       const QString& link = {}) {
    PartsListLine line;
    line.caption = quantity;
    line.Column(ColPartNo) = partNo;
    line.Column(ColType) = type;
    line.Column(ColDesignation) = designation;
    line.Column(ColID1) = type;
    line.Column(ColRemarks) = QStringLiteral("remark ") + partNo;
    line.Column(ColCustPartNo) = QStringLiteral("K-") + partNo;
    line.Column(ColPU) = QStringLiteral("1");
    // Columns the stream does not carry: rebuilt on reading.
    line.Column(ColDelTime) = QStringLiteral("KW 12");
    line.Column(ColAddInfo) = QStringLiteral("stale");
    line.Column(ColAddInfo9) = QStringLiteral("stale");
    // Any number that differs from the line's real position will do: AsRead expects 1, 2, ... in
    // its place.
    line.Column(ColLineNo) = QStringLiteral("77");
    line.onlineLinks = {link, isCustom, colour};
    return line;
}

// The line record as the layout spells it.
void AppendGoldenLine(Golden& g, const PartsListLine& line, const QByteArray& colourText) {
    // The 20 is written as it stands although nine texts follow, so it cannot be used to find the
    // end of the record. subItemCountIsIgnored checks that the reader does not rely on it.
    g.Text(line.caption.toUtf8()).Int32(20);
    for (PartsListColumn c :
         {ColPartNo, ColType, ColDesignation, ColID1, ColID2, ColStroke, ColRemarks, ColCustPartNo, ColPU})
        g.Text(line.Column(c).toUtf8());
    // The colour text comes from the caller as a literal, so the expected bytes do not depend on
    // ColourToText, and badColourText can put in texts that are no colour.
    g.Text(line.onlineLinks.Link.toUtf8()).Byte(line.onlineLinks.IsCustom).Text(colourText);
}

// Stands in for the lookup of additional information. Part number and column both appear in the
// text, such as "11 info 3", so a value fetched for the wrong line or column is noticed.
QString AddInfoOf(const QString& partNo, int column) {
    return QStringLiteral("%1 info %2").arg(partNo).arg(column);
}

// What reading gives for a written line: DelTime empty, the additional information of the
// current files, "#" renumbered.
PartsListLine AsRead(PartsListLine line, int number, bool withAddInfo) {
    line.Column(ColDelTime).clear();
    const PartsListColumn addInfo[] = {ColAddInfo,  ColAddInfo2, ColAddInfo3, ColAddInfo4, ColAddInfo5,
                                       ColAddInfo6, ColAddInfo7, ColAddInfo8, ColAddInfo9};
    // The lookup counts its columns from 1: ColAddInfo, at index 0, gets "... info 1" and
    // ColAddInfo9 gets "... info 9". Without a lookup the nine columns become empty, so the
    // "stale" texts must not survive in either case.
    for (int n = 0; n < 9; ++n)
        line.Column(addInfo[n]) = withAddInfo ? AddInfoOf(line.Column(ColPartNo), n + 1) : QString();
    line.Column(ColLineNo) = QString::number(number);
    return line;
}

// A list that a failed read must leave exactly as it is.
PartsListContent CallersList() {
    PartsListContent list;
    list.lines.append(MakeLine(QStringLiteral("9"), QStringLiteral("999"), QStringLiteral("KEEP"),
                               QStringLiteral("keep me"), 0xC0C0C0));
    list.columnWidths.fill(33);
    return list;
}

// Besides returning the bytes, the call puts the width of column 20 into the settings as
// "<listNumber>ColW20". A Read with the same store and number then finds it.
QByteArray Write(const PartsListContent& list, int listNumber, SettingsStore& settings) {
    return SettingsListStream(list, listNumber, settings);
}

// Exceptions of the reader pass through to the caller. An empty lookup may be given in place of
// AddInfoOf, which leaves the additional information empty.
void Read(const QByteArray& bytes, PartsListContent& list, int listNumber, const SettingsStore& settings,
          const AddInfoValueLookup& lookup = AddInfoOf) {
    QBuffer buffer;
    // The data must be set before the buffer is opened, since QBuffer ignores setData on an open
    // device.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    StreamReadListView(buffer, list, listNumber, settings, lookup);
}

QByteArray Int32Bytes(qint32 v) {
    // The chain returns a reference to a temporary, so the bytes are copied out within the same
    // expression, before it is destroyed.
    return Golden().Int32(v).bytes;
}

} // namespace

// Each private slot is a test, run once for each row of its _data function where it has one. The
// temporary directory is shared by all tests of the run, so the settings file in it has to be
// removed between them.
class TestPartsListStream : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString settingsPath() const { return dir.filePath(QStringLiteral("Zembrix.ini")); }

    // The lists of the golden cases, and their bytes spelled out by hand.
    static void goldenRows() {
        // Both goldenBytes and independentReader use these rows, so a new case added here is
        // checked against the program's reader and the Python one alike.
        QTest::addColumn<PartsListContent>("list");
        QTest::addColumn<QByteArray>("golden");

        // This row is written as plain hex, without Golden, so a mistake in Golden's number format
        // cannot hide in both places. It is 84 bytes long: 4 for the count and 20 times 4 for the
        // widths.
        PartsListContent empty;
        empty.columnWidths = StreamWidths;
        // The count 0, then the twenty widths 96, 60, 120, 150, 10, ...
        QTest::newRow("empty list") << empty
                                    << QByteArray::fromHex("00000000"
                                                           "60000000"
                                                           "3c000000"
                                                           "78000000"
                                                           "96000000"
                                                           "0a000000"
                                                           "0a000000"
                                                           "32000000"
                                                           "46000000"
                                                           "2c000000"
                                                           "0a000000"
                                                           "0a000000"
                                                           "37000000"
                                                           "0a000000"
                                                           "32000000"
                                                           "32000000"
                                                           "32000000"
                                                           "32000000"
                                                           "32000000"
                                                           "32000000"
                                                           "32000000");

        // The colours cover both written forms: a known name, such as clWhite for 0xFFFFFF, and
        // otherwise "$" with eight hex digits. The third case is also the one with a link and the
        // custom flag set, and the fourth has texts whose byte count differs from their character
        // count.
        const struct {
            const char* name;
            PartsListLine line;
            QByteArray colourText;
        } cases[] = {
            {"white line",
             MakeLine(QStringLiteral("2"), QStringLiteral("1234567"), QStringLiteral("ABC-12-3"),
                      QStringLiteral("Valve"), 0xFFFFFF),
             "clWhite"},
            {"colour without name",
             MakeLine(QStringLiteral("1"), QStringLiteral("552100"), QStringLiteral("CYL-32-*"),
                      QStringLiteral("Cylinder"), 0x00F0F7FF),
             "$00F0F7FF"},
            {"system colour without name",
             MakeLine(QStringLiteral("10"), QStringLiteral("A-1"), QStringLiteral("Own item"),
                      QStringLiteral("Typed in"), 0xFF000019, 1,
                      QStringLiteral("https://example.com/p?a=1&b=2")),
             "$FF000019"},
            {"non-ASCII text",
             MakeLine(QStringLiteral("3"), QStringLiteral("8040"), QStringLiteral("\u00D8 5 \u2013 B"),
                      QString::fromUtf16(u"Sch\u00FCtz \u4E2D\u6587 \U0001F600"), 0xFF00000F),
             "clBtnFace"},
        };
        for (const auto& c : cases) {
            PartsListContent list;
            list.columnWidths = StreamWidths;
            list.lines.append(c.line);
            Golden g;
            g.Int32(1);
            AppendGoldenLine(g, c.line, c.colourText);
            g.Widths(StreamWidths);
            QTest::newRow(c.name) << list << g.bytes;
        }
    }

    // Two lines: the small file that is cut at every byte.
    static QByteArray TwoLineStream(PartsListContent* list = nullptr) {
        PartsListContent content;
        content.columnWidths = StreamWidths;
        // The accented letter takes two bytes in UTF-8, so one of the cuts in truncatedStreams
        // falls inside a character.
        content.lines.append(MakeLine(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("T1"),
                                      QStringLiteral("d\u00E9"), 0xFFFFFF));
        // The second line ends in a colour text of nine bytes, directly before the 80 bytes of
        // widths. countsBeyondTheData computes an offset from the end with these numbers.
        content.lines.append(MakeLine(QStringLiteral("2"), QStringLiteral("22"), QStringLiteral("T2"),
                                      QStringLiteral("x"), 0x00F0F7FF, 1, QStringLiteral("l")));
        Golden g;
        g.Int32(2);
        AppendGoldenLine(g, content.lines[0], "clWhite");
        AppendGoldenLine(g, content.lines[1], "$00F0F7FF");
        g.Widths(StreamWidths);
        // Callers that need just the bytes pass nothing; the others get the list that the bytes
        // describe.
        if (list)
            *list = content;
        return g.bytes;
    }

    // Expects the read to fail with `message` and to leave the caller's list as it was.
    void expectFailure(const QByteArray& bytes, const QString& message) {
        SettingsStore settings(settingsPath());
        PartsListContent list = CallersList();
        try {
            // Both damaged data and a bad colour text must arrive as an EProgramError; an
            // exception of another kind is not caught here and fails the test.
            Read(bytes, list, 1, settings);
            QFAIL("the read succeeded");
        } catch (const EProgramError& e) {
            QCOMPARE(e.Message(), message);
        }
        // A reader that filled the caller's list while reading would fail here whenever the damage
        // comes after the first line, so the list may be replaced only once the whole stream has
        // been read.
        QCOMPARE(list, CallersList());
    }

private Q_SLOTS:
    // Runs before each test and each data row. Without it, the width that columnTwentyWidth saves
    // for list 3 would still be in the file for later tests.
    void init() { QFile::remove(settingsPath()); }

    void goldenBytes_data() { goldenRows(); }
    void goldenBytes() {
        QFETCH(PartsListContent, list);
        QFETCH(QByteArray, golden);
        SettingsStore settings(settingsPath());
        QCOMPARE(Write(list, 1, settings), golden);
        // The writer leaves 31 in the settings under list 1. The read below uses the same store
        // and number, which is why its widths can equal StreamWidths in all 21 places.
        QCOMPARE(settings.ReadInteger(QStringLiteral("1ColW20"), 0), StreamWidths[20]);

        // Starts from a filled list to show that a successful read replaces the old line instead
        // of adding to it.
        PartsListContent read = CallersList();
        Read(golden, read, 1, settings);
        PartsListContent expected;
        if (list.lines.isEmpty()) {
            expected.columnWidths = CallersList().columnWidths; // widths stay as they were
        } else {
            expected.columnWidths = StreamWidths;
            for (qsizetype i = 0; i < list.lines.size(); ++i)
                expected.lines.append(AsRead(list.lines[i], int(i + 1), true));
        }
        QCOMPARE(read, expected);
        // Writing back what was read gives the same bytes, since the rebuilt columns are not in
        // the stream. The empty list is left out because it kept the caller's widths of 33, which
        // would be written in place of the golden ones.
        if (!list.lines.isEmpty())
            QCOMPARE(Write(read, 1, settings), golden);
    }

    // A reader that shares nothing with the program's code finds the same fields.
    void independentReader_data() { goldenRows(); }
    void independentReader() {
        QFETCH(PartsListContent, list);
        QFETCH(QByteArray, golden);
        if (!test::HaveTool(QStringLiteral("python3")))
            QSKIP("python3 is not installed");
        SettingsStore settings(settingsPath());
        // The script is passed with -c, so standard input stays free for the stream itself.
        const test::ToolResult r = test::RunTool(QStringLiteral("python3"),
                                                 {QStringLiteral("-c"), QString::fromLatin1(ReaderScript)},
                                                 Write(list, 2, settings));
        // When the script runs out of data it exits with a message on standard error, which is
        // shown here as the reason.
        QVERIFY2(r.ok, r.err.constData());
        const QJsonObject found = QJsonDocument::fromJson(r.out).object();
        // The default of -1 makes a missing value fail; 0 means that the script used up the stream
        // exactly.
        QCOMPARE(found.value(QStringLiteral("rest")).toInt(-1), 0);
        QJsonArray widths;
        for (int c = 0; c < 20; ++c)
            widths.append(StreamWidths[c]);
        QCOMPARE(found.value(QStringLiteral("widths")).toArray(), widths);
        const QJsonArray lines = found.value(QStringLiteral("lines")).toArray();
        // Must come before the loop, which uses the same index for both lists; a mismatch ends the
        // test here.
        QCOMPARE(lines.size(), list.lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const PartsListLine& line = list.lines[i];
            const QJsonObject o = lines[i].toObject();
            QCOMPARE(o.value(QStringLiteral("caption")).toString(), line.caption);
            QCOMPARE(o.value(QStringLiteral("subItemCount")).toInt(), 20);
            QJsonArray texts;
            for (PartsListColumn c : {ColPartNo, ColType, ColDesignation, ColID1, ColID2, ColStroke,
                                      ColRemarks, ColCustPartNo, ColPU})
                texts.append(line.Column(c));
            QCOMPARE(o.value(QStringLiteral("texts")).toArray(), texts);
            QCOMPARE(o.value(QStringLiteral("link")).toString(), line.onlineLinks.Link);
            QCOMPARE(o.value(QStringLiteral("isCustom")).toInt(), int(line.onlineLinks.IsCustom));
            QCOMPARE(o.value(QStringLiteral("colour")).toString(), ColourToText(line.onlineLinks.Colour));
        }
    }

    void rebuiltColumnsWithoutLookup() {
        PartsListContent written;
        const QByteArray bytes = TwoLineStream(&written);
        SettingsStore settings(settingsPath());
        PartsListContent read;
        // The empty lookup replaces the default AddInfoOf.
        Read(bytes, read, 1, settings, {});
        QCOMPARE(read.lines.size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(read.lines[i], AsRead(written.lines[i], i + 1, false));
    }

    // A list written in the ANSI code page reads with its letters, and a save writes them as
    // UTF-8; UTF-8 and ASCII texts read as they always did.
    void textsInTheAnsiCodePage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString accented = QStringLiteral("Größe 10 – µm");
        // The literal is split after \xDF because the following "e" is a hex digit and would
        // otherwise be taken into the escape. The byte F6 cannot occur in UTF-8, so this text is
        // not valid in that encoding.
        QTest::newRow("Windows-1252") << QByteArray("Gr\xF6\xDF"
                                                    "e 10 \x96 \xB5m")
                                      << accented;
        QTest::newRow("UTF-8") << QByteArray("Gr\xC3\xB6\xC3\x9F"
                                             "e 10 \xE2\x80\x93 \xC2\xB5m")
                               << accented;
        QTest::newRow("ASCII") << QByteArray("plain") << QStringLiteral("plain");
    }
    void textsInTheAnsiCodePage() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        Golden g;
        g.Int32(1).Text("1").Int32(20);
        // "PartNo" .. "Remarks", "CustPartNo", "PU": the designation and the remarks in that form.
        for (int i = 0; i < 9; ++i)
            g.Text(i == 2 || i == 6 ? bytes : QByteArrayLiteral("123"));
        g.Text({}).Byte(0).Text("clWhite").Widths(StreamWidths);
        SettingsStore settings(settingsPath());
        PartsListContent read;
        Read(g.bytes, read, 1, settings);
        QCOMPARE(read.lines.size(), 1);
        QCOMPARE(read.lines[0].Column(ColDesignation), text);
        QCOMPARE(read.lines[0].Column(ColRemarks), text);
        PartsListContent again;
        // Write and read once more: the text must come back unchanged now that it is stored as
        // UTF-8.
        Read(Write(read, 1, settings), again, 1, settings);
        QCOMPARE(again, read);
        QVERIFY(Write(read, 1, settings).contains(text.toUtf8()));
    }

    void truncatedStreams() {
        const QByteArray bytes = TwoLineStream();
        // Covers each proper beginning of the stream, from no bytes at all to one byte short. The
        // last 80 cuts fall in the widths, so a list whose lines are complete is still refused
        // when a width is missing.
        for (qsizetype cut = 0; cut < bytes.size(); ++cut)
            expectFailure(bytes.left(cut), QStringLiteral("Stream read error"));
    }

    void countsBeyondTheData_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<qint32>("count");
        const QByteArray bytes = TwoLineStream();
        // The offset 0 is the line count and 4 is the byte count of the first caption, whose text
        // starts at 8.
        QTest::newRow("line count huge") << 0 << qint32(0x7FFFFFFF);
        // The third line would start in the widths: the first of them, 96, is taken as the
        // caption's byte count, but just 76 bytes are left.
        QTest::newRow("one line too many") << 0 << qint32(3);
        QTest::newRow("text count negative") << 4 << qint32(-1);
        QTest::newRow("text count most negative") << 4 << qint32(0x80000000);
        // Added to the position 8, this count exceeds the largest 32-bit integer, so an end
        // position computed in 32 bits would wrap to a negative number.
        QTest::newRow("text count huge") << 4 << qint32(0x7FFFFFFF);
        // After the count has been read, size - 8 bytes are left, so this is the smallest count
        // that must fail.
        QTest::newRow("text count one beyond the data") << 4 << qint32(bytes.size() - 8 + 1);
        // The second line's colour text "$00F0F7FF" ends 80 bytes before the end.
        QTest::newRow("last text one beyond the data")
            << int(bytes.size() - 80 - 9 - 4) << qint32(9 + 80 + 1);
    }
    void countsBeyondTheData() {
        QFETCH(int, offset);
        QFETCH(qint32, count);
        QByteArray bytes = TwoLineStream();
        // Four bytes replace four, so the length of the stream and the other offsets stay as they
        // are.
        bytes.replace(offset, 4, Int32Bytes(count));
        expectFailure(bytes, QStringLiteral("Stream read error"));
    }

    void badColourText_data() {
        QTest::addColumn<QByteArray>("colour");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "'' is not a valid integer value";
        QTest::newRow("unknown name")
            << QByteArray("clNothing") << "'clNothing' is not a valid integer value";
        // This value is 2 to the power of 32 and needs 33 bits, one more than a colour has.
        QTest::newRow("beyond 32 bits")
            << QByteArray("$100000000") << "'$100000000' is not a valid integer value";
    }
    void badColourText() {
        QFETCH(QByteArray, colour);
        QFETCH(QString, message);
        PartsListContent list;
        // The colour 0 does not reach the stream, as AppendGoldenLine writes the row's text
        // instead.
        list.lines.append(MakeLine(QStringLiteral("1"), QStringLiteral("1"), {}, {}, 0));
        Golden g;
        g.Int32(1);
        AppendGoldenLine(g, list.lines[0], colour);
        g.Widths(StreamWidths);
        // The stream is complete here, so the message must name the rejected text and not a read
        // error.
        expectFailure(g.bytes, message);
    }

    void subItemCountIsIgnored() {
        PartsListContent written;
        const QByteArray bytes = TwoLineStream(&written);
        SettingsStore settings(settingsPath());
        PartsListContent expected;
        Read(bytes, expected, 1, settings);
        // Negative values are accepted for this count, unlike the line count and the byte counts
        // of texts, where they are damage.
        for (qint32 count : {0, 12, 21, -5}) {
            QByteArray patched = bytes;
            patched.replace(4 + 4 + 1, 4, Int32Bytes(count)); // after line 1's count and its caption "1"
            PartsListContent read;
            Read(patched, read, 1, settings);
            QCOMPARE(read, expected);
        }
    }

    void lineCountZeroOrLess() {
        SettingsStore settings(settingsPath());
        PartsListContent list = CallersList();
        // The stream is just these four bytes, so an attempt to read the widths would end in a
        // read error.
        Read(Int32Bytes(0), list, 1, settings); // nothing after the count is read
        QVERIFY(list.lines.isEmpty());
        QCOMPARE(list.columnWidths, CallersList().columnWidths);
        // A negative count is damage: the caller's list stays as it was.
        for (qint32 count : {-1, qint32(0x80000000)})
            expectFailure(Int32Bytes(count), QStringLiteral("Stream read error"));
    }

    void bytesAfterTheWidthsAreNotRead() {
        const QByteArray bytes = TwoLineStream();
        SettingsStore settings(settingsPath());
        // Uses a buffer of its own instead of Read, because the position after the call is checked
        // below.
        QBuffer buffer;
        buffer.setData(bytes + QByteArray("\xFF\xFF garbage"));
        buffer.open(QIODevice::ReadOnly);
        PartsListContent list;
        StreamReadListView(buffer, list, 1, settings);
        QCOMPARE(list.lines.size(), 2);
        // The reader must stop right behind the last width, so that whatever follows in the same
        // device can be read from there.
        QCOMPARE(buffer.pos(), bytes.size());
    }

    // The width of column 20 belongs to the list that reads, whatever list wrote the stream.
    void columnTwentyWidth() {
        PartsListContent list;
        const QByteArray bytes = TwoLineStream(&list);
        // The bytes were made with 31 in this place. Changing it to 77 must not change what is
        // written.
        list.columnWidths[ColLineNo] = 77;
        {
            // This store lives in a block of its own, so the one created after it has to get the
            // width from the saved file.
            SettingsStore settings(settingsPath());
            QCOMPARE(Write(list, 3, settings), bytes);
            // Held for the save that follows the stream (the file's, or the close's).
            QCOMPARE(settings.ReadInteger(QStringLiteral("3ColW20"), 0), 77);
            // Writing the stream changes the settings in memory only; the file appears with Save.
            QVERIFY(!QFile::exists(settingsPath()));
            QVERIFY(settings.Save());
        }

        SettingsStore settings(settingsPath());
        PartsListContent read;
        Read(bytes, read, 3, settings);
        QCOMPARE(read.columnWidths[ColLineNo], 77);
        Read(bytes, read, 5, settings);
        // List 5 has no stored width yet and gets the default of 25, not the 77 that the list
        // still held from the read before.
        QCOMPARE(read.columnWidths[ColLineNo], 25);
        // The key is in lower case on purpose: the reader must find it whatever its case.
        settings.WriteInteger(QStringLiteral("5colw20"), 40);
        Read(bytes, read, 5, settings);
        QCOMPARE(read.columnWidths[ColLineNo], 40);
    }

    void writeFailure() {
        PartsListContent list;
        // The returned bytes are not needed, just the filled list.
        TwoLineStream(&list);
        QBuffer readOnly;
        // A buffer opened for reading refuses writes, which the writer must report as an
        // exception.
        readOnly.open(QIODevice::ReadOnly);
        try {
            WriteListStream(readOnly, list);
            QFAIL("the write succeeded");
        } catch (const EStreamError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Stream write error"));
        }
    }

    void colourNamesRoundTrip() {
        QSet<quint32> values;
        for (const ColourName& entry : ColourNames()) {
            const QString name = QString::fromLatin1(entry.name);
            QCOMPARE(ColourToText(entry.value), name);
            QCOMPARE(ColourFromText(name), entry.value);
            QCOMPARE(ColourFromText(name.toUpper()), entry.value);
            QCOMPARE(ColourFromText(name.toLower()), entry.value);
            values.insert(entry.value);
        }
        // No two names share a value. With a duplicate, ColourToText could return just one of the
        // two names and the round trip would break for the other.
        QCOMPARE(values.size(), ColourNames().size());
        QCOMPARE(ColourNames().size(), 52);
        for (quint32 v : {0x00F0F7FFu, 0xFF000019u, 0xFFFFFFFFu, 0x12345678u, 0x01u})
            QCOMPARE(ColourFromText(ColourToText(v)), v);
        // Leading zeros are kept, so the text has eight digits even when the top byte is 0.
        QCOMPARE(ColourToText(0x00F0F7FF), QStringLiteral("$00F0F7FF"));
        QCOMPARE(ColourToText(0xFF000019), QStringLiteral("$FF000019"));
    }

    void colourFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("name any case") << "CLbtnface" << 0xFF00000Fu;
        QTest::newRow("dollar lower-case digits") << "$ff000019" << 0xFF000019u;
        QTest::newRow("dollar all ones") << "$FFFFFFFF" << 0xFFFFFFFFu;
        QTest::newRow("dollar short") << "$FF" << 0xFFu;
        QTest::newRow("0x") << "0x00F0F7FF" << 0x00F0F7FFu;
        QTest::newRow("0X") << "0XFF" << 0xFFu;
        QTest::newRow("decimal") << "16777215" << 0xFFFFFFu;
        QTest::newRow("decimal plus") << "+5" << 5u;
        // Negative decimals are taken as the same 32 bits without a sign: 4294967296 - 16777211 =
        // 4278190085, which is 0xFF000005.
        QTest::newRow("decimal negative") << "-16777211" << 0xFF000005u;
        QTest::newRow("decimal most negative") << "-2147483648" << 0x80000000u;
        // Decimal texts end at the signed 32-bit limit, while hex texts go up to $FFFFFFFF.
        // notAColour checks the next decimal, 2147483648, and the one below the smallest,
        // -2147483649.
        QTest::newRow("decimal largest") << "2147483647" << 0x7FFFFFFFu;
    }
    void colourFromText() {
        QFETCH(QString, text);
        QFETCH(quint32, colour);
        QCOMPARE(ColourFromText(text), colour);
    }

    void notAColour() {
        for (const char* text : {"", "$", "0x", "-", "$1FFFFFFFF", "2147483648", "-2147483649", "12a", " 12",
                                 "-$10", "clNothing", "\xC2\xBD"}) {
            // Decoded as UTF-8 so that the last entry becomes the single character for one half, a
            // numeric character that is not a decimal digit.
            const QString s = QString::fromUtf8(text);
            QVERIFY_THROWS_EXCEPTION(EConvertError, ColourFromText(s));
        }
    }
};

// The tests need no window system, so the main function creates no GUI application. The moc file
// is included below because the class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestPartsListStream)
#include "tst_parts_list_stream.moc"
