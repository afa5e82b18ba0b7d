// Review pictures of a pack folder: the sheet (every image with its slot number, keyed
// pixels shown as a checkerboard) and the scenes (one mock frame per level: its
// background, enemies and bullets, the ship, the frame overlay and the HUD at the places
// the game draws them). Both read the files back with the game's loaders; a file that
// cannot be read leaves its cell or its place empty and is listed for the caller.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <filesystem>
#include <string>

#include "shell/table_ressources.h"
#include "tools/assets/pack.h"
#include "tools/assets/surfaces.h"

namespace {

// The folder being read, and the files of it that could not be read, each once, in the
// order they were met: "Images/Bad.png: a FIFO, not a regular file".
struct Lecture {
    // Held by reference, so a Lecture must not outlive the caller's string.
    const std::string& dossier;
    // Owned by the caller and dereferenced without a null test as soon as a file fails to load, so
    // it must point to a real vector.
    std::vector<std::string>* illisibles;
};

// Takes a path relative to the pack folder. A failed read gives an empty Image (w = h = 0) rather
// than an error: blit then has no rows to copy, and the sheet tests w to mark the cell.
Image charger(Lecture& pack, const char* chemin, bool png) {
    std::string raison;
    SDL_Surface* s = charger_comme_le_jeu((std::filesystem::path(pack.dossier) / chemin).string(), png, &raison);
    if (!s) {
        const std::string ligne = std::string(chemin) + ": " + raison;
        // Lines are matched on the path alone, so a file that fails again keeps its first reason.
        // The ": " belongs to the test: without it, a path would also match a longer one that
        // begins with it.
        const std::string debut = std::string(chemin) + ": ";
        if (std::none_of(pack.illisibles->begin(), pack.illisibles->end(),
                         [&](const std::string& l) { return l.starts_with(debut); }))
            pack.illisibles->push_back(ligne);
        return Image();
    }
    // The pixels are copied into an Image of their own, so the surface can be freed at once.
    Image im = lire_surface(s);
    SDL_FreeSurface(s);
    return im;
}

// The slot indexes the table unchecked, so an "absent" value such as -1 has to be filtered out by
// the caller.
Image charger_slot(Lecture& pack, int slot) {
    return charger(pack, TABLE_RESSOURCES[slot].chemin, TABLE_RESSOURCES[slot].chargeur == CHARGEUR_PNG);
}

// Draws src at (x, y) in dst, key pixels left out, src cut to the zone (zx, zy, zw, zh).
void blit(Image& dst, const Image& src, int x, int y, const Couleur* cle, int zx = 0, int zy = 0, int zw = -1,
          int zh = -1) {
    // A negative size means the full source size. The loops also stop at the source's right and
    // bottom edges, so a zone that overshoots draws less; zx and zy themselves are not checked and
    // must not be negative.
    if (zw < 0) zw = src.w;
    if (zh < 0) zh = src.h;
    for (int j = 0; j < zh && zy + j < src.h; ++j)
        for (int i = 0; i < zw && zx + i < src.w; ++i) {
            uint32_t p = src.at(zx + i, zy + j);
            // With key (255, 0, 255), a pixel of (250, 2, 250) is left out too, since both give
            // the same 5-6-5 value.
            if (cle && en_565(p) == en_565(valeur(*cle))) continue;  // as the 16-bit screen keys it
            int X = x + i, Y = y + j;
            // Clipping is per pixel, so x and y may be negative or run past the target's edges.
            if (X >= 0 && Y >= 0 && X < dst.w && Y < dst.h) dst.at(X, Y) = p;
        }
}

Couleur cle_de(int slot) {
    const EmplacementRessource& e = TABLE_RESSOURCES[slot];
    return {e.cle_r, e.cle_g, e.cle_b};
}

void blit_slot(Image& dst, Lecture& pack, int slot, int x, int y, int zx = 0, int zy = 0, int zw = -1,
               int zh = -1) {
    // The file is read and decoded again at each call, which is why a single bad file can reach
    // charger many times in one run.
    Image im = charger_slot(pack, slot);
    Couleur c = cle_de(slot);
    blit(dst, im, x, y, TABLE_RESSOURCES[slot].a_cle ? &c : nullptr, zx, zy, zw, zh);
}

}  // namespace

bool dessiner_planche(const std::string& dossier, const std::string& sortie, std::vector<std::string>* illisibles) {
    Lecture pack{dossier, illisibles};
    const int CASE_W = 170, CASE_H = 150, COLONNES = 12;
    std::vector<std::pair<std::string, Image>> images;
    // Runs parallel to images: both loops below push to the two vectors together, and the drawing
    // loop reads them with the same index.
    std::vector<const EmplacementRessource*> rangees;  // each picture's row, for its key
    for (int slot = 0; slot < PREMIER_SLOT_MUSIQUE; ++slot) {
        images.push_back({std::to_string(slot) + " " + std::filesystem::path(TABLE_RESSOURCES[slot].chemin).filename().string(),
                          charger_slot(pack, slot)});
        rangees.push_back(&TABLE_RESSOURCES[slot]);
    }
    for (const EmplacementRessource& e : FICHIERS_DE_NIVEAU) {
        images.push_back({std::filesystem::path(e.chemin).filename().string(), charger(pack, e.chemin, e.chargeur == CHARGEUR_PNG)});
        // e is a reference, so this is the address of the table's own row and stays valid after
        // the loop.
        rangees.push_back(&e);
    }
    // Rounded up so that a partly filled last row gets its height: 25 pictures give (25 + 11) / 12
    // = 3 rows.
    int lignes = int((images.size() + COLONNES - 1) / COLONNES);
    Toile t(COLONNES * CASE_W, lignes * CASE_H);
    cairo_t* cr = t.cr;
    source(cr, {36, 36, 40});
    cairo_paint(cr);
    for (size_t i = 0; i < images.size(); ++i) {
        int cx = int(i % COLONNES) * CASE_W, cy = int(i / COLONNES) * CASE_H;
        const Image& im = images[i].second;
        source(cr, {230, 230, 230});
        texte(cr, images[i].first, cx + 4, cy + CASE_H - 6, 10, GAUCHE, false);
        // Must come before the scale below, which divides by the picture's width and height.
        if (!im.w) {
            source(cr, {255, 60, 60});
            texte(cr, "unreadable", cx + 10, cy + 60, 14, GAUCHE);
            continue;
        }
        // The largest scale that fits 162 x 128, leaving room for the label, capped at 4.
        // Enlargements are floored to a whole factor so that source pixels stay equal squares: 33
        // x 45 gives 2.84, then 2, so 66 x 90. Reductions keep their fraction: 640 x 480 gives
        // 0.253, so 162 x 121.
        double e = std::min({1.0 * (CASE_W - 8) / im.w, 1.0 * (CASE_H - 22) / im.h, 4.0});
        if (e >= 1) e = std::floor(e);
        // A long thin picture could shrink to zero rows or columns; one pixel is kept.
        int w = std::max(1, int(im.w * e)), h = std::max(1, int(im.h * e));
        bool cle = rangees[i]->a_cle;
        Couleur c{rangees[i]->cle_r, rangees[i]->cle_g, rangees[i]->cle_b};
        Image case_im(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t p = im.at(std::min(im.w - 1, int(x / e)), std::min(im.h - 1, int(y / e)));
                // Only the exact key turns into the checkerboard, unlike in blit: a pixel that
                // merely matches the key in 16 bits still shows here in its own colour.
                if (cle && p == valeur(c)) p = ((x / 4 + y / 4) % 2) ? 0x707070 : 0x505050;
                case_im.at(x, y) = p;
            }
        Toile tmp(w, h);
        // Cairo requires a flush before its pixels are touched directly, and the mark_dirty after
        // the writes so that it takes them into account.
        cairo_surface_flush(tmp.surface);
        unsigned char* d = cairo_image_surface_get_data(tmp.surface);
        int pas = cairo_image_surface_get_stride(tmp.surface);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // An Image leaves the top byte at 0, which the ARGB canvas would read as fully
                // transparent.
                uint32_t v = case_im.at(x, y) | 0xFF000000u;
                std::memcpy(d + y * pas + x * 4, &v, 4);
            }
        cairo_surface_mark_dirty(tmp.surface);
        cairo_set_source_surface(cr, tmp.surface, cx + (CASE_W - w) / 2, cy + 4);
        cairo_paint(cr);
    }
    // The result tells only whether the sheet was written; unreadable pictures are reported
    // through illisibles.
    return ecrire_png(en_image(t), sortie);
}

bool dessiner_scenes(const std::string& dossier, const std::string& sortie, std::vector<std::string>* illisibles) {
    Lecture pack{dossier, illisibles};
    struct Scene {
        // Apart from positions and etat_jauge, the numbers are slots. etat_jauge is a column of
        // the gauge picture, and bandeau is -1 when the scene has no banner.
        int fond, cadre;
        std::vector<std::tuple<int, int, int>> ennemis;  // slot, x, y
        int balle_rouge, balle_bleue;
        int vaisseau, tir, jauge, etat_jauge;
        int bandeau;
    };
    const Scene scenes[] = {
        {IMG_NUAGES_LEGER, IMG_CONTOUR21_LEGER2, {{IMG_ENNEMI4_ROUGE, 200, 80}, {IMG_ENNEMI4_BLEU, 380, 110}, {IMG_ENNEMI5_ROUGE, 260, 170}, {IMG_ENNEMI3, 170, 230}}, IMG_TIR3_ROUGE_ENNEMI, IMG_TIR3_BLEU_ENNEMI, IMG_VAISSEAU1, IMG_VAISSEAU1_TIR1, IMG_BARRE_ROUGE, 5, IMG_WARNING},
        {IMG_ROUGE, IMG_CONTOUR21_LEGER2, {{IMG_OISEAU, 200, 90}, {IMG_OISEAU1, 240, 100}, {IMG_ENNEMI2_ROUGE, 300, 140}, {IMG_ENNEMI2_BLEU, 400, 70}, {IMG_TOUPIE1, 180, 200}, {IMG_ENNEMI8, 380, 200}}, IMG_TIR0_ROUGE_ENNEMI, IMG_TIR0_BLEU_ENNEMI, IMG_VAISSEAU2, IMG_VAISSEAU2_TIR1, IMG_BARRE_BLEU, 9, -1},
        {IMG_VILLE, IMG_CONTOUR21_LEGER2, {{IMG_ENNEMI12_ROUGE, 180, 60}, {IMG_ENNEMI12_BLEU, 400, 60}, {IMG_ENNEMI13, 280, 130}, {IMG_ENNEMI14_ROUGE, 210, 190}, {IMG_ENNEMI15, 400, 200}}, IMG_TIR1_ROUGE_ENNEMI, IMG_TIR1_BLEU_ENNEMI, IMG_VAISSEAU1_GAUCHE, IMG_VAISSEAU1_TIR1, IMG_BARRE_ROUGE, 12, IMG_BEHIND},
        {IMG_FILS, IMG_CONTOUR4, {{IMG_ENNEMI17A, 200, 60}, {IMG_PAPILLON2A, 180, 160}, {IMG_PAPILLON1A, 220, 170}, {IMG_ENNEMI18A, 400, 150}, {IMG_ENNEMI19, 300, 226}}, IMG_TIR1A_ROUGE2_ENNEMI, IMG_TIR1A_BLEU_ENNEMI, IMG_VAISSEAU1_B, IMG_VAISSEAU1_TIR1, IMG_BARRE_ROUGE, 2, -1},
        {IMG_USINE, IMG_CONTOUR21_EXPLOSE, {{IMG_DELTA_DEMI1, 165, 10}, {IMG_DELTA_ARAIGNEE_RB, 180, 270}, {IMG_OISEAU1A, 420, 280}}, IMG_TIR1_ROUGE2_ENNEMI, IMG_TIR1_BLEU_ENNEMI, IMG_VAISSEAU2_DROITE, IMG_VAISSEAU2_TIR1, IMG_BARRE_BLEU, 7, IMG_LUCK},
        {IMG_LEVEL_END, IMG_CONTOUR3, {{IMG_KOVARO1, 270, 40}, {IMG_CHAT1, 180, 200}, {IMG_CHAT2, 420, 240}}, IMG_TIR1A_ROUGE2_ENNEMI, IMG_TIR1_BLEU_ENNEMI, IMG_VAISSEAU1, IMG_VAISSEAU1_TIR1, IMG_BARRE_ROUGE, 11, IMG_GREAT},
    };
    // Three columns by two rows, one 640 x 480 place for each of the six scenes; a seventh would
    // need a larger picture.
    Image tout(3 * 640, 2 * 480);
    int n = 0;
    for (const Scene& s : scenes) {
        Image ecran(640, 480);
        // The background scrolled by 100 pixels: its bottom rows wrap to the top.
        Image fond = charger_slot(pack, s.fond);
        if (fond.w) {
            blit(ecran, fond, 0, 100, nullptr);
            // Rows 380 to 479, which the first blit pushed below the screen, fill rows 0 to 99.
            blit(ecran, fond, 0, 0, nullptr, 0, 380, 640, 100);
        }
        // From here the order is the stacking order: the frame comes after the sprites so that it
        // covers what reaches under its panels, and the HUD comes after the frame.
        for (auto [slot, x, y] : s.ennemis) blit_slot(ecran, pack, slot, x, y);
        for (int i = 0; i < 6; ++i) {
            blit_slot(ecran, pack, s.balle_rouge, 190 + i * 30, 280 + (i % 2) * 20);
            blit_slot(ecran, pack, s.balle_bleue, 205 + i * 30, 320 + (i % 2) * 20);
        }
        blit_slot(ecran, pack, s.tir, 316, 340);
        blit_slot(ecran, pack, s.tir, 316, 300);
        blit_slot(ecran, pack, s.vaisseau, 304, 400);
        blit_slot(ecran, pack, IMG_EXPLOSIONS2, 400, 330, 64 * 4, 0, 64, 60);
        blit_slot(ecran, pack, s.cadre, 0, 0);
        // The gauge picture holds its states side by side, 29 pixels apart: state 5 shows columns
        // 145 to 173.
        blit_slot(ecran, pack, s.jauge, 55, 250, 29 * s.etat_jauge, 0, 29, 198);
        // The final level (the last scene) draws the power gauge alone, as the game does.
        if (n < 5) {
            blit_slot(ecran, pack, IMG_1P, 50, 30);
            // This scene shows the icon in place of the row of lives.
            if (n == 4) blit_slot(ecran, pack, IMG_CHEAT, 5, 55);
            else
                for (int v = 1; v <= 3; ++v)
                    blit_slot(ecran, pack, s.jauge == IMG_BARRE_BLEU ? IMG_VIE2 : IMG_VIE, 10 + 20 * (v - 1), 55);
            const int score[4] = {0, 5, 0, 7};
            // Relies on the digit slots following IMG_ZERO in order.
            for (int i = 0; i < 4; ++i) blit_slot(ecran, pack, IMG_ZERO + score[i], 520 + 25 * i, 50);
            blit_slot(ecran, pack, IMG_BARRE_BOSS_VIDE, 529, 138);
            // Laid over the empty bar at the same place, cut to its top 19 rows.
            blit_slot(ecran, pack, IMG_BARRE_BOSS_PLEINE, 529, 138, 0, 0, 50, 19);
        }
        if (s.bandeau >= 0) blit_slot(ecran, pack, s.bandeau, 220, 225);
        // Scene 4 goes to column 1, row 1, at (640, 480).
        coller(tout, ecran, (n % 3) * 640, (n / 3) * 480);
        ++n;
    }
    return ecrire_png(tout, sortie);
}
