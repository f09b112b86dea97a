#pragma once

// Reads the reference vectors: tab-separated lines, the first cell naming the kind.

#include <fstream>
#include <string>
#include <vector>

namespace gapdrive_test {

struct VectorLine {
    int number = 0;                  // 1-based line number in the file
    std::vector<std::string> cells;  // cells[0] is the kind; empty cells kept
};

/// Every line of `fileName` in the vectors folder whose kind is `kind`. An unreadable file gives
/// no lines; callers assert that they found some.
inline std::vector<VectorLine> ReadVectors(const std::string& fileName, const std::string& kind) {
    std::vector<VectorLine> lines;
    std::ifstream in(std::string(GAPDRIVE_TEST_VECTORS) + "/" + fileName, std::ios::binary);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        VectorLine line;
        line.number = number;
        size_t start = 0;
        for (;;) {
            const size_t tab = text.find('\t', start);
            line.cells.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (line.cells[0] == kind) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace gapdrive_test
