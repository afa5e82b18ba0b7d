// The suite's one writer of sound files: a silent 16-bit stereo WAV at 44100 Hz, the format
// the game plays, of a given length. The simulated platform reads a sound's or a music's
// length from the header, so a test can make a music of minutes without writing its samples.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace outils_test {

enum EchantillonsWav {
    TOUS_LES_ECHANTILLONS,  // the whole silence the header announces
    EN_TETE_SEUL,           // 64 bytes of it: the file stays tiny however long it says it lasts
};

// Writes the file at chemin, whose header says it lasts ms, and returns chemin.
inline std::string ecrire_wav(const std::string& chemin, uint32_t ms,
                              EchantillonsWav echantillons = TOUS_LES_ECHANTILLONS) {
    const uint32_t octets = static_cast<uint32_t>(uint64_t{44100u * 4u} * ms / 1000u);
    std::ofstream f(chemin, std::ios::binary);
    auto mot32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto mot16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    mot32(36 + octets);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    mot32(16);
    mot16(1);          // PCM
    mot16(2);          // stereo
    mot32(44100);
    mot32(44100 * 4);  // bytes a second
    mot16(4);          // bytes a frame
    mot16(16);         // bits a sample
    f.write("data", 4);
    mot32(octets);
    const std::string silence(echantillons == EN_TETE_SEUL ? 64 : octets, '\0');
    f.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    return chemin;
}

}  // namespace outils_test
