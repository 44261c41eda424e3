// The program's texts in the user's language. Romanian is the program's
// own: every text is written in Romanian in the code, and is its own
// translation's source. Where the user's locale asks for a language the
// program has a catalogue for (English), the text is said in it. One
// implementation per platform.
#pragma once

// Chooses the language, once, from the user's settings, before any text is
// said.
void LIMBA();

// The text in the user's language: its translation, or the text itself
// where there is none (the C locale, a Romanian one, or one without a
// catalogue).
const char *traducere(const char *text);

// A text to translate where it is said, `_`, or only marked as one where
// it is kept, `N_`, to be said later through `_`.
#define _(text) traducere(text)
#define N_(text) text
