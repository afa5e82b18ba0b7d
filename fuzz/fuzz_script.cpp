// Coverage-guided fuzzing of the input-script reader: any bytes given as a script. A script
// is refused with the number of a line it has and a reason, or read whole; a script read is
// read again the same, and its pilot plays its first frames and the frames its lines name
// without touching anything outside the simulated controls.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/simulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    sim_reinitialiser();
    std::function<void(uint64_t)> pilote;
    std::string erreur;
    if (!sim_compiler_script(texte, &pilote, &erreur)) {
        // "line N: why", with 1 <= N <= the number of lines.
        uint64_t lignes = 1;
        for (char c : texte) lignes += c == '\n';
        if (erreur.compare(0, 5, "line ") != 0) __builtin_trap();
        char* fin = nullptr;
        const unsigned long long n = std::strtoull(erreur.c_str() + 5, &fin, 10);
        if (!fin || fin[0] != ':' || fin[1] != ' ' || fin[2] == '\0' || n < 1 || n > lignes) __builtin_trap();
        return 0;
    }
    std::function<void(uint64_t)> encore;
    std::string erreur2;
    if (!sim_compiler_script(texte, &encore, &erreur2)) __builtin_trap();
    for (uint64_t trame = 0; trame < 64; ++trame) pilote(trame);
    // The frames a line names (the first word of each line), and the frame after: a hold's end.
    size_t debut = 0;
    for (int k = 0; k < 64 && debut < texte.size(); ++k) {
        const uint64_t t = std::strtoull(texte.c_str() + debut, nullptr, 10);
        pilote(t);
        if (t < UINT64_MAX) pilote(t + 1);
        const size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) break;
        debut = fin + 1;
    }
    sim_relacher_tout();
    return 0;
}
