// How each site shows a result slot without a value: the table's rows, a graph value not computed,
// the indicator summary's Larson-Skold marks, a mix source's index by its range and, for
// Larson-Skold, by the source's chloride and sulfate, and what every site shows for the changes
// that leave a slot without a value.
#include "ui/index_rules.h"

#include "engine/analysis.h"
#include "support/results_without_value.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

// A graph's point or cell carries NotComputedResult where its slot holds no value: that value is
// not shown; every other value is, the largest floats below it included.
TEST(IndexRules, AGraphValueNotComputedIsNotShown) {
    struct Case {
        double value;
        bool shown;
    };
    const Case cases[] = {
        {12.5, true},
        {-250.0, true},
        {0.0, true},
        {9.9e36, true},
        {-9.9e36, true},
        {NotComputedResult, false},
        {-NotComputedResult, false},
        {1000.0 * NotComputedResult, false}, // the lead graph's x 1000 of a value not computed
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphValueShown(c.value), c.shown) << c.value;
}

// The indicator summary's index rows, printed and copied alike: an index where its slot holds a
// value; Larson-Skold and C.C.P.P. also want carbonate or a Larson-Skold other than +-99.
TEST(IndexRules, IndicatorSummaryIndexByItsSlotAndTheLarsonSkoldMarks) {
    struct Case {
        const char* what;
        int row;
        float bicarbonate, carbonate;
        float langelier, ryznar, larsonSkold;
        bool shown;
    };
    const int slots[] = {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Puckorius,
                         ResultSlot::LarsonSkold, ResultSlot::Ccpp};
    const Case cases[] = {
        {"Langelier", 0, 150.0f, 3.0f, 0.8f, 6.2f, 0.4f, true},
        {"Langelier of a saturation pH not computed", 0, 150.0f, 3.0f, IndexMark::Langelier,
         IndexMark::Ryznar, 0.4f, false},
        {"Ryznar of a saturation pH not computed", 1, 150.0f, 3.0f, IndexMark::Langelier,
         IndexMark::Ryznar, 0.4f, false},
        {"Puckorius of a saturation pH not computed", 2, 150.0f, 3.0f, IndexMark::Langelier,
         IndexMark::Ryznar, 0.4f, false},
        {"Langelier without carbonate alkalinity", 0, 0.0f, 0.0f, 0.8f, 6.2f, 0.4f, false},
        {"Larson-Skold", 3, 150.0f, 3.0f, 0.8f, 6.2f, 0.4f, true},
        {"Larson-Skold 99 with bicarbonate only", 3, 150.0f, 0.0f, 0.8f, 6.2f,
         IndexMark::LarsonSkold, false},
        {"Larson-Skold -99 with bicarbonate only", 3, 150.0f, 0.0f, 0.8f, 6.2f,
         -IndexMark::LarsonSkold, false},
        {"Larson-Skold 99 with carbonate", 3, 150.0f, 3.0f, 0.8f, 6.2f, IndexMark::LarsonSkold,
         true},
        {"C.C.P.P. beside a Larson-Skold 99, bicarbonate only", 4, 150.0f, 0.0f, 0.8f, 6.2f,
         IndexMark::LarsonSkold, false},
        {"C.C.P.P. beside a saturation pH not computed", 4, 150.0f, 3.0f, IndexMark::Langelier,
         IndexMark::Ryznar, 0.4f, true},
        {"Larson-Skold 2.7e11 without carbonate alkalinity", 3, 1e-6f, 1e-6f, 0.8f, 6.2f, 2.7e11f,
         false},
    };
    for (const Case& c : cases) {
        ResultVector r{};
        r[ResultSlot::BicarbonateAll] = c.bicarbonate;
        r[ResultSlot::Carbonate] = c.carbonate;
        r[ResultSlot::Langelier] = c.langelier;
        r[ResultSlot::Ryznar] = c.ryznar;
        r[ResultSlot::Puckorius] = 6.5f;
        r[ResultSlot::LarsonSkold] = c.larsonSkold;
        r[ResultSlot::Ccpp] = 12.5f;
        EXPECT_EQ(SlotShown(ResultSite::IndicatorSummary, r, nullptr, slots[c.row]), c.shown)
            << c.what;
    }
}

// The multi-mix sources' index cells, on their page, printed and copied alike: an index shows
// where it holds a value and lies inside the marks of its range (a Langelier above -14, a Ryznar or
// Puckorius below 14); Larson-Skold needs the source's chloride or sulfate as well.
constexpr ResultSite kMixSourceSites[] = {ResultSite::MixSourcePage, ResultSite::MixSourcePrintout,
                                          ResultSite::MixSourceCopy};

TEST(IndexRules, MixSourceIndexBySentinelCarbonateAndSalts) {
    struct Case {
        const char* what;
        int row;
        float bicarbonate;
        float index; // written into the row's own slot
        float chloride;
        float sulfate;
        bool shown;
    };
    const Case cases[] = {
        {"Langelier", 0, 150.0f, 0.8f, 0.0f, 0.0f, true},
        {"Langelier at its sentinel", 0, 150.0f, IndexMark::Langelier, 0.0f, 0.0f, false},
        {"Langelier just above it", 0, 150.0f, -13.9f, 0.0f, 0.0f, true},
        {"Ryznar", 1, 150.0f, 6.2f, 0.0f, 0.0f, true},
        {"Ryznar at its sentinel", 1, 150.0f, IndexMark::Ryznar, 0.0f, 0.0f, false},
        {"Puckorius", 2, 150.0f, 6.5f, 0.0f, 0.0f, true},
        {"Puckorius at its sentinel", 2, 150.0f, IndexMark::Puckorius, 0.0f, 0.0f, false},
        {"Langelier without carbonate alkalinity", 0, 0.0f, 0.8f, 0.0f, 0.0f, false},
        {"Larson-Skold with chloride", 3, 150.0f, 0.4f, 40.0f, 0.0f, true},
        {"Larson-Skold with sulfate", 3, 150.0f, 0.4f, 0.0f, 60.0f, true},
        {"Larson-Skold with neither", 3, 150.0f, 0.4f, 0.0f, 0.0f, false},
        {"Larson-Skold without carbonate alkalinity", 3, 0.0f, 0.4f, 40.0f, 60.0f, false},
    };
    const int slots[] = {ResultSlot::Langelier, ResultSlot::Ryznar, ResultSlot::Puckorius,
                         ResultSlot::LarsonSkold};
    for (const Case& c : cases) {
        ResultVector r{};
        r[ResultSlot::BicarbonateAll] = c.bicarbonate;
        r[slots[c.row]] = c.index;
        // Every other analysis value is present, so only the two salts decide.
        float analysis[IonSlot::Count];
        for (float& v : analysis)
            v = 25.0f;
        analysis[IonSlot::Chloride] = c.chloride;
        analysis[IonSlot::Sulfate] = c.sulfate;
        for (ResultSite site : kMixSourceSites)
            EXPECT_EQ(SlotShown(site, r, analysis, slots[c.row]), c.shown) << c.what;
    }
    // Beside a saturation pH not computed (the pair -14 and 14) the Puckorius holds no value
    // either, whatever it holds; Larson-Skold does not stand on the saturation pH.
    ResultVector r{};
    r[ResultSlot::BicarbonateAll] = 150.0f;
    r[ResultSlot::Langelier] = IndexMark::Langelier;
    r[ResultSlot::Ryznar] = IndexMark::Ryznar;
    r[ResultSlot::Puckorius] = 3.0f;
    r[ResultSlot::LarsonSkold] = 0.4f;
    float analysis[IonSlot::Count] = {};
    analysis[IonSlot::Chloride] = 40.0f;
    for (ResultSite site : kMixSourceSites) {
        EXPECT_FALSE(SlotShown(site, r, analysis, ResultSlot::Puckorius));
        EXPECT_TRUE(SlotShown(site, r, analysis, ResultSlot::LarsonSkold));
    }
}

// Every site has one row for the slots it does not name, first among its rows, and names a slot
// at most once; each rule stands on the slots it speaks of; the graphs draw no mark and the grid
// data file leaves its field empty, the other sites write a cell.
TEST(IndexRules, TheTableNamesEachSiteAndSlotOnce) {
    const auto rows = ResultSiteRows();
    std::set<std::pair<int, int>> named;
    std::set<int> sitesSeen;
    int previousSite = -1;
    for (const ResultSiteRow& row : rows) {
        const int site = static_cast<int>(row.site);
        SCOPED_TRACE(testing::Message() << "site " << site << ", slot " << row.slot);
        EXPECT_TRUE(named.insert({site, row.slot}).second);
        if (site != previousSite) {
            EXPECT_TRUE(sitesSeen.insert(site).second) << "the site's rows stand together";
            EXPECT_EQ(row.slot, kAnySlot) << "the site's first row";
            previousSite = site;
        }
        EXPECT_TRUE(row.slot == kAnySlot || (row.slot >= 0 && row.slot < ResultSlot::Count));
        switch (row.rule) {
        case SiteRule::InsideMarks:
            EXPECT_TRUE(row.slot == ResultSlot::Langelier || row.slot == ResultSlot::Ryznar ||
                        row.slot == ResultSlot::Puckorius);
            break;
        case SiteRule::Salts:
            EXPECT_EQ(row.slot, ResultSlot::LarsonSkold);
            break;
        case SiteRule::LarsonSkoldMarks:
            EXPECT_TRUE(row.slot == ResultSlot::LarsonSkold || row.slot == ResultSlot::Ccpp);
            break;
        case SiteRule::CarbonateAlkalinity:
        case SiteRule::None:
            EXPECT_TRUE(row.slot != kAnySlot || row.rule == SiteRule::None);
            break;
        }
        const bool graph = row.site == ResultSite::Graph || row.site == ResultSite::GridDataFile;
        if (row.site == ResultSite::Graph) {
            EXPECT_EQ(row.shows, NoValueShows::NoMark);
        } else if (row.site == ResultSite::GridDataFile) {
            EXPECT_EQ(row.shows, NoValueShows::EmptyField);
        } else {
            EXPECT_TRUE(row.shows == NoValueShows::NotAvailable ||
                        row.shows == NoValueShows::Blank);
        }
        if (graph) {
            EXPECT_EQ(row.rule, SiteRule::None) << "a graph carries a value without its water";
        }
    }
    EXPECT_EQ(sitesSeen.size(), static_cast<std::size_t>(ResultSite::Count));
}

// The water of WithIndexValues with chloride and sulfate; each case changes it and names one slot,
// and says per site (in the order of ResultSite) what the site shows: v its value, n "    N/A", b
// an empty cell, g no graph mark (the graph carries NotComputedResult), e an empty data field.
void NoChange(ResultVector&, float*) {}
void LangelierMarkAlone(ResultVector& r, float*) {
    r[ResultSlot::Langelier] = IndexMark::Langelier;
}
void RyznarMarkAlone(ResultVector& r, float*) {
    r[ResultSlot::Ryznar] = IndexMark::Ryznar;
}
void PuckoriusMark(ResultVector& r, float*) {
    r[ResultSlot::Puckorius] = IndexMark::Puckorius;
}
void NoCarbonate(ResultVector& r, float*) {
    r[ResultSlot::BicarbonateAll] = r[ResultSlot::Carbonate] = 1e-6f;
    r[ResultSlot::LarsonSkold] = 2.7e11f;
}
void NoSalts(ResultVector&, float* analysis) {
    analysis[IonSlot::Chloride] = analysis[IonSlot::Sulfate] = 0.0f;
}
void Mark99BicarbonateOnly(ResultVector& r, float*) {
    r[ResultSlot::Carbonate] = 0.0f;
    r[ResultSlot::LarsonSkold] = IndexMark::LarsonSkold;
}
void MarkMinus99BicarbonateOnly(ResultVector& r, float*) {
    r[ResultSlot::Carbonate] = 0.0f;
    r[ResultSlot::LarsonSkold] = -IndexMark::LarsonSkold;
}
void CcppNotComputed(ResultVector& r, float*) {
    r[ResultSlot::Ccpp] = NotComputedResult;
}

struct SiteCase {
    const char* name;
    void (*change)(ResultVector& r, float* analysis);
    int slot;
    const char* shows; // by ResultSite
};

constexpr int L = ResultSlot::Langelier, R = ResultSlot::Ryznar, P = ResultSlot::Puckorius,
              LS = ResultSlot::LarsonSkold, C = ResultSlot::Ccpp, DIC = ResultSlot::Dic;

// The sites, in the order of ResultSite: deposition page (D), mixed water page (M), profile page
// (P), blend page (B), mix source page (S), one-page table (O), indicator summary (I), profile,
// blend and mix source printouts (p, b, s), profile copy (q), mix source copy (c), graph (G), grid
// data file (F). "Larson-Skold 99" and "C.C.P.P. beside -99": a water with bicarbonate only.
// clang-format off
const SiteCase kSiteCases[] = {
    //                                                               DMPBSOIpbsqcGF
    {"values",                     NoChange,                   L,   "vvvvvvvvvvvvvv"},
    {"Langelier -14 alone",        LangelierMarkAlone,         L,   "vvnvnvvvvnvnvv"},
    {"Ryznar 14 alone",            RyznarMarkAlone,            R,   "vvvvnvvvvnvnvv"},
    {"Puckorius 14",               PuckoriusMark,              P,   "nnnnnnnnnnnnge"},
    {"D.I.C., no carbonate",       NoCarbonate,                DIC, "vvnnnvvvvvvvvv"},
    {"Larson-Skold, no carbonate", NoCarbonate,                LS,  "nnnnnnnnnbnnge"},
    {"Larson-Skold, no salts",     NoSalts,                    LS,  "vnvvnvvvvbvnvv"},
    {"Larson-Skold 99",            Mark99BicarbonateOnly,      LS,  "vvvvvvnvvvvvvv"},
    {"C.C.P.P. beside -99",        MarkMinus99BicarbonateOnly, C,   "vvvvvvnvvvvvvv"},
    {"C.C.P.P. not computed",      CcppNotComputed,            C,   "nnnnnnnnnnnnge"},
};
// clang-format on

TEST(IndexRules, EachSiteShowsASlotWithoutAValueItsWay) {
    for (const SiteCase& c : kSiteCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(std::string(c.shows).size(), static_cast<std::size_t>(ResultSite::Count));
        ResultVector r = WithIndexValues();
        float analysis[IonSlot::Count] = {};
        analysis[IonSlot::Chloride] = 40.0f;
        analysis[IonSlot::Sulfate] = 60.0f;
        c.change(r, analysis);
        for (int s = 0; s < static_cast<int>(ResultSite::Count); ++s) {
            const ResultSite site = static_cast<ResultSite>(s);
            const char shows = c.shows[s];
            SCOPED_TRACE(testing::Message() << "site " << s << " shows " << shows);
            EXPECT_EQ(SlotShown(site, r, analysis, c.slot), shows == 'v');
            if (shows == 'n') {
                EXPECT_STREQ(NoValueText(site, c.slot), "    N/A");
            } else if (shows != 'v') {
                EXPECT_STREQ(NoValueText(site, c.slot), "");
            }
            if (site == ResultSite::Graph || site == ResultSite::GridDataFile) {
                EXPECT_EQ(GraphSlotValue(site, r, c.slot),
                          shows == 'v' ? r[c.slot] : NotComputedResult);
            }
        }
    }
}

} // namespace
