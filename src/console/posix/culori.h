// The terminal's own colours: its default background, which shows where
// no cell is (the edges of a window whose size is not a whole number of
// cells) and, in terminals that do not erase in the current colours, in
// every erased cell; its cursor's colour; and its default text colour,
// which some terminals draw the cursor in. Asked for as the window opens,
// set to the window's grey and to a cursor that shows on it (green) while
// the window is open, and given back exactly as found. A terminal that
// does not answer is left as it is.
#pragma once

// Asks the terminal for its colours (as the window opens, and when the
// program goes on after a stop). Nothing where there are no colours.
void culori_intrebare();

// The terminal's answer about a colour (its text: "11;rgb:ffff/ffff/ffff").
void culori_raspuns(const char *text);

// Answers are awaited no longer than this after the question: a terminal
// silent by then has none.
void culori_termen(long long acum_ms);

// Once, after the default background was set to the window's grey: the
// window is to be painted again in it.
bool culori_repictare();

// The terminal's own colours were given back (a stop): the window's cells
// are painted in colour 7 again, until the background is set once more.
void culori_date_inapoi();
