// The words of a PDF file with their boxes, as poppler's pdftotext -bbox reads them (points from
// the top-left corner of each page).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

// Runs pdftotext through a shell, collects its whole output, then walks it once from front to
// back, giving each word to the page opened last. Without output the result is an empty vector,
// not an error.
struct PdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

inline std::vector<PdfPage> ReadPdfWords(const std::string& pdf) {
    std::string html;
    // The "-" sends the result to standard output, which is the pipe read below.
    const std::string command = "pdftotext -bbox '" + pdf + "' - 2>/dev/null";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            html.append(buffer, n);
        ::pclose(pipe);
    }
    std::vector<PdfPage> pages;
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    // Coordinates may be negative here, unlike page sizes. The text is kept as the markup has it,
    // so an escaped "&amp;" stays escaped.
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::size_t at = 0;
    while (at < html.size()) {
        const std::size_t pageAt = html.find("<page ", at);
        const std::size_t wordAt = html.find("<word ", at);
        if (pageAt == std::string::npos && wordAt == std::string::npos)
            break;
        std::smatch m;
        // npos is the largest value, so after the last page tag this is false and the remaining
        // words are still read.
        if (pageAt < wordAt) {
            const std::string tag = html.substr(pageAt, html.find('>', pageAt) - pageAt + 1);
            if (std::regex_match(tag, m, page))
                pages.push_back(
                    PdfPage{std::atof(m[1].str().c_str()), std::atof(m[2].str().c_str()), {}});
            // Stepping past the '<' keeps the search from finding this tag again, even when it did
            // not match.
            at = pageAt + 1;
        } else {
            const std::string tag = html.substr(wordAt, html.find("</word>", wordAt) + 7 - wordAt);
            // back() needs a page, so a word ahead of the first one is dropped.
            if (std::regex_match(tag, m, word) && !pages.empty())
                pages.back().words.push_back(PdfWord{
                    std::atof(m[1].str().c_str()), std::atof(m[2].str().c_str()),
                    std::atof(m[3].str().c_str()), std::atof(m[4].str().c_str()), m[5].str()});
            at = wordAt + 1;
        }
    }
    return pages;
}
