// Assembles the program-string sources (one file per language, in block order) into the
// embedded "ProgramStrings" table: UTF-8 with a byte-order mark, CR LF line ends, 67 blocks of
// 265 lines.
//
//   zembrix_assemble_program_strings OUTPUT SOURCE...
//
// A source line is "index=text" (the text runs to the end of the line, blanks included);
// lines starting with "#" and empty lines are ignored; "@base FILE" names another source of
// the same folder whose texts this one takes where it has none. Entries 0 and 2 to 8 are data
// and every file gives them itself. Interface texts (9 to 263) missing from a file and its
// bases come from the English (GB) file, block 10, which must give them all. Entry 1 defaults
// to the separator and entry 264 to "XXX".
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Languages = 67;
constexpr int PerLanguage = 265;
constexpr int EnglishBlock = 10;
constexpr int FirstText = 9;
constexpr int LastText = 263;

struct Source {
    std::string base; // file name of the base, or empty
    std::map<int, std::string> entries;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "assemble_program_strings: %s\n", message.c_str());
    std::exit(1);
}

bool ValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        if (i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

Source ReadSource(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail("cannot read " + path.string());
    Source source;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path.filename().string() + ":" + std::to_string(number);
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("@base ", 0) == 0) {
            source.base = line.substr(6);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            Fail(where + ": expected index=text");
        int index = -1;
        try {
            std::size_t used = 0;
            index = std::stoi(line.substr(0, eq), &used);
            if (used != eq)
                index = -1;
        } catch (...) {
            index = -1;
        }
        if (index < 0 || index >= PerLanguage)
            Fail(where + ": index outside 0.." + std::to_string(PerLanguage - 1));
        const std::string text = line.substr(eq + 1);
        if (!ValidUtf8(text))
            Fail(where + ": the text is not valid UTF-8");
        if (text.find('\0') != std::string::npos || text.find('\r') != std::string::npos)
            Fail(where + ": the text holds a NUL or CR");
        if (!source.entries.emplace(index, text).second)
            Fail(where + ": index " + std::to_string(index) + " given twice");
    }
    return source;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 + Languages)
        Fail("usage: OUTPUT followed by the " + std::to_string(Languages) + " sources in block order (got " +
             std::to_string(argc - 2) + ")");
    std::vector<std::filesystem::path> paths(argv + 2, argv + argc);
    std::map<std::string, Source> byName;
    std::vector<const Source*> blocks;
    for (const auto& path : paths)
        byName[path.filename().string()] = ReadSource(path);
    for (const auto& path : paths)
        blocks.push_back(&byName.at(path.filename().string()));

    const Source& english = *blocks[EnglishBlock];
    for (int i = FirstText; i <= LastText; ++i)
        if (!english.entries.count(i))
            Fail(paths[EnglishBlock].filename().string() + ": the English texts lack entry " +
                 std::to_string(i));

    auto lookup = [&](const Source* source, int index) -> std::optional<std::string> {
        std::set<const Source*> seen;
        while (source && seen.insert(source).second) {
            if (auto it = source->entries.find(index); it != source->entries.end())
                return it->second;
            if (source->base.empty())
                break;
            auto base = byName.find(source->base);
            if (base == byName.end())
                Fail("unknown base file " + source->base);
            source = &base->second;
        }
        return std::nullopt;
    };

    std::ostringstream out;
    out << "\xEF\xBB\xBF";
    for (int block = 0; block < Languages; ++block) {
        const Source& source = *blocks[std::size_t(block)];
        for (int i = 0; i < PerLanguage; ++i) {
            std::optional<std::string> text;
            if (i == 1 || i == PerLanguage - 1 || i < FirstText) {
                if (auto it = source.entries.find(i); it != source.entries.end())
                    text = it->second;
                else if (i == 1)
                    text = "==============";
                else if (i == PerLanguage - 1)
                    text = "XXX";
                else
                    Fail(paths[std::size_t(block)].filename().string() + ": data entry " + std::to_string(i) +
                         " is missing");
            } else {
                text = lookup(&source, i);
                if (!text)
                    text = english.entries.at(i);
            }
            out << *text << "\r\n";
        }
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file.good())
        Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
