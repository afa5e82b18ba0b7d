// The checker: holds any folder of assets to what the game needs. Every file of the slot
// table and the level's own files must be there, a regular file, pass the game's whole-file
// check of its format and decode with the game's own loader; pictures must have their size
// and frame geometry, keyed pictures a usable key (their background exactly the key, no
// visible pixel that the 16-bit display merges with it), the level font its marker row;
// music its length, sounds their format. One line per problem. Each file is read once,
// whole (tools/assets/surfaces.cpp), and every check works on those bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/formats.h"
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

void verifier_geometrie(const std::string& chemin, const Image& im, const Geometrie& g) {
    switch (g.tenue) {
        case TENUE_EXACTE:
            if (im.w != g.w || im.h != g.h) {
                std::string attendu = "is " + taille(im.w, im.h) + ", the game needs " + taille(g.w, g.h);
                if (g.nb_trames)
                    attendu += " (" + std::to_string(g.nb_trames) + " frames of " + taille(g.w / g.nb_trames, g.h) + ")";
                probleme(chemin, attendu);
            }
            break;
        case TENUE_AU_PLUS:
            if (im.w > g.max_w || im.h > g.max_h)
                probleme(chemin, "is " + taille(im.w, im.h) + ", its place holds at most " + taille(g.max_w, g.max_h));
            break;
        case TENUE_LIBRE:
        case TENUE_POLICE:
            break;
    }
}

void verifier_cle(const std::string& chemin, const Image& im, Couleur cle, const Geometrie& g) {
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
    if (g.champ_libre) {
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
    if (g.nb_trames && im.w == g.w) {
        int fw = g.w / g.nb_trames;
        for (int f = 0; f < g.nb_trames; ++f) {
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

EnteteWav lire_wav(const std::vector<uint8_t>& octets) {
    EnteteWav e;
    const size_t n = octets.size();
    const uint8_t* d = octets.data();
    auto mot32 = [&](size_t i) { return uint32_t(d[i] | d[i + 1] << 8 | d[i + 2] << 16 | uint32_t(d[i + 3]) << 24); };
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return e;
    for (size_t i = 12; n - i >= 8;) {
        const uint32_t taille = mot32(i + 4);
        const size_t corps = i + 8;
        if (std::memcmp(d + i, "fmt ", 4) == 0) {
            if (taille < 16 || n - corps < 16) return e;
            const uint8_t* f = d + corps;
            e.format = f[0] | f[1] << 8;
            e.canaux = f[2] | f[3] << 8;
            e.taux = mot32(corps + 4);
            e.bits = f[14] | f[15] << 8;
        } else if (std::memcmp(d + i, "data", 4) == 0) {
            e.donnees = taille;
            e.lu = e.format != 0;
            return e;
        }
        const uint64_t suivant = uint64_t(corps) + taille + (taille & 1);
        if (suivant > n) return e;
        i = size_t(suivant);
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

// An Ogg Vorbis stream read from memory.
struct FluxMemoire {
    const std::vector<uint8_t>* octets;
    size_t pos;
};

size_t lire_memoire(void* dst, size_t taille, size_t nombre, void* flux) {
    auto* f = static_cast<FluxMemoire*>(flux);
    const size_t reste = f->octets->size() - f->pos;
    const size_t n = taille ? std::min(reste / taille, nombre) : 0;
    std::memcpy(dst, f->octets->data() + f->pos, n * taille);
    f->pos += n * taille;
    return n;
}

int chercher_memoire(void* flux, ogg_int64_t decalage, int origine) {
    auto* f = static_cast<FluxMemoire*>(flux);
    const int64_t base = origine == SEEK_SET ? 0 : origine == SEEK_CUR ? int64_t(f->pos) : int64_t(f->octets->size());
    const int64_t cible = base + decalage;
    if (cible < 0 || cible > int64_t(f->octets->size())) return -1;
    f->pos = size_t(cible);
    return 0;
}

long position_memoire(void* flux) { return long(static_cast<FluxMemoire*>(flux)->pos); }

double duree_fichier(const std::vector<uint8_t>& octets, const std::string& nom) {
    if (nom.ends_with(".wav")) {
        EnteteWav e = lire_wav(octets);
        if (!e.lu || !e.canaux || !e.bits || !e.taux) return -1;
        return double(e.donnees) / (e.canaux * (e.bits / 8) * double(e.taux));
    }
    FluxMemoire flux{&octets, 0};
    const ov_callbacks rappels{lire_memoire, chercher_memoire, nullptr, position_memoire};
    OggVorbis_File vf;
    if (ov_open_callbacks(&flux, &vf, nullptr, 0, rappels) != 0) return -1;
    double d = ov_time_total(&vf, -1);
    ov_clear(&vf);
    return d;
}

void verifier_musique(const std::vector<uint8_t>& octets, const std::string& nom, int slot) {
    const DureeMusique* d = duree_musique(slot);
    if (nom.ends_with(".wav")) verifier_wav(nom, lire_wav(octets));
    double s = duree_fichier(octets, nom);
    if (!d) return;
    if (s < 0) {
        probleme(nom, "its length cannot be read");
        return;
    }
    if (s < d->min_s || s > d->max_s) {
        char ligne[160];
        std::snprintf(ligne, sizeof ligne, "lasts %.1f s, it should last %.0f to %.0f s%s", s, d->min_s, d->max_s,
                      d->repetee ? " (boss music, looped)" : " (its level's time before the boss)");
        probleme(nom, ligne);
    }
}

// The file read whole and held to the game's whole-file check of the format its name
// gives; false, with the problem told, when the game would not get as far as its loader.
bool lire_comme_le_jeu(const std::string& chemin, const char* nom, std::vector<uint8_t>* octets) {
    std::string raison;
    if (!lire_fichier_pack(chemin, octets, &raison)) {
        probleme(nom, raison);
        return false;
    }
    FormatFichier format;
    if (!format_du_chemin(nom, &format)) {
        probleme(nom, "no loader for this kind of file");
        return false;
    }
    if (const char* defaut = defaut_contenu(octets->data(), octets->size(), format)) {
        probleme(nom, defaut);
        return false;
    }
    return true;
}

// A stream over the bytes, for the mixer.
SDL_RWops* flux_de(const std::vector<uint8_t>& octets) { return SDL_RWFromConstMem(octets.data(), int(octets.size())); }

// The music type Mix_LoadMUS gives the file by its name's extension.
Mix_MusicType type_musique(const std::string& nom) {
    if (nom.ends_with(".wav") || nom.ends_with(".WAV")) return MUS_WAV;
    if (nom.ends_with(".ogg") || nom.ends_with(".OGG")) return MUS_OGG;
    return MUS_NONE;
}

void verifier_musique_chargee(const std::vector<uint8_t>& octets, const EmplacementRessource& e) {
    // As Mix_LoadMUS: typed by the extension; the music reads its stream until freed.
    Mix_Music* m = Mix_LoadMUSType_RW(flux_de(octets), type_musique(e.chemin), 1);
    if (!m) {
        probleme(e.chemin, std::string("Mix_LoadMUS cannot read it: ") + Mix_GetError());
        return;
    }
    Mix_FreeMusic(m);
    verifier_musique(octets, e.chemin, e.slot);
}

void verifier_son_charge(const std::vector<uint8_t>& octets, const EmplacementRessource& e) {
    Mix_Chunk* c = Mix_LoadWAV_RW(flux_de(octets), 1);
    if (!c) {
        probleme(e.chemin, std::string("Mix_LoadWAV_RW cannot read it: ") + Mix_GetError());
        return;
    }
    Mix_FreeChunk(c);
    verifier_wav(e.chemin, lire_wav(octets));
}

// A picture decoded as the game decodes it, then held to its geometry and its key.
void verifier_image(const std::vector<uint8_t>& octets, const EmplacementRessource& e, const Geometrie& g) {
    std::string raison;
    SDL_Surface* s = decoder_comme_le_jeu(octets, e.chemin, e.chargeur == CHARGEUR_PNG, &raison);
    if (!s) {
        probleme(e.chemin, raison);
        return;
    }
    Image im = lire_surface(s);
    SDL_FreeSurface(s);
    if (g.tenue == TENUE_POLICE) {
        verifier_police(e.chemin, im);
        return;
    }
    verifier_geometrie(e.chemin, im, g);
    if (e.a_cle) verifier_cle(e.chemin, im, {e.cle_r, e.cle_g, e.cle_b}, g);
}

// The pack's Images/ and Sound/ that cannot be read, each one problem ("Images/"): none of
// their files is checked then.
std::vector<std::string> sous_dossiers_illisibles(const std::string& dossier) {
    std::vector<std::string> illisibles;
    for (const char* sous : {"Images", "Sound"}) {
        if (std::string defaut = defaut_dossier((std::filesystem::path(dossier) / sous).string()); !defaut.empty()) {
            probleme(sous, defaut + " (none of its files can be read)");
            illisibles.push_back(std::string(sous) + "/");
        }
    }
    return illisibles;
}

}  // namespace

int verifier_pack(const std::string& dossier) {
    problemes = 0;
    // A folder that cannot be read is one problem, not one per file it should hold.
    if (std::string defaut = defaut_dossier(dossier); !defaut.empty()) {
        probleme(chemin_affiche(dossier), defaut);
        return problemes;
    }
    const std::vector<std::string> illisibles = sous_dossiers_illisibles(dossier);
    // A generation stopped half-way left its half-written files there: no pack ships them.
    for (const std::string& laisse : ateliers_laisses(dossier, false))
        probleme(laisse, "a scratch folder of a generation that did not finish (make the pack again, or remove it)");
    std::vector<uint8_t> octets;
    // The file read whole and held to the game's whole-file check; false when it cannot be
    // checked further.
    auto lire = [&](const EmplacementRessource& e) {
        for (const std::string& d : illisibles)
            if (std::string_view(e.chemin).starts_with(d)) return false;
        return lire_comme_le_jeu((std::filesystem::path(dossier) / e.chemin).string(), e.chemin, &octets);
    };
    for (const EmplacementRessource& e : TABLE_RESSOURCES) {
        if (!lire(e)) continue;
        switch (e.chargeur) {
            case CHARGEUR_MUSIQUE: verifier_musique_chargee(octets, e); break;
            case CHARGEUR_SON: verifier_son_charge(octets, e); break;
            case CHARGEUR_PNG:
            case CHARGEUR_BMP: verifier_image(octets, e, *geometrie_slot(e.slot)); break;
        }
    }
    for (int i = 0; i < NB_FICHIERS_DE_NIVEAU; ++i)
        if (lire(FICHIERS_DE_NIVEAU[i])) verifier_image(octets, FICHIERS_DE_NIVEAU[i], geometrie_fichier_de_niveau(i));
    return problemes;
}
