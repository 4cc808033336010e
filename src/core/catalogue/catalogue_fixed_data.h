#pragma once
// Catalogue data that the program itself relies on. The demo catalogue generator writes these
// articles, and a real catalogue must carry them too.

namespace zembrix {

// The article searched at start-up when "LastPartNo" is missing or names no article any more;
// the search field then shows its type code.
inline constexpr const char* DefaultLastPartNo = "1654377";
inline constexpr const char* DefaultLastTypeCode = "TRXL-GF-10-10-P-A";

// Two configurable articles whose ident code spans two lines, appended after the column
// "ZweiZeiligerIDCode" is loaded.
inline constexpr const char* TwoLineIdentCodeFixedPartNos[] = {"8058412", "8058413"};

// Ident-code beginnings appended after the column "LBStartIDCode" is loaded, in this order.
inline constexpr const char* IdentCodeStartsAppended[] = {"HM", "KM", "KS", "FE", "EA"};

// Sales regions of the core-range lists ("LFP_"), in the order of `RegionIndex`.
inline constexpr int RegionCount = 8;
inline constexpr const char* RegionNames[RegionCount] = {"EMEA", "NAM", "GCN", "DACH",
                                                         "NAS",  "SEA", "IN",  "SAM"};
// The region lists ("ARTICLES_") in the order of the product ranges 3 to 10.
inline constexpr const char* RangeRegionNames[RegionCount] = {"DACH", "EMEA", "GCN", "IN",
                                                              "NAM",  "NAS",  "SAM", "SEA"};

// Sizes of the language blocks of the designation and caption columns.
inline constexpr int DesignationLanguageCount = 31; // blocks of "ProductStrings"
inline constexpr int CaptionLanguageCount = 26;     // lines per group or node of "AccTXT" and "NodeNames"
inline constexpr int EnglishDesignationBlock = 6;   // 1-based block of "ProductStrings"
inline constexpr int EnglishCaptionColumn = 4;      // 1-based column of "AccTXT" and "NodeNames"

// Sort keys: catalogue rows stay below the phased-out rows, which stay below the additional
// products that are not sorted on top.
inline constexpr int OutdatedSortBase = 70000;
inline constexpr int AdditionalProductsSortBase = 100000;

// Special product-tree node ids.
inline constexpr int FirstExtraTreeNodeId = 8000;
inline constexpr int CustomerKeyTreeNodeId = 8500;
inline constexpr int FirstAdditionalGroupTreeNodeId = 9000;
inline constexpr int AdditionalGroupCount = 10; // tree ids 9000 to 9009
inline constexpr int OutdatedTreeNodeId = 9999;

} // namespace zembrix
