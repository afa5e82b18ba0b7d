// The pack's sound: every music track composed from a seed of its own (a melody on a
// scale over a chord progression, with bass, pads, arpeggios and drums), and the short
// sound effects. Everything is interleaved stereo at 44100 Hz; boss tracks are rendered
// so that their end runs into their start and they repeat without a bump. The file
// formats are written by toile.cpp.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "shell/table_ressources.h"
#include "tools/assets/pack.h"

namespace {

constexpr int TAUX = 44100;

// ---- Instruments: one-cycle wavetables read with a phase accumulator -----------------

struct Table {
    std::vector<float> v;
    Table(std::initializer_list<double> harmoniques) : v(2048) {
        int k = 1;
        for (double a : harmoniques) {
            for (size_t i = 0; i < v.size(); ++i) v[i] += float(a * std::sin(2 * M_PI * k * i / v.size()));
            ++k;
        }
        float m = 0;
        for (float x : v) m = std::max(m, std::abs(x));
        for (float& x : v) x /= m;
    }
    float lire(double phase) const {
        double p = (phase - std::floor(phase)) * v.size();
        size_t i = size_t(p);
        double f = p - i;
        return float(v[i] * (1 - f) + v[(i + 1) % v.size()] * f);
    }
};

const Table CARRE{1, 0, 1 / 3.0, 0, 1 / 5.0, 0, 1 / 7.0, 0, 1 / 9.0};
const Table SCIE{1, 1 / 2.0, 1 / 3.0, 1 / 4.0, 1 / 5.0, 1 / 6.0};
const Table TRIANGLE{1, 0, 1 / 9.0, 0, 1 / 25.0};
const Table DOUX{1, 0.3, 0.1};
const Table CLOCHE{1, 0, 0.4, 0, 0, 0.2};

enum Instrument { LEAD_CARRE, LEAD_SCIE, LEAD_DOUX, NAPPE, BASSE, ARPEGE, KICK, CAISSE, CHARLESTON };

struct Note {
    double debut, duree;  // seconds
    double frequence;
    Instrument instr;
    double volume, pan;   // pan -1 left .. 1 right
};

double midi(double n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

// Renders one note into the stereo buffer (samples past the end wrap around when
// repetee is set, so a looping track's tails land on its start).
void rendre(std::vector<float>& s, const Note& n, bool repetee, uint32_t& bruit_etat) {
    size_t total = s.size() / 2;
    size_t d = size_t(n.debut * TAUX);
    double queue = 0;
    switch (n.instr) {
        case NAPPE: queue = 0.6; break;
        case ARPEGE: queue = 0.5; break;
        case KICK: queue = 0.3; break;
        case CAISSE: queue = 0.2; break;
        case CHARLESTON: queue = 0.06; break;
        default: queue = 0.12; break;
    }
    size_t longueur = size_t((n.duree + queue) * TAUX);
    double gauche = std::sqrt(0.5 * (1 - n.pan)), droite = std::sqrt(0.5 * (1 + n.pan));
    double phase = 0;
    for (size_t i = 0; i < longueur; ++i) {
        double t = double(i) / TAUX;
        double env, v;
        auto bruit_blanc = [&]() {
            bruit_etat = bruit_etat * 1664525u + 1013904223u;
            return (bruit_etat >> 8) / 8388608.0 - 1.0;
        };
        switch (n.instr) {
            case KICK: {
                double f = 45 + 90 * std::exp(-t * 30);
                phase += f / TAUX;
                env = std::exp(-t * 11);
                v = std::sin(2 * M_PI * phase) * env;
                break;
            }
            case CAISSE:
                env = std::exp(-t * 22);
                v = (0.7 * bruit_blanc() + 0.4 * std::sin(2 * M_PI * 190 * t)) * env;
                break;
            case CHARLESTON: {
                static thread_local double precedent = 0;
                double b = bruit_blanc();
                v = (b - precedent) * 0.5 * std::exp(-t * 70);
                precedent = b;
                break;
            }
            default: {
                double attaque = n.instr == NAPPE ? 0.08 : 0.006;
                double relache = n.instr == NAPPE ? 0.5 : n.instr == ARPEGE ? 0.45 : 0.1;
                if (t < attaque) env = t / attaque;
                else if (t < n.duree) env = n.instr == ARPEGE || n.instr == BASSE ? std::exp(-(t - attaque) * 3.5) : 0.85 + 0.15 * std::exp(-(t - attaque) * 6);
                else env = (n.instr == ARPEGE || n.instr == BASSE ? std::exp(-(n.duree - attaque) * 3.5) : 0.85) * std::exp(-(t - n.duree) / relache * 3);
                double vibrato = n.instr <= LEAD_DOUX && t > 0.15 ? 1 + 0.004 * std::sin(2 * M_PI * 5.5 * t) : 1;
                phase += n.frequence * vibrato / TAUX;
                const Table& tab = n.instr == LEAD_CARRE ? CARRE
                                 : n.instr == LEAD_SCIE   ? SCIE
                                 : n.instr == LEAD_DOUX   ? DOUX
                                 : n.instr == NAPPE       ? SCIE
                                 : n.instr == BASSE       ? TRIANGLE
                                                          : CLOCHE;
                v = tab.lire(phase) * env;
                if (n.instr == BASSE) v += 0.5 * std::sin(2 * M_PI * phase * 0.5) * env;  // sub-octave
                break;
            }
        }
        size_t j = d + i;
        if (j >= total) {
            if (!repetee) break;
            j %= total;
        }
        s[2 * j] += float(v * n.volume * gauche);
        s[2 * j + 1] += float(v * n.volume * droite);
    }
}

// ---- Composition ----------------------------------------------------------------------

const int MAJEUR[7] = {0, 2, 4, 5, 7, 9, 11};
const int MINEUR[7] = {0, 2, 3, 5, 7, 8, 10};
const int DORIEN[7] = {0, 2, 3, 5, 7, 9, 10};

struct Morceau {
    int slot;
    uint32_t graine;
    double bpm;
    int tonique;                // MIDI note of the key's root
    const int* gamme;
    std::vector<int> accords;   // scale degrees, one per bar, cycled
    Instrument lead;
    int energie;                // 0 calm, 1 steady, 2 driving
};

// Every track its own key, tempo, progression and lead.
const Morceau MORCEAUX[] = {
    {MUS_SKY, 1, 140, 62, MAJEUR, {0, 4, 5, 3}, LEAD_CARRE, 1},
    {MUS_BOSS, 2, 160, 64, MINEUR, {0, 5, 6, 0, 3, 5, 4, 4}, LEAD_SCIE, 2},
    {MUS_VILLE, 3, 126, 57, DORIEN, {0, 3, 0, 6}, LEAD_CARRE, 1},
    {MUS_NUAGES, 4, 132, 66, MINEUR, {0, 5, 2, 6}, LEAD_DOUX, 1},
    {MUS_MGS, 5, 118, 60, MINEUR, {0, 3, 5, 4}, LEAD_SCIE, 1},
    {MUS_LAST2, 6, 168, 62, MINEUR, {0, 6, 5, 4}, LEAD_CARRE, 2},
    {MUS_CONTINUE, 7, 96, 57, MINEUR, {0, 3, 4, 0}, LEAD_DOUX, 0},
    {MUS_BYE, 8, 100, 67, MAJEUR, {0, 5, 3, 4}, LEAD_DOUX, 0},
    {MUS_REALITY, 9, 136, 59, MINEUR, {0, 5, 6, 4}, LEAD_SCIE, 2},
    {MUS_BYE_BOSS, 10, 156, 61, MINEUR, {0, 5, 3, 4, 0, 5, 6, 6}, LEAD_SCIE, 2},
    {MUS_ADIOS, 11, 112, 63, MAJEUR, {0, 2, 3, 4}, LEAD_DOUX, 0},
};

// A melody note: start and length in eighths of a bar pair, pitch as a scale step.
struct Motif {
    struct N {
        int debut, duree, pas;
    };
    std::vector<N> notes;
};

Motif composer_motif(Hasard& h, int energie) {
    static const char* const RYTHMES[] = {
        "x-x-xx-.x-x-x---", "x--x--x-x-x-x---", "x-xxx-x-x---x-x-", "x---x-x-x-xxx---",
        "xx-xx-x-x-x-xx--", "x-x-x-x-xxx-x---", "x--xx--xx-x-x---", "x-----x-x-x-x---",
    };
    // Calm tracks keep to the sparser rhythms.
    const char* r = energie == 0 ? RYTHMES[5 + h.entier(3)] : RYTHMES[h.entier(8)];
    Motif m;
    int pas = h.entier(5);
    for (int i = 0; i < 16; ++i) {
        if (r[i] != 'x') continue;
        int l = 1;
        while (i + l < 16 && r[i + l] == '-') ++l;
        int saut[] = {-2, -1, -1, 0, 1, 1, 2, 3, -3};
        pas = std::clamp(pas + saut[h.entier(9)], -3, 9);
        m.notes.push_back({i, l, pas});
    }
    return m;
}

struct Compositeur {
    const Morceau& m;
    double mesure;  // seconds per bar
    std::vector<Note> notes;
    Hasard h;

    double note_gamme(int degre, int octave_midi) const {
        int o = degre >= 0 ? degre / 7 : -((-degre + 6) / 7);
        int d = degre - o * 7;
        return midi(octave_midi + 12 * o + m.gamme[d]);
    }

    // Bars [b0, b0 + n) with the given layers.
    void section(int b0, int n, const Motif* a, const Motif* b, bool batterie, bool arpeges, int octave_lead) {
        for (int k = 0; k < n; ++k) {
            int bar = b0 + k;
            double t0 = bar * mesure;
            int accord = m.accords[size_t(bar) % m.accords.size()];
            // Pad chord, three voices spread across the stereo field.
            for (int v = 0; v < 3; ++v)
                notes.push_back({t0, mesure * 0.98, note_gamme(accord + 2 * v, m.tonique), NAPPE, 0.05, -0.5 + 0.5 * v});
            // Bass: root on the beat, pushed to eighths when the track drives.
            int coups = m.energie == 2 ? 8 : m.energie == 1 ? 4 : 2;
            for (int c = 0; c < coups; ++c) {
                int deg = accord + ((c % 4 == 3 && m.energie) ? 4 : 0);
                notes.push_back({t0 + c * mesure / coups, mesure / coups * 0.8, note_gamme(deg, m.tonique - 24),
                                 BASSE, 0.22, 0});
            }
            if (arpeges)
                for (int c = 0; c < 8; ++c) {
                    static const int FIGURE[] = {0, 2, 4, 7, 4, 2, 4, 2};
                    notes.push_back({t0 + c * mesure / 8, mesure / 8, note_gamme(accord + FIGURE[c], m.tonique + 12),
                                     ARPEGE, 0.06, c % 2 ? 0.4 : -0.4});
                }
            if (batterie) {
                for (int c = 0; c < 8; ++c) {
                    double t = t0 + c * mesure / 8;
                    bool kick = c == 0 || c == 4 || (m.energie == 2 && (c == 2 || c == 6)) || (m.energie == 1 && c == 5);
                    if (kick) notes.push_back({t, 0.2, 0, KICK, 0.5, 0});
                    if (c == 2 || c == 6) notes.push_back({t, 0.1, 0, CAISSE, 0.22, 0.1});
                    if (m.energie > 0 || c % 2 == 0) notes.push_back({t, 0.03, 0, CHARLESTON, 0.12, -0.3});
                }
                if (m.energie == 2)
                    for (int c = 1; c < 16; c += 2)
                        notes.push_back({t0 + c * mesure / 16, 0.02, 0, CHARLESTON, 0.06, 0.3});
            }
            // Melody: motif a on the first bar pair of four, its answer b on the second.
            const Motif* motif = (k / 2) % 2 == 0 ? a : b;
            if (motif)
                for (const Motif::N& x : motif->notes) {
                    int moitie = k % 2;
                    if (x.debut / 8 != moitie) continue;
                    double t = t0 + (x.debut % 8) * mesure / 8;
                    int pas = x.pas + (motif == a ? 0 : accord % 3);
                    notes.push_back({t, x.duree * mesure / 8 * 0.92, note_gamme(accord + pas, m.tonique + 12 * octave_lead),
                                     m.lead, 0.13, 0.15});
                }
        }
    }
};

std::vector<float> composer(const Morceau& m, double duree, bool repetee) {
    Compositeur c{m, 4 * 60.0 / m.bpm, {}, Hasard(m.graine * 7919)};
    int mesures = int(std::floor(duree / c.mesure));
    if (repetee) {
        // A whole number of bars, the tempo nudged to fit the length exactly.
        c.mesure = duree / mesures;
    } else {
        mesures = std::max(2, int(std::floor((duree - 2.5) / c.mesure)));
    }
    Motif a = composer_motif(c.h, m.energie), b = composer_motif(c.h, m.energie);
    Motif a2 = composer_motif(c.h, m.energie), b2 = composer_motif(c.h, m.energie);
    int bar = 0;
    if (!repetee && mesures > 8) {
        c.section(0, 2, nullptr, nullptr, false, true, 1);
        c.section(2, 2, nullptr, nullptr, true, true, 1);
        bar = 4;
    }
    // Verse, chorus, verse, bridge, then around again until the track is full.
    int tour = 0;
    while (bar < mesures) {
        int n = std::min(8, mesures - bar);
        switch (tour % 4) {
            case 0: c.section(bar, n, &a, &b, true, false, 1); break;
            case 1: c.section(bar, n, &a2, &b2, true, true, 2); break;
            case 2: c.section(bar, n, &a, &b2, true, m.energie > 0, 1); break;
            case 3: c.section(bar, n, nullptr, nullptr, m.energie == 2, true, 1); break;
        }
        bar += n;
        ++tour;
    }
    if (!repetee) {
        // Final chord, held and faded.
        double t = mesures * c.mesure;
        for (int v = 0; v < 3; ++v)
            c.notes.push_back({t, 1.6, c.note_gamme(2 * v, m.tonique), NAPPE, 0.07, -0.5 + 0.5 * v});
        c.notes.push_back({t, 1.6, c.note_gamme(0, m.tonique - 24), BASSE, 0.25, 0});
        c.notes.push_back({t, 0.2, 0, KICK, 0.5, 0});
    }
    size_t trames = size_t(std::llround(duree * TAUX));
    std::vector<float> s(trames * 2, 0.0f);
    uint32_t etat = m.graine;
    for (const Note& n : c.notes) rendre(s, n, repetee, etat);
    if (!repetee)
        for (size_t i = 0; i < trames; ++i) {
            double reste = double(trames - i) / TAUX;
            if (reste < 2.0) {
                s[2 * i] *= float(reste / 2.0);
                s[2 * i + 1] *= float(reste / 2.0);
            }
        }
    return s;
}

void normaliser(std::vector<float>& s, float crete) {
    float m = 1e-6f;
    for (float x : s) m = std::max(m, std::abs(x));
    for (float& x : s) x = x / m * crete;
}

// ---- Sound effects ----------------------------------------------------------------------

std::vector<float> effet(double duree, const std::function<double(double t, Hasard& h)>& f, uint32_t graine) {
    size_t n = size_t(duree * TAUX);
    std::vector<float> s(n * 2);
    Hasard h(graine);
    for (size_t i = 0; i < n; ++i) {
        double v = f(double(i) / TAUX, h);
        double fin = std::min(1.0, double(n - i) / (0.004 * TAUX));  // no click at the end
        s[2 * i] = s[2 * i + 1] = float(v * fin);
    }
    return s;
}

struct Balayage {
    double phase = 0;
    double operator()(double f) {
        phase += f / TAUX;
        return phase - std::floor(phase);
    }
};

// The three explosions: low-passed noise over a falling thump; duree, the noise's
// smoothing (grave) and the decay make them long and deep or short.
std::vector<float> explosion(double duree, double grave, double declin, uint32_t graine) {
    double filtre = 0;
    Balayage b;
    return effet(duree, [=](double t, Hasard& h) mutable {
        filtre += (h.entre(-1, 1) - filtre) * grave;  // low-passed noise
        double boum = std::sin(2 * M_PI * b(90 * std::exp(-t * 4) + 30)) * std::exp(-t * 8);
        return (filtre * 2.2 + boum * 0.6) * std::exp(-t * declin);
    }, graine);
}

// Each sound effect's synthesis and the peak it is normalised to.
struct Effet {
    int slot;
    float crete;
    std::vector<float> (*synthetiser)();
};

const Effet EFFETS[] = {
    {SON_SHOT1, 0.5f, [] {  // the player's shot: short, soft, heard all the time
         Balayage b;
         return effet(0.07, [b](double t, Hasard&) mutable {
             double p = b(1400 - 9000 * t);
             return (p < 0.5 ? 0.5 : -0.5) * std::exp(-t * 40);
         }, 1);
     }},
    {SON_SHOT3, 0.85f, [] {  // heavy enemy fan
         Balayage b;
         return effet(0.16, [b](double t, Hasard& h) mutable {
             double p = b(620 - 2500 * t);
             return (std::sin(2 * M_PI * p) * 0.7 + h.entre(-0.3, 0.3)) * std::exp(-t * 18);
         }, 2);
     }},
    {SON_SHOT4, 0.85f, [] {  // enemy volley: a zap
         Balayage b;
         return effet(0.12, [b](double t, Hasard&) mutable {
             double p = b(900 + 600 * std::sin(t * 120));
             return (p * 2 - 1) * 0.6 * std::exp(-t * 22);
         }, 3);
     }},
    {SON_SUPER, 0.85f, [] {  // special attack: rising roar with a sparkle
         Balayage b, c;
         return effet(1.3, [b, c](double t, Hasard& h) mutable {
             double p = b(120 + 500 * t), q = c(1800 + 1200 * std::sin(t * 30));
             double env = std::min(1.0, t * 8) * std::exp(-t * 1.8);
             return (std::sin(2 * M_PI * p) * 0.5 + h.entre(-0.35, 0.35) + 0.2 * std::sin(2 * M_PI * q)) * env;
         }, 4);
     }},
    {SON_COLD1, 0.85f, [] {  // menu confirm: two rising notes
         return effet(0.32, [](double t, Hasard&) {
             double f = t < 0.12 ? 660 : 990;
             double tt = t < 0.12 ? t : t - 0.12;
             return std::sin(2 * M_PI * f * t) * 0.6 * std::exp(-tt * 12);
         }, 5);
     }},
    {SON_COLD4, 0.85f, [] {  // menu move / secret: a blip
         return effet(0.11, [](double t, Hasard&) {
             return (std::sin(2 * M_PI * 1320 * t) > 0 ? 0.35 : -0.35) * std::exp(-t * 30);
         }, 6);
     }},
    {SON_EXPLOSION1, 0.85f, [] { return explosion(1.3, 0.12, 3.0, 206); }},   // the player's ship: long, deep
    {SON_EXPLOSION2, 0.85f, [] { return explosion(0.45, 0.35, 9.0, 207); }},  // an enemy: short
    {SON_EXPLOSION3, 0.85f, [] { return explosion(0.9, 0.12, 4.5, 208); }},   // a big enemy
    {SON_WARNING, 0.85f, [] {  // siren, played three times a second apart
         Balayage b;
         return effet(0.85, [b](double t, Hasard&) mutable {
             double f = 520 + 300 * std::sin(2 * M_PI * 2.4 * t - M_PI / 2) + 300;
             double p = b(f);
             return (p < 0.5 ? 0.45 : -0.45) * std::min(1.0, t * 30) * std::min(1.0, (0.85 - t) * 20);
         }, 9);
     }},
    {SON_TRXRR3, 0.85f, [] {  // level end: a little fanfare
         return effet(1.6, [](double t, Hasard&) {
             const double notes[] = {523.25, 659.25, 783.99, 1046.5};
             int i = std::min(3, int(t / 0.18));
             double tt = t - i * 0.18;
             double env = i < 3 ? std::exp(-tt * 6) : std::exp(-tt * 2.2);
             double f = notes[i];
             return (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t)) * 0.45 * env;
         }, 10);
     }},
};

}  // namespace

std::vector<float> synthetiser_slot(int slot) {
    for (const Effet& e : EFFETS)
        if (e.slot == slot) {
            std::vector<float> s = e.synthetiser();
            normaliser(s, e.crete);
            return s;
        }
    const DureeMusique* d = duree_musique(slot);
    for (const Morceau& m : MORCEAUX)
        if (m.slot == slot && d) {
            std::vector<float> s = composer(m, d->cible_s, d->repetee);
            normaliser(s, 0.8f);
            return s;
        }
    return {};
}

int serie_ogg(int slot) {
    // Set by the track's seed, never by its slot: a track keeps its bytes when slots move.
    for (const Morceau& m : MORCEAUX)
        if (m.slot == slot) return 0x4C0F + int(m.graine);
    return 0;
}

int nb_syntheses(int slot) {
    int n = 0;
    for (const Effet& e : EFFETS) n += e.slot == slot;
    for (const Morceau& m : MORCEAUX) n += m.slot == slot;
    return n;
}
