// Writes each food's suggested ingredient name into the lookup's food table, as the last field
// of its line, so that the program reads the names instead of working them out when the lookup
// first opens. Run it after scripts/make_usda_foods.py and after any change to the naming rules
// (suggestNames in src/usda/PortionMapping.cpp); the core tests fail until the table carries
// the names the rules give.
//
//   build/name_usda_foods src/usda/usda-sr28-foods.txt

#include "usda/PortionMapping.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s path/to/usda-sr28-foods.txt\n", argv[0]);
        return 2;
    }
    const std::filesystem::path path = argv[1];
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const std::string named = saporel::foodTableWithNames(bytes, &error);
    if (named.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.empty() ? "cannot be read" : error.c_str());
        return 1;
    }
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << named;
        if (!out.flush()) {
            std::fprintf(stderr, "%s could not be written\n", temporary.c_str());
            return 1;
        }
    }
    std::filesystem::rename(temporary, path);
    return 0;
}
