#include "vue.h"

#include "chiffres.h"

std::string ligne_dump(const mem_64k& memoire, uint16_t adresse, int nombre) {
    char texte[29];
    char* p = ecrit_hexa(texte, adresse, 4);
    for (int i = 0; i < nombre && i < 8; i++) {
        *p++ = ' ';
        p = ecrit_hexa(p, memoire.read_byte(static_cast<uint16_t>(adresse + i)), 2);
    }
    return std::string(texte, static_cast<size_t>(p - texte));
}
