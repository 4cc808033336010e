// The captions of the exports' link columns, shared by the export dialog and the exports: the
// English texts where a language lacks its own, the star of the kinds with extra languages, the
// CAD column naming the data portal's, and the portal's own caption whatever the language.
#include "core/partslist/export_link_captions.h"
#include "core/settings/main_captions.h"

#include <QTest>

using namespace zembrix;

class TestExportLinkCaptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void englishWhereTheLanguageHasNone() {
        const TExportLinkCaptions c = ExportLinkCaptions(MainCaptions());
        const QStringList captions(c.Captions.begin(), c.Captions.end());
        QCOMPARE(captions, (QStringList{"Documentation*", "Manual*", "Datasheet*", "Accessories*", "CAD/Eplan",
                                        "Photo", "Symbol", "Drawing", "Spare parts*", "Add to Online Basket",
                                        "EPLAN Data Portal", "Reliability datasheet*"}));
        QCOMPARE(c.Display[int(TExportLinkKind::Eplan)], QStringLiteral("EPLAN"));
        QCOMPARE(c.Display[int(TExportLinkKind::Documentation)], QStringLiteral("Documentation"));
        QCOMPARE((QStringList{c.Photo, c.Symbol, c.Drawing}), (QStringList{"Photo", "Symbol", "Drawing"}));
    }

    void theLanguagesOwnTexts() {
        MainCaptions m;
        m.DocumentationCaption = QStringLiteral("Dokumentation");
        m.CadCaption = QStringLiteral("CAD-Daten");
        m.BasketCaption = QStringLiteral("In den Warenkorb");
        m.SparePartsCaption = QStringLiteral("Ersatzteile");
        const TExportLinkCaptions c = ExportLinkCaptions(m);
        QCOMPARE(c.Captions[int(TExportLinkKind::Documentation)], QStringLiteral("Dokumentation*"));
        QCOMPARE(c.Display[int(TExportLinkKind::Documentation)], QStringLiteral("Dokumentation"));
        QCOMPARE(c.Captions[int(TExportLinkKind::CAD)], QStringLiteral("CAD-Daten/Eplan"));
        QCOMPARE(c.Captions[int(TExportLinkKind::Basket)], QStringLiteral("In den Warenkorb"));
        QCOMPARE(c.Captions[int(TExportLinkKind::SpareParts)], QStringLiteral("Ersatzteile*"));
        QCOMPARE(c.Captions[int(TExportLinkKind::Eplan)], QStringLiteral("EPLAN Data Portal"));
        QCOMPARE(c.Captions[int(TExportLinkKind::Datasheet)], QStringLiteral("Datasheet*"));
    }
};

QTEST_APPLESS_MAIN(TestExportLinkCaptions)
#include "tst_export_link_captions.moc"
