// Replays files through a fuzz target's entry point, in the normal build: each argument is a
// file or a folder whose files (sorted by name) are replayed one by one. A crash, a sanitizer
// report or an abort fails the run; the name of the input goes first, so it is known.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> file;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const auto& voce : fs::directory_iterator(p))
                if (voce.is_regular_file() && voce.path().filename().string().front() != '.')
                    file.push_back(voce.path());
        } else if (fs::is_regular_file(p)) {
            file.push_back(p);
        } else {
            std::fprintf(stderr, "non trovato: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(file.begin(), file.end());
    for (const fs::path& p : file) {
        std::fprintf(stderr, "%s\n", p.c_str());
        std::ifstream in(p, std::ios::binary);
        const std::string dati((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dati.data()), dati.size());
    }
    std::fprintf(stderr, "%zu input ripetuti\n", file.size());
    return 0;
}
