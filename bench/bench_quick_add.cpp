// QuickAdd's resolution on the embedded demo catalogue: 1,000 pasted lines of each kind (part
// numbers, type codes, match codes, stroke patterns, and misses that ask no service), each
// iteration one whole paste resolved into its parts-list lines.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/product_search.h"
#include "core/partslist/quick_add.h"
#include "core/text/string_routines.h"

#include <benchmark/benchmark.h>

using namespace zembrix;

namespace {

// An upper limit: a case whose filter accepts too few lines pastes fewer, which the "lines"
// counter then shows.
constexpr qsizetype PasteLines = 1000;

// The members build on each other in the order of their declaration: the list is built from the
// catalogue and the index from the list. They are destroyed in the reverse order.
struct QuickAddSetup {
    TCatalogue catalogue;
    TProductList list;
    TProductSearchIndex index;

    QuickAddSetup() {
        catalogue.LoadAll(TCatalogueFolder(EmbeddedCatalogueFolder()));
        TProductListInputs inputs;
        inputs.Range = TProductRange::World;
        inputs.ShowOutdatedProducts = true;
        list.Build(catalogue, inputs);
        index.Build(list);
        // Gathers the index to its end in slices of up to about 100 ms, so that no timed paste
        // pays for it.
        while (!index.BuildSome(std::chrono::milliseconds(100))) {
        }
    }

    // Lines of a column spread over the catalogue; `accept` leaves lines out.
    template <typename Accept> QStringList Spread(const TCatalogueColumn& column, Accept accept) const {
        QStringList lines;
        const qsizetype n = catalogue.ArticleCount();
        // Steps through the articles by 7919, a prime, wrapping at n: with n = 1000 the lines are
        // 1, 920, 839 and so on. Unless n is a multiple of 7919, the first n steps meet each
        // article once; the up to three further rounds repeat lines when the filter accepts few.
        // With n = 0 the loop does not run, so there is no division by zero.
        for (qsizetype i = 0; i < n * 4 && lines.size() < PasteLines; ++i) {
            const QString line = column.Line(1 + (i * 7919) % n);
            if (accept(line))
                lines << line;
        }
        return lines;
    }
};

QuickAddSetup& Setup() {
    static QuickAddSetup setup;
    return setup;
}

bool Any(const QString&) {
    return true;
}

// Type codes a match code finds: letters, digits and the search's separators only, no "/",
// and none of the series never found by it.
bool MatchCodeFinds(const QString& t) {
    return !t.startsWith(u"PLWX") && !t.startsWith(u"ZDQRN") && !t.contains(u'/') &&
           KeepLettersAndDigits(t) == ReplaceMany(t, SearchSeparators());
}

// `lines` is a plain function pointer, so a case's lambda can capture nothing and gets the setup
// as its argument. `found` is what QuickAddResolve demands of every line before it times the case.
struct PasteCase {
    const char* name;
    TQuickAddColumns columns;
    QStringList (*lines)(const QuickAddSetup&);
    bool found;
};

TQuickAddColumns PartNosOnly() {
    TQuickAddColumns c;
    c.Quantity = false;
    c.Type = false;
    return c;
}

TQuickAddColumns TypesOnly() {
    TQuickAddColumns c;
    c.Quantity = false;
    c.PartNo = false;
    return c;
}

// The lambdas run only when a case is benchmarked, so defining the table at start-up does not load
// the catalogue.
const PasteCase Cases[] = {
    {"part_numbers", PartNosOnly(), [](const QuickAddSetup& s) { return s.Spread(s.catalogue.PartNoList, Any); }, true},
    {"type_codes", TypesOnly(),
     [](const QuickAddSetup& s) {
         return s.Spread(s.catalogue.TypeList, [](const QString& t) { return !t.contains(u'|') && !t.contains(u';'); });
     },
     true},
    {"match_codes", TypesOnly(),
     [](const QuickAddSetup& s) {
         // The filter must see the type codes as the catalogue has them; the separators are taken
         // out only afterwards.
         QStringList lines = s.Spread(s.catalogue.TypeList, [](const QString& t) {
             return MatchCodeFinds(t) && !t.contains(u'|') && !t.contains(u';');
         });
         for (QString& line : lines)
             line = ReplaceMany(line, SearchSeparators());
         return lines;
     },
     true},
    {"stroke_patterns", TypesOnly(),
     [](const QuickAddSetup& s) {
         QStringList lines = s.Spread(s.catalogue.TypeList, [](const QString& t) { return t.contains(u"-    -"); });
         // Fills the placeholder of four blanks with a stroke: "AB-    -C" becomes "AB-125-C".
         for (QString& line : lines)
             line.replace(QStringLiteral("    "), QStringLiteral("125"));
         return lines;
     },
     true},
    {"misses", TypesOnly(),
     [](const QuickAddSetup& s) {
         QStringList lines = s.Spread(s.catalogue.TypeList, Any);
         for (QString& line : lines)
             line = QStringLiteral("QQQQ-NO-SUCH-") + line;
         return lines;
     },
     false},
};

// Checks the whole paste once, untimed, then times it. A case that does not behave as declared is
// skipped with an error rather than measured on another path.
void QuickAddResolve(benchmark::State& state, const PasteCase& paste) {
    QuickAddSetup& setup = Setup();
    const QStringList lines = paste.lines(setup);
    int requests = 0;
    auto resolver = [&] {
        TQuickAddResolver r(setup.index, setup.catalogue, {});
        r.SetColumns(paste.columns);
        r.SetMaterialInfo([&requests](const QString&, const QString&, bool*) {
            ++requests;
            return QStringLiteral("ERROR");
        });
        return r;
    };
    // Every line of the case finds a product (or, for the misses, none).
    TQuickAddResolver check = resolver();
    for (const QString& line : lines) {
        const QList<PartsListLine> out = check.LinesOf(line);
        // A miss must also give exactly one line, coloured NotFound; for the other cases any other
        // colour counts as found.
        if (out.size() != 1 || (out.first().onlineLinks.Colour != PartsListColours::NotFound) != paste.found) {
            state.SkipWithError(qPrintable(QStringLiteral("not as expected: ") + line));
            return;
        }
    }
    // Has to come after the loop above, which is what raises the count.
    if (requests != 0) {
        state.SkipWithError("a line asked the material-information service");
        return;
    }
    for (auto _ : state) {
        // A new resolver for each paste, so nothing it may keep from one run helps the next;
        // making it is part of the time.
        TQuickAddResolver run = resolver();
        for (const QString& line : lines)
            benchmark::DoNotOptimize(run.LinesOf(line));
    }
    state.counters["lines"] = double(lines.size());
}

// Its initialiser registers the cases before main runs. It must stay below `Cases`, since the
// variables of one source file are initialised in the order of their definition.
const int Registered = [] {
    for (const PasteCase& paste : Cases)
        benchmark::RegisterBenchmark((std::string("BM_QuickAddResolve/") + paste.name).c_str(), QuickAddResolve, paste)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace
