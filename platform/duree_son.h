// How long a music or sound file lasts, read from its bytes: Ogg Vorbis by its last page's
// sample position, WAV by its data size; and how long the music playing lasts. The simulated
// platform and the browser's platform both end a music when its file ends; the two must
// agree to the millisecond. Private to platform/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline uint32_t duree_lire32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

// Milliseconds, 0 when the bytes are no RIFF WAVE with a format before its data.
inline uint32_t duree_wav(const uint8_t* d, size_t n) {
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return 0;
    uint32_t octets_par_seconde = 0;
    size_t pos = 12;
    while (n - pos >= 8) {
        const uint32_t taille = duree_lire32(d + pos + 4);
        if (std::memcmp(d + pos, "fmt ", 4) == 0 && taille >= 16) {
            if (n - pos - 8 < 16) return 0;
            octets_par_seconde = duree_lire32(d + pos + 8 + 8);
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            return octets_par_seconde > 0 ? static_cast<uint32_t>(uint64_t(taille) * 1000 / octets_par_seconde) : 0;
        }
        const uint64_t suivant = uint64_t(pos) + 8 + taille + (taille & 1);
        if (suivant > n) return 0;
        pos = static_cast<size_t>(suivant);
    }
    return 0;
}

// Milliseconds of one Ogg Vorbis stream: the sample position of its last page over the rate
// of its identification header, computed as the Vorbis library computes its total time.
inline uint32_t duree_ogg(const uint8_t* d, size_t n) {
    if (n < 27 + 1 || std::memcmp(d, "OggS", 4) != 0) return 0;
    const size_t entete = 27 + size_t(d[26]);
    if (n < entete + 16 || std::memcmp(d + entete, "\x01vorbis", 7) != 0) return 0;
    const uint32_t frequence = duree_lire32(d + entete + 12);
    if (frequence == 0) return 0;
    // The last page: the last "OggS" with room for its header.
    for (size_t pos = n - 27 + 1; pos-- > 0;) {
        if (std::memcmp(d + pos, "OggS", 4) != 0) continue;
        uint64_t position = 0;
        for (int i = 7; i >= 0; --i) position = position << 8 | d[pos + 6 + size_t(i)];
        const double secondes = static_cast<double>(position) / frequence;
        return secondes > 0 ? static_cast<uint32_t>(secondes * 1000.0) : 0;
    }
    return 0;
}

// The music playing, as both platforms time it: from its start for its file's length times
// its plays (for ever when looped without end), cut short by a fade-out. Counted from its
// start on the tick clock, so that it ends on time when the clock wraps at 2^32 ms meanwhile.
struct MusiqueJouee {
    uint32_t debut = 0;
    uint64_t duree = 0;  // ms
};

inline MusiqueJouee commencer_musique(uint32_t maintenant, uint32_t duree_fichier, int fois_en_plus) {
    return {maintenant, fois_en_plus < 0 ? UINT64_MAX : uint64_t(duree_fichier) * (uint64_t(fois_en_plus) + 1)};
}

inline bool musique_en_cours(const MusiqueJouee& m, uint32_t maintenant) {
    return uint32_t(maintenant - m.debut) < m.duree;
}

// A fade-out of ms: the music ends ms from now, unless it ends sooner by itself.
inline void fondre_musique(MusiqueJouee* m, uint32_t maintenant, int ms) {
    if (!musique_en_cours(*m, maintenant)) return;
    const uint64_t joue = uint32_t(maintenant - m->debut);
    const uint64_t reste = ms > 0 ? uint64_t(ms) : 0;
    if (joue + reste < m->duree) m->duree = joue + reste;
}
