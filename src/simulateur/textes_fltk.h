// The toolkit's own texts (file chooser, alert and input dialogs) in French, like the rest of the
// program.
#ifndef QUORVEL_TEXTES_FLTK_H
#define QUORVEL_TEXTES_FLTK_H

#include <string>

// Before any dialog is built: the file chooser copies its texts when it is first made.
void textes_fltk_en_francais();

// The alert, with each line of texte bounded and made visible: a file name or a source's word of
// a megabyte would make the X server refuse the drawing, and the program abort.
void alerte(const std::string& texte);

#endif
