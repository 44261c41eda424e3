// What the terminal's compiled description says of it: whether it erases
// in the colours current at that moment (background-colour erase, bce), or
// in its own default colours.
#pragma once

// Whether the description of the terminal named `term` says it erases in
// the current colours. A name that is no plain name, or one no description
// is found for, or a description that cannot be read, is taken to erase in
// the current colours, as most terminals do.
bool terminfo_bce(const char *term);
