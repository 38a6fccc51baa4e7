// The hostile fixtures by their one list: the file column of the tables in
// tests/fixtures/hostile/README.md, in its order, so a fixture described
// there reaches every test and check that takes them all.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "TestPaths.h"

inline std::vector<std::string> HostileFixtureNames() {
    std::vector<std::string> names;
    std::ifstream readme(QM_FIXTURE_DIR "/hostile/README.md");
    for (std::string line; std::getline(readme, line);) {
        // "| name.ext | ..." with a file name of no blanks in the first cell.
        if (line.rfind("| ", 0) != 0) continue;
        const size_t end = line.find(" |", 2);
        if (end == std::string::npos) continue;
        const std::string cell = line.substr(2, end - 2);
        if (cell.empty() || cell.find(' ') != std::string::npos || cell.find('.') == std::string::npos) continue;
        names.push_back(cell);
    }
    return names;
}
