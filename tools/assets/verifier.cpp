// The checker: holds any folder of assets to what the game needs. Every file of the slot
// table and the level's own files must be there and decode with the game's own loader;
// pictures must have their size and frame geometry, keyed pictures a usable key (their
// background exactly the key, no visible pixel that the 16-bit display merges with it),
// the level font its marker row; music its length, sounds their format. One line per
// problem.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/table_ressources.h"
#include "tools/assets/pack.h"
#include "tools/assets/surfaces.h"

namespace {

int problemes = 0;

void probleme(const std::string& chemin, const std::string& quoi) {
    std::printf("%s: %s\n", chemin.c_str(), quoi.c_str());
    ++problemes;
}

std::string taille(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

void verifier_geometrie(const std::string& chemin, const Image& im, const Geometrie* g) {
    if (!g) return;
    if (g->w && (im.w != g->w || im.h != g->h)) {
        std::string attendu = "is " + taille(im.w, im.h) + ", the game needs " + taille(g->w, g->h);
        if (g->nb_images)
            attendu += " (" + std::to_string(g->nb_images) + " frames of " + taille(g->w / g->nb_images, g->h) + ")";
        probleme(chemin, attendu);
        return;
    }
    if (!g->w && ((g->max_w && im.w > g->max_w) || (g->max_h && im.h > g->max_h)))
        probleme(chemin, "is " + taille(im.w, im.h) + ", its place holds at most " + taille(g->max_w, g->max_h));
}

void verifier_cle(const std::string& chemin, const Image& im, Couleur cle, const Geometrie* g) {
    uint32_t k = valeur(cle);
    size_t nb_cle = 0, confondus = 0;
    for (uint32_t p : im.px) {
        if (p == k)
            ++nb_cle;
        else if (en_565(p) == en_565(k))
            ++confondus;
    }
    std::string nom_cle = std::to_string(cle.r) + ", " + std::to_string(cle.g) + ", " + std::to_string(cle.b);
    if (nb_cle == 0) {
        probleme(chemin, "no pixel is its key colour (" + nom_cle + "): it would be drawn as a box");
        return;
    }
    if (confondus)
        probleme(chemin, std::to_string(confondus) + " visible pixels become the key (" + nom_cle +
                             ") in the 16-bit display format and would vanish");
    if (g && g->champ_libre) {
        size_t opaques = 0;
        for (int y = 0; y < im.h; ++y)
            for (int x = CHAMP_X0; x < CHAMP_X1 && x < im.w; ++x)
                if (im.at(x, y) != k) ++opaques;
        if (opaques) probleme(chemin, std::to_string(opaques) + " pixels of the play field (x " + std::to_string(CHAMP_X0) + " to " +
                                        std::to_string(CHAMP_X1 - 1) + ") are not the key colour");
    } else {
        bool coins = im.at(0, 0) == k && im.at(im.w - 1, 0) == k && im.at(0, im.h - 1) == k && im.at(im.w - 1, im.h - 1) == k;
        if (!coins) probleme(chemin, "its corners are not the key colour (" + nom_cle + "): the background would show as a box");
    }
    if (g && g->nb_images && g->w && im.w == g->w) {
        int fw = g->w / g->nb_images;
        for (int f = 0; f < g->nb_images; ++f) {
            bool vide = true;
            for (int y = 0; y < im.h && vide; ++y)
                for (int x = f * fw; x < (f + 1) * fw && vide; ++x) vide = im.at(x, y) == k;
            if (vide) probleme(chemin, "frame " + std::to_string(f) + " is empty");
        }
    }
}

void verifier_police(const std::string& chemin, const Image& im) {
    if (im.w < 2 || im.h < 2) {
        probleme(chemin, "is too small for a font");
        return;
    }
    uint32_t marque = im.at(0, 0);
    int glyphes = 0;
    for (int x = 0; x < im.w - 1;) {
        if (im.at(x, 0) == marque) {
            ++x;
            continue;
        }
        ++glyphes;
        while (x < im.w && im.at(x, 0) != marque) ++x;
    }
    if (glyphes < 58) probleme(chemin, "its top row marks " + std::to_string(glyphes) + " glyphs; '!' to 'Z' need 58");
    if (im.at(0, im.h - 1) == marque) probleme(chemin, "its bottom-left pixel (the transparent colour) is the marker colour");
}

struct EnteteWav {
    bool lu = false;
    int format = 0, canaux = 0, bits = 0;
    uint32_t taux = 0, donnees = 0;
};

EnteteWav lire_wav(const std::string& chemin) {
    EnteteWav e;
    std::ifstream f(chemin, std::ios::binary);
    char riff[12];
    if (!f.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return e;
    char bloc[8];
    while (f.read(bloc, 8)) {
        uint32_t n = uint8_t(bloc[4]) | uint8_t(bloc[5]) << 8 | uint8_t(bloc[6]) << 16 | uint32_t(uint8_t(bloc[7])) << 24;
        std::string id(bloc, 4);
        if (id == "fmt ") {
            unsigned char d[16];
            if (n < 16 || !f.read(reinterpret_cast<char*>(d), 16)) return e;
            e.format = d[0] | d[1] << 8;
            e.canaux = d[2] | d[3] << 8;
            e.taux = d[4] | d[5] << 8 | d[6] << 16 | uint32_t(d[7]) << 24;
            e.bits = d[14] | d[15] << 8;
            f.seekg(n - 16 + (n & 1), std::ios::cur);
        } else if (id == "data") {
            e.donnees = n;
            e.lu = e.format != 0;
            return e;
        } else {
            f.seekg(n + (n & 1), std::ios::cur);
        }
    }
    return e;
}

void verifier_wav(const std::string& chemin, const EnteteWav& e) {
    if (!e.lu) {
        probleme(chemin, "is not a RIFF WAVE file with a format and a data chunk");
        return;
    }
    if (e.format != 1 || e.bits != 16 || e.taux != 44100 || e.canaux != 2)
        probleme(chemin, "is format " + std::to_string(e.format) + ", " + std::to_string(e.bits) + "-bit, " +
                             std::to_string(e.taux) + " Hz, " + std::to_string(e.canaux) +
                             " channels; the game plays PCM 16-bit 44100 Hz stereo");
}

double duree_fichier(const std::string& chemin) {
    if (chemin.size() > 4 && chemin.compare(chemin.size() - 4, 4, ".wav") == 0) {
        EnteteWav e = lire_wav(chemin);
        if (!e.lu || !e.canaux || !e.bits || !e.taux) return -1;
        return double(e.donnees) / (e.canaux * (e.bits / 8) * double(e.taux));
    }
    OggVorbis_File vf;
    if (ov_fopen(chemin.c_str(), &vf) != 0) return -1;
    double d = ov_time_total(&vf, -1);
    ov_clear(&vf);
    return d;
}

void verifier_musique(const std::string& chemin, const std::string& nom) {
    const DureeMusique* d = duree_musique(nom.c_str());
    if (nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".wav") == 0) verifier_wav(chemin, lire_wav(chemin));
    double s = duree_fichier(chemin);
    if (!d) return;
    if (s < 0) {
        probleme(nom, "its length cannot be read");
        return;
    }
    if (s < d->min_s || s > d->max_s) {
        char ligne[160];
        std::snprintf(ligne, sizeof ligne, "lasts %.1f s, it should last %.0f to %.0f s%s", s, d->min_s, d->max_s,
                      d->boucle ? " (boss music, looped)" : " (its level's time before the boss)");
        probleme(nom, ligne);
    }
}

}  // namespace

int verifier_pack(const std::string& dossier) {
    problemes = 0;
    namespace fs = std::filesystem;
    auto plein = [&](const char* chemin) { return (fs::path(dossier) / chemin).string(); };

    for (const EmplacementRessource& e : TABLE_RESSOURCES) {
        std::string chemin = plein(e.chemin);
        if (!fs::is_regular_file(chemin)) {
            probleme(e.chemin, "missing");
            continue;
        }
        if (e.chargeur == CHARGEUR_MUSIQUE) {
            Mix_Music* m = Mix_LoadMUS(chemin.c_str());
            if (!m) {
                probleme(e.chemin, std::string("Mix_LoadMUS cannot read it: ") + Mix_GetError());
                continue;
            }
            Mix_FreeMusic(m);
            verifier_musique(chemin, e.chemin);
            continue;
        }
        if (e.chargeur == CHARGEUR_SON) {
            Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromFile(chemin.c_str(), "rb"), 1);
            if (!c) {
                probleme(e.chemin, std::string("Mix_LoadWAV_RW cannot read it: ") + Mix_GetError());
                continue;
            }
            Mix_FreeChunk(c);
            verifier_wav(e.chemin, lire_wav(chemin));
            continue;
        }
        std::string raison;
        SDL_Surface* s = charger_comme_le_jeu(chemin, e.chargeur == CHARGEUR_PNG, &raison);
        if (!s) {
            probleme(e.chemin, raison);
            continue;
        }
        Image im = lire_surface(s);
        SDL_FreeSurface(s);
        const Geometrie* g = geometrie_slot(e.slot);
        verifier_geometrie(e.chemin, im, g);
        if (e.a_cle) verifier_cle(e.chemin, im, {e.cle_r, e.cle_g, e.cle_b}, g);
    }

    for (const char* extra : FICHIERS_EXTRA) {
        std::string chemin = plein(extra);
        if (!fs::is_regular_file(chemin)) {
            probleme(extra, "missing");
            continue;
        }
        bool png = std::string(extra).ends_with(".png");
        std::string raison;
        SDL_Surface* s = charger_comme_le_jeu(chemin, png, &raison);
        if (!s) {
            probleme(extra, raison);
            continue;
        }
        Image im = lire_surface(s);
        SDL_FreeSurface(s);
        if (png) {
            verifier_police(extra, im);
        } else {
            verifier_geometrie(extra, im, geometrie_fichier(extra));
            verifier_cle(extra, im, {0, 0, 0}, nullptr);
        }
    }
    return problemes;
}
