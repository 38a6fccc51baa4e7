// Prints a file deciphered under the built-in key text (or the one given),
// its bytes as they are: the checks read Action.spt with it.
// Usage: decipher FILE [KEY]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/clsDES.h"

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::u16string key(kDefaultCipherKeyText);
    if (argc > 2) key.assign(argv[2], argv[2] + std::char_traits<char>::length(argv[2]));
    clsDES des;
    if (!des.DecryptByte(bytes, key)) return 2;
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
}
