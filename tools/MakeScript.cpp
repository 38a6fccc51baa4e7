// Writes the settings scripts the checks hand to the program, enciphered
// under the built-in key text as the program writes its own:
//   make-script spt FILE LINE...   a script file (Action.spt, a project)
//   make-script spz FILE LINE...   a template package holding that script
//                                  as its one entry
//   make-script spz FILE --picture PICTURE LINE...  the same with the file
//                                  PICTURE as its picture entry
//   make-script KIND FILE [--picture PICTURE] --repeat N LINE...  the
//                                  second LINE (the first after the version
//                                  line) N times: many elements
//   make-script KIND FILE [...] --long N LINE...  the last LINE followed
//                                  by N times "x": a line longer than a
//                                  command line may be
// Each LINE is one script line (fields joined by "###"); the lines are
// ended by CR LF. ASCII only, which reads the same in any code page.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/clsDES.h"
#include "app/clsFilePKZ.h"

int main(int argc, char** argv) {
    if (argc < 4) return 1;
    const std::string kind = argv[1], file = argv[2];
    int first = 3;
    std::string picture;
    long repeat = 1;
    if (argc > first + 1 && std::string(argv[first]) == "--picture") {
        picture = argv[first + 1];
        first += 2;
    }
    if (argc > first + 1 && std::string(argv[first]) == "--repeat") {
        repeat = std::stol(argv[first + 1]);
        first += 2;
    }
    long longer = 0;
    if (argc > first + 1 && std::string(argv[first]) == "--long") {
        longer = std::stol(argv[first + 1]);
        first += 2;
    }
    std::vector<uint8_t> bytes;
    for (int i = first; i < argc; ++i) {
        const std::string line =
            std::string(argv[i]) + std::string(i == argc - 1 ? static_cast<size_t>(longer) : 0, 'x') + "\r\n";
        for (long k = 0; k < (i == first + 1 ? repeat : 1); ++k) bytes.insert(bytes.end(), line.begin(), line.end());
    }
    clsDES des;
    if (!des.EncryptByte(bytes, kDefaultCipherKeyText)) return 2;
    if (kind == "spt") {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return out ? 0 : 3;
    }
    if (kind != "spz") return 1;
    clsFilePKZ pkz;
    pkz.FileName(std::u16string(file.begin(), file.end()));
    if (!pkz.CreateAchive() || !pkz.AddByteFile(u"quillmara.spt", bytes)) return 3;
    if (!picture.empty()) {
        std::ifstream in(picture, std::ios::binary);
        const std::vector<uint8_t> entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (entry.empty() || !pkz.AddByteFile(u"mask.png", entry)) return 3;
    }
    if (!pkz.UpDateHeader()) return 3;
    pkz.CloseAchive();
    return 0;
}
