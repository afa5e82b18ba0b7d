// Whole-file checks of PNG, BMP, Ogg and WAV files: signature, every chunk or page complete
// (with its checksum where the format has one), and the end of the file where the format
// puts it. Nothing here decodes pixels or sound; the catalogue's loaders do that once a file
// has passed.
#include "shell/formats.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SDL's own words for it, so that one test tells the reader's failure and the loaders'.
constexpr const char* MANQUE_DE_MEMOIRE = "Out of memory";

// Both size refusals in lire_fichier_entier use this very text, because trop_grand recognises the
// case by comparing the whole reason with it.
constexpr const char* TROP_GRAND = "file too large";

// Empty for a regular file, otherwise what the file is instead.
std::string nature(mode_t mode) {
    if (S_ISREG(mode)) return "";
    const char* quoi = S_ISFIFO(mode)                    ? "a FIFO"
                       : S_ISDIR(mode)                   ? "a folder"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                  ? "a socket"
                                                         : "something";
    return std::string(quoi) + ", not a regular file";
}

// Each byte is widened before its shift, since a byte promoted to a signed int could overflow when
// moved up 24 bits. The bytes 00 00 00 0D read as 13 here, and as 0x0D000000 in lire_le32.
uint32_t lire_be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t lire_le32(const uint8_t* p) {
    return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t lire_le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// PNG's CRC-32 (reflected, polynomial 0xEDB88320) and Ogg's (direct, polynomial 0x04C11DB7).
constexpr std::array<uint32_t, 256> table_crc_png() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Reflected form: the low bit leaves first. For i = 128, seven plain shifts bring c to 1,
        // and the eighth gives 0xEDB88320 as the entry.
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<uint32_t, 256> table_crc_ogg() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        // Direct form: the index starts in the top byte and the high bit leaves first. For i = 1,
        // seven shifts reach 0x80000000 and the eighth leaves 0x04C11DB7.
        uint32_t c = i << 24;
        for (int k = 0; k < 8; ++k) c = c & 0x80000000u ? (c << 1) ^ 0x04C11DB7u : c << 1;
        t[i] = c;
    }
    return t;
}
constexpr auto CRC_PNG = table_crc_png();
constexpr auto CRC_OGG = table_crc_ogg();

uint32_t crc_png(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) c = CRC_PNG[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Takes the running value and returns it without a final inversion, so that a page can be summed
// in several pieces; crc_png inverts at both ends and takes its range in one call.
uint32_t crc_ogg(uint32_t c, const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) c = (c << 8) ^ CRC_OGG[((c >> 24) ^ p[i]) & 0xFF];
    return c;
}

bool lettre(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Walks the chunks from the signature to IEND and gives null when all is whole, otherwise the
// reason. Pos never passes n, because each chunk is measured against the bytes left before it is
// stepped over; the subtractions therefore cannot wrap.
const char* defaut_png(const uint8_t* d, size_t n) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 8 || std::memcmp(d, SIGNATURE, 8) != 0) return "not a PNG file";
    size_t pos = 8;
    bool premier = true, image = false;
    for (;;) {
        // Twelve bytes are the least a chunk takes: length, type and checksum, four each. A file
        // that stops cleanly between two chunks, before IEND, also ends here.
        if (n - pos < 12) return "truncated PNG file (no end chunk)";
        const uint32_t longueur = lire_be32(d + pos);
        const uint8_t* type = d + pos + 4;
        if (longueur > 0x7FFFFFFFu || !lettre(type[0]) || !lettre(type[1]) || !lettre(type[2]) ||
            !lettre(type[3]))
            return "damaged PNG file (bad chunk header)";
        if (n - pos - 12 < longueur) return "truncated PNG file";
        // The checksum covers the type and the data but not the length, hence the 4 added; the
        // stored value follows the data directly.
        if (crc_png(type, size_t(longueur) + 4) != lire_be32(type + 4 + longueur))
            return "damaged PNG file (chunk checksum)";
        if (premier) {
            if (std::memcmp(type, "IHDR", 4) != 0 || longueur != 13) return "damaged PNG file (no header chunk)";
            if (lire_be32(type + 4) == 0 || lire_be32(type + 8) == 0) return "PNG picture of no size";
            premier = false;
        }
        if (std::memcmp(type, "IDAT", 4) == 0) image = true;
        // The walk stops at IEND, so bytes after it are not looked at.
        if (std::memcmp(type, "IEND", 4) == 0) return image ? nullptr : "PNG file without pixels";
        pos += size_t(longueur) + 12;
    }
}

const char* defaut_bmp(const uint8_t* d, size_t n) {
    if (n < 2 || d[0] != 'B' || d[1] != 'M') return "not a BMP file";
    // 26 bytes are the 14 of the file header and the 12 of the smallest picture header, enough for
    // every field read before the longer header is checked.
    if (n < 26) return "truncated BMP file";
    const uint32_t debut_pixels = lire_le32(d + 10);
    const uint32_t taille_entete = lire_le32(d + 14);
    int64_t largeur, hauteur;
    uint16_t bits;
    uint32_t compression = 0;
    // The 12-byte header holds unsigned 16-bit sizes and no compression field, so compression
    // stays 0. The longer ones hold signed 32-bit sizes, where a negative height means rows stored
    // from the top down.
    if (taille_entete == 12) {
        largeur = lire_le16(d + 18);
        hauteur = lire_le16(d + 20);
        bits = lire_le16(d + 24);
    } else if (taille_entete >= 40 && taille_entete <= 124) {
        if (n < 14 + size_t(taille_entete)) return "truncated BMP file";
        largeur = static_cast<int32_t>(lire_le32(d + 18));
        hauteur = static_cast<int32_t>(lire_le32(d + 22));
        bits = lire_le16(d + 28);
        compression = lire_le32(d + 30);
    } else {
        return "damaged BMP file (unknown header)";
    }
    if (n < 14 + size_t(taille_entete)) return "truncated BMP file";
    if (largeur <= 0 || hauteur == 0) return "BMP picture of no size";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "damaged BMP file (pixel depth)";
    if (debut_pixels < 14 + taille_entete || debut_pixels >= n) return "truncated BMP file";
    // Only these two kinds have a size that follows from the dimensions; for other compression
    // values the check stops at where the pixels start.
    if (compression == 0 || compression == 3) {
        // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is 4,
        // so a row takes 16 bytes rather than 15.
        const int64_t ligne = (largeur * bits + 31) / 32 * 4;
        const int64_t lignes = hauteur < 0 ? -hauteur : hauteur;
        if (ligne * lignes > int64_t(n - debut_pixels)) return "truncated BMP file";
    }
    return nullptr;
}

// Goes page by page to the exact end of the file, so that stray bytes after the last page are a
// fault too. Only the first page must name Vorbis.
const char* defaut_ogg(const uint8_t* d, size_t n) {
    if (n < 4 || std::memcmp(d, "OggS", 4) != 0) return "not an Ogg file";
    size_t pos = 0;
    uint8_t drapeaux = 0;
    for (bool premiere = true; pos < n; premiere = false) {
        if (n - pos < 27) return "truncated Ogg file";
        const uint8_t* page = d + pos;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) return "damaged Ogg file (page header)";
        drapeaux = page[5];
        const size_t segments = page[26];
        if (n - pos - 27 < segments) return "truncated Ogg file";
        size_t corps = 0;
        // The body's length is the sum of the segment table: entries 255, 255 and 10 make 520
        // bytes.
        for (size_t i = 0; i < segments; ++i) corps += page[27 + i];
        const size_t entete = 27 + segments;
        if (n - pos - entete < corps) return "truncated Ogg file";
        static const uint8_t ZERO[4] = {};
        // The stored checksum was computed with its own field, bytes 22 to 25, set to zero. Four
        // zero bytes are summed in its place, leaving the page itself unwritten.
        uint32_t c = crc_ogg(0, page, 22);
        c = crc_ogg(c, ZERO, 4);
        c = crc_ogg(c, page + 26, entete - 26 + corps);
        if (c != lire_le32(page + 22)) return "damaged Ogg file (page checksum)";
        if (premiere) {
            if (!(drapeaux & 0x02)) return "damaged Ogg file (no first page)";
            if (corps < 7 || std::memcmp(page + entete, "\x01vorbis", 7) != 0) return "not an Ogg Vorbis file";
        }
        pos += entete + corps;
    }
    // Drapeaux still holds the flags of the last page read; without the end-of-stream bit, the
    // file was cut between two pages.
    return drapeaux & 0x04 ? nullptr : "truncated Ogg file (no last page)";
}

const char* defaut_wav(const uint8_t* d, size_t n) {
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return "not a WAV file";
    const uint64_t fin = 8 + uint64_t(lire_le32(d + 4));
    if (fin > n) return "truncated WAV file";
    uint64_t pos = 12;
    uint16_t bloc = 0;
    bool format = false;
    while (fin - pos >= 8) {
        const uint8_t* morceau = d + pos;
        const uint64_t longueur = lire_le32(morceau + 4);
        if (fin - pos - 8 < longueur) return "truncated WAV file";
        if (std::memcmp(morceau, "fmt ", 4) == 0) {
            if (longueur < 16) return "damaged WAV file (format chunk)";
            const uint16_t canaux = lire_le16(morceau + 10);
            const uint32_t frequence = lire_le32(morceau + 12);
            bloc = lire_le16(morceau + 20);
            // A zero block size is refused here, which also keeps the remainder taken in the data
            // chunk from dividing by zero.
            if (lire_le16(morceau + 8) == 0 || canaux == 0 || frequence == 0 || bloc == 0)
                return "damaged WAV file (format chunk)";
            format = true;
        } else if (std::memcmp(morceau, "data", 4) == 0) {
            if (!format) return "damaged WAV file (sound before its format)";
            // Sound must be whole blocks: with blocks of 4 bytes, 1002 bytes leave 2 over and
            // count as cut short.
            if (longueur % bloc != 0) return "truncated WAV file";
            return nullptr;
        }
        pos += 8 + longueur + (longueur & 1);
    }
    return format ? "WAV file without sound" : "damaged WAV file (no format chunk)";
}

}  // namespace

// Gives null for a whole file, otherwise a constant text the caller must not free. Null octets are
// replaced by a real address with size 0, as an empty vector may give a null pointer; each check
// tests the size before reading, so the answer is that it is not a file of that format.
const char* defaut_contenu(const uint8_t* octets, size_t taille, FormatFichier format) {
    static const uint8_t RIEN = 0;
    if (!octets) {
        octets = &RIEN;
        taille = 0;
    }
    switch (format) {
    case FORMAT_PNG: return defaut_png(octets, taille);
    case FORMAT_BMP: return defaut_bmp(octets, taille);
    case FORMAT_OGG: return defaut_ogg(octets, taille);
    case FORMAT_WAV: return defaut_wav(octets, taille);
    }
    return "unknown format";
}

std::string defaut_nature(const char* chemin) {
    struct stat etat;
    if (stat(chemin, &etat) != 0) return std::strerror(errno);
    return nature(etat.st_mode);
}

// Returns an empty reason on success. On a failure it returns the reason, with octets emptied, so
// a partial read never reaches the caller.
std::string lire_fichier_entier(const char* chemin, std::vector<uint8_t>* octets, uint64_t taille_max) {
    octets->clear();
    // Looked at before it is opened: opening a FIFO waits for a writer, for ever.
    std::string defaut = defaut_nature(chemin);
    if (!defaut.empty()) return defaut;
    // Opened without waiting, and looked at again once open: a FIFO put in its place since
    // is refused, not waited on.
    const int fd = open(chemin, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    struct stat etat;
    // Asked of the descriptor, not the path, so the answer is about the file really opened.
    if (fstat(fd, &etat) != 0) defaut = std::strerror(errno);
    else defaut = nature(etat.st_mode);
    // Tested before the reserve, so an oversized file costs no allocation. The loop tests again,
    // as the file may grow while it is read.
    if (defaut.empty() && uint64_t(etat.st_size) > taille_max) defaut = TROP_GRAND;
    try {
        if (defaut.empty()) octets->reserve(size_t(etat.st_size));
        uint8_t tampon[1 << 16];
        while (defaut.empty()) {
            const ssize_t lu = read(fd, tampon, sizeof tampon);
            if (lu == 0) break;
            if (lu < 0) {
                // A signal interrupted the read before any byte came; it is simply tried again.
                if (errno == EINTR) continue;
                defaut = std::string("cannot be read: ") + std::strerror(errno);
            } else if (octets->size() + uint64_t(lu) > taille_max) {
                defaut = TROP_GRAND;
            } else {
                octets->insert(octets->end(), tampon, tampon + lu);
            }
        }
    } catch (const std::bad_alloc&) {
        // Caught here so that the descriptor is still closed below, and the caller gets a reason
        // that manque_de_memoire recognises.
        defaut = MANQUE_DE_MEMOIRE;
    }
    close(fd);
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    if (!defaut.empty()) std::vector<uint8_t>().swap(*octets);
    return defaut;
}

std::string defaut_fichier(const char* chemin, FormatFichier format) {
    std::vector<uint8_t> octets;
    std::string defaut = lire_fichier_entier(chemin, &octets);
    if (!defaut.empty()) return defaut;
    const char* contenu = defaut_contenu(octets.data(), octets.size(), format);
    // Turns the null of a whole file into an empty string, since a std::string cannot be built
    // from a null pointer.
    return contenu ? contenu : "";
}

// The whole text must match. Charger_groupes also passes it SDL's reasons, and stops loading at
// once when it answers true.
bool manque_de_memoire(const std::string& raison) { return raison == MANQUE_DE_MEMOIRE; }

bool trop_grand(const std::string& raison) { return raison == TROP_GRAND; }

// Goes by the last four characters, whatever their case, so "A.PNG" is a PNG. A null or shorter
// path, or another ending, gives false and leaves *format untouched.
bool format_du_chemin(const char* chemin, FormatFichier* format) {
    static const struct {
        const char* extension;
        FormatFichier format;
    } EXTENSIONS[] = {{".png", FORMAT_PNG}, {".bmp", FORMAT_BMP}, {".ogg", FORMAT_OGG}, {".wav", FORMAT_WAV}};
    const size_t n = chemin ? std::strlen(chemin) : 0;
    for (const auto& e : EXTENSIONS) {
        if (n >= 4 && strcasecmp(chemin + n - 4, e.extension) == 0) {
            *format = e.format;
            return true;
        }
    }
    return false;
}
