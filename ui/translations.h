// The user's language: the toolkit's locale and the message catalogs, the
// program's own ("sudoku") and the toolkit's ("wxstd"). English is the
// language of the message ids, so a missing catalog leaves the window in
// English.
#ifndef SUDOKU_UI_TRANSLATIONS_H
#define SUDOKU_UI_TRANSLATIONS_H

#include <wx/string.h>

// Sets the locale from the environment (LANG, LC_ALL, LANGUAGE) and loads the
// catalogs of its language. Call once, before the first window is built.
void UseUserLanguage();

// Loads the catalogs of language ("de", "pt_BR"), or of the user's language
// when it is empty, in place of any loaded before; the locale is untouched.
void LoadTranslations(const wxString& language = wxString());

// The folder whose <lang>/LC_MESSAGES holds the catalogs: the build tree's
// when the program runs from it, the installed ones otherwise.
wxString CatalogFolder();

// A file dialog's filters ("Description|patterns|..."), the descriptions
// in the user's language and the patterns as they are.
wxString TranslateFilters(const wxString& wildcard);

// _() for a message id written in UTF-8 with characters beyond ASCII: _()
// reads a narrow string in the C library's encoding, which is ASCII in the
// "C" locale, and the id would come back empty.
const wxString& TranslateUtf8(const char* msgid);

#endif
